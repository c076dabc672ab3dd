// Bytes de un archivo de guion frente al texto de un byte del editor, y la codificación que se recuerda.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

enum class CodificacionGuion {
    Ansi,          // Windows-1252, la forma propia de los guiones
    Utf8,          // escrito por otro editor: se guarda otra vez en UTF-8
    Utf8ConMarca,  // como Utf8, con la marca EF BB BF delante
};

struct GuionLeido {
    std::string texto;  // Windows-1252, saltos de línea tal como venían
    CodificacionGuion codificacion = CodificacionGuion::Ansi;
};

// UTF-8 válido con algún carácter no ASCII se lee como UTF-8 ("?" para lo que no tiene forma
// de un byte); cualquier otro contenido, binario incluido, pasa byte a byte.
GuionLeido DecodificaGuion(std::string_view bytes);

std::string CodificaGuion(std::string_view texto, CodificacionGuion codificacion);

}  // namespace calquin

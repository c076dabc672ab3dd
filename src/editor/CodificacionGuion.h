// Bytes de un archivo de guion frente al texto de un byte del editor, y la forma que se recuerda.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calquin {

enum class CodificacionGuion {
    Ansi,          // Windows-1252, la forma propia de los guiones
    Utf8,          // escrito por otro editor: se guarda otra vez en UTF-8
    Utf8ConMarca,  // como Utf8, con la marca EF BB BF delante
};

// Salto de línea con que se guarda: el primero que traía el archivo; CR LF si no traía ninguno.
enum class SaltoLinea { CrLf, Lf, Cr };

// Lo que hubo que cambiar para que el archivo cupiera en el documento; todo a cero si se
// leyó entero. Quien abre el archivo lo cuenta en un solo mensaje.
struct CambiosLectura {
    int64_t SinForma = 0;            // caracteres sin forma de un byte, que quedan como "?"
    int64_t LineasLargas = 0;        // líneas de más de 256 caracteres, cortadas
    int64_t CaracteresQuitados = 0;  // los que se quitaron del final de esas líneas
    int64_t LineasDeMas = 0;         // líneas que seguían a la 4096, quitadas

    bool HayCambios() const { return SinForma > 0 || LineasLargas > 0 || LineasDeMas > 0; }
    bool operator==(const CambiosLectura&) const = default;
};

struct GuionLeido {
    std::string texto;  // Windows-1252, las líneas unidas con CR LF; cabe en el documento
    CodificacionGuion codificacion = CodificacionGuion::Ansi;
    SaltoLinea salto = SaltoLinea::CrLf;
    CambiosLectura cambios;
};

// UTF-8 válido con algún carácter no ASCII se lee como UTF-8 ("?" para lo que no tiene forma
// de un byte); cualquier otro contenido, binario incluido, pasa byte a byte. CR LF, CR y LF
// cortan la línea; lo que no cabe en el documento se quita y se cuenta.
GuionLeido DecodificaGuion(std::string_view bytes);

// El texto del documento (CR LF entre líneas) en los bytes del archivo.
std::string CodificaGuion(std::string_view texto, CodificacionGuion codificacion,
                          SaltoLinea salto = SaltoLinea::CrLf);

// Windows-1252: el aviso que se muestra al abrir el archivo, una frase por cada clase de
// cambio; "" si no hubo ninguno.
std::string TextoCambiosLectura(const CambiosLectura& cambios, std::string_view nombre);

}  // namespace calquin

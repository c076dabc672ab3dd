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

// Salto de línea con que se guarda: el primero que traía el archivo; si no traía ninguno, LF
// (CR LF si se leyó como Windows-1252).
enum class SaltoLinea { CrLf, Lf, Cr };

// Lo que hubo que cambiar para que el archivo cupiera en el documento; todo a cero si se
// leyó entero. Quien abre el archivo lo cuenta en un solo mensaje.
struct CambiosLectura {
    int64_t SinForma = 0;            // caracteres sin forma de un byte, que quedan como "?"
    int64_t LineasLargas = 0;        // líneas de más de 256 caracteres, cortadas
    int64_t CaracteresQuitados = 0;  // los que se quitaron del final de esas líneas
    int64_t LineasDeMas = 0;         // líneas que seguían a la 4096, quitadas
    // Cambios de forma, sin pérdida: se dicen al abrir, pero guardar encima no pregunta.
    bool SaltosMezclados = false;  // se guardarán todos con el primero
    bool Utf16 = false;            // se guardará en UTF-8

    // Se perdió algo del archivo: guardar encima lo perdería también en el disco.
    bool HayPerdidas() const { return SinForma > 0 || LineasLargas > 0 || LineasDeMas > 0; }
    bool HayCambios() const { return HayPerdidas() || SaltosMezclados || Utf16; }
    bool operator==(const CambiosLectura&) const = default;
};

struct GuionLeido {
    std::string texto;  // Windows-1252, las líneas unidas con CR LF; cabe en el documento
    CodificacionGuion codificacion = CodificacionGuion::Ansi;
    SaltoLinea salto = SaltoLinea::Lf;
    // El archivo acababa en un salto: no es una línea vacía del documento, se vuelve a escribir.
    bool saltoFinal = false;
    CambiosLectura cambios;
};

// UTF-8 válido (también sólo ASCII) se lee como UTF-8 ("?" para lo que no tiene forma de un
// byte); UTF-16 con su marca se pasa a UTF-8 antes; cualquier otro contenido, binario incluido, pasa byte
// a byte. CR LF, CR y LF cortan la línea; lo que no cabe en el documento se quita y se cuenta.
GuionLeido DecodificaGuion(std::string_view bytes);

// El texto del documento (CR LF entre líneas) en los bytes del archivo.
std::string CodificaGuion(std::string_view texto, CodificacionGuion codificacion,
                          SaltoLinea salto = SaltoLinea::CrLf, bool saltoFinal = false);

// La codificación con que guardar el texto para que al abrirlo se lea el mismo: Windows-1252
// cuyos bytes son UTF-8 válido, o que empieza como la marca de UTF-16, se leería como otro
// texto, así que pasa a UTF-8.
CodificacionGuion CodificacionParaGuardar(std::string_view texto, CodificacionGuion codificacion);

// Windows-1252: el aviso que se muestra al abrir el archivo, una frase por cada clase de
// cambio; "" si no hubo ninguno.
std::string TextoCambiosLectura(const CambiosLectura& cambios, std::string_view nombre);

}  // namespace calquin

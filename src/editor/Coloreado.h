// Coloreado de una línea del documento con el analizador léxico propio del editor.
#pragma once

#include <cstdint>
#include <string>

#include "editor/Documento.h"
#include "editor/Presentacion.h"
#include "lexer/AnaLex.h"

namespace calquin {

// Clases que el editor da a su analizador; las demás quedan en 0.
enum class ClaseColoreado : int16_t {
    PalabraClave = 1,
    Identificador = 2,
    Numero = 3,
    Comentario = 4,
    FinLinea = 5,
    FinTexto = 6,
};

// Sin palabras clave ni operadores registrados: ColorPC no llega a aplicarse nunca.
void ConfiguraLexEditor(AnaLex& lex);

// Reescribe el color de las celdas de cada token: comentario en ColorComment, palabra clave en
// ColorPC y el resto en ColorLetra. Los blancos entre tokens conservan el color que tenían.
void ColoreaFila(AnaLex& lex, Documento& doc, int32_t fila, const Presentacion& pres);
// Lo mismo leyendo la línea en texto, un búfer que se reutiliza: el repintado colorea cada
// línea visible y así no pide memoria por línea.
void ColoreaFila(AnaLex& lex, Documento& doc, int32_t fila, const Presentacion& pres, std::string& texto);

// El coloreado del editor, que no repite trabajo: colorear dos veces una línea sin cambios con
// los mismos colores y el mismo analizador da lo mismo que una, así que una línea que no ha
// cambiado desde que se coloreó en la vuelta actual se deja como está. La vuelta cambia con los
// colores y al configurar el analizador.
class ColoreadoFilas {
public:
    explicit ColoreadoFilas(AnaLex& lex) : lex_(lex) {}
    ColoreadoFilas(const ColoreadoFilas&) = delete;
    ColoreadoFilas& operator=(const ColoreadoFilas&) = delete;

    // Configura el analizador para colorear; lo coloreado hasta ahora deja de valer.
    void ConfiguraLex();
    void Colorea(Documento& doc, int32_t fila, const Presentacion& pres);

private:
    struct Colores {
        int32_t Letra = 0, PC = 0, Comentario = 0;
        bool operator==(const Colores&) const = default;
    };

    AnaLex& lex_;
    std::string texto_;
    uint32_t vuelta_ = 1;  // 0 es la marca de las líneas sin colorear
    Colores colores_;
};

}  // namespace calquin

// Comprobación del coloreado que guarda el editor: tras repintar, volver a colorear cada línea
// visible con un analizador nuevo no cambia ninguna celda.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/Coloreado.h"
#include "editor/Editor.h"

namespace calquin {

inline ::testing::AssertionResult ColoresAlDia(Editor& ed) {
    ed.ActView();
    AnaLex lex;
    ConfiguraLexEditor(lex);
    const EstadoEditor& e = ed.Estado();
    const RangoVisible r = ed.Rango();
    for (int32_t f = std::max(0, r.PrimeraFila); f <= r.UltimaFila; ++f) {
        Documento recoloreada;
        recoloreada.PonFila(0, e.Filas.Fila(f));
        ColoreaFila(lex, recoloreada, 0, e.Pres);
        const auto& tiene = e.Filas.Fila(f).Celdas;
        const auto& debe = recoloreada.Fila(0).Celdas;
        if (tiene == debe) continue;
        auto hex = [](const CeldaTexto& c) { return "0123456789ABCDEF"[c.Color & 0x0F]; };
        std::string colores;
        for (std::size_t k = 0; k < tiene.size(); ++k) colores += {hex(tiene[k]), hex(debe[k]), ' '};
        return ::testing::AssertionFailure() << "línea " << f << " \"" << e.Filas.GetTextFila(f)
                                             << "\" sin recolorear (tiene/debe): " << colores;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace calquin

// Tabla de los nueve ajustes de presentación: claves, valores por omisión, límites y mensajes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "editor/Presentacion.h"
#include "base/Ansi.h"

namespace calquin {

// En el orden en que se leen del almacén.
enum class Ajuste {
    EspTab,
    TamFuente,
    ColorLetra,
    ColorLetraSel,
    ColorFondoSel,
    ColorPC,
    ColorComment,
    ColorFondoEditor,
    ScrollBars,
};

struct DescripcionAjuste {
    Ajuste ajuste;
    std::string_view clave;
    std::string_view porDefecto;
    double minimo, maximo;
    std::string_view mensajeRango;  // Windows-1252; vacío si no hay límites
};

inline constexpr std::array<DescripcionAjuste, 9> kAjustes = {{
    {Ajuste::EspTab, "Tab", "4", 1, 32,
     "Los espacios de tabulación deben estar comprendidos entre 1 y 32"_ansi},
    {Ajuste::TamFuente, "TamFuente", "10", 6, 18,
     "El tamaño de fuente debe estar comprendido entre 6 y 18"_ansi},
    {Ajuste::ColorLetra, "ColorLetra", "0", 0, 15,
     "El color de letra debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ColorLetraSel, "ColorLetraSel", "15", 0, 15,
     "El color de letra seleccionada debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ColorFondoSel, "ColorFondoSel", "1", 0, 15,
     "El color de fondo seleccionado debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ColorPC, "ColorPC", "1", 0, 15,
     "El color de palabra clave debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ColorComment, "ColorComment", "2", 0, 15,
     "El color de comentario debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ColorFondoEditor, "ColorFondoEditor", "15", 0, 15,
     "El color de fondo debe ser un valor comprendido entre 0 y 15"},
    {Ajuste::ScrollBars, "ScrollBars", "-1", 0, 0, ""},
}};

static_assert([] {
    for (std::size_t i = 0; i < kAjustes.size(); ++i)
        if (static_cast<std::size_t>(kAjustes[i].ajuste) != i) return false;
    return true;
}(), "la tabla sigue el orden de Ajuste");

constexpr const DescripcionAjuste& Descripcion(Ajuste ajuste) { return kAjustes[static_cast<std::size_t>(ajuste)]; }

constexpr bool EsColor(Ajuste ajuste) { return ajuste >= Ajuste::ColorLetra && ajuste <= Ajuste::ColorFondoEditor; }

// Los seis colores por su ajuste.
int32_t ColorDe(const Presentacion& p, Ajuste color);
int32_t& ColorDe(Presentacion& p, Ajuste color);

// Número decimal con que empieza un texto (blancos delante, signo, fracción, exponente); 0 si no hay.
double NumeroInicial(std::string_view texto);

}  // namespace calquin

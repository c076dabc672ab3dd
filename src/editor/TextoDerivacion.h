// Lo que las órdenes de derivar escriben al final del documento, como piezas deshacibles.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ansi.h"
#include "editor/AjustesDerivacion.h"
#include "base/InformeError.h"

namespace calquin {

struct TextoDerivacion {
    // ErrNumber 0 si la derivación fue bien; si no, el informe de Derivada (posición en el
    // documento, o ErrLin -1) y no hay piezas.
    InformeError Error;
    // La derivada tal como la da el cálculo y ya pasada por FCoef (sin partir).
    std::string Derivada;
    std::string Formateada;
    // Con ajustes.Orden mayor que 1, Derivada es la de ese orden y aquí están todas, de la
    // primera a la pedida, sin formatear.
    std::vector<std::string> Derivadas;
    // Cada pieza es una inserción de EscribeTexto, en Windows-1252 con CR LF.
    // Derivar:        CR LF, "'Derivada hallada:" CR LF, "'dy/dx = " + resultado partido.
    // Paso a paso:    CR LF, "'" + paso 1 partido, CR LF, "'" + paso 2 partido, ...
    std::vector<std::string> Piezas;
};

// Cuando las piezas no caben en las líneas que le quedan al documento no se escribe nada.
inline constexpr std::string_view kDocumentoLleno =
    "El documento está lleno: lo que escribiría la derivación no cabe en sus 4096 líneas. "
    "No se ha escrito nada."_ansi;
// Cuando una línea de las piezas no cabría en una línea del documento tampoco se escribe nada.
inline constexpr std::string_view kLineaDemasiadoLarga =
    "Una línea de lo que escribiría la derivación pasa de los 256 caracteres que admite una "
    "línea del documento. No se ha escrito nada."_ansi;
// Intro con el documento en su última línea posible.
inline constexpr std::string_view kSinLineaNueva = "El documento está lleno: no admite más de 4096 líneas"_ansi;

// Líneas que las piezas añaden al documento (sus saltos de línea).
int32_t LineasNuevas(const TextoDerivacion& t);

// Deriva el documento entero (líneas unidas con CR LF) con un Derivada y un FormatNum
// nuevos configurados con los ajustes. colsVista es ColsVista de la vista para partir el
// resultado y los pasos largos; sin él no se parte. Con cancelar en true la derivación
// para pronto con el error de derivación cancelada.
TextoDerivacion DerivaDocumento(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar = nullptr);

// Parte un resultado largo en líneas acabadas en " _" CR LF para una vista de colsVista + 1
// columnas; el margen (colsVista + 1) / divisor representa el prefijo «'dy/dx = ».
std::string PartirResultado(std::string_view texto, int divisor, int16_t colsVista);

// Parte un paso largo como el resultado, pero sin perder sus blancos: quitadas las
// continuaciones (" _" CR LF) queda el paso tal cual.
std::string PartirPaso(std::string_view paso, int16_t colsVista);

}  // namespace calquin

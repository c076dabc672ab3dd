#include "ui/Paleta.h"

#include <array>

namespace calquin {

namespace {

constexpr std::array<QRgb, kColoresPaleta> kRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::array<const char*, kColoresPaleta> kNombres = {
    "Negro", "Azul", "Verde", "Agua marina", "Rojo", "Fucsia", "Amarillo", "Blanco",
    "Gris", "Azul claro", "Verde claro", "Agua marina claro", "Rojo claro", "Fucsia claro",
    "Amarillo claro", "Blanco brillante"};

}  // namespace

QColor ColorPaleta(int indice) { return QColor::fromRgb(kRgb[static_cast<unsigned>(indice) & 15u]); }

QString NombreColor(int indice) { return QString::fromUtf8(kNombres[static_cast<unsigned>(indice) & 15u]); }

}  // namespace calquin

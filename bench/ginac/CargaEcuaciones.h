// Carga de la comparación con GiNaC: ecuaciones típicas y sus variantes, en las dos sintaxis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace medida {

struct EcuacionPar {
    std::string calquin;  // Windows-1252, como la entrega el editor
    std::string ginac;    // "lado = lado" para GiNaC::parser
    std::size_t modelo;   // índice en Modelos()
    int desplazamiento;   // lo sumado a cada constante entera
};

inline constexpr uint64_t kSemilla = 20261218;
inline constexpr int kVariantes = 40;

// Las ecuaciones de partida, en la sintaxis de Calquin.
std::span<const std::string_view> Modelos();

// La ecuación con cada constante entera k cambiada por k + i; decimales y exponentes de
// notación científica quedan como están.
std::string Desplaza(std::string_view ecuacion, int i);

// Cada modelo con i = 0 .. variantes-1, barajadas con la semilla: así dos variantes del
// mismo modelo no van seguidas y ninguna se aprovecha de lo que dejó la anterior.
std::vector<EcuacionPar> GeneraCarga(uint64_t semilla = kSemilla, int variantes = kVariantes);

}  // namespace medida

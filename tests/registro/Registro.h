// Hashes por bloque de casos, calculados en varios hilos, y el archivo que los guarda.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Casos.h"

namespace registro {

struct Bloque {
    std::string seccion;
    int64_t numero = 0;  // dentro de la sección
    int64_t desde = 0;   // primer caso (número global)
    int64_t hasta = 0;   // último caso, incluido
    uint64_t hash = 0;
};

// FNV-1a de 64 bits: sencillo, estable y sin dependencias.
uint64_t Fnv1a(std::string_view texto, uint64_t h = 0xCBF29CE484222325ull);

// Los bloques del registro; con cada > 1 sólo uno de cada «cada» de cada sección.
std::vector<Bloque> Bloques(const Casos& casos, int64_t cada);

// Hash de la descripción de cada caso de la lista, repartidos entre hilos.
std::vector<uint64_t> HashesDeCasos(const Casos& casos, const std::vector<int64_t>& lista, int hilos);

// Rellena el hash de cada bloque repartiéndolos entre hilos.
void CalculaHashes(const Casos& casos, std::vector<Bloque>& bloques, int hilos);

// Texto del archivo de registro y su lectura (false si no tiene la forma esperada).
std::string TextoRegistro(const Casos& casos, const std::vector<Bloque>& bloques);
bool LeeRegistro(std::string_view texto, std::vector<Bloque>& bloques, std::string& cabecera);

// Cabecera que resume secciones y tamaños: si cambia, el registro es de otro generador.
std::string Cabecera(const Casos& casos);

}  // namespace registro

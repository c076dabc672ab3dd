// Los diccionarios de fuzzing nombran cada función de la tabla del lenguaje, con sus alias.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Lenguaje.h"

using namespace calquin;

namespace {

// Como los escribe libFuzzer: «"Ra\xedz("», con los bytes altos en hexadecimal.
std::string Entrada(std::string_view nombre) {
    std::string e = "\"";
    for (char c : nombre) {
        // Through unsigned char, a high byte stays in 128..255; a signed char would be negative
        // and index outside kHex.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            e += c;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            e += "\\x";
            // High half first: \xED gives 14 and 13, hence "ed".
            e += kHex[u >> 4];
            e += kHex[u & 15];
        }
    }
    return e + "(\"";
}

TEST(DiccionariosFuzz, CadaUnoNombraTodasLasFunciones) {
    int diccionarios = 0;
    for (const auto& archivo : std::filesystem::directory_iterator(CALQUIN_FUZZ_DIR)) {
        // Los que no leen ecuaciones: bytes de archivo y los ajustes guardados de los deslizadores.
        const std::string objetivo = archivo.path().stem().string();
        if (archivo.path().extension() != ".dict" || objetivo == "archivo" || objetivo == "recordados") continue;
        ++diccionarios;
        std::ifstream f(archivo.path(), std::ios::binary);
        std::stringstream texto;
        texto << f.rdbuf();
        std::string lineas = "\n" + texto.str();
        for (const FilaFuncion& fila : TablaFunciones()) {
            EXPECT_NE(lineas.find("\n" + Entrada(fila.nombre) + "\n"), std::string::npos)
                << archivo.path().filename() << ": " << Entrada(fila.nombre);
            for (std::string_view alias : fila.alias) {
                if (alias.empty()) continue;
                EXPECT_NE(lineas.find("\n" + Entrada(alias) + "\n"), std::string::npos)
                    << archivo.path().filename() << ": " << Entrada(alias);
            }
        }
    }
    EXPECT_GE(diccionarios, 6);
}

}  // namespace

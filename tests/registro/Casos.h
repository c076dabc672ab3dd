// Los casos del registro, numerados, y la descripción de lo que el programa hace con cada uno.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registro {

// Semilla fija: cambiarla, o cambiar el generador, rehace el registro entero.
inline constexpr uint64_t kSemilla = 0x43616C7175696E31ull;
inline constexpr int64_t kCasosPorBloque = 64;

struct Seccion {
    std::string_view nombre;
    int64_t desde;  // número global del primer caso
    int64_t casos;
};

class Casos {
public:
    // textosPruebas: ecuaciones y expresiones sacadas de las pruebas, en Windows-1252.
    explicit Casos(std::vector<std::string> textosPruebas);

    const std::vector<Seccion>& Secciones() const { return secciones_; }
    int64_t Total() const;

    // Todo lo que se registra del caso, en Windows-1252 y con los caracteres de control
    // escritos como escapes; el hash del bloque se calcula sobre este texto.
    std::string Describe(int64_t caso) const;

private:
    std::vector<std::string> textosPruebas_;
    std::vector<Seccion> secciones_;
};

// Texto entre comillas con \r, \n, \t, \\, \" y \xNN para los bytes sin carácter visible.
std::string Muestra(std::string_view texto);

}  // namespace registro

// Hojas de ejercicios de derivadas: ecuaciones al azar reproducibles por su semilla, cada una comprobada.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calquin {

enum class TipoEjercicio : uint8_t { Potencia, Producto, Cociente, Cadena, Implicita, Mixto };

// «potencia», «producto», «cociente», «cadena», «implicita» (también con tilde), «mixto».
std::optional<TipoEjercicio> LeeTipoEjercicio(std::string_view texto);

// Lee la semilla: un número entero sin signo de hasta 20 cifras.
std::optional<uint64_t> LeeSemilla(std::string_view texto);

inline constexpr int kMaxEjercicios = 200;

struct Ejercicio {
    std::string ecuacion;  // Windows-1252, lista para derivar
    std::string derivada;  // simplificada si se pudo, si no como la escribe "Derivar"
    std::vector<std::string> solucion;  // la solución explicada, una línea por paso (Windows-1252)
};

// n ecuaciones del tipo: la misma semilla da las mismas en cualquier máquina (splitmix64 y
// sólo aritmética entera). Cada una se deriva y se comprueba antes de darla por buena, y su
// curva se ve en la ventana inicial de la gráfica.
std::vector<Ejercicio> GeneraEjercicios(int n, uint64_t semilla, TipoEjercicio tipo);

// La hoja como documento del editor (Windows-1252, líneas con CR LF): la primera ecuación
// lista para derivar y las demás como comentarios, que se derivan quitándoles el apóstrofo.
std::string DocumentoHoja(const std::vector<Ejercicio>& ejercicios, uint64_t semilla, std::string_view tipo);

// La hoja en HTML (UTF-8): los enunciados y, tras un salto de página, las soluciones.
std::string HojaHtml(const std::vector<Ejercicio>& ejercicios, uint64_t semilla, std::string_view tipo);

}  // namespace calquin

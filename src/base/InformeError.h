// Informe de error común a las clases que analizan texto: número, posición y mensaje.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace calquin {

// Errores propios: kBaseErrores + n, con n contado desde 1 en la tabla de cada clase.
inline constexpr int32_t kBaseErrores = static_cast<int32_t>(0x80040000u);

// Errores de la plataforma que la entrada corriente puede provocar, con su texto estándar.
inline constexpr int32_t kErrArgumento = 5;      // "Argumento o llamada a procedimiento no válida"
inline constexpr int32_t kErrDesbordamiento = 6;  // "Desbordamiento"
inline constexpr int32_t kErrDivisionCero = 11;   // "División por cero"

// Texto estándar (Windows-1252) de un error de la plataforma; vacío si no se conoce.
std::string DescripcionEstandar(int32_t numero);

struct InformeError {
    int32_t ErrNumber = 0;  // 0: la última operación terminó bien
    int32_t ErrLin = -1;    // línea 0-based; -1 si el error no tiene lugar en el texto
    int32_t ErrCol = 0;     // columna 0-based
    int32_t ErrLen = 0;     // largo del tramo culpable; 0 para una posición
    std::string ErrDesc;    // mensaje en Windows-1252
};

// Fallo lanzado dentro de una operación y capturado en su borde, donde se vuelca al informe.
class Fallo : public std::exception {
public:
    explicit Fallo(int32_t numero) : numero_(numero) {}
    int32_t Numero() const { return numero_; }
    const char* what() const noexcept override { return "calquin::Fallo"; }

private:
    int32_t numero_;
};

}  // namespace calquin

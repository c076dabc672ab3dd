// Muestreo adaptativo de la gráfica de una función y contorno de una curva implícita.
#pragma once

#include <functional>
#include <vector>

#include "resultado/Grafica.h"

namespace calquin {

using FuncionX = std::function<double(double)>;
using FuncionXY = std::function<double(double, double)>;
// h en n puntos (xs[i], ys[i]) a la vez.
using LoteXY = std::function<void(const double* xs, const double* ys, std::size_t n, double* salida)>;

// Trazos de y = f(x) en la ventana: un punto por píxel como base, más donde se curva, y un
// corte en cada polo, salto o hueco del dominio (donde f da NaN o infinito).
std::vector<Trazo> MuestreaGrafica(const FuncionX& f, const VentanaGrafica& v);

// Trazos de h(x, y) = 0 por cuadrados que avanzan (celdas de pxCelda píxeles) con
// interpolación; los cambios de signo a través de un polo no cuentan como curva.
std::vector<Trazo> ContornoImplicito(const FuncionXY& h, const VentanaGrafica& v, int pxCelda = 4);
// Igual, con la rejilla evaluada fila a fila por lote.
std::vector<Trazo> ContornoImplicito(const FuncionXY& h, const LoteXY& lote, const VentanaGrafica& v, int pxCelda = 4);

// Recta de pendiente m por p recortada a la ventana; vertical si m no es finita.
Trazo RectaTangente(Punto p, double m, const VentanaGrafica& v);

}  // namespace calquin

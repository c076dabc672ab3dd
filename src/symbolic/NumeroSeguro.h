// Aritmética de double que levanta los errores de la plataforma en vez de dar inf o NaN.
#pragma once

namespace calquin::num {

// Desbordamiento (6) si el resultado no es finito.
double Finito(double valor);
double Suma(double a, double b);
double Producto(double a, double b);
// División por cero (11) con divisor 0.
double Cociente(double a, double b);
// 0 elevado a negativo: división por cero; base negativa con exponente no entero:
// argumento no válido (5).
double Potencia(double base, double exponente);

}  // namespace calquin::num

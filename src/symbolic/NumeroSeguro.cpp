/*
 * Each operation computes in plain double and passes the result through Finito, while zero
 * divisors and powers with no real value throw beforehand.
 */
#include "symbolic/NumeroSeguro.h"

#include <cmath>

#include "base/InformeError.h"

namespace calquin::num {

double Finito(double valor) {
    if (!std::isfinite(valor)) throw Fallo(kErrDesbordamiento);
    return valor;
}

double Suma(double a, double b) { return Finito(a + b); }

double Producto(double a, double b) { return Finito(a * b); }

double Cociente(double a, double b) {
    if (b == 0) throw Fallo(kErrDivisionCero);
    return Finito(a / b);
}

double Potencia(double base, double exponente) {
    if (base == 0 && exponente < 0) throw Fallo(kErrDivisionCero);
    // -8 to 0.5 throws; -8 to 3 gives -512.
    if (base < 0 && std::trunc(exponente) != exponente) throw Fallo(kErrArgumento);
    return Finito(std::pow(base, exponente));
}

}  // namespace calquin::num

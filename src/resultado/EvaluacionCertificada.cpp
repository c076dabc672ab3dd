/*
 * Offers shortcuts that fill in a PedidoCertificado and pass it to Evalua, plus two tests on the
 * value that comes back. The point versions build a box of zero radii and let the precision rise;
 * the box versions work with the bits they are given.
 */
#include "resultado/EvaluacionCertificada.h"

#include <cfloat>
#include <cmath>

#include "resultado/MotorCertificado.h"

namespace calquin {

bool ValorCertificado::Preciso(double relativo) const {
    // With relativo 1e-12, a value of 1000 tolerates a radius of 1e-9, but a value of 0 needs
    // radius 0.
    return certeza == Certeza::Valor && (radio == 0 || radio <= relativo * std::fabs(valor));
}

bool ValorCertificado::DistintoDe(const ValorCertificado& otro) const {
    // False means "not proven different", not "equal".
    if (certeza != Certeza::Valor || otro.certeza != Certeza::Valor) return false;
    // La resta y la suma de radios también redondean: un margen las cubre.
    const double separacion = std::fabs(valor - otro.valor);
    const double alcance = (radio + otro.radio) * (1 + 4 * DBL_EPSILON) +
                           4 * DBL_EPSILON * std::fmax(std::fabs(valor), std::fabs(otro.valor));
    // Values 1 and 1.5 with radii 0.1 and 0.2 are 0.5 apart, beyond the reach of about 0.3, so
    // they differ.
    return separacion > alcance;
}


namespace {

std::vector<Intervalo> Puntual(std::span<const double> punto) {
    std::vector<Intervalo> caja;
    for (double v : punto) caja.push_back({v, 0});
    return caja;
}

}  // namespace

ValorCertificado EvaluacionCertificada::En(std::span<const double> punto, double relativo, int bitsMaximos) const {
    // The request only views this vector, so it has to stay alive until Evalua returns.
    const auto caja = Puntual(punto);
    PedidoCertificado p;
    p.caja = caja;
    p.subePrecision = true;
    p.relativo = relativo;
    p.bitsMaximos = bitsMaximos;
    return Evalua(p);
}

ValorCertificado EvaluacionCertificada::DerivadaEn(std::span<const double> punto, std::size_t variable, double relativo,
                                                   int bitsMaximos) const {
    const auto caja = Puntual(punto);
    PedidoCertificado p;
    p.caja = caja;
    p.derivadaDe = static_cast<int>(variable);
    p.subePrecision = true;
    p.relativo = relativo;
    p.bitsMaximos = bitsMaximos;
    return Evalua(p);
}

ValorCertificado EvaluacionCertificada::EnIntervalo(std::span<const Intervalo> caja, int bits) const {
    PedidoCertificado p;
    p.caja = caja;
    p.bits = bits;
    return Evalua(p);
}

ValorCertificado EvaluacionCertificada::DerivadaEnIntervalo(std::span<const Intervalo> caja, std::size_t variable,
                                                            int bits) const {
    PedidoCertificado p;
    p.caja = caja;
    p.derivadaDe = static_cast<int>(variable);
    p.bits = bits;
    return Evalua(p);
}

}  // namespace calquin

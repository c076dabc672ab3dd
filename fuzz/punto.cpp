// El punto del panel y de --en: un número escrito como expresión, y la misma expresión en bolas con variables.
#include <cstdint>

#include "lexer/Aviso.h"
#include "resultado/EvaluacionCertificada.h"
#include "resultado/LecturaNumero.h"
#include "syntax/SintaxExp.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const uint8_t opciones = e.Byte();
    const std::string texto(e.Resto());
    const calquin::NumeroLeido n = calquin::LeeNumeroEscrito(texto);
    if (n.valor.has_value() == !n.error.empty()) __builtin_trap();
    // Con x e y: el valor, la derivada y una caja, donde las bolas tienen que terminar siempre.
    if (texto.size() > calquin::kLargoMaximoNumero) return 0;
    calquin::SintaxExp sintax;
    if (!sintax.SintaxExpr(texto)) return 0;
    constexpr std::string_view vars[] = {"x", "y"};
    auto c = calquin::EvaluacionCertificada::Compila(sintax.Arbol(), sintax.Izquierdo(), vars);
    if (!c) return 0;
    const double x = n.valor.value_or(0.5), punto[2] = {x, -1.3};
    c->En(punto);
    c->DerivadaEn(punto, opciones & 1);
    const calquin::Intervalo caja[2] = {{x, (opciones >> 1) * 0.01}, {-1.3, 0.1}};
    c->EnIntervalo(caja);
    c->DerivadaEnIntervalo(caja, opciones & 1);
    return 0;
}

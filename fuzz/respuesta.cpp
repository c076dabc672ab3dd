// La respuesta del alumno en el panel y en --respuesta: cualquier texto da un veredicto de una línea, a tiempo.
#include <array>
#include <cstdint>
#include <string>

#include "lexer/Aviso.h"
#include "resultado/JuicioRespuesta.h"
#include "resultado/SimplificadorDerivadas.h"
#include "Entrada.h"

namespace {

// Explícita, implícita, con parámetro, con dominio estrecho y de orden superior.
struct Ecuacion {
    const char* texto;
    int16_t orden;
};
constexpr std::array<Ecuacion, 6> kEcuaciones = {{
    {"y = Sin(x^2)", 1},
    {"x^2 + y^2 = 25", 1},
    {"y = a*x^3 + b", 1},
    {"y = ArcSin(x)", 1},
    {"x^2 + y^2 = 25", 2},
    {"y = x^3*e^x", 3},
}};

const std::array<calquin::ResultadoDerivada, kEcuaciones.size()>& Resultados() {
    static const auto r = [] {
        calquin::RegistraSimplificadorDerivadas();
        std::array<calquin::ResultadoDerivada, kEcuaciones.size()> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            calquin::AjustesDerivacion a;
            a.Orden = kEcuaciones[i].orden;
            t[i] = calquin::ResultadoDerivada::Calcula(kEcuaciones[i].texto, a);
        }
        return t;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const auto& r = Resultados()[e.Byte() % kEcuaciones.size()];
    const std::string respuesta(e.Resto());
    const calquin::JuicioRespuesta j = calquin::JuzgaRespuesta(r, respuesta);
    // Una línea; «Correcta...» sólo si lo es, «Incorrecta...» sólo si no lo es.
    if (j.texto.empty() || j.texto.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    if (j.Correcta() != j.texto.starts_with("Correcta")) __builtin_trap();
    if (j.Incorrecta() != j.texto.starts_with("Incorrecta")) __builtin_trap();
    if (j.veredicto == calquin::Veredicto::NoSeLee && j.error.ErrLin >= 0 &&
        (j.error.ErrCol < 0 || static_cast<std::size_t>(j.error.ErrCol) > respuesta.size()))
        __builtin_trap();
    return 0;
}

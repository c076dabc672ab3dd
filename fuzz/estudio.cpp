// Lo que escribe el usuario para el estudio, los parámetros y las hojas: el intervalo de
// --estudio, los valores de --parametros, la semilla y el tipo; con una ecuación que se lee,
// también el estudio de su curva, que ha de acabar siempre dentro de su cota de trabajo.
#include <cstdint>

#include "editor/AjustesDerivacion.h"
#include "lexer/Aviso.h"
#include "resultado/EstudioResultado.h"
#include "resultado/HojaEjercicios.h"
#include "resultado/Parametros.h"
#include "resultado/ResultadoDerivada.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const std::string intervalo = e.Texto(300);
    const std::string parametros = e.Texto(5000);
    const std::string semilla = e.Texto(40);
    const std::string ecuacion(e.Resto());

    double a = 0, b = 0;
    const bool conIntervalo = calquin::LeeIntervalo(intervalo, a, b).empty();
    if (conIntervalo && !(a < b)) __builtin_trap();
    calquin::Parametros p;
    if (calquin::LeeParametros(parametros, "x", "y", p).empty() && p.size() > calquin::kMaxParametros) __builtin_trap();
    calquin::LeeSemilla(semilla);
    calquin::LeeTipoEjercicio(semilla);

    // Sólo ecuaciones de una línea, como en el editor; el intervalo, si no vale, uno fijo.
    if (ecuacion.size() > 256 || ecuacion.find('\n') != std::string::npos) return 0;
    const calquin::ResultadoDerivada r = calquin::ResultadoDerivada::Calcula(ecuacion, calquin::AjustesDerivacion{}, nullptr, p);
    if (!conIntervalo) {
        a = -3;
        b = 3;
    }
    const calquin::EstudioCurva estudio = calquin::EstudiaResultado(r, a, b);
    for (const calquin::PuntoNotable& q : estudio.puntos)
        if (!(q.x >= a && q.x <= b)) __builtin_trap();
    return 0;
}

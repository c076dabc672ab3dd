// La solución explicada de una ecuación cualquiera: sus líneas, sus fórmulas en MathML y la página.
#include <cstdint>
#include <string>

#include "lexer/Aviso.h"
#include "resultado/Explicacion.h"
#include "resultado/PaginaSolucion.h"
#include "resultado/TextoExplicacion.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const uint8_t opciones = e.Byte();
    // Una línea del editor, como la que se explica en el panel y con --explicar.
    const std::string ecuacion(e.Resto().substr(0, 256));
    calquin::AjustesDerivacion ajustes;
    if (opciones & 2) {
        ajustes.VarDep = "t";
        ajustes.VarInd = "s";
    }
    const auto nivel = opciones & 1 ? calquin::NivelExplicacion::Detallada : calquin::NivelExplicacion::Breve;
    const calquin::Explicacion x = calquin::Explicacion::Calcula(ecuacion, ajustes, nivel);
    const auto lineas = calquin::LineasExplicacion(x);
    // Si la hay, acaba en «dy/dx = ...»; si no, lleva el error de Derivar.
    if (x.Valida() == lineas.empty()) __builtin_trap();
    if (!x.Valida() && x.Error().empty()) __builtin_trap();
    if (x.Valida() && lineas.back().rfind("d" + x.VarDep() + "/d" + x.VarInd() + " = ", 0) != 0) __builtin_trap();
    if (x.Pasos().size() > calquin::Explicacion::kPasosMaximos) __builtin_trap();
    for (const auto& f : calquin::FilasExplicacion(x)) calquin::LecturaFila(x, f);
    const std::string pagina = calquin::PaginaSolucion(x, {});
    if (x.Valida() && pagina.find("<math") == std::string::npos) __builtin_trap();
    return 0;
}

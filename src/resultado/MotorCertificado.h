// Motor de la evaluación certificada: lo único que usa Arb. calquin-derivar lo abre en un módulo aparte.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "resultado/EvaluacionCertificada.h"
#include "syntax/Arbol.h"

namespace calquin {

// Un programa nuevo, o nullptr si la expresión usa otra variable (su nombre, en desconocida).
const void* CompilaCertificado(const Arbol& arbol, Nodo n, std::span<const std::string_view> variables,
                               std::string* desconocida);
void LiberaCertificado(const void* programa);
ValorCertificado EvaluaCertificado(const void* programa, const PedidoCertificado& pedido);
bool UsaCertificado(const void* programa, std::size_t variable);
// Libera al terminar el hilo lo que FLINT guarda en él; quien use FLINT en un hilo lo llama.
void LimpiaAlSalirDelHilo();

}  // namespace calquin

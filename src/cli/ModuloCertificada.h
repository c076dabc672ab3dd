// Frontera de la evaluación certificada en el módulo de calquin-derivar: Arb y Calcium sólo se cargan cuando hacen falta.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "derivative/ConstanteExacta.h"
#include "resultado/EvaluacionCertificada.h"
#include "syntax/Arbol.h"

namespace calquin {

// El mismo módulo que simplifica: quien pide lo del panel necesita los dos.
inline constexpr std::string_view kArchivoModuloCertificada = "libcalquin-simplificador.so";

// Como las del motor (MotorCertificado.h); si cambia una firma, cambia el número.
inline constexpr char kFuncionCompilaCertificado[] = "calquin_certificada_compila_1";
inline constexpr char kFuncionLiberaCertificado[] = "calquin_certificada_libera_1";
inline constexpr char kFuncionEvaluaCertificado[] = "calquin_certificada_evalua_2";
inline constexpr char kFuncionUsaCertificado[] = "calquin_certificada_usa_1";
inline constexpr char kFuncionDecideConstante[] = "calquin_decide_constante_1";

// Ninguna excepción cruza la frontera: sin memoria, compila deja memoria en true.
using CompilaCertificadoModulo = const void*(const Arbol& arbol, Nodo n, std::span<const std::string_view> variables,
                                            std::string* desconocida, bool& sinMemoria);
using LiberaCertificadoModulo = void(const void* programa);
using EvaluaCertificadoModulo = void(const void* programa, const PedidoCertificado& pedido, ValorCertificado& valor);
using UsaCertificadoModulo = bool(const void* programa, std::size_t variable);
// Como DecideConstante: la cuenta exacta de una parte constante de la ecuación.
using DecideConstanteModulo = Exacta(const Arbol& arbol, Nodo n);

}  // namespace calquin

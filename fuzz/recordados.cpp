// Lo que el almacén de ajustes guarda de los deslizadores de cada documento: es texto que el
// usuario puede tocar. Lo que se lee ha de valer y volver a leerse igual tras escribirse.
#include <cstdint>

#include "resultado/Parametros.h"
#include "resultado/ParametrosRecordados.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    const auto leido = calquin::LeeRecordado(texto);
    if (!leido) return 0;
    if (leido->first.empty() || leido->second.size() > calquin::kMaxParametros) __builtin_trap();
    for (const auto& [nombre, a] : leido->second)
        if (nombre.empty() || !calquin::AjusteValido(a)) __builtin_trap();
    const auto otra = calquin::LeeRecordado(calquin::TextoRecordado(leido->first, leido->second));
    if (!otra || otra->first != leido->first || otra->second.size() != leido->second.size()) __builtin_trap();
    for (std::size_t i = 0; i < otra->second.size(); ++i) {
        const auto& a = leido->second[i].second;
        const auto& b = otra->second[i].second;
        if (otra->second[i].first != leido->second[i].first || a.valor != b.valor || a.desde != b.desde ||
            a.hasta != b.hasta || a.paso != b.paso)
            __builtin_trap();
    }
    return 0;
}

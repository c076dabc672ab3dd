/*
 * Own error numbers take their text from the table, own numbers past its end give an empty string,
 * and others get DescripcionEstandar.
 */
#include "symbolic/ErroresCalc.h"

namespace calquin {

std::string TextoError(int32_t numero) {
    constexpr int32_t kUltimoPropio = static_cast<int32_t>(0x80050000u);
    if (numero >= kBaseErrores + 1 && numero <= kUltimoPropio) {
        auto n = static_cast<std::size_t>(numero - kBaseErrores);
        if (n <= kTextosErrorCalc.size()) return std::string(kTextosErrorCalc[n - 1]);
        return {};
    }
    return DescripcionEstandar(numero);
}

}  // namespace calquin

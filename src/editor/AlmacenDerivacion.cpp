/*
 * Loads and saves the derivation settings as text under one section of the store. The checks sit
 * on the reading side, where a value that fails them gives way to its default.
 */
#include "editor/AlmacenDerivacion.h"

#include <charconv>
#include <string>

#include "base/Caracteres.h"

namespace calquin {

namespace {

constexpr int kCifrasMax = 300;

// Verdadero como los demás ajustes de sí o no: "-1"; falso: "0".
constexpr std::string_view kSi = "-1", kNo = "0";

}  // namespace

AjustesDerivacion LeeAjustesDerivacion(const AlmacenAjustes& almacen) {
    const AjustesDerivacion omision;
    AjustesDerivacion a;
    a.VarDep = almacen.Lee(kSeccionDerivacion, "VarDep", omision.VarDep);
    a.VarInd = almacen.Lee(kSeccionDerivacion, "VarInd", omision.VarInd);
    // Both names are replaced together: keeping a stored VarDep of "x" while only VarInd fell back
    // to "x" would leave the two equal.
    if (!EsNombreValido(a.VarDep) || !EsNombreValido(a.VarInd) || CoincideSinMayusculas(a.VarDep, a.VarInd)) {
        a.VarDep = omision.VarDep;
        a.VarInd = omision.VarInd;
    }
    const std::string fracc = almacen.Lee(kSeccionDerivacion, "Fracciones", omision.OutFracc ? kSi : kNo);
    // Only the exact texts "0" and "-1" count; "1", for instance, gives the default.
    a.OutFracc = fracc == kNo ? false : fracc == kSi ? true : omision.OutFracc;
    const std::string cifras = almacen.Lee(kSeccionDerivacion, "Cifras", std::to_string(omision.CifRedExt));
    int valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    // from_chars stops without error at the first character that is not a digit, so "12a" yields
    // 12; comparing the end rejects it.
    const bool entero = error == std::errc() && fin == cifras.data() + cifras.size();
    a.CifRedExt = entero && valor >= 0 && valor <= kCifrasMax ? static_cast<int16_t>(valor) : omision.CifRedExt;
    return a;
}

void GuardaAjustesDerivacion(AlmacenAjustes& almacen, const AjustesDerivacion& a) {
    almacen.Escribe(kSeccionDerivacion, "VarDep", a.VarDep);
    almacen.Escribe(kSeccionDerivacion, "VarInd", a.VarInd);
    almacen.Escribe(kSeccionDerivacion, "Fracciones", a.OutFracc ? kSi : kNo);
    almacen.Escribe(kSeccionDerivacion, "Cifras", std::to_string(a.CifRedExt));
}

}  // namespace calquin

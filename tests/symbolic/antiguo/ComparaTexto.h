// Igualdad de sumas, términos, factores y bases de texto canónico, sin importar el orden.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "antiguo/Limites.h"
#include "antiguo/ModeloTexto.h"

namespace calquin::antiguo {

// Cada comparación se decide por una clave: la misma clave para textos que sólo difieren en
// el orden de términos y factores o en mayúsculas. Así la igualdad es una equivalencia y
// la suma de términos semejantes puede buscar pareja por clave.
class ComparaTexto {
public:
    ComparaTexto(ModeloTexto& modelo, ControlProfundidad& profundidad)
        : modelo_(modelo), profundidad_(profundidad) {}

    bool SonIguales(std::string_view a, std::string_view b) { return ClaveSuma(a) == ClaveSuma(b); }
    bool TerminosIguales(std::string_view a, std::string_view b) { return ClaveTermino(a) == ClaveTermino(b); }
    bool FactoresIguales(std::string_view a, std::string_view b) { return ClaveFactor(a) == ClaveFactor(b); }
    bool BasesIguales(std::string_view a, std::string_view b) { return ClaveBase(a) == ClaveBase(b); }

    std::string ClaveSuma(std::string_view s);
    std::string ClaveTermino(std::string_view t);
    std::string ClaveFactor(std::string_view f);
    std::string ClaveBase(std::string_view b);

    // Las claves dependen del analizador: se olvidan cuando él cambia.
    void OlvidaClaves() {
        sumas_.clear();
        productos_.clear();
        recordados_ = 0;
    }

private:
    std::string ClaveFraccion(std::string_view s);
    using Recuerdo = std::unordered_map<std::string, std::string, HashTexto, std::equal_to<>>;
    std::string CalculaClaveSuma(std::string_view s);
    // Factores de un término sin su coeficiente.
    std::string ClaveProducto(std::string_view resto);
    const std::string& Recuerda(Recuerdo& r, std::string_view s, std::string clave);

    ModeloTexto& modelo_;
    ControlProfundidad& profundidad_;
    Recuerdo sumas_;
    Recuerdo productos_;
    std::size_t recordados_ = 0;
};

}  // namespace calquin::antiguo

// La solución explicada de una derivada: cada paso con su regla, su parte y lo que da, hasta el resultado del panel.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/AjustesDerivacion.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

// Breve: cada regla una vez, como se escribe en papel (constantes, la variable y dy/dx ya
// puestos, las sumas de una vez). Detallada: cada aplicación de una regla.
enum class NivelExplicacion : uint8_t { Breve, Detallada };

// Una fórmula del lenguaje del guion (Windows-1252, nombres canónicos) en la que cada derivada
// pendiente es una variable: la i-ésima, de nombre Explicacion::Pendiente(i), está por
// d/dx(pendientes[i]). El diferencial («dy_dx») es dy/dx.
struct FormulaPaso {
    std::string texto;
    std::vector<std::string> pendientes;
};

struct PasoExplicado {
    std::vector<std::string> reglas;  // la principal y, si la hay, «regla de la cadena con u = ...»
    std::string parte;                // lo que se deriva (el antes es d/dx de esto)
    FormulaPaso despues;

    std::string Regla() const;  // todas, separadas por comas
};

class Explicacion {
public:
    // Más pasos no se escriben: la explicación lo dice y ofrece la Breve.
    static constexpr std::size_t kPasosMaximos = 2000;
    // Lo más que se espera a simplificar los pasos breves; una ecuación corriente no llega ni
    // con la máquina muy cargada.
    static constexpr std::chrono::milliseconds kPlazoSeguridad{2000};

    // Deriva el documento como "Derivar" (mismo error si falla) y explica cómo, hasta
    // pasosMaximos pasos y simplificando los breves hasta plazo.
    static Explicacion Calcula(std::string_view documento, const AjustesDerivacion& ajustes, NivelExplicacion nivel,
                               const std::atomic<bool>* cancelar = nullptr, std::size_t pasosMaximos = kPasosMaximos,
                               std::chrono::milliseconds plazo = kPlazoSeguridad);

    // Lo mismo con el resultado que el panel ya preparó para ese documento (válido): no se
    // vuelve a simplificar ni a comprobar.
    static Explicacion Desde(std::string_view documento, const AjustesDerivacion& ajustes, NivelExplicacion nivel,
                             const ResultadoDerivada& panel, const std::atomic<bool>* cancelar = nullptr);

    Explicacion();

    bool Valida() const;
    const std::string& Error() const;  // el de "Derivar"; vacío si vale
    NivelExplicacion Nivel() const;
    const std::string& VarDep() const;
    const std::string& VarInd() const;
    const std::string& Diferencial() const;  // «dy_dx»
    std::string Pendiente(std::size_t i) const;
    const std::string& PrefijoPendientes() const;  // el de los nombres de Pendiente

    const std::string& Ecuacion() const;  // «L=R» normalizada
    bool Implicita() const;
    // En una implícita: qué se hace y por qué (Windows-1252).
    std::string Frase() const;
    // Lo que se deriva: en una implícita, d/dx(izquierdo) = d/dx(derecho); en una explícita
    // sólo el derecho (el izquierdo es y).
    const FormulaPaso& MiembroIzquierdo() const;
    const FormulaPaso& MiembroDerecho() const;

    const std::vector<PasoExplicado>& Pasos() const;
    // Pasó de la cota de pasos: faltan pasos.
    bool Cortada() const;
    // Se acabó el plazo de seguridad: desde algún paso no se simplificó.
    bool Detenida() const;

    // Implícita: la ecuación con las derivadas hechas (vacía si sería enorme).
    const std::string& DerivadaIzquierda() const;
    const std::string& DerivadaDerecha() const;
    // dy/dx despejado, como lo escribe "Derivar"; y el resultado final, la forma simplificada
    // del panel (o la misma si no la hay).
    const std::string& Despejada() const;
    const std::string& Resultado() const;

    // El resultado del panel, con su comprobación y su gráfica.
    const ResultadoDerivada& Panel() const;

    struct Estado;

private:
    static Explicacion Construye(std::string_view documento, const AjustesDerivacion& ajustes, NivelExplicacion nivel,
                                 const ResultadoDerivada* hecho, const std::atomic<bool>* cancelar,
                                 std::size_t pasosMaximos, std::chrono::milliseconds plazo);

    std::shared_ptr<const Estado> estado_;
};

}  // namespace calquin

// Derivadas de orden 2 a 4 de la variable dependiente: sucesivas en una explícita; en una implícita, con dy/dx sustituida.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/InformeError.h"
#include "derivative/Derivada.h"
#include "symbolic/CalcSimbolic.h"

namespace calquin {

enum class ErrorDerivadaSuperior : int32_t {
    OrdenNoValido = 1,
    NoSeDerivo = 2,
    DemasiadoGrande = 3,
};

class DerivadaSuperior {
public:
    static constexpr int kOrdenMaximo = 4;

    // Una forma más corta de una expresión del lenguaje, o nada. Se aplica a cada derivada
    // antes de derivarla otra vez: sin ella el texto crece con cada orden.
    using Simplificador = std::function<std::optional<std::string>(std::string_view)>;

    // Asigna las dos variables (validadas como en Derivada) en un orden en que no choquen
    // con las que había; el informe de la primera que no valga.
    InformeError Variables(std::string_view dep, std::string_view ind);
    const std::string& VarDep() const { return derivada_.VarDep(); }
    const std::string& VarInd() const { return derivada_.VarInd(); }

    void PonSimplificador(Simplificador s) { simplificador_ = std::move(s); }
    // Con la bandera en true para pronto con el error de derivación cancelada.
    void Cancelacion(const std::atomic<bool>* bandera);

    // La derivada de orden orden (1 a kOrdenMaximo) del documento, como texto del lenguaje;
    // "" si falla, con el motivo en el informe. Cada orden es la derivada total de la
    // anterior, d/dx h(x, y) = h_x + h_y * dy/dx, que en una explícita se queda en h_x.
    std::string Derivar(std::string_view texto, int orden);

    // d/dx de h(x, y) con dydx sustituida, en las variables de la última asignación; texto es el
    // documento (los nombres auxiliares no chocan con los suyos). "" si falla, con el informe.
    std::string DerivadaTotal(std::string_view h, std::string_view dydx, std::string_view texto);

    // Las derivadas del último Derivar, de la primera a la pedida (sin simplificar la primera,
    // que es la de "Derivar").
    const std::vector<std::string>& Derivadas() const { return derivadas_; }

    const InformeError& Informe() const { return informe_; }
    int32_t ErrNumber() const { return informe_.ErrNumber; }
    static std::string_view Mensaje(ErrorDerivadaSuperior e);

    // Largo máximo del texto de una derivada intermedia: más allá el orden siguiente ya no
    // acabaría en un tiempo razonable.
    static constexpr std::size_t kLargoMaximo = std::size_t{256} << 10;

private:
    std::string Total(const std::string& h, const std::string& dydx, std::string_view texto);
    std::string Parcial(const std::string& h, std::string_view variable, std::string_view texto);
    void Falla(ErrorDerivadaSuperior e);
    void FallaPorque(std::string_view motivo);

    Derivada derivada_;
    Derivada parcial_;
    CalcSimbolic calc_;
    Simplificador simplificador_;
    const std::atomic<bool>* cancelar_ = nullptr;
    std::vector<std::string> derivadas_;
    InformeError informe_{0, -1, 0, 0, {}};
};

// d2y/dx2 de una ecuación con esas variables, sin simplificar; "" si no sale (error lo dice).
std::string DerivadaSegunda(std::string_view ecuacion, std::string_view dep = "y", std::string_view ind = "x",
                            InformeError* error = nullptr);

}  // namespace calquin

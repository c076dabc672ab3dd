// La derivada de un guion preparada para el panel: simplificada, comprobada, evaluada, dibujada y en LaTeX.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/AjustesDerivacion.h"
#include "editor/TextoDerivacion.h"
#include "resultado/Formula.h"
#include "resultado/Grafica.h"
#include "resultado/Parametros.h"

namespace calquin {

struct ValorEnPunto {
    bool valido = false;
    double x = 0, y = 0, pendiente = 0;
    std::optional<double> superior;  // la derivada de orden superior que se pidió, si se pidió
    std::string tangente;  // p. ej. «y = -0.75*x + 6.25», o «x = 5» si es vertical
    std::string normal;    // la perpendicular a la tangente por el punto
    std::string mensaje;   // por qué no vale, o vacío
};

struct Verificacion {
    bool comprobada = false;
    int puntos = 0;                      // puntos en los que coincidió
    std::optional<Punto> discrepancia;   // dónde no coincide; sin valor si no se pudo comprobar
    bool sinValoresReales = false;       // ningún punto muestreado tiene valor real
    std::string mensaje;                 // «Comprobada en N puntos», el punto que falla, o el motivo
};

class ResultadoDerivada {
public:
    // Deriva el documento como "Derivar" con los mismos ajustes y prepara lo demás.
    // Los parámetros dan valor a los nombres que no son x ni y en lo numérico (comprobación,
    // valores, gráfica); la derivada se escribe con sus nombres.
    static ResultadoDerivada Calcula(std::string_view documento, const AjustesDerivacion& ajustes,
                                     const std::atomic<bool>* cancelar = nullptr, const Parametros& parametros = {});
    // Lo mismo a partir de lo que "Derivar" (no paso a paso) ya calculó para ese documento.
    // Con *cancelar en true deja de preparar: el resultado queda sin simplificar ni comprobar.
    static ResultadoDerivada Desde(std::string_view documento, const AjustesDerivacion& ajustes,
                                   const TextoDerivacion& derivacion, const std::atomic<bool>* cancelar = nullptr,
                                   const Parametros& parametros = {});
    // El mismo resultado con otros valores de los parámetros: sin derivar ni simplificar otra vez.
    ResultadoDerivada ConParametros(const Parametros& parametros) const;
    // Nombres de la ecuación que no son las variables, en orden de aparición.
    const std::vector<std::string>& NombresParametros() const;
    const Parametros& ValoresParametros() const;
    // El lado f de «y = f(x)» sin sustituir (vacío si no es explícita) y la derivada exacta.
    const std::string& FuncionExplicita() const;
    const std::string& DerivadaExacta() const;
    // La derivada exacta del orden que se pidió (con orden 1, la misma DerivadaExacta) y el
    // documento del que sale.
    const std::string& ExactaPedida() const;
    const std::string& Documento() const;

    ResultadoDerivada();

    bool Valido() const;
    const std::string& Error() const;  // vacío si es válido
    bool Explicita() const;            // «y = f(x)» con f sin y
    int Orden() const;                 // 1 dy/dx; 2 a 4, la de orden superior que se pidió
    const std::string& VarDep() const;
    const std::string& VarInd() const;

    const std::string& Derivada() const;                      // como la escribe "Derivar" (tras FCoef)
    const std::optional<std::string>& Simplificada() const;  // sin valor si se rindió
    // Por qué no hay simplificada («el resultado tiene más de N términos»...) o que el documento
    // redondea un número de la ecuación; vacío si no hay nada que decir.
    const std::string& AvisoSimplificada() const;
    const std::string& MotivoSinSimplificar() const;  // sólo el límite que cortó, o vacío
    const Verificacion& Comprobacion() const;

    // y sólo cuenta en una implícita; sin ella se busca un punto de la curva con esa x.
    // Con decimales, la tangente se escribe con la regla de números de la derivada.
    ValorEnPunto EnPunto(double x, std::optional<double> y, std::optional<int16_t> decimales = std::nullopt) const;

    // Ventana con la que empieza la gráfica y a la que vuelve el botón de restablecer.
    VentanaGrafica VentanaInicial(int anchoPx, int altoPx) const;
    Grafica Dibuja(const VentanaGrafica& v, std::optional<Punto> elegido) const;
    // El punto de la curva más cercano a (x, y) si está a menos de tolerancia (unidades del mundo).
    std::optional<Punto> PuntoDeLaCurva(double x, double y, double tolerancia) const;

    Formula Dibujo(bool simplificada, const MetricaFormula& m, double tam) const;
    std::string Latex(bool simplificada) const;
    std::string TextoPlano(bool simplificada) const;  // lenguaje del guion, sin «'» ni « _»

    struct Estado;

private:
    void AjustaACurvaCerrada(VentanaGrafica& v) const;
    std::shared_ptr<const Estado> estado_;
};

}  // namespace calquin

#include "resultado/ResultadoDerivada.h"

#include <cmath>

#include "editor/TextoDerivacion.h"
#include "resultado/MarcasEje.h"
#include "resultado/MuestreoCurva.h"

namespace calquin {

struct ResultadoDerivada::Estado {
    bool valido = false;
    std::string error;
    bool explicita = false;
    std::string varDep = "y", varInd = "x";
    std::string derivada;
    std::optional<std::string> simplificada;
    Verificacion comprobacion;
};

namespace {

const ResultadoDerivada::Estado& Vacio() {
    static const ResultadoDerivada::Estado vacio;
    return vacio;
}

}  // namespace

ResultadoDerivada::ResultadoDerivada() : estado_(std::shared_ptr<const Estado>(&Vacio(), [](const Estado*) {})) {}

ResultadoDerivada ResultadoDerivada::Calcula(std::string_view documento, const AjustesDerivacion& ajustes) {
    auto e = std::make_shared<Estado>();
    e->varDep = ajustes.VarDep;
    e->varInd = ajustes.VarInd;
    TextoDerivacion t = DerivaDocumento(documento, ajustes, false, std::nullopt);
    if (t.Error.ErrNumber != 0) {
        e->error = t.Error.ErrDesc;
    } else {
        e->valido = true;
        e->derivada = t.Formateada;
    }
    ResultadoDerivada r;
    r.estado_ = std::move(e);
    return r;
}

bool ResultadoDerivada::Valido() const { return estado_->valido; }
const std::string& ResultadoDerivada::Error() const { return estado_->error; }
bool ResultadoDerivada::Explicita() const { return estado_->explicita; }
const std::string& ResultadoDerivada::VarDep() const { return estado_->varDep; }
const std::string& ResultadoDerivada::VarInd() const { return estado_->varInd; }
const std::string& ResultadoDerivada::Derivada() const { return estado_->derivada; }
const std::optional<std::string>& ResultadoDerivada::Simplificada() const { return estado_->simplificada; }
const Verificacion& ResultadoDerivada::Comprobacion() const { return estado_->comprobacion; }

ValorEnPunto ResultadoDerivada::EnPunto(double x, std::optional<double> y) const {
    ValorEnPunto v;
    v.x = x;
    v.y = y.value_or(0);
    v.mensaje = "Sin calcular";
    return v;
}

VentanaGrafica ResultadoDerivada::VentanaInicial(int anchoPx, int altoPx) const {
    VentanaGrafica v;
    v.anchoPx = anchoPx;
    v.altoPx = altoPx;
    double mitad = 10.0 * altoPx / std::max(1, anchoPx);
    v.ymin = -mitad;
    v.ymax = mitad;
    return v;
}

Grafica ResultadoDerivada::Dibuja(const VentanaGrafica& v, std::optional<Punto>) const {
    Grafica g;
    g.marcasX = MarcasEje(v.xmin, v.xmax, v.anchoPx);
    g.marcasY = MarcasEje(v.ymin, v.ymax, v.altoPx);
    return g;
}

std::optional<Punto> ResultadoDerivada::PuntoDeLaCurva(double, double, double) const { return std::nullopt; }

Formula ResultadoDerivada::Dibujo(bool, const MetricaFormula& m, double tam) const {
    Formula f;
    const std::string& texto = estado_->derivada;
    f.ancho = m.Ancho(texto, EstiloFormula::Recto, tam);
    f.ascenso = m.Ascenso(tam);
    f.descenso = m.Descenso(tam);
    f.piezas.push_back({PiezaFormula::Tipo::Texto, 0, 0, f.ancho, f.ascenso + f.descenso, texto,
                        EstiloFormula::Recto, tam, true});
    return f;
}

std::string ResultadoDerivada::Latex(bool) const { return estado_->derivada; }

std::string ResultadoDerivada::TextoPlano(bool simplificada) const {
    if (simplificada && estado_->simplificada) return *estado_->simplificada;
    return estado_->derivada;
}

}  // namespace calquin

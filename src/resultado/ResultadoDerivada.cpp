#include "resultado/ResultadoDerivada.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "editor/DerivacionOrden.h"
#include "editor/TextoDerivacion.h"
#include "resultado/ComprobacionSuperior.h"
#include "resultado/Comprobador.h"
#include "resultado/DisposicionFormula.h"
#include "resultado/EvaluacionCertificada.h"
#include "resultado/MarcasEje.h"
#include "resultado/MuestreoCurva.h"
#include "resultado/Parametros.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/PuntosCurva.h"
#include "resultado/SimplificadaDelDocumento.h"
#include "resultado/Simplificador.h"
#include "editor/PistaError.h"
#include "resultado/TextoValor.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

namespace calquin {

namespace {

// Textos en Windows-1252, como todo el núcleo.
constexpr std::string_view kOtraVariable = "La ecuación tiene una variable que no es "_ansi;
constexpr std::string_view kSinNumeros = ": no se puede comprobar, evaluar ni dibujar"_ansi;
constexpr std::string_view kNoEvaluable = "No se puede evaluar esta ecuación"_ansi;
constexpr std::string_view kNoEsNumero = "El punto no es un número válido"_ansi;
constexpr std::string_view kFuncionNoDefinida = "La función no está definida en "_ansi;
constexpr std::string_view kNoEstaEnLaCurva = " no está en la curva"_ansi;
constexpr std::string_view kEstaEn = " está en "_ansi;
constexpr std::string_view kNingunPuntoCon = "La curva no tiene ningún punto con "_ansi;
constexpr std::string_view kFuncionDesborda = "El valor de la función es demasiado grande en "_ansi;
constexpr std::string_view kDerivadaNoDefinida = "La derivada no está definida en "_ansi;
constexpr std::string_view kNoDibujable = "No se puede dibujar esta ecuación"_ansi;
constexpr std::string_view kVentanaNoValida = "La ventana de la gráfica no es válida"_ansi;
constexpr std::string_view kSinValoresReales = "La función no tiene valores reales"_ansi;
constexpr std::string_view kNingunPuntoReal = "La curva no tiene ningún punto real en esta ventana"_ansi;

}  // namespace

struct ResultadoDerivada::Estado {
    bool valido = false;
    std::string error;
    bool explicita = false;
    int orden = 1;
    // Con orden mayor que 1, las derivadas exactas de la primera a la pedida.
    std::vector<std::string> derivadas;
    std::string varDep = "y", varInd = "x";
    std::string derivada;
    std::optional<std::string> simplificada;
    std::string avisoSimplificada, motivoSinSimplificar;
    Verificacion comprobacion;

    Arbol arbol;
    std::optional<Nodo> nodoDerivada, nodoSimplificada;
    // Lo numérico sólo existe si la ecuación no tiene más variables que las dos.
    std::optional<ProgramaNumerico> izquierda, derecha, pendiente, funcion;
    std::optional<ProgramaNumerico> diferencia;  // izquierda - derecha en un solo programa
    // Con orden mayor que 1: la derivada pedida y la de un orden menos (pendiente sigue siendo dy/dx).
    std::optional<ProgramaNumerico> superior, anterior;
    std::string sinNumeros;  // por qué no se puede evaluar ni dibujar
    // Lo que hace falta para repetir la parte numérica con otros parámetros y para el estudio.
    std::string documento, bruta, funcionExplicita;
    std::vector<std::string> nombresParametros;
    Parametros parametros;
    // Las mismas en bolas: sin valor si no hay evaluación certificada (falta su módulo).
    std::optional<EvaluacionCertificada> funcionCierta, diferenciaCierta, pendienteCierta;

    bool Numerico() const { return izquierda && derecha && pendiente && diferencia; }
    // En un punto, con bolas si las hay y dan una cota pequeña; si no, con doubles. Sin
    // valor real con certeza: NaN.
    static double Cierto(const std::optional<EvaluacionCertificada>& c, double x, double y, double doble) {
        if (!c) return doble;
        const double punto[2] = {x, y};
        const ValorCertificado v = c->En(punto);
        if (v.Preciso(1e-12)) return v.valor;
        // Un infinito de los doubles (x^(-2/3) en 0) es una tangente vertical, no un fallo.
        if (v.certeza == Certeza::NoDefinida) return std::isinf(doble) ? doble : NAN;
        if (v.certeza == Certeza::Desborda) return v.valor < 0 ? -INFINITY : INFINITY;
        return doble;
    }
    double FCierta(double x) const { return Cierto(funcionCierta, x, 0, F(x)); }
    double DCierta(double x, double y) const { return Cierto(pendienteCierta, x, y, D(x, y)); }
    // Un y de la curva que Newton o la bisección dieron: las bolas de h en un entorno pequeño
    // tienen que contener el 0 (junto a un polo h es enorme a los dos lados).
    bool EnLaCurva(double x, double y) const {
        if (!diferenciaCierta) return true;
        const Intervalo caja[2] = {{x, 0}, {y, 1e-7 * std::max(1.0, std::fabs(y))}};
        const ValorCertificado v = diferenciaCierta->EnIntervalo(caja);
        if (v.certeza == Certeza::NoDefinida) return false;
        return v.certeza != Certeza::Valor || std::fabs(v.valor) <= v.radio;
    }
    double H(double x, double y) const { return (*diferencia)(x, y); }
    double F(double x) const { return (*funcion)(x, 0.0); }
    // La pendiente en un punto de la curva; en una explícita y se toma de la curva.
    double D(double x, double y) const { return (*pendiente)(x, y); }
    // La derivada que se pidió: dy/dx o la de orden superior.
    double Pedida(double x, double y) const { return superior ? (*superior)(x, y) : D(x, y); }

    FuncionXY FuncionH() const {
        return [this](double x, double y) { return H(x, y); };
    }
    LoteXY LoteH() const {
        return [this](const double* xs, const double* ys, std::size_t n, double* salida) {
            const double* vars[2] = {xs, ys};
            diferencia->EvaluaLote(vars, n, salida);
        };
    }
    // Gives the size of the larger side, a scale against which the difference can be judged: x^2 +
    // y^2 = 25 at (3, 4) yields 25 while H yields 0.
    FuncionXY FuncionLados() const {
        return [this](double x, double y) { return std::max(std::fabs((*izquierda)(x, y)), std::fabs((*derecha)(x, y))); };
    }
    FuncionX FuncionF() const {
        return [this](double x) { return F(x); };
    }
    FuncionXY FuncionD() const {
        return [this](double x, double y) { return D(x, y); };
    }
};

namespace {

const ResultadoDerivada::Estado& Vacio() {
    static const ResultadoDerivada::Estado vacio;
    return vacio;
}

// Outer parentheses are peeled first, so (y) = x^2 also counts as having y alone on a side. Case
// is ignored, as in the compiled programs.
bool EsVariable(const Arbol& a, Nodo n, std::string_view nombre) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return a.Tipo(n) == TipoNodo::Variable && CoincideSinMayusculas(a.Texto(n), nombre);
}

bool Cancelado(const std::atomic<bool>* cancelar) { return cancelar != nullptr && cancelar->load(); }

void PreparaNumeros(ResultadoDerivada::Estado& e, std::string_view documento, const std::string& bruta,
                    const std::atomic<bool>* cancelar);

void Prepara(ResultadoDerivada::Estado& e, std::string_view documento, const std::string& bruta,
             const AjustesDerivacion& ajustes, const std::atomic<bool>* cancelar) {
    Arbol& a = e.arbol;
    e.nodoDerivada = LeeArbol(a, e.derivada);
    SintaxExp sintax;
    const bool conEcuacion = sintax.SintaxEcu(documento);
    if (e.nodoDerivada && !Cancelado(cancelar)) {
        // Del valor exacto, no de los números que el documento redondeó.
        // Con orden mayor que 1 se simplifica la pedida; bruta es dy/dx, la de los números.
        const std::string& pedida = e.derivadas.empty() ? bruta : e.derivadas.back();
        SimplificadaDelDocumento s = SimplificaDelDocumento(conEcuacion ? std::string_view(sintax.Expr()) : "", pedida,
                                                            e.derivada, ajustes,
                                                            std::chrono::steady_clock::now() + kPlazoSimplificar);
        e.avisoSimplificada = std::move(s.aviso);
        e.motivoSinSimplificar = std::move(s.motivo);
        if (s.texto) e.nodoSimplificada = LeeArbol(a, *s.texto);
        if (e.nodoSimplificada) e.simplificada = std::move(s.texto);
    }
    PreparaNumeros(e, documento, bruta, cancelar);
}

// Programas, ecuación explícita y comprobación: lo único que cambia con los parámetros.
void PreparaNumeros(ResultadoDerivada::Estado& e, std::string_view documento, const std::string& bruta,
                    const std::atomic<bool>* cancelar) {
    Arbol& a = e.arbol;
    e.documento = std::string(documento);
    e.bruta = bruta;
    SintaxExp sintax;
    if (!sintax.SintaxEcu(documento)) return;
    const std::string& expr = sintax.Expr();
    std::size_t igual = expr.find('=');
    if (igual == std::string::npos) return;
    auto izq = LeeArbol(a, std::string_view(expr).substr(0, igual));
    auto der = LeeArbol(a, std::string_view(expr).substr(igual + 1));
    // Los valores se sacan de la derivada exacta; la del documento puede ir redondeada.
    auto exacta = LeeArbol(a, bruta);
    if (!exacta) exacta = e.nodoDerivada;
    if (!izq || !der || !exacta) return;
    e.nombresParametros = NombresLibres(a, *izq, e.varInd, e.varDep);
    for (std::string& n : NombresLibres(a, *der, e.varInd, e.varDep))
        if (std::none_of(e.nombresParametros.begin(), e.nombresParametros.end(),
                         [&](const std::string& m) { return CoincideSinMayusculas(m, n); }))
            e.nombresParametros.push_back(std::move(n));
    const Nodo izqSimbolica = *izq, derSimbolica = *der;
    izq = SustituyeParametros(a, *izq, e.parametros);
    der = SustituyeParametros(a, *der, e.parametros);
    exacta = SustituyeParametros(a, *exacta, e.parametros);

    const std::string_view vars[2] = {e.varInd, e.varDep};
    std::string otra;
    e.izquierda = ProgramaNumerico::Compila(a, *izq, vars, &otra);
    if (e.izquierda) e.derecha = ProgramaNumerico::Compila(a, *der, vars, &otra);
    if (e.derecha) e.pendiente = ProgramaNumerico::Compila(a, *exacta, vars, &otra);
    std::optional<Nodo> resta;
    if (e.pendiente && e.orden > 1) {
        auto pedida = e.derivadas.size() >= 2 ? LeeArbol(a, e.derivadas.back()) : std::nullopt;
        auto previa = e.derivadas.size() >= 2 ? LeeArbol(a, e.derivadas[e.derivadas.size() - 2]) : std::nullopt;
        if (pedida && previa) {
            e.superior = ProgramaNumerico::Compila(a, SustituyeParametros(a, *pedida, e.parametros), vars, &otra);
            if (e.superior)
                e.anterior = ProgramaNumerico::Compila(a, SustituyeParametros(a, *previa, e.parametros), vars, &otra);
        }
        if (!e.superior || !e.anterior) e.pendiente.reset();
    }
    if (e.pendiente) {
        const Operando terminos[2] = {{'+', a.Parentesis(*izq)}, {'-', a.Parentesis(*der)}};
        resta = a.Cadena(TipoNodo::Suma, terminos);
        e.diferencia = ProgramaNumerico::Compila(a, *resta, vars, &otra);
    }
    if (!e.Numerico()) {
        e.izquierda.reset();
        e.derecha.reset();
        e.pendiente.reset();
        e.diferencia.reset();
        e.sinNumeros = std::string(kOtraVariable) + e.varInd + " ni " + e.varDep + " (" + otra + ")" +
                       std::string(kSinNumeros);
        e.comprobacion.mensaje = e.sinNumeros;
        return;
    }
    std::optional<Nodo> ladoFuncion;
    if (EsVariable(a, *izq, e.varDep) && !e.derecha->Usa(1)) {
        e.explicita = true;
        e.funcion = e.derecha;
        e.funcionExplicita = a.Escribe(derSimbolica);
        ladoFuncion = der;
    } else if (EsVariable(a, *der, e.varDep) && !e.izquierda->Usa(1)) {
        e.explicita = true;
        e.funcion = e.izquierda;
        e.funcionExplicita = a.Escribe(izqSimbolica);
        ladoFuncion = izq;
    }
    e.pendienteCierta = EvaluacionCertificada::Compila(a, *exacta, vars);
    e.diferenciaCierta = EvaluacionCertificada::Compila(a, *resta, vars);
    if (ladoFuncion) e.funcionCierta = EvaluacionCertificada::Compila(a, *ladoFuncion, vars);
    if (Cancelado(cancelar)) return;
    if (e.superior) {
        const ProgramaNumerico& previa = *e.anterior;
        const ProgramaNumerico& pedida = *e.superior;
        const FuncionXY d = [&pedida](double x, double y) { return pedida(x, y); };
        if (e.explicita) {
            const FuncionX f = e.FuncionF();
            e.comprobacion = CompruebaExplicita([&](double x) { return previa(x, f(x)); }, d);
        } else {
            e.comprobacion = CompruebaSuperiorImplicita(
                e.FuncionH(), [&previa](double x, double y) { return previa(x, y); }, d);
        }
        return;
    }
    const EvaluacionCertificada* cierta = e.explicita ? (e.funcionCierta ? &*e.funcionCierta : nullptr)
                                                      : (e.diferenciaCierta ? &*e.diferenciaCierta : nullptr);
    std::optional<Certificadas> certificadas;
    if (cierta && e.pendienteCierta) certificadas = Certificadas{cierta, &*e.pendienteCierta};
    const Certificadas* c = certificadas ? &*certificadas : nullptr;
    e.comprobacion = e.explicita ? CompruebaExplicita(e.FuncionF(), e.FuncionD(), c)
                                 : CompruebaImplicita(e.FuncionH(), e.FuncionD(), e.FuncionLados(), c);
}

// La normal es vertical donde la tangente es horizontal, y al revés.
double PendienteNormal(double m) {
    if (m == 0) return INFINITY;
    if (!std::isfinite(m)) return 0;
    return -1 / m;
}

std::string Coordenadas(double x, double y) { return "(" + TextoValor(x) + ", " + TextoValor(y) + ")"; }

// Los y de la curva con esa x, de mayor a menor: de Newton y de los cambios de signo, sin
// los que son polos.
std::vector<double> YsCiertos(const ResultadoDerivada::Estado& e, double x) {
    const FuncionXY h = e.FuncionH();
    std::vector<double> todos = YsDeLaCurva(h, x), ys;
    for (double y : YsPorCambioDeSigno(h, x)) todos.push_back(y);
    for (double y : todos) {
        if (!e.EnLaCurva(x, y)) continue;
        const bool nuevo = std::none_of(ys.begin(), ys.end(), [&](double o) {
            return std::fabs(o - y) <= 1e-7 * std::max(1.0, std::fabs(o));
        });
        if (nuevo) ys.push_back(y);
    }
    std::sort(ys.rbegin(), ys.rend());
    return ys;
}

// Donde dh/dy se anula sobre la curva la tangente es vertical; Newton sólo se acerca a ese y
// (una raíz doble): se busca el cero de dh/dy cerca y se mira que siga en la curva.
std::optional<double> TangenteVertical(const ResultadoDerivada::Estado& e, double x, double y) {
    const FuncionXY h = e.FuncionH();
    auto parcial = [&](double t) -> Gradiente {
        if (e.diferenciaCierta) {
            const double punto[2] = {x, t};
            return {e.diferenciaCierta->DerivadaEn(punto, 0).valor, e.diferenciaCierta->DerivadaEn(punto, 1).valor, 0};
        }
        return GradienteNumerico(h, x, t);
    };
    const Gradiente g = parcial(y);
    if (!std::isfinite(g.x) || !(std::fabs(g.y) <= 1e-6 * std::fabs(g.x))) return std::nullopt;
    // Secante sobre dh/dy.
    double a = y, b = y + 1e-4 * std::max(1.0, std::fabs(y));
    double fa = g.y, fb = parcial(b).y;
    for (int i = 0; i < 60 && std::isfinite(fb) && fb != 0 && fa != fb; ++i) {
        const double c = b - fb * (b - a) / (fb - fa);
        a = b;
        fa = fb;
        b = c;
        fb = parcial(b).y;
        if (std::fabs(b - a) <= 1e-15 * std::max(1.0, std::fabs(b))) break;
    }
    if (!std::isfinite(b) || std::fabs(b - y) > 1e-3 * std::max(1.0, std::fabs(y))) return std::nullopt;
    const double hv = h(x, b);
    const bool sobre = e.diferenciaCierta ? e.EnLaCurva(x, b) && std::isfinite(hv)
                                          : std::isfinite(hv) && std::fabs(hv) <= 1e-12 * std::max(1.0, std::fabs(g.x));
    if (!sobre) return std::nullopt;
    return b;
}

}  // namespace

// A default result points at the static empty state, so estado_ is never null. The deleter does
// nothing because that object is not on the heap.
ResultadoDerivada::ResultadoDerivada() : estado_(std::shared_ptr<const Estado>(&Vacio(), [](const Estado*) {})) {}

ResultadoDerivada ResultadoDerivada::Calcula(std::string_view documento, const AjustesDerivacion& ajustes,
                                             const std::atomic<bool>* cancelar, const Parametros& parametros) {
    try {
        return Desde(documento, ajustes, DerivaDocumento(documento, ajustes, false, std::nullopt, cancelar), cancelar,
                     parametros);
    } catch (const std::bad_alloc&) {
        auto e = std::make_shared<Estado>();
        e->error = "Memoria insuficiente";
        ResultadoDerivada r;
        r.estado_ = std::move(e);
        return r;
    }
}

ResultadoDerivada ResultadoDerivada::Desde(std::string_view documento, const AjustesDerivacion& ajustes,
                                           const TextoDerivacion& t, const std::atomic<bool>* cancelar,
                                           const Parametros& parametros) {
    auto e = std::make_shared<Estado>();
    e->varDep = ajustes.VarDep;
    e->varInd = ajustes.VarInd;
    e->parametros = parametros;
    e->orden = ajustes.Orden;
    try {
        if (t.Error.ErrNumber != 0) {
            e->error = t.Error.ErrDesc;
            // Con su pista debajo, como en el aviso del editor.
            if (const std::string pista = PistaError(documento, t.Error); !pista.empty()) e->error += "\n" + pista;
        } else {
            e->valido = true;
            e->derivada = t.Formateada;
            // Con orden mayor que 1 la primera va aparte: la tangente, el valor en un punto y
            // el estudio la usan.
            const bool superior = e->orden > 1 && t.Derivadas.size() == static_cast<std::size_t>(e->orden);
            if (superior) e->derivadas = t.Derivadas;
            Prepara(*e, documento, superior ? t.Derivadas.front() : t.Derivada, ajustes, cancelar);
        }
    } catch (const std::bad_alloc&) {
        e = std::make_shared<Estado>();
        e->varDep = ajustes.VarDep;
        e->varInd = ajustes.VarInd;
        e->error = "Memoria insuficiente";
    }
    ResultadoDerivada r;
    r.estado_ = std::move(e);
    return r;
}

ResultadoDerivada ResultadoDerivada::ConParametros(const Parametros& parametros) const {
    const Estado& viejo = *estado_;
    if (!viejo.valido) return *this;
    auto e = std::make_shared<Estado>();
    try {
        e->valido = true;
        e->varDep = viejo.varDep;
        e->varInd = viejo.varInd;
        e->derivada = viejo.derivada;
        e->orden = viejo.orden;
        e->derivadas = viejo.derivadas;
        e->parametros = parametros;
        // Lo simbólico no depende de los valores: se vuelve a leer, sin simplificar otra vez.
        e->nodoDerivada = LeeArbol(e->arbol, e->derivada);
        if (viejo.simplificada) {
            e->nodoSimplificada = LeeArbol(e->arbol, *viejo.simplificada);
            if (e->nodoSimplificada) e->simplificada = viejo.simplificada;
        }
        PreparaNumeros(*e, viejo.documento, viejo.bruta, nullptr);
    } catch (const std::bad_alloc&) {
        return *this;
    }
    ResultadoDerivada r;
    r.estado_ = std::move(e);
    return r;
}

const std::vector<std::string>& ResultadoDerivada::NombresParametros() const { return estado_->nombresParametros; }
const Parametros& ResultadoDerivada::ValoresParametros() const { return estado_->parametros; }
const std::string& ResultadoDerivada::FuncionExplicita() const { return estado_->funcionExplicita; }
const std::string& ResultadoDerivada::DerivadaExacta() const { return estado_->bruta; }
const std::string& ResultadoDerivada::ExactaPedida() const {
    return estado_->derivadas.empty() ? estado_->bruta : estado_->derivadas.back();
}
const std::string& ResultadoDerivada::Documento() const { return estado_->documento; }

bool ResultadoDerivada::Valido() const { return estado_->valido; }
const std::string& ResultadoDerivada::Error() const { return estado_->error; }
bool ResultadoDerivada::Explicita() const { return estado_->explicita; }
int ResultadoDerivada::Orden() const { return estado_->orden; }
const std::string& ResultadoDerivada::VarDep() const { return estado_->varDep; }
const std::string& ResultadoDerivada::VarInd() const { return estado_->varInd; }
const std::string& ResultadoDerivada::Derivada() const { return estado_->derivada; }
const std::optional<std::string>& ResultadoDerivada::Simplificada() const { return estado_->simplificada; }
const std::string& ResultadoDerivada::AvisoSimplificada() const { return estado_->avisoSimplificada; }
const std::string& ResultadoDerivada::MotivoSinSimplificar() const { return estado_->motivoSinSimplificar; }
const Verificacion& ResultadoDerivada::Comprobacion() const { return estado_->comprobacion; }

ValorEnPunto ResultadoDerivada::EnPunto(double x, std::optional<double> y, std::optional<int16_t> decimales) const {
    const Estado& e = *estado_;
    ValorEnPunto v;
    v.x = x;
    v.y = y.value_or(0);
    if (!e.valido) {
        v.mensaje = e.error.empty() ? "No hay derivada" : e.error;
        return v;
    }
    if (!e.Numerico()) {
        v.mensaje = e.sinNumeros.empty() ? std::string(kNoEvaluable) : e.sinNumeros;
        return v;
    }
    if (!std::isfinite(x) || (y && !std::isfinite(*y))) {
        v.mensaje = std::string(kNoEsNumero);
        return v;
    }
    bool vertical = false;
    if (e.explicita) {
        v.y = e.FCierta(x);
        if (!std::isfinite(v.y)) {
            v.mensaje = std::string(std::isinf(v.y) ? kFuncionDesborda : kFuncionNoDefinida) + e.varInd + " = " + TextoValor(x);
            return v;
        }
        if (y && std::fabs(*y - v.y) > 1e-9 * std::max(1.0, std::fabs(v.y))) {
            v.mensaje = "El punto " + Coordenadas(x, *y) + std::string(kNoEstaEnLaCurva) + "; con " + e.varInd + " = " +
                        TextoValor(x) + std::string(kEstaEn) + e.varDep + " = " + TextoValor(v.y);
            return v;
        }
    } else if (y) {
        FuncionXY h = e.FuncionH();
        // Sobre la curva si la distancia estimada |h| / |grad h| es despreciable; si no, Newton
        // en y puede acercarlo (no donde la tangente es vertical y dh/dy se anula).
        double hv = h(x, *y);
        Gradiente g = GradienteNumerico(h, x, *y);
        double escala = std::max({1.0, std::fabs(x), std::fabs(*y)});
        std::optional<double> cerca;
        if (hv == 0 || (std::isfinite(hv) && std::fabs(hv) <= 1e-9 * escala * std::hypot(g.x, g.y))) cerca = *y;
        else cerca = YDeLaCurva(h, x, *y);
        if (!cerca || std::fabs(*cerca - *y) > 1e-9 * std::max(1.0, std::fabs(*y))) {
            v.mensaje = "El punto " + Coordenadas(x, *y) + std::string(kNoEstaEnLaCurva);
            auto ys = YsCiertos(e, x);
            if (!ys.empty()) {
                // El más cercano al que se dio.
                double mejor = *std::min_element(ys.begin(), ys.end(),
                                                 [&](double a, double b) { return std::fabs(a - *y) < std::fabs(b - *y); });
                v.mensaje += "; con " + e.varInd + " = " + TextoValor(x) + std::string(kEstaEn) + e.varDep + " = " + TextoValor(mejor);
            }
            return v;
        }
        v.y = *cerca;
    } else {
        auto ys = YsCiertos(e, x);
        if (ys.empty()) {
            v.mensaje = std::string(kNingunPuntoCon) + e.varInd + " = " + TextoValor(x);
            return v;
        }
        v.y = ys.front();
        if (auto t = TangenteVertical(e, x, v.y)) {
            v.y = *t;
            vertical = true;
        }
    }
    double m = e.DCierta(x, v.y);
    if (vertical && !std::isinf(m)) m = INFINITY;
    if (std::isnan(m) && !e.explicita) {
        // 0/0 o algo sin definir: una tangente vertical se reconoce por el gradiente.
        Gradiente g = GradienteNumerico(e.FuncionH(), x, v.y);
        if (std::isfinite(g.x) && std::fabs(g.x) > 1e-6 && std::fabs(g.y) <= 1e-9 * std::fabs(g.x))
            m = INFINITY;
    }
    if (std::isnan(m)) {
        v.mensaje = std::string(kDerivadaNoDefinida) + Coordenadas(x, v.y);
        return v;
    }
    v.valido = true;
    v.pendiente = m;
    if (e.superior) v.superior = (*e.superior)(x, v.y);
    v.tangente = TextoRecta(x, v.y, m, e.varDep, e.varInd, decimales);
    v.normal = TextoRecta(x, v.y, PendienteNormal(m), e.varDep, e.varInd, decimales);
    return v;
}

namespace {

// La ecuación tal como se escribió, sin comentarios ni continuaciones, para la leyenda; si es
// larga, "curva".
std::string NombreDeLaEcuacion(std::string_view documento) {
    std::string s;
    bool comentario = false, blanco = false;
    for (std::size_t i = 0; i < documento.size(); ++i) {
        const char c = documento[i];
        if (c == '\r' || c == '\n') {
            comentario = false;
            blanco = true;
            continue;
        }
        if (comentario) continue;
        if (c == '\'') {
            comentario = true;
            continue;
        }
        // El « _» del final de una línea sólo la continúa.
        if (c == '_' && (i + 1 == documento.size() || documento[i + 1] == '\r' || documento[i + 1] == '\n') &&
            (i == 0 || documento[i - 1] == ' ' || documento[i - 1] == '\t'))
            continue;
        if (c == ' ' || c == '\t') {
            blanco = true;
            continue;
        }
        if (blanco && !s.empty()) s += ' ';
        blanco = false;
        s += c;
    }
    constexpr std::size_t kLargoLeyenda = 40;
    return s.empty() || s.size() > kLargoLeyenda ? std::string("curva") : s;
}

}  // namespace

VentanaGrafica ResultadoDerivada::VentanaInicial(int anchoPx, int altoPx) const {
    const Estado& e = *estado_;
    VentanaGrafica v;
    v.anchoPx = std::max(1, anchoPx);
    v.altoPx = std::max(1, altoPx);
    // Misma escala en los dos ejes: una circunferencia se ve redonda.
    double mitad = 10.0 * v.altoPx / v.anchoPx;
    double centro = 0;
    if (e.Numerico() && e.explicita) {
        // Si la gráfica apenas pasa por la vista, se centra en la mediana de sus valores.
        std::vector<double> ys;
        int dentro = 0;
        for (int i = 0; i <= 100; ++i) {
            double y = e.F(-10 + 0.2 * i);
            if (!std::isfinite(y)) continue;
            ys.push_back(y);
            if (std::fabs(y) <= mitad) ++dentro;
        }
        if (!ys.empty() && dentro * 20 < static_cast<int>(ys.size())) {
            std::nth_element(ys.begin(), ys.begin() + ys.size() / 2, ys.end());
            centro = ys[ys.size() / 2];
            if (!(std::fabs(centro) < 1e12)) centro = 0;
        }
    }
    v.xmin = -10;
    v.xmax = 10;
    v.ymin = centro - mitad;
    v.ymax = centro + mitad;
    if (e.Numerico() && !e.explicita && ContornoImplicito(e.FuncionH(), e.LoteH(), v, 16).empty()) {
        // Una curva que no pasa por la vista habitual: se centra en un punto suyo.
        for (Punto inicio : {Punto{0, 0}, Punto{1.3, 0.7}, Punto{-2.1, 1.9}, Punto{4.3, -3.7}}) {
            auto p = ProyectaALaCurva(e.FuncionH(), inicio);
            if (!p || !(std::fabs(p->x) < 1e12 && std::fabs(p->y) < 1e12)) continue;
            v.xmin = p->x - 10;
            v.xmax = p->x + 10;
            v.ymin = p->y - mitad;
            v.ymax = p->y + mitad;
            // Una curva más pequeña que una celda no se ve: se amplía alrededor de su punto
            // hasta que aparece (un punto aislado, como x^2 + y^2 = 0, nunca aparece).
            VentanaGrafica cerca = v;
            for (double escala = 1; escala > 1e-9; escala /= 10) {
                if (!ContornoImplicito(e.FuncionH(), e.LoteH(), cerca, 16).empty()) {
                    v = cerca;
                    break;
                }
                cerca.xmin = p->x - escala;
                cerca.xmax = p->x + escala;
                cerca.ymin = p->y - escala * mitad / 10;
                cerca.ymax = p->y + escala * mitad / 10;
            }
            break;
        }
    }
    if (e.Numerico() && !e.explicita) AjustaACurvaCerrada(v);
    return v;
}

// Una curva cerrada se ve entera: se busca su caja en ventanas cada vez mayores alrededor de la
// vista y, si cabe en una sin tocar sus bordes, la vista pasa a ser esa caja con un margen.
void ResultadoDerivada::AjustaACurvaCerrada(VentanaGrafica& v) const {
    const Estado& e = *estado_;
    constexpr int kPxCelda = 4;
    const double cx = (v.xmin + v.xmax) / 2, cy = (v.ymin + v.ymax) / 2;
    for (double escala : {1.0, 4.0, 16.0}) {
        VentanaGrafica w = v;
        w.xmin = cx + (v.xmin - cx) * escala;
        w.xmax = cx + (v.xmax - cx) * escala;
        w.ymin = cy + (v.ymin - cy) * escala;
        w.ymax = cy + (v.ymax - cy) * escala;
        const std::vector<Trazo> trazos = ContornoImplicito(e.FuncionH(), e.LoteH(), w, kPxCelda);
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (const Trazo& t : trazos)
            for (const Punto& p : t.puntos) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        if (!(x0 <= x1 && y0 <= y1)) continue;
        // Tocar el borde (dos celdas) es salirse: una curva abierta nunca se cierra dentro.
        const double celdaX = (w.xmax - w.xmin) * kPxCelda / w.anchoPx, celdaY = (w.ymax - w.ymin) * kPxCelda / w.altoPx;
        if (x0 < w.xmin + 2 * celdaX || x1 > w.xmax - 2 * celdaX || y0 < w.ymin + 2 * celdaY || y1 > w.ymax - 2 * celdaY)
            continue;
        // La caja, con una celda por la imprecisión del contorno y un margen, a la misma escala.
        const double mx = (x1 - x0) / 2 + celdaX, my = (y1 - y0) / 2 + celdaY;
        const double porPx = 1.15 * std::max(2 * mx / v.anchoPx, 2 * my / v.altoPx);
        if (!(porPx > 0) || !std::isfinite(porPx)) return;
        const double mxV = porPx * v.anchoPx / 2, myV = porPx * v.altoPx / 2;
        const double ccx = (x0 + x1) / 2, ccy = (y0 + y1) / 2;
        v.xmin = ccx - mxV;
        v.xmax = ccx + mxV;
        v.ymin = ccy - myV;
        v.ymax = ccy + myV;
        return;
    }
}

Grafica ResultadoDerivada::Dibuja(const VentanaGrafica& v, std::optional<Punto> elegido) const {
    const Estado& e = *estado_;
    Grafica g;
    g.marcasX = MarcasEje(v.xmin, v.xmax, v.anchoPx);
    g.marcasY = MarcasEje(v.ymin, v.ymax, v.altoPx, 60);
    if (!e.valido) {
        g.aviso = e.error.empty() ? "No hay derivada que dibujar" : e.error;
        return g;
    }
    if (!e.Numerico()) {
        g.aviso = e.sinNumeros.empty() ? std::string(kNoDibujable) : e.sinNumeros;
        return g;
    }
    if (g.marcasX.empty() || g.marcasY.empty()) {
        g.aviso = std::string(kVentanaNoValida);
        return g;
    }
    if (e.explicita) {
        g.curva = MuestreaGrafica(e.FuncionF(), v);
        g.derivada = MuestreaGrafica([&e](double x) { return e.Pedida(x, e.F(x)); }, v);
    } else {
        g.curva = ContornoImplicito(e.FuncionH(), e.LoteH(), v);
    }
    if (g.curva.empty())
        g.aviso = std::string(e.comprobacion.sinValoresReales ? kSinValoresReales : kNingunPuntoReal);
    // La que se dibuja es la del orden pedido: d2y/dx2 tras la derivada segunda.
    g.nombreDerivada = SimboloDerivada(e.orden, e.varDep, e.varInd);
    g.nombreCurva = e.explicita ? e.varDep + "(" + e.varInd + ")" : NombreDeLaEcuacion(e.documento);
    if (elegido) {
        ValorEnPunto p = EnPunto(elegido->x, e.explicita ? std::nullopt : std::optional<double>(elegido->y));
        if (p.valido) {
            Trazo t = RectaTangente({p.x, p.y}, p.pendiente, v);
            if (!t.puntos.empty()) g.tangente.push_back(std::move(t));
            Trazo n = RectaTangente({p.x, p.y}, PendienteNormal(p.pendiente), v);
            if (!n.puntos.empty()) g.normal.push_back(std::move(n));
        }
    }
    return g;
}

std::optional<Punto> ResultadoDerivada::PuntoDeLaCurva(double x, double y, double tolerancia) const {
    const Estado& e = *estado_;
    if (!e.Numerico() || !std::isfinite(x) || !std::isfinite(y) || !(tolerancia > 0)) return std::nullopt;
    std::optional<Punto> p;
    if (e.explicita) {
        double fx = e.F(x);
        if (std::isfinite(fx) && std::fabs(fx - y) <= tolerancia) return Punto{x, fx};
        // En un tramo empinado el punto más cercano está a un lado.
        p = ProyectaALaCurva([&e](double px, double py) { return py - e.F(px); }, {x, y});
    } else {
        // Con la misma x si se puede: la del clic ya es un valor redondo.
        if (auto t = YDeLaCurva(e.FuncionH(), x, y); t && std::fabs(*t - y) <= tolerancia) return Punto{x, *t};
        p = ProyectaALaCurva(e.FuncionH(), {x, y});
    }
    if (!p || std::hypot(p->x - x, p->y - y) > tolerancia) return std::nullopt;
    return p;
}

Formula ResultadoDerivada::Dibujo(bool simplificada, const MetricaFormula& m, double tam) const {
    const Estado& e = *estado_;
    // Asking for the simplified form falls back to the plain derivative when there is none; an
    // empty formula means that neither is available.
    std::optional<Nodo> n = simplificada && e.nodoSimplificada ? e.nodoSimplificada : e.nodoDerivada;
    if (!n) return {};
    return DisponeFormula(e.arbol, *n, m, tam);
}

std::string ResultadoDerivada::Latex(bool simplificada) const {
    const Estado& e = *estado_;
    std::optional<Nodo> n = simplificada && e.nodoSimplificada ? e.nodoSimplificada : e.nodoDerivada;
    if (!n) return {};
    return LatexDe(e.arbol, *n);
}

std::string ResultadoDerivada::TextoPlano(bool simplificada) const {
    // Works on the stored text and not on the tree, so it still returns the derivative when that
    // text could not be parsed.
    if (simplificada && estado_->simplificada) return *estado_->simplificada;
    return estado_->derivada;
}

}  // namespace calquin

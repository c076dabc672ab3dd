/*
 * Prepares a curve study from a finished derivation, turns its points into plot marks and reads
 * the interval typed for --estudio. The function and its derivatives are read back from text into
 * one tree, get their parameter values substituted and are compiled, and EstudiaCurva does the
 * search. Any failure on the way returns a study that has only its error text. EstudiaResultado
 * relies on a < b, which LeeIntervalo checks for typed intervals.
 */
#include "resultado/EstudioResultado.h"

#include <cmath>

#include "base/Ansi.h"
#include "base/TextoNumero.h"
#include "derivative/DerivadaSuperior.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/Parametros.h"

namespace calquin {

namespace {

EstudioCurva SinEstudio(std::string aviso) {
    EstudioCurva e;
    e.error = std::move(aviso);
    return e;
}

std::optional<double> LeeValor(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return ValorLiteral(t, {.signo = SignoNumero::MasYMenos, .puntoFinal = true});
}

}  // namespace

EstudioCurva EstudiaResultado(const ResultadoDerivada& r, double a, double b) {
    if (!r.Valido()) return SinEstudio(r.Error());
    if (!r.Explicita() || r.FuncionExplicita().empty()) {
        // Con parámetros sin valor la ecuación no llega a reconocerse como explícita.
        if (!r.Comprobacion().comprobada && !r.Comprobacion().mensaje.empty() && !r.NombresParametros().empty() &&
            r.NombresParametros().size() > r.ValoresParametros().size())
            return SinEstudio(r.Comprobacion().mensaje);
        return SinEstudio(std::string("El estudio de la curva sólo se hace con una ecuación explícita, "_ansi) +
                          r.VarDep() + " = f(" + r.VarInd() + ")");
    }
    // Sin segunda derivada el estudio sigue: extremos y puntos sin derivada, sin inflexiones.
    std::string d2 = DerivadaSegunda(r.VarDep() + " = " + r.FuncionExplicita(), r.VarDep(), r.VarInd());
    Arbol arbol;
    auto f = LeeArbol(arbol, r.FuncionExplicita());
    auto d1 = LeeArbol(arbol, r.DerivadaExacta());
    std::optional<Nodo> n2;
    if (!d2.empty()) n2 = LeeArbol(arbol, d2);
    if (!f || !d1) return SinEstudio("No se puede estudiar esta curva");
    const Parametros& p = r.ValoresParametros();
    // The ball program and the double program both start from this substituted tree, so they
    // evaluate the same function.
    Nodo fs = SustituyeParametros(arbol, *f, p);
    auto bf = EncierroBolas::Compila(arbol, fs, r.VarInd());
    auto b1 = EncierroBolas::Compila(arbol, SustituyeParametros(arbol, *d1, p), r.VarInd());
    std::optional<EncierroBolas> b2;
    if (n2) b2 = EncierroBolas::Compila(arbol, SustituyeParametros(arbol, *n2, p), r.VarInd());
    const std::string_view vars[1] = {r.VarInd()};
    auto pf = ProgramaNumerico::Compila(arbol, fs, vars);
    if (!bf || !b1 || !pf) return SinEstudio("No se puede estudiar esta curva");
    const ProgramaNumerico& programa = *pf;
    // The lambda keeps a reference to the program inside pf, so it must not outlive this call; the
    // returned study holds only points and texts.
    FuncionX fd = [&programa](double x) { return programa(x); };
    return EstudiaCurva(*bf, fd, *b1, b2 ? &*b2 : nullptr, a, b);
}

void MarcaEstudio(Grafica& g, const EstudioCurva& e) {
    // Rótulos cortos: con muchos puntos juntos los largos se montan; la lista del panel los dice enteros.
    for (const PuntoNotable& p : e.puntos) {
        std::string rotulo;
        switch (p.tipo) {
            case TipoPunto::Maximo: rotulo = "máx"_ansi; break;
            case TipoPunto::Minimo: rotulo = "mín"_ansi; break;
            case TipoPunto::Silla: rotulo = "silla"; break;
            case TipoPunto::Inflexion: break;  // el anillo solo
            case TipoPunto::NoDerivable: rotulo = "sin derivada"; break;
        }
        // An inflection is pushed too, with an empty label.
        g.marcados.push_back({{p.x, p.y}, rotulo});
    }
}

std::string LeeIntervalo(std::string_view texto, double& a, double& b) {
    const std::string uso = "--estudio: se esperaba A,B con dos números, A menor que B (por ejemplo -3,3)";
    if (texto.size() > kMaxTextoIntervalo) return uso;
    std::size_t coma = texto.find(',');
    // Exactly one comma is accepted, so "1,2,3" fails and a comma can't serve as a decimal sign.
    if (coma == std::string_view::npos || texto.find(',', coma + 1) != std::string_view::npos) return uso;
    auto va = LeeValor(texto.substr(0, coma));
    auto vb = LeeValor(texto.substr(coma + 1));
    if (!va || !vb) return uso;
    // Written as a negation so that equal ends such as "3,3" fail, as would a NaN.
    if (!(*va < *vb)) return "--estudio: el intervalo [A, B] necesita A menor que B";
    // Más ancho que esto, el trozo más fino del estudio dejaría de tener 10 cifras.
    if (std::fabs(*va) > 1e12 || std::fabs(*vb) > 1e12) return "--estudio: los extremos han de estar entre -1E12 y 1E12";
    // The width is measured against the larger end: around 1e12 it must reach 1000, while 0 to
    // 1e-12 passes.
    if (*vb - *va < 1e-9 * std::max(std::fabs(*va), std::fabs(*vb)))
        return "--estudio: el intervalo es demasiado estrecho para estudiarlo";
    // The outputs are written only here, so after an error the caller keeps its old values.
    a = *va;
    b = *vb;
    return {};
}

}  // namespace calquin

// Contraste numérico sobre ecuaciones al azar: la derivada de Derivar (también escrita con
// fracciones) y la de las reglas antes del calculador valen en puntos de la curva lo que el
// cociente de diferencias del oráculo. Una diferencia es un fallo de la matemática, no del texto.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "derivative/Derivada.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "format/FormatNum.h"
#include "oraculo/Comparacion.h"
#include "oraculo/DerivadaNumerica.h"
#include "oraculo/EcuacionesAlAzar.h"
#include "oraculo/Oraculo.h"
#include "symbolic/ErroresCalc.h"
#include "syntax/SintaxExp.h"

namespace calquin {
namespace {

using oraculo::EcuacionAlAzar;
using oraculo::Valores;

#ifdef CALQUIN_SANITIZE
constexpr int kEcuacionesPorSemilla = 300;
#else
constexpr int kEcuacionesPorSemilla = 3000;
#endif
constexpr int kPuntosPorEcuacion = 4;
constexpr int kIntentosPorPunto = 4;

// Fallos de hoy, con su semilla y su lugar en ella, y su texto: cada uno debe seguir
// fallando; si deja de fallar, se quita de aquí. Ahora no hay ninguno.
struct FalloConocido {
    uint64_t semilla;
    int indice;
    const char* texto;
};
constexpr std::array<FalloConocido, 0> kFallosConocidos{};

struct PuntoCurva {
    Valores valores;
    double pendiente;  // la del oráculo
};

// Puntos de la curva donde el oráculo sabe la pendiente: la explícita da la variable
// dependiente por su miembro derecho; la implícita la busca por Newton desde un valor al azar.
std::vector<PuntoCurva> Puntos(const EcuacionAlAzar& e, oraculo::EcuacionesAlAzar& azar) {
    const std::string dep = oraculo::Minusculas(e.dep), ind = oraculo::Minusculas(e.ind);
    const auto miembros = oraculo::Separa(e.texto);
    std::vector<PuntoCurva> puntos;
    for (int i = 0; i < kPuntosPorEcuacion * kIntentosPorPunto && puntos.size() < kPuntosPorEcuacion; ++i) {
        Valores p = oraculo::EcuacionesAlAzar::Parametros();
        p[ind] = azar.Real(-3.5, 3.5);
        p[dep] = azar.Real(-3.5, 3.5);
        if (e.implicita) {
            auto y = oraculo::SobreLaCurva(e.texto, dep, p);
            if (!y) continue;
            p[dep] = *y;
        } else {
            p[dep] = oraculo::Valor(miembros->derecho, p);
            if (!std::isfinite(p[dep])) continue;
        }
        // Un valor que cambia al mover el redondeo no es de fiar: t^TgH(1/t) con t < 0 sólo
        // existe porque TgH redondea a 1.
        auto estable = [&](const std::string& miembro) {
            auto v = oraculo::Evalua(miembro, p), movido = oraculo::EvaluaMovido(miembro, p, 1);
            return v && movido && oraculo::Cerca(*v, *movido, 1e-9, 1);
        };
        if (!estable(miembros->izquierdo) || !estable(miembros->derecho)) continue;
        // Con pasos enormes el cociente de diferencias y el texto pierden las cifras.
        // Tampoco vale un 0 que sólo lo es por no caber (SecH(900)): el texto de la derivada
        // tendría el valor verdadero, que puede no existir.
        auto escalado = [&](const std::string& miembro) {
            const auto d = oraculo::EvaluaDetalle(miembro, p);
            return d.mayorPaso < 1e8 && !d.subdesborda;
        };
        if (!escalado(miembros->izquierdo) || !escalado(miembros->derecho)) continue;
        const double pendiente = oraculo::PendienteImplicita(e.texto, dep, ind, p);
        if (std::isfinite(pendiente)) puntos.push_back({std::move(p), pendiente});
    }
    return puntos;
}

struct Cuentas {
    int ecuaciones = 0;
    int conPuntos = 0;    // con algún punto de la curva donde la pendiente existe
    int contrastadas = 0; // de ellas, derivadas y comparadas en algún punto
    int puntos = 0;       // comparaciones de Derivar
    int puntosReglas = 0; // comparaciones de las reglas solas
    int puntosFracciones = 0; // comparaciones de Derivar escrita con fracciones
    int inestables = 0;   // puntos donde el texto desborda o depende tanto del redondeo que no se compara
    int limites = 0;      // ecuaciones paradas en un límite de trabajo
    int fallos = 0;
};

bool EsLimite(int32_t n) {
    return n == kBaseErrores + static_cast<int32_t>(ErrorDerivada::DemasiadoGrande) ||
           n == kBaseErrores + static_cast<int32_t>(ErrorDerivada::PasosDemasiadoLargos) ||
           n == NumeroError(ErrorCalc::DemasiadoAnidada) || n == NumeroError(ErrorCalc::DemasiadoLarga);
}

struct Lectura {
    enum class Estado { NoSeLee, SinValor, Desborda, Inestable, Bien } estado;
    double valor = 0;
};

// Valor del texto en el punto. Desborda si algún paso no cabe en un double aunque el
// resultado sí cabría; Inestable si depende tanto del redondeo a 15 cifras que no se puede
// comparar.
Lectura Lee(const std::string& texto, const Valores& p) {
    using E = Lectura::Estado;
    const auto detalle = oraculo::EvaluaDetalle(texto, p);
    const auto& v = detalle.valor;
    if (!v) return {E::NoSeLee};
    if (!std::isfinite(*v)) return {std::isinf(detalle.mayorPaso) || detalle.subdesborda ? E::Desborda : E::SinValor};
    auto movido = oraculo::EvaluaMovido(texto, p, 1);
    if (!movido || !oraculo::Cerca(*movido, *v, 1e-8, 1e-300)) return {E::Inestable};
    return {E::Bien, *v};
}

const char* Nombre(Lectura::Estado e) {
    switch (e) {
        case Lectura::Estado::NoSeLee: return "no se lee";
        case Lectura::Estado::SinValor: return "no tiene valor";
        case Lectura::Estado::Desborda: return "desborda";
        case Lectura::Estado::Inestable: return "depende del redondeo";
        case Lectura::Estado::Bien: break;
    }
    return "";
}

std::string Cifras(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.17g", v);
    return s;
}

std::string Recorte(const std::string& s) { return s.size() <= 300 ? s : s.substr(0, 300) + "..."; }

std::string Donde(const EcuacionAlAzar& e, const Valores& p) {
    std::string s = e.dep + "/" + e.ind + ": " + e.texto + "\n  en";
    for (const auto& [n, v] : p) s += " " + n + "=" + Cifras(v);
    return s;
}

class Contraste {
public:
    explicit Contraste(Cuentas& c) : c_(c) {}

    // La ecuación que se juzga, para reconocer los fallos de hoy.
    void Juzga(uint64_t semilla, int indice, const std::string& texto) {
        semilla_ = semilla;
        indice_ = indice;
        texto_ = texto;
    }

    void Falla(const std::string& que) {
        for (const auto& f : kFallosConocidos)
            if (f.semilla == semilla_ && f.indice == indice_ && f.texto == texto_) {
                conocidos_.push_back(indice_);
                return;
            }
        ++c_.fallos;
        if (c_.fallos <= 15) ADD_FAILURE() << "ecuación " << indice_ << ", " << que;
    }

    std::vector<int> conocidos_;

    // Derivar: el texto final, sin dy_dx, vale la pendiente del oráculo.
    void Derivar(const EcuacionAlAzar& e, const std::vector<PuntoCurva>& puntos) {
        Derivada d;
        d.VarDep(e.dep);
        d.VarInd(e.ind);
        const std::string derivada = d.Derivar(e.texto);
        if (d.ErrNumber() != 0) {
            // Donde la derivada existe la derivación no debe fallar, salvo en un límite.
            if (EsLimite(d.ErrNumber()))
                ++c_.limites;
            else
                Falla(Donde(e, puntos[0].valores) + "\n  Derivar falla: " + std::to_string(d.ErrNumber()) + " " +
                      d.ErrDesc());
            return;
        }
        bool comparada = false;
        for (const auto& p : puntos) {
            const Lectura hallada = Lee(derivada, p.valores);
            if (hallada.estado == Lectura::Estado::Inestable || hallada.estado == Lectura::Estado::Desborda) {
                ++c_.inestables;
                continue;
            }
            if (hallada.estado != Lectura::Estado::Bien || !oraculo::Cerca(hallada.valor, p.pendiente, 1e-6, 1e-2)) {
                Falla(Donde(e, p.valores) + "\n  Derivar: " + Recorte(derivada) + "\n  " +
                      (hallada.estado == Lectura::Estado::Bien ? "vale " + Cifras(hallada.valor)
                                                               : std::string(Nombre(hallada.estado))) +
                      " y el oráculo da " + Cifras(p.pendiente));
                return;
            }
            ++c_.puntos;
            comparada = true;
        }
        c_.contrastadas += comparada;
        if (comparada) Fracciones(e, derivada, puntos);
    }

    // El texto con los números como fracciones sigue valiendo lo mismo donde el de Derivar se
    // pudo comparar. Con decimales no: redondear a N decimales un coeficiente pequeño
    // (2.8125E-07 a 2.813E-07) cambia la derivada tanto como se quiera, y así debe ser.
    void Fracciones(const EcuacionAlAzar& e, const std::string& derivada, const std::vector<PuntoCurva>& puntos) {
        FormatNum formato;
        formato.OutFracc(true);
        const std::string texto = formato.FCoef(derivada);
        for (const auto& p : puntos) {
            const Lectura original = Lee(derivada, p.valores);
            const Lectura hallada = Lee(texto, p.valores);
            if (original.estado != Lectura::Estado::Bien || hallada.estado == Lectura::Estado::Inestable ||
                hallada.estado == Lectura::Estado::Desborda)
                continue;
            if (hallada.estado != Lectura::Estado::Bien || !oraculo::Cerca(hallada.valor, p.pendiente, 1e-6, 1e-2)) {
                Falla(Donde(e, p.valores) + "\n  con fracciones: " + Recorte(texto) + "\n  " +
                      (hallada.estado == Lectura::Estado::Bien ? "vale " + Cifras(hallada.valor)
                                                               : std::string(Nombre(hallada.estado))) +
                      " y el oráculo da " + Cifras(p.pendiente));
                return;
            }
            ++c_.puntosFracciones;
        }
    }

    // Las reglas solas: el texto desarrollado es lineal en el diferencial (A*d + B), y con
    // pasos da el mismo texto que de una vez.
    void Reglas(const EcuacionAlAzar& e, const std::vector<PuntoCurva>& puntos) {
        SintaxExp sintax;
        if (!sintax.SintaxEcu(e.texto)) return Falla(e.texto + "\n  no pasa la sintaxis");
        const std::string& expr = sintax.Expr();
        const std::size_t igual = expr.find('=');
        Arbol arbol;
        ReglasDerivada reglas(arbol, e.dep, e.ind);
        auto raiz = LeeArbol(arbol, expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + ")");
        if (!raiz) return Falla(e.texto + "\n  no se lee como árbol");
        DesarrolloDerivada desarrollo(reglas, nullptr);
        auto completo = desarrollo.Completo(Contenido{*raiz}, 1 << 22, 1 << 20);
        if (!completo) {
            ++c_.limites;
            return;
        }
        const std::string conPasos = desarrollo.ConPasos(Contenido{*raiz}, [](std::string) {});
        if (conPasos != *completo) return Falla(e.texto + "\n  con pasos: " + Recorte(conPasos) + "\n  de una vez: " + Recorte(*completo));
        const std::string diferencial = oraculo::Minusculas(NombreDiferencial(e.dep, e.ind));
        for (const auto& p : puntos) {
            Valores con = p.valores;
            con[diferencial] = 0;
            const Lectura b = Lee(*completo, con);
            con[diferencial] = 1;
            const Lectura ab = Lee(*completo, con);
            if (b.estado == Lectura::Estado::NoSeLee || ab.estado == Lectura::Estado::NoSeLee)
                return Falla(e.texto + "\n  no se lee el desarrollo: " + Recorte(*completo));
            // Los pasos intermedios sin simplificar pueden no tener valor donde la derivada sí
            // (0*Ln(0)): sólo se juzga donde lo tienen.
            if (b.estado != Lectura::Estado::Bien || ab.estado != Lectura::Estado::Bien || ab.valor == b.valor) {
                c_.inestables += b.estado != Lectura::Estado::Bien || ab.estado != Lectura::Estado::Bien;
                continue;
            }
            const double hallada = -b.valor / (ab.valor - b.valor);
            if (!oraculo::Cerca(hallada, p.pendiente, 1e-6, 1e-2))
                return Falla(Donde(e, p.valores) + "\n  reglas: " + Recorte(*completo) + "\n  dan " + Cifras(hallada) +
                             " y el oráculo " + Cifras(p.pendiente));
            ++c_.puntosReglas;
        }
    }

private:
    Cuentas& c_;
    uint64_t semilla_ = 0;
    int indice_ = 0;
    std::string texto_;
};

class ContrasteAlAzar : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ContrasteAlAzar, LaDerivadaValeLoQueElCocienteDeDiferencias) {
    oraculo::EcuacionesAlAzar azar(GetParam());
    Cuentas c;
    Contraste contraste(c);
    for (int i = 0; i < kEcuacionesPorSemilla; ++i) {
        const EcuacionAlAzar e = azar.Siguiente();
        ++c.ecuaciones;
        const auto puntos = Puntos(e, azar);
        // Sin puntos no hay con qué juzgar: ni siquiera un fallo de la derivación.
        if (puntos.empty()) continue;
        ++c.conPuntos;
        contraste.Juzga(GetParam(), i, e.texto);
        contraste.Derivar(e, puntos);
        contraste.Reglas(e, puntos);
    }
    for (const auto& f : kFallosConocidos)
        if (f.semilla == GetParam() && f.indice < kEcuacionesPorSemilla &&
            std::find(contraste.conocidos_.begin(), contraste.conocidos_.end(), f.indice) == contraste.conocidos_.end())
            ADD_FAILURE() << "ya no falla (o no sale) la ecuación " << f.indice << ": " << f.texto;
    std::printf("semilla %llu: %d ecuaciones, %d con puntos, %d contrastadas en %d puntos (con fracciones en %d, reglas solas en %d), "
                "%d inestables, %d en un límite, %d fallos y %zu de los de hoy\n",
                static_cast<unsigned long long>(GetParam()), c.ecuaciones, c.conPuntos, c.contrastadas, c.puntos,
                c.puntosFracciones, c.puntosReglas, c.inestables, c.limites, c.fallos, contraste.conocidos_.size());
    RecordProperty("contrastadas", c.contrastadas);
    RecordProperty("puntos", c.puntos);
    EXPECT_EQ(c.fallos, 0);
    // La mayoría de las ecuaciones con puntos llega a compararse.
    EXPECT_GT(c.contrastadas, c.conPuntos / 2);
}

INSTANTIATE_TEST_SUITE_P(Semillas, ContrasteAlAzar, ::testing::Range<uint64_t>(1, 9));

}  // namespace
}  // namespace calquin

#include "resultado/ProgramaNumerico.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"

namespace calquin {

namespace {

using Op = ProgramaNumerico::Op;
using Instruccion = ProgramaNumerico::Instruccion;

// Exponentes enteros que se hacen multiplicando: más rápido y exacto que pow.
constexpr int kMaxExponenteEntero = 64;

double PotenciaEntera(double b, int n) {
    unsigned e = static_cast<unsigned>(n < 0 ? -n : n);
    double r = 1;
    while (e) {
        if (e & 1) r *= b;
        b *= b;
        e >>= 1;
    }
    return n < 0 ? 1 / r : r;
}

double Aplica(Op op, double a, double b) {
    switch (op) {
        case Op::Suma: return a + b;
        case Op::Resta: return a - b;
        case Op::Producto: return a * b;
        case Op::Cociente: return a / b;
        default: return std::pow(a, b);
    }
}

class Compilador {
public:
    Compilador(const Arbol& a, std::span<const std::string_view> vars) : a_(a), vars_(vars), usadas_(vars.size()) {}

    bool Emite(Nodo n) {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: Constante(a_.Valor(n)); return true;
            case TipoNodo::Pi: Constante(ValorConstante(Constante::Pi)); return true;
            case TipoNodo::E: Constante(ValorConstante(Constante::E)); return true;
            case TipoNodo::Variable: {
                for (std::size_t i = 0; i < vars_.size(); ++i) {
                    if (CoincideSinMayusculas(a_.Texto(n), vars_[i])) {
                        usadas_[i] = true;
                        Pon({Op::Variable, 0, static_cast<int32_t>(i), 0}, 1);
                        return true;
                    }
                }
                desconocida_ = a_.Texto(n);
                return false;
            }
            case TipoNodo::Parentesis: return Emite(a_.Hijo(n));
            case TipoNodo::Negativo:
                if (!Emite(a_.Hijo(n))) return false;
                Unaria({Op::Negativo, 0, 0, 0});
                return true;
            case TipoNodo::Funcion:
                if (!Emite(a_.Hijo(n))) return false;
                Unaria({Op::Funcion, static_cast<uint8_t>(a_.Fun(n)), 0, 0});
                return true;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                if (!Emite(ops[0].nodo)) return false;
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (ops[i].op == '^') {
                        if (auto e = ExponenteEntero(ops[i].nodo)) {
                            Unaria({Op::PotenciaEntera, 0, *e, 0});
                            continue;
                        }
                    }
                    if (!Emite(ops[i].nodo)) return false;
                    Op op = ops[i].op == '+' ? Op::Suma
                            : ops[i].op == '-' ? Op::Resta
                            : ops[i].op == '/' ? Op::Cociente
                            : ops[i].op == '^' ? Op::Potencia
                                               : Op::Producto;
                    Binaria(op);
                }
                return true;
            }
        }
        return false;
    }

private:
    const Arbol& a_;
    std::span<const std::string_view> vars_;

public:
    std::vector<bool> usadas_;
    std::vector<Instruccion> codigo;
    int maximo = 0;
    std::string_view desconocida_;

private:
    std::optional<int32_t> ExponenteEntero(Nodo n) const {
        bool negativo = false;
        while (a_.Tipo(n) == TipoNodo::Parentesis || a_.Tipo(n) == TipoNodo::Negativo) {
            if (a_.Tipo(n) == TipoNodo::Negativo) negativo = !negativo;
            n = a_.Hijo(n);
        }
        if (a_.Tipo(n) != TipoNodo::Numero) return std::nullopt;
        double v = a_.Valor(n);
        if (v != std::floor(v) || v > kMaxExponenteEntero) return std::nullopt;
        return static_cast<int32_t>(negativo ? -v : v);
    }

    void Pon(Instruccion i, int delta) {
        codigo.push_back(i);
        profundidad_ += delta;
        maximo = std::max(maximo, profundidad_);
    }
    void Constante(double v) { Pon({Op::Constante, 0, 0, v}, 1); }

    // Lo que sólo depende de constantes se calcula al compilar.
    void Unaria(Instruccion i) {
        if (!codigo.empty() && codigo.back().op == Op::Constante) {
            double& v = codigo.back().valor;
            if (i.op == Op::Negativo) v = -v;
            else if (i.op == Op::PotenciaEntera) v = PotenciaEntera(v, i.entero);
            else v = EvaluaFuncion(static_cast<Funcion>(i.funcion), v);
            return;
        }
        if (i.op == Op::PotenciaEntera && !codigo.empty() && codigo.back().op == Op::Variable) {
            codigo.back().op = Op::VariableElevada;
            codigo.back().exponente = i.entero;
            return;
        }
        Pon(i, 0);
    }
    void Binaria(Op op) {
        std::size_t n = codigo.size();
        if (n >= 2 && codigo[n - 1].op == Op::Constante && codigo[n - 2].op == Op::Constante) {
            codigo[n - 2].valor = Aplica(op, codigo[n - 2].valor, codigo[n - 1].valor);
            codigo.pop_back();
            --profundidad_;
            return;
        }
        if (n >= 2 && (codigo[n - 1].op == Op::Variable || codigo[n - 1].op == Op::Constante)) {
            bool variable = codigo[n - 1].op == Op::Variable;
            Op fundida = Op::Potencia;
            switch (op) {
                case Op::Suma: fundida = variable ? Op::SumaVariable : Op::SumaConstante; break;
                case Op::Resta: fundida = variable ? Op::RestaVariable : Op::RestaConstante; break;
                case Op::Producto: fundida = variable ? Op::ProductoVariable : Op::ProductoConstante; break;
                case Op::Cociente: fundida = variable ? Op::CocienteVariable : Op::CocienteConstante; break;
                default: fundida = variable ? Op::Potencia : Op::PotenciaConstante; break;
            }
            if (fundida != Op::Potencia) {
                codigo[n - 1].op = fundida;
                --profundidad_;
                return;
            }
        }
        Pon({op, 0, 0, 0}, -1);
    }

    int profundidad_ = 0;
};

constexpr int kPilaLocal = 128;

}  // namespace

std::optional<ProgramaNumerico> ProgramaNumerico::Compila(const Arbol& arbol, Nodo n,
                                                          std::span<const std::string_view> variables,
                                                          std::string* desconocida) {
    Compilador c(arbol, variables);
    if (!c.Emite(n)) {
        if (desconocida) *desconocida = std::string(c.desconocida_);
        return std::nullopt;
    }
    ProgramaNumerico p;
    p.codigo_ = std::move(c.codigo);
    p.codigo_.push_back({Op::Fin, 0, 0, 0});
    p.usadas_ = std::move(c.usadas_);
    p.pila_ = c.maximo;
    return p;
}

void ProgramaNumerico::EvaluaLote(const double* const* variables, std::size_t n, double* salida) const {
    constexpr std::size_t kLote = 64;
    std::vector<double> memoria(static_cast<std::size_t>(std::max(1, pila_)) * kLote);
    for (std::size_t desde = 0; desde < n; desde += kLote) {
        const std::size_t m = std::min(kLote, n - desde);
        double* cima = memoria.data() - kLote;  // la fila de la cima de la pila
        for (const Instruccion& i : codigo_) {
            if (i.op == Op::Fin) break;
            const double* v = i.op == Op::Variable || i.op == Op::VariableElevada || i.op == Op::SumaVariable ||
                                      i.op == Op::RestaVariable || i.op == Op::ProductoVariable ||
                                      i.op == Op::CocienteVariable
                                  ? variables[i.entero] + desde
                                  : nullptr;
            double* debajo = cima - kLote;
            switch (i.op) {
                case Op::Constante:
                    cima += kLote;
                    std::fill(cima, cima + m, i.valor);
                    break;
                case Op::Variable:
                    cima += kLote;
                    std::copy(v, v + m, cima);
                    break;
                case Op::VariableElevada:
                    cima += kLote;
                    if (i.exponente == 2) {
                        for (std::size_t j = 0; j < m; ++j) cima[j] = v[j] * v[j];
                    } else {
                        for (std::size_t j = 0; j < m; ++j) cima[j] = PotenciaEntera(v[j], i.exponente);
                    }
                    break;
                case Op::Suma: for (std::size_t j = 0; j < m; ++j) debajo[j] += cima[j]; cima = debajo; break;
                case Op::Resta: for (std::size_t j = 0; j < m; ++j) debajo[j] -= cima[j]; cima = debajo; break;
                case Op::Producto: for (std::size_t j = 0; j < m; ++j) debajo[j] *= cima[j]; cima = debajo; break;
                case Op::Cociente: for (std::size_t j = 0; j < m; ++j) debajo[j] /= cima[j]; cima = debajo; break;
                case Op::Potencia:
                    for (std::size_t j = 0; j < m; ++j) debajo[j] = std::pow(debajo[j], cima[j]);
                    cima = debajo;
                    break;
                case Op::SumaVariable: for (std::size_t j = 0; j < m; ++j) cima[j] += v[j]; break;
                case Op::RestaVariable: for (std::size_t j = 0; j < m; ++j) cima[j] -= v[j]; break;
                case Op::ProductoVariable: for (std::size_t j = 0; j < m; ++j) cima[j] *= v[j]; break;
                case Op::CocienteVariable: for (std::size_t j = 0; j < m; ++j) cima[j] /= v[j]; break;
                case Op::SumaConstante: for (std::size_t j = 0; j < m; ++j) cima[j] += i.valor; break;
                case Op::RestaConstante: for (std::size_t j = 0; j < m; ++j) cima[j] -= i.valor; break;
                case Op::ProductoConstante: for (std::size_t j = 0; j < m; ++j) cima[j] *= i.valor; break;
                case Op::CocienteConstante: for (std::size_t j = 0; j < m; ++j) cima[j] /= i.valor; break;
                case Op::PotenciaConstante:
                    for (std::size_t j = 0; j < m; ++j) cima[j] = std::pow(cima[j], i.valor);
                    break;
                case Op::PotenciaEntera:
                    if (i.entero == 2) {
                        for (std::size_t j = 0; j < m; ++j) cima[j] *= cima[j];
                    } else {
                        for (std::size_t j = 0; j < m; ++j) cima[j] = PotenciaEntera(cima[j], i.entero);
                    }
                    break;
                case Op::Negativo: for (std::size_t j = 0; j < m; ++j) cima[j] = -cima[j]; break;
                case Op::Funcion:
                    for (std::size_t j = 0; j < m; ++j) cima[j] = EvaluaFuncion(static_cast<Funcion>(i.funcion), cima[j]);
                    break;
                case Op::Fin: break;
            }
        }
        std::copy(cima, cima + m, salida + desde);
    }
}

bool ProgramaNumerico::Usa(std::size_t variable) const { return variable < usadas_.size() && usadas_[variable]; }

double ProgramaNumerico::Evalua(const double* valores) const {
    double local[kPilaLocal];
    std::unique_ptr<double[]> grande;
    double* pila = local;
    if (pila_ > kPilaLocal) [[unlikely]] {
        grande = std::make_unique<double[]>(pila_);
        pila = grande.get();
    }
    // Despacho por tabla de etiquetas (extensión de GCC y clang): un salto por instrucción
    // en vez del bucle con switch. La tabla sigue el orden de Op.
    static const void* const kTabla[] = {
        &&Constante, &&Variable, &&VariableElevada, &&Suma, &&Resta, &&Producto, &&Cociente, &&Potencia,
        &&SumaVariable, &&RestaVariable, &&ProductoVariable, &&CocienteVariable,
        &&SumaConstante, &&RestaConstante, &&ProductoConstante, &&CocienteConstante, &&PotenciaConstante,
        &&PotenciaEnteraOp, &&Negativo, &&FuncionOp, &&Fin};
    static_assert(std::size(kTabla) == static_cast<std::size_t>(Op::Fin) + 1);
    // La cima vive en un registro; pila[k] guarda lo que hay debajo.
    double cima = 0;
    int k = -1;
    const Instruccion* i = codigo_.data();
#define CALQUIN_SIGUE goto* kTabla[static_cast<int>((++i)->op)]
    goto* kTabla[static_cast<int>(i->op)];
Constante: pila[++k] = cima; cima = i->valor; CALQUIN_SIGUE;
Variable: pila[++k] = cima; cima = valores[i->entero]; CALQUIN_SIGUE;
VariableElevada: {
    pila[++k] = cima;
    double v = valores[i->entero];
    cima = i->exponente == 2 ? v * v : PotenciaEntera(v, i->exponente);
    CALQUIN_SIGUE;
}
Suma: cima = pila[k--] + cima; CALQUIN_SIGUE;
Resta: cima = pila[k--] - cima; CALQUIN_SIGUE;
Producto: cima = pila[k--] * cima; CALQUIN_SIGUE;
Cociente: cima = pila[k--] / cima; CALQUIN_SIGUE;
Potencia: cima = std::pow(pila[k--], cima); CALQUIN_SIGUE;
SumaVariable: cima += valores[i->entero]; CALQUIN_SIGUE;
RestaVariable: cima -= valores[i->entero]; CALQUIN_SIGUE;
ProductoVariable: cima *= valores[i->entero]; CALQUIN_SIGUE;
CocienteVariable: cima /= valores[i->entero]; CALQUIN_SIGUE;
SumaConstante: cima += i->valor; CALQUIN_SIGUE;
RestaConstante: cima -= i->valor; CALQUIN_SIGUE;
ProductoConstante: cima *= i->valor; CALQUIN_SIGUE;
CocienteConstante: cima /= i->valor; CALQUIN_SIGUE;
PotenciaConstante: cima = std::pow(cima, i->valor); CALQUIN_SIGUE;
PotenciaEnteraOp: cima = i->entero == 2 ? cima * cima : PotenciaEntera(cima, i->entero); CALQUIN_SIGUE;
Negativo: cima = -cima; CALQUIN_SIGUE;
FuncionOp: cima = EvaluaFuncion(static_cast<Funcion>(i->funcion), cima); CALQUIN_SIGUE;
#undef CALQUIN_SIGUE
Fin:
    return cima;
}

}  // namespace calquin

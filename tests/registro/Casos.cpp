/*
 * Turns a global case number into the text recorded for that case. The constructor lays the
 * sections end to end on one number line; Describe finds the section holding the number, seeds a
 * generator from the number, and hands the generated or supplied text to the derivation and
 * calculator helpers, which append results or errors to one shared string. Muestra quotes the
 * texts and results so that bytes without a glyph stay visible. The string is what gets hashed, so
 * a changed label, space or order of calls changes the record.
 */
#include "Casos.h"

#include <optional>

#include "Azar.h"
#include "GeneradorEcuaciones.h"
#include "editor/AjustesDerivacion.h"
#include "editor/DerivadorDocumentos.h"
#include "editor/TextoDerivacion.h"
#include "symbolic/CalcSimbolic.h"

namespace registro {

namespace {

using calquin::AjustesDerivacion;
using calquin::CalcSimbolic;
using calquin::TextoDerivacion;

// Each count fixes where the later sections begin. Changing one renumbers the cases after it, and
// since the seed comes from the number, their content changes as well. These four are multiples of
// 64, so their blocks are full: 100032 is 1563 times 64.
constexpr int64_t kEcuaciones = 100032;
constexpr int64_t kCalculos = 24000;
constexpr int64_t kDespejes = 6400;
constexpr int64_t kAnidadas = 2048;

// Anchos de vista con que se parte el resultado, como los pasaría el editor.
constexpr int16_t kAnchos[] = {79, 47, 23};

constexpr char kHex[] = "0123456789ABCDEF";

bool SinCaracter(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

void Informe(std::string& s, const calquin::InformeError& e) {
    s += "error ";
    s += std::to_string(e.ErrNumber);
    s += " lin ";
    s += std::to_string(e.ErrLin);
    s += " col ";
    s += std::to_string(e.ErrCol);
    s += " largo ";
    s += std::to_string(e.ErrLen);
    s += ' ';
    s += Muestra(e.ErrDesc);
}

// Una derivación del documento con unos ajustes: lo que escribiría en él o el error.
void Derivacion(std::string& s, std::string_view etiqueta, std::string_view documento, const AjustesDerivacion& a,
                bool pasos, std::optional<int16_t> cols, bool conTextos) {
    // Un derivador por hilo para todos sus casos, como en calquin-derivar --lineas: lo que
    // deja cada derivación no debe cambiar la siguiente.
    thread_local calquin::DerivadorDocumentos derivador;
    TextoDerivacion t;
    derivador.Deriva(documento, a, pasos, cols, nullptr, t);
    s += etiqueta;
    s += ':';
    // On an error only the report is written, and the early return leaves out the texts and pieces
    // of t.
    if (t.Error.ErrNumber != 0) {
        s += ' ';
        Informe(s, t.Error);
        s += '\n';
        return;
    }
    s += '\n';
    if (conTextos) {
        s += "  derivada ";
        s += Muestra(t.Derivada);
        s += " formateada ";
        s += Muestra(t.Formateada);
        s += '\n';
    }
    for (const std::string& p : t.Piezas) {
        s += "  ";
        s += Muestra(p);
        s += '\n';
    }
}

void Derivaciones(std::string& s, std::string_view documento, std::string_view dep, std::string_view ind,
                  int64_t caso) {
    s += "variables ";
    s += Muestra(dep);
    s += ' ';
    s += Muestra(ind);
    s += "\ndocumento ";
    s += Muestra(documento);
    s += '\n';
    AjustesDerivacion a;
    a.VarDep = dep;
    a.VarInd = ind;
    Derivacion(s, "fracciones", documento, a, false, std::nullopt, true);
    // Width goes by the remainder of 3 and decimals by that of 2, so six consecutive cases cover
    // the six pairings. Case 7 gets width 47 and 6 decimals.
    const int16_t ancho = kAnchos[caso % 3];
    // Con decimales, la mitad de los casos a 2 y la otra a 6: cada derivación cuesta.
    AjustesDerivacion d = a;
    // d is a copy, so the change to decimals does not reach the last derivation, which takes a
    // again.
    d.OutFracc = false;
    d.CifRedExt = caso % 2 == 0 ? 2 : 6;
    Derivacion(s, std::to_string(d.CifRedExt) + " decimales ancho " + std::to_string(ancho), documento, d, false, ancho,
               true);
    Derivacion(s, "pasos ancho " + std::to_string(ancho), documento, a, true, ancho, false);
}

// The modes add up: 0 leaves the calculator as constructed, 1 calls CalcExpNum, and 2 calls
// ResolveConst as well. A new object per call keeps the settings of one mode out of the next.
void Calculo(std::string& s, std::string_view etiqueta, std::string_view expresion, int modo) {
    CalcSimbolic calc;
    if (modo >= 1) calc.CalcExpNum(true);
    if (modo == 2) calc.ResolveConst(false);
    std::string r = calc.Calc(expresion);
    s += etiqueta;
    s += ": ";
    if (calc.ErrNumber() != 0) {
        s += "error ";
        s += std::to_string(calc.ErrNumber());
        s += ' ';
        s += Muestra(calc.ErrDesc());
    } else {
        s += Muestra(r);
    }
    s += '\n';
}

void Calculos(std::string& s, std::string_view expresion) {
    s += "expresion ";
    s += Muestra(expresion);
    s += '\n';
    Calculo(s, "calc", expresion, 0);
    Calculo(s, "calc numerico", expresion, 1);
    Calculo(s, "calc numerico sin constantes", expresion, 2);
}

void IguCero(std::string& s, std::string_view ecuacion) {
    CalcSimbolic calc;
    std::string e(ecuacion);
    bool bien = calc.IguCero(e);
    s += "ecuacion ";
    s += Muestra(ecuacion);
    s += "\nIguCero: ";
    s += bien ? "bien " : "mal ";
    s += Muestra(e);
    s += " error ";
    s += std::to_string(calc.ErrNumber());
    s += ' ';
    s += Muestra(calc.ErrDesc());
    s += '\n';
}

void Despeje(std::string& s, const DespejeGenerado& d) {
    CalcSimbolic calc;
    // Result and error are both written whatever the error number, unlike Calculo, which writes
    // one or the other.
    std::string r = calc.Desp_axNb(d.expresion, d.nombre);
    s += "expresion ";
    s += Muestra(d.expresion);
    s += " nombre ";
    s += Muestra(d.nombre);
    s += "\nDesp_axNb: ";
    s += Muestra(r);
    s += " error ";
    s += std::to_string(calc.ErrNumber());
    s += ' ';
    s += Muestra(calc.ErrDesc());
    s += '\n';
}

}  // namespace

std::string Muestra(std::string_view texto) {
    std::string s = "\"";
    for (char c : texto) {
        // Where char is signed, 0xE1 would be negative and pass for a control byte, so the tests
        // and the hex digits use the unsigned value. Byte 0x81 gives digits 8 and 1.
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\r': s += "\\r"; continue;
            case '\n': s += "\\n"; continue;
            case '\t': s += "\\t"; continue;
            case '\\': s += "\\\\"; continue;
            case '"': s += "\\\""; continue;
            default: break;
        }
        if (SinCaracter(u)) {
            s += "\\x";
            s += kHex[u >> 4];
            s += kHex[u & 15];
        } else {
            s += c;
        }
    }
    s += '"';
    return s;
}

Casos::Casos(std::vector<std::string> textosPruebas) : textosPruebas_(std::move(textosPruebas)) {
    int64_t desde = 0;
    // The order here is the numbering. The size comes from the member because the parameter has
    // been moved from. With 10 texts, pruebas starts at 130432 and anidadas at 130442.
    for (auto [nombre, casos] : {std::pair<std::string_view, int64_t>{"ecuaciones", kEcuaciones},
                                 {"calculos", kCalculos},
                                 {"despejes", kDespejes},
                                 {"pruebas", static_cast<int64_t>(textosPruebas_.size())},
                                 {"anidadas", kAnidadas}}) {
        secciones_.push_back({nombre, desde, casos});
        desde += casos;
    }
}

int64_t Casos::Total() const { return secciones_.back().desde + secciones_.back().casos; }

std::string Casos::Describe(int64_t caso) const {
    std::string s = "== caso " + std::to_string(caso) + ' ';
    for (const Seccion& sec : secciones_) {
        // Ranges are half open, so an empty section matches no number.
        if (caso < sec.desde || caso >= sec.desde + sec.casos) continue;
        s += sec.nombre;
        s += '\n';
        GeneradorEcuaciones g(SemillaDeCaso(kSemilla, static_cast<uint64_t>(caso)));
        if (sec.nombre == "ecuaciones") {
            EcuacionGenerada e = g.Ecuacion();
            Derivaciones(s, e.documento, e.dep, e.ind, caso);
        } else if (sec.nombre == "calculos") {
            Calculos(s, g.Expresion());
        } else if (sec.nombre == "despejes") {
            // Parity is that of the global number; the section starts at 124032, so its first case
            // goes to IguCero.
            if (caso % 2 == 0) IguCero(s, g.EcuacionSimple());
            else Despeje(s, g.Despeje());
        } else if (sec.nombre == "anidadas") {
            EcuacionGenerada e = g.Anidada();
            Derivaciones(s, e.documento, e.dep, e.ind, caso);
        } else {
            const std::string& t = textosPruebas_[static_cast<std::size_t>(caso - sec.desde)];
            Derivaciones(s, t, "y", "x", caso);
            Calculos(s, t);
        }
        return s;
    }
    // Reached for a negative number or one from Total() upward.
    return s + "fuera del registro\n";
}

}  // namespace registro

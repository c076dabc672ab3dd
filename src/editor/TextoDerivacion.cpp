#include "editor/TextoDerivacion.h"
#include "editor/DerivadorDocumentos.h"
#include "editor/DerivacionOrden.h"

#include <algorithm>
#include <array>
#include <utility>

#include "derivative/Derivada.h"
#include "derivative/TextoExpresion.h"
#include "format/FormatNum.h"
#include "lexer/AnaLex.h"

namespace calquin {

namespace {

constexpr std::string_view kSalto = "\r\n";
constexpr std::string_view kCabecera = "'Derivada hallada:\r\n";

// Con una vista más ancha, una línea partida pasaría de las 256 celdas que caben y el
// editor la cortaría: se parte como en una vista de este ancho.
constexpr int16_t kColsPartirMax = 320;

// Nombres de una o dos letras en cada ecuación: compararlos a mano sale más barato que
// llamar a memcmp.
bool Iguales(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool Tomados(const Derivada& d, std::string_view dep, std::string_view ind) {
    return Iguales(d.VarDep(), dep) && Iguales(d.VarInd(), ind);
}

// Los ajustes ya vienen validados, pero un Derivada nuevo tiene "Y" y "X": asignar "x"
// como dependiente chocaría con su "X", y el resultado sería de otra variable. Se asigna
// en el orden que los deje tomar, pasando si hace falta por un nombre provisional.
InformeError AsignaVariables(Derivada& d, std::string_view dep, std::string_view ind) {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        d.VarDep(dep);
        d.VarInd(ind);
        if (Tomados(d, dep, ind)) return d.Informe();
    }
    for (std::string_view provisional : {"t", "u", "v"}) {
        if (IgualSinCaso(provisional, dep) || IgualSinCaso(provisional, ind)) continue;
        d.VarInd(provisional);
        break;
    }
    d.VarDep(dep);
    InformeError error = d.Informe();
    d.VarInd(ind);
    if (error.ErrNumber == 0) error = d.Informe();
    return error;
}

// De una pasada: un resultado enorme partido a pocas columnas tiene un salto cada dos o tres
// caracteres, y reemplazar en su sitio mover�a el resto del texto en cada uno.
void Reemplaza(std::string& texto, std::string_view de, std::string_view por) {
    std::size_t p = texto.find(de);
    if (p == std::string::npos) return;
    std::string r;
    r.reserve(texto.size() + texto.size() / 2);
    std::size_t desde = 0;
    for (; p != std::string::npos; p = texto.find(de, desde)) {
        r.append(texto, desde, p - desde);
        r += por;
        desde = p + de.size();
    }
    r.append(texto, desde, std::string::npos);
    texto = std::move(r);
}

}  // namespace

int32_t LineasNuevas(const TextoDerivacion& t) {
    int32_t n = 0;
    for (const std::string& pieza : t.Piezas)
        for (std::size_t p = pieza.find(kSalto); p != std::string::npos; p = pieza.find(kSalto, p + kSalto.size())) ++n;
    return n;
}

std::string PartirResultado(std::string_view texto, int divisor, int16_t colsVista) {
    const int w = colsVista + 1;
    const int m = divisor > 0 ? w / divisor : 0;
    if (static_cast<int>(texto.size()) + m <= w) return std::string(texto);

    // Las mismas clases que el analizador del editor usa para colorear.
    AnaLex lex;
    lex.IndPC(1);
    lex.IndId(2);
    lex.IndNum(3);
    lex.IndCom(4);
    lex.IndFL(5);
    lex.IndFA(6);
    lex.IgnCom(false);
    lex.Buffer(texto);

    std::string salida;
    int cuenta = 0;
    lex.SgtToken();
    while (lex.IndCls() != 6) {
        salida += lex.Lex();
        cuenta += static_cast<int>(lex.Lex().size());
        lex.SgtToken();
        if (cuenta + static_cast<int>(lex.Lex().size()) + m > w) {
            salida += " _\r\n";
            cuenta = 1;
        }
    }
    return salida;
}

std::string PartirPaso(std::string_view paso, int16_t colsVista) {
    const int w = colsVista + 1;
    const int m = w / 4;
    if (static_cast<int>(paso.size()) + m <= w || paso.find_first_of("\r\n") != std::string_view::npos)
        return std::string(paso);

    AnaLex lex;
    lex.IndFA(6);
    lex.IgnCom(false);
    lex.AñadeOpr(7, "-->");
    lex.Buffer(paso);

    // Cada trozo es un token con los blancos que lo preceden: unidas, las líneas dan el paso.
    std::string salida;
    int cuenta = 0;
    int32_t fin = 0;
    lex.SgtToken();
    while (lex.IndCls() != 6) {
        auto trozo = paso.substr(static_cast<std::size_t>(fin), static_cast<std::size_t>(lex.Col() - fin));
        if (cuenta > 1 && cuenta + static_cast<int>(trozo.size()) + m > w) {
            salida += " _\r\n";
            cuenta = 1;
        }
        salida += trozo;
        cuenta += static_cast<int>(trozo.size());
        fin = lex.Col();
        lex.SgtToken();
    }
    salida += paso.substr(static_cast<std::size_t>(fin));
    return salida;
}

TextoDerivacion DerivaDocumento(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar) {
    TextoDerivacion t;
    DerivadorDocumentos().Deriva(documento, ajustes, pasoAPaso, colsVista, cancelar, t);
    return t;
}

bool DerivadorDocumentos::Calcula(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                  const std::atomic<bool>* cancelar, TextoDerivacion& t) {
    t.Error = InformeError{0, 0, 0, 0, {}};
    t.Derivada.clear();
    t.Formateada.clear();
    t.Piezas.clear();
    derivada_.Reinicia();
    derivada_.Cancelacion(cancelar);
    t.Error = AsignaVariables(derivada_, ajustes.VarDep, ajustes.VarInd);
    if (t.Error.ErrNumber != 0) return false;
    derivada_.PasToPas(pasoAPaso);

    t.Derivada = derivada_.Derivar(documento);
    t.Error = derivada_.Informe();
    if (t.Error.ErrNumber != 0) {
        t.Derivada.clear();
        return false;
    }
    // Un número de cifras que FormatNum no admite deja el suyo de siempre, no el del
    // documento anterior.
    static const int16_t kCifrasIniciales = FormatNum().CifRed();
    formato_.OutFracc(ajustes.OutFracc);
    formato_.CifRed(kCifrasIniciales);
    formato_.CifRed(ajustes.CifRedExt);
    formato_.FCoef(t.Derivada, t.Formateada);
    return true;
}

void DerivadorDocumentos::DerivaFormateada(std::string_view documento, const AjustesDerivacion& ajustes,
                                           TextoDerivacion& t) {
    if (ajustes.Orden != 1) {
        if (!orden_) orden_ = std::make_shared<DerivadorOrden>();
        orden_->Deriva(documento, ajustes, std::nullopt, nullptr, t);
        t.Piezas.clear();
        return;
    }
    Calcula(documento, ajustes, false, nullptr, t);
}

void DerivadorDocumentos::Deriva(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                 std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar,
                                 TextoDerivacion& t) {
    if (ajustes.Orden != 1 && !pasoAPaso) {
        if (!orden_) orden_ = std::make_shared<DerivadorOrden>();
        orden_->Deriva(documento, ajustes, colsVista, cancelar, t);
        return;
    }
    const bool bien = Calcula(documento, ajustes, pasoAPaso, cancelar, t);
    // La bandera sólo vale durante esta llamada.
    derivada_.Cancelacion(nullptr);
    if (!bien) return;

    if (colsVista) colsVista = std::min(*colsVista, kColsPartirMax);
    if (pasoAPaso) {
        for (int16_t i = 1; i <= derivada_.Pasos(); ++i) {
            std::string paso = colsVista ? PartirPaso(derivada_.Paso(i), *colsVista) : derivada_.Paso(i);
            Reemplaza(paso, "\r\n", "\r\n'");
            t.Piezas.emplace_back(kSalto);
            t.Piezas.emplace_back("'").append(paso);
        }
        return;
    }
    std::string w = colsVista ? PartirResultado(t.Formateada, 4, *colsVista) : t.Formateada;
    // Cada línea de continuación también es comentario.
    Reemplaza(w, "\r\n", "\r\n'");
    t.Piezas.emplace_back(kSalto);
    t.Piezas.emplace_back(kCabecera);
    std::string linea = "'d";
    linea += derivada_.VarDep();
    linea += "/d";
    linea += derivada_.VarInd();
    linea += " = ";
    linea += w;
    t.Piezas.push_back(std::move(linea));
}

}  // namespace calquin

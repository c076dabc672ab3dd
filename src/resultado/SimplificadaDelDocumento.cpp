#include "resultado/SimplificadaDelDocumento.h"

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "base/TextoNumero.h"
#include "format/FormatNum.h"
#include "resultado/Simplificador.h"

namespace calquin {

namespace {

// Lo que el documento guarda de un número escrito con decimales o exponente.
constexpr int kCifrasDelDocumento = 15;

// Los números tal como los lee el documento, también "3." y el exponente con D.
constexpr FormaNumero kDelDocumento{.puntoFinal = true};

// El número que empieza en t[i], si empieza uno y no es la cola de un nombre (x2e3).
LiteralNumero NumeroEn(std::string_view t, std::size_t i) {
    if (i > 0 && SigueIdentificador(t[i - 1])) return {};
    return LeeLiteralNumero(t, i, kDelDocumento);
}

// Con decimales o exponente: algo más que cifras enteras.
bool EsDecimal(const LiteralNumero& n) { return n.largo > n.enteras.size(); }

// Números del texto escritos con punto o exponente: los primeros que el documento lee redondeados.
template <typename F>
void CadaDecimal(std::string_view t, F&& f) {
    for (std::size_t i = 0; i < t.size();) {
        const LiteralNumero n = NumeroEn(t, i);
        if (n.largo == 0) {
            ++i;
            continue;
        }
        if (EsDecimal(n)) f(n);
        i += n.largo;
    }
}

int CifrasSignificativas(const LiteralNumero& n) {
    const std::string cifras = std::string(n.enteras) + std::string(n.decimales);
    std::size_t a = cifras.find_first_not_of('0'), b = cifras.find_last_not_of('0');
    return a == std::string::npos ? 0 : static_cast<int>(b - a + 1);
}

// Los enteros de más de 15 cifras que el documento escribe con exponente sin perder nada
// (100000000000000000000 es 1E+20); los demás quedan enteros, exactos.
std::string EnterosComoElDocumento(const std::string& s, FormatNum& formato) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        const LiteralNumero n = NumeroEn(s, i);
        if (n.largo == 0) {
            r += s[i++];
            continue;
        }
        if (!EsDecimal(n) && n.largo > kCifrasDelDocumento && CifrasSignificativas(n) <= kCifrasDelDocumento)
            r += formato.FCoef(std::string(n.texto) + ".0");
        else r += n.texto;
        i += n.largo;
    }
    return r;
}

}  // namespace

SimplificadaDelDocumento SimplificaDelDocumento(std::string_view ecuacion, const std::string& bruta,
                                                const std::string& formateada, const AjustesDerivacion& ajustes,
                                                std::chrono::steady_clock::time_point limite) {
    SimplificadaDelDocumento r;
    FormatNum formato;
    formato.OutFracc(ajustes.OutFracc);
    formato.CifRed(ajustes.CifRedExt);

    // Un número de la ecuación con más cifras de las que guarda el documento.
    std::string redondeado;
    CadaDecimal(ecuacion, [&](const LiteralNumero& n) {
        if (redondeado.empty() && CifrasSignificativas(n) > kCifrasDelDocumento)
            redondeado = std::string(n.texto) + " se lee " + formato.FCoef(n.texto);
    });
    if (!redondeado.empty())
        r.aviso = std::string("La forma del documento está redondeada: "_ansi) + redondeado + ".";

    Arbol a;
    auto n = LeeArbol(a, bruta);
    if (!n) return r;
    OpcionesSimplificar opciones;
    opciones.decimales = !ajustes.OutFracc;
    Simplificacion s = SimplificaDetallado(a, *n, limite, opciones);
    if (!s.texto) {
        r.motivo = MensajeRendicion(s.motivo, kPlazoSimplificar);
        if (!r.motivo.empty()) r.aviso = "No se pudo simplificar: " + r.motivo + ".";
        return r;
    }
    std::string texto = std::move(*s.texto);
    bool conDecimales = false;
    CadaDecimal(bruta, [&](const LiteralNumero&) { conDecimales = true; });
    if (conDecimales) texto = EnterosComoElDocumento(texto, formato);
    if (opciones.decimales) texto = formato.FCoef(texto);
    // Si no acorta, la simplificada es la misma del documento.
    if (TamanoExpresion(texto) > TamanoExpresion(formateada)) texto = formateada;
    Arbol comprobacion;
    if (!LeeArbol(comprobacion, texto)) return r;
    r.texto = std::move(texto);
    return r;
}

}  // namespace calquin

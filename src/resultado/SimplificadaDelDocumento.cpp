#include "resultado/SimplificadaDelDocumento.h"

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "format/FormatNum.h"
#include "resultado/Simplificador.h"

namespace calquin {

namespace {

// Lo que el documento guarda de un número escrito con decimales o exponente.
constexpr int kCifrasDelDocumento = 15;

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// El número que empieza en t[i]; i queda tras él.
std::string_view LeeNumeroEn(std::string_view t, std::size_t& i) {
    std::size_t inicio = i;
    while (i < t.size() && (EsCifra(t[i]) || t[i] == '.')) ++i;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && EsCifra(t[j])) {
            i = j;
            while (i < t.size() && EsCifra(t[i])) ++i;
        }
    }
    return t.substr(inicio, i - inicio);
}

// Números del texto escritos con punto o exponente: los primeros que el documento lee redondeados.
template <typename F>
void CadaDecimal(std::string_view t, F&& f) {
    for (std::size_t i = 0; i < t.size();) {
        bool empieza = (EsCifra(t[i]) || (t[i] == '.' && i + 1 < t.size() && EsCifra(t[i + 1]))) &&
                       (i == 0 || !SigueIdentificador(t[i - 1]));
        if (!empieza) {
            ++i;
            continue;
        }
        std::string_view n = LeeNumeroEn(t, i);
        if (n.find_first_of(".eE") != std::string_view::npos) f(n);
    }
}

int CifrasSignificativas(std::string_view n) {
    std::string cifras;
    for (char c : n) {
        if (c == 'E' || c == 'e') break;
        if (EsCifra(c)) cifras += c;
    }
    std::size_t a = cifras.find_first_not_of('0'), b = cifras.find_last_not_of('0');
    return a == std::string::npos ? 0 : static_cast<int>(b - a + 1);
}

// Los enteros de más de 15 cifras que el documento escribe con exponente sin perder nada
// (100000000000000000000 es 1E+20); los demás quedan enteros, exactos.
std::string EnterosComoElDocumento(const std::string& s, FormatNum& formato) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        bool empieza = EsCifra(s[i]) && (i == 0 || !SigueIdentificador(s[i - 1]));
        if (!empieza) {
            r += s[i++];
            continue;
        }
        std::string_view n = LeeNumeroEn(s, i);
        if (n.size() > kCifrasDelDocumento && n.find_first_of(".eE") == std::string_view::npos &&
            CifrasSignificativas(n) <= kCifrasDelDocumento)
            r += formato.FCoef(std::string(n) + ".0");
        else r += n;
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
    CadaDecimal(ecuacion, [&](std::string_view n) {
        if (redondeado.empty() && CifrasSignificativas(n) > kCifrasDelDocumento)
            redondeado = std::string(n) + " se lee " + formato.FCoef(n);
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
    CadaDecimal(bruta, [&](std::string_view) { conDecimales = true; });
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

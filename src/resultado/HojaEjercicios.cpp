/*
 * Builds random derivative exercises as equation strings, keeps those that can be derived,
 * verified and drawn, and writes the set as an editor document or a web page. One generator,
 * seeded once, is passed by reference through the template functions, so each draw changes what
 * later ones get. Candidates go from the templates through a repeat check to the costly
 * validation, which also fills in the answer and its steps. The two writers only format the
 * finished list. Equations stay in Windows-1252 until the HTML writer converts them.
 */
#include "resultado/HojaEjercicios.h"

#include <array>

#include "base/Ansi.h"
#include "base/Azar.h"
#include "base/Caracteres.h"
#include "editor/AjustesDerivacion.h"
#include "editor/Codificacion.h"
#include "resultado/Explicacion.h"
#include "resultado/ResultadoDerivada.h"
#include "resultado/TextoExplicacion.h"

namespace calquin {

namespace {

// Un coeficiente nulo borraría el término que se pide.
class AzarHoja : public Azar {
public:
    using Azar::Azar;
    // Draws again until the value is not 0, so the number of draws varies. The range must contain
    // some other value: with lo = hi = 0 the loop would not end.
    int NoCero(int lo, int hi) {
        int v;
        do v = Entre(lo, hi);
        while (v == 0);
        return v;
    }
};

std::string N(int v) { return std::to_string(v); }

// «+ 3», «- 3»: un término con su signo tras otro.
std::string Mas(int v) { return v < 0 ? " - " + N(-v) : " + " + N(v); }

// «3*x^4», «-x^2», «x»
std::string Termino(int c, std::string_view potencia) {
    std::string p(potencia);
    // Coefficients 1 and -1 leave only the sign, as on paper: -1 with x^2 gives -x^2, not -1*x^2.
    if (c == 1) return p;
    if (c == -1) return "-" + p;
    return N(c) + "*" + p;
}

std::string Potencia(int n) { return n == 1 ? "x" : "x^" + N(n); }

std::string Polinomio(AzarHoja& r) {
    // The bound n - 1 keeps the second exponent below the first, so the two powers never merge
    // into one term; n = 2 leaves only m = 1.
    int n = r.Entre(2, 6), m = r.Entre(1, n - 1);
    std::string s = Termino(r.NoCero(-5, 5), Potencia(n));
    int c = r.NoCero(-6, 6);
    // The sign goes into the joining operator and Termino gets the absolute value: c = -1 with m =
    // 2 gives " - x^2" instead of " + -x^2".
    s += c < 0 ? " - " + Termino(-c, Potencia(m)) : " + " + Termino(c, Potencia(m));
    return s + Mas(r.NoCero(-9, 9));
}

const std::array<const char*, 4> kFunciones = {"Sen(x)", "Cos(x)", "e^x", "Ln(x)"};

std::string DePotencia(AzarHoja& r) {
    switch (r.Entre(0, 2)) {
        case 0: return "y = " + Polinomio(r);
        case 1: return "y = " + Termino(r.NoCero(-4, 4), Potencia(r.Entre(2, 5))) + Mas(r.NoCero(-8, 8)) + "/x";
        default: return "y = " + N(r.Entre(2, 6)) + "*Raiz(x)" + Mas(r.NoCero(-5, 5)) + "*x";
    }
}

std::string DeProducto(AzarHoja& r) {
    std::string f = r.Uno(kFunciones);
    switch (r.Entre(0, 1)) {
        case 0: return "y = " + Termino(r.NoCero(-3, 4), Potencia(r.Entre(1, 3))) + "*" + f;
        // The parentheses make the whole sum a factor; without them only its constant would
        // multiply f.
        default: return "y = (" + Termino(r.NoCero(1, 5), "x") + Mas(r.NoCero(-5, 5)) + ")*" + f;
    }
}

std::string DeCociente(AzarHoja& r) {
    switch (r.Entre(0, 2)) {
        // x^2 plus a positive number has no real zero, so this quotient has no pole; the last
        // case, divided by x plus or minus a constant, does have a candidate for one.
        case 0: return "y = (" + Termino(r.NoCero(-5, 5), "x") + Mas(r.NoCero(-5, 5)) + ")/(x^2 + " + N(r.Entre(1, 9)) + ")";
        case 1: return "y = " + std::string(r.Uno(std::array<const char*, 3>{"Sen(x)", "e^x", "Cos(x)"})) + "/(x^2 + " +
                       N(r.Entre(1, 4)) + ")";
        default: return "y = (x^2" + Mas(r.NoCero(-6, 6)) + ")/(x" + Mas(r.NoCero(-4, 4)) + ")";
    }
}

std::string DeCadena(AzarHoja& r) {
    // Drawn before the template is chosen, so it uses up draws even in the cases that do not
    // include it.
    std::string dentro = Termino(r.NoCero(-3, 3), Potencia(r.Entre(1, 3))) + Mas(r.NoCero(-4, 4));
    switch (r.Entre(0, 4)) {
        case 0: return "y = Sen(" + dentro + ")";
        case 1: return "y = (" + dentro + ")^" + N(r.Entre(2, 5));
        case 2: return "y = e^(" + Termino(r.NoCero(-2, 2), "x^2") + ")";
        case 3: return "y = Raiz(x^2 + " + N(r.Entre(1, 9)) + ")";
        // The argument is positive for every real x, so the logarithm is defined everywhere.
        default: return "y = Ln(x^2 + " + N(r.Entre(1, 9)) + ")";
    }
}

std::string DeImplicita(AzarHoja& r) {
    switch (r.Entre(0, 3)) {
        // A product of two positive numbers keeps the right side positive, so the circle has real
        // points: 3 and 5 give 15.
        case 0: return "x^2 + y^2 = " + N(r.Entre(2, 8) * r.Entre(2, 8));
        case 1: return Termino(r.Entre(1, 4), "x^2") + " + " + Termino(r.Entre(1, 4), "y^2") + " = " + N(r.Entre(4, 30));
        case 2: return "x*y = " + N(r.NoCero(-9, 9));
        default: return "x^3 + y^3 = " + N(r.Entre(2, 6)) + "*x*y";
    }
}

std::string Genera(AzarHoja& r, TipoEjercicio t) {
    switch (t) {
        case TipoEjercicio::Potencia: return DePotencia(r);
        case TipoEjercicio::Producto: return DeProducto(r);
        case TipoEjercicio::Cociente: return DeCociente(r);
        case TipoEjercicio::Cadena: return DeCadena(r);
        case TipoEjercicio::Implicita: return DeImplicita(r);
        case TipoEjercicio::Mixto: break;
    }
    // Relies on the order of TipoEjercicio: 0 to 4 are the five concrete types and Mixto comes
    // after them, so the recursion goes one level deep. A new type must keep this range in step.
    return Genera(r, static_cast<TipoEjercicio>(r.Entre(0, 4)));
}

// Derivable, comprobada y con curva visible: si no, se sortea otra.
std::optional<Ejercicio> Comprueba(const std::string& ecuacion) {
    ResultadoDerivada res = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
    if (!res.Valido() || !res.Comprobacion().comprobada) return std::nullopt;
    if (res.Dibuja(res.VentanaInicial(800, 600), std::nullopt).curva.empty()) return std::nullopt;
    Explicacion e = Explicacion::Calcula(ecuacion, AjustesDerivacion{}, NivelExplicacion::Breve);
    Ejercicio ej{ecuacion, res.TextoPlano(true), {}};
    // A missing explanation does not reject the exercise: solucion stays empty and HojaHtml prints
    // derivada instead.
    if (e.Valida()) ej.solucion = LineasExplicacion(e);
    return ej;
}

// Works byte by byte, which is valid in UTF-8 because multibyte characters contain no ASCII bytes.
// Quotes pass unchanged, so the result is for element text, not for attribute values.
std::string Escapa(std::string_view utf8) {
    std::string s;
    for (char c : utf8) {
        if (c == '<') s += "&lt;";
        else if (c == '>') s += "&gt;";
        else if (c == '&') s += "&amp;";
        else s += c;
    }
    return s;
}

}  // namespace

std::optional<TipoEjercicio> LeeTipoEjercicio(std::string_view texto) {
    struct Nombre {
        std::string_view nombre;
        TipoEjercicio tipo;
    };
    // The comparison is exact, including case and the bytes of the accented letter.
    static constexpr Nombre kNombres[] = {{"potencia", TipoEjercicio::Potencia}, {"producto", TipoEjercicio::Producto},
                                          {"cociente", TipoEjercicio::Cociente}, {"cadena", TipoEjercicio::Cadena},
                                          {"implicita", TipoEjercicio::Implicita}, {"implícita", TipoEjercicio::Implicita},
                                          {"mixto", TipoEjercicio::Mixto}};
    for (const Nombre& n : kNombres)
        if (texto == n.nombre) return n.tipo;
    return std::nullopt;
}

std::optional<uint64_t> LeeSemilla(std::string_view texto) {
    // UINT64_MAX has 20 digits; leading zeros count towards the limit too.
    if (texto.empty() || texto.size() > 20) return std::nullopt;
    uint64_t v = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t d = static_cast<uint64_t>(c - '0');
        // Checks before multiplying, since unsigned overflow would wrap silently. With v =
        // 1844674407370955161, d = 5 passes and gives UINT64_MAX, while d = 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

// May return fewer than n exercises: it stops after 50 attempts per exercise requested, 150 for n
// = 3, and repeats and rejections count as attempts. With n zero or negative the list is empty.
std::vector<Ejercicio> GeneraEjercicios(int n, uint64_t semilla, TipoEjercicio tipo) {
    std::vector<Ejercicio> hoja;
    AzarHoja r(semilla);
    // Cada intento sale del mismo generador: los rechazos también son los mismos en todas partes.
    for (int intentos = 0; static_cast<int>(hoja.size()) < n && intentos < 50 * n; ++intentos) {
        std::string e = Genera(r, tipo);
        bool repetida = false;
        // Compares only with accepted exercises, before the costly check; a rejected equation that
        // comes up again is checked again.
        for (const Ejercicio& h : hoja) repetida = repetida || h.ecuacion == e;
        if (repetida) continue;
        if (auto ej = Comprueba(e)) hoja.push_back(std::move(*ej));
    }
    return hoja;
}

std::string DocumentoHoja(const std::vector<Ejercicio>& ejercicios, uint64_t semilla, std::string_view tipo) {
    std::string s = "'Hoja de ejercicios: " + std::to_string(ejercicios.size()) + " de tipo " + std::string(tipo) +
                    ", semilla " + std::to_string(semilla) + "\r\n";
    s += std::string("'Un guion es una ecuación: para derivar otra, quítele el apóstrofo y póngaselo a ésta.\r\n"_ansi);
    // Only the first equation lacks the apostrophe, so the document has a single active one; an
    // empty list leaves just the two comment lines.
    for (std::size_t i = 0; i < ejercicios.size(); ++i) s += (i == 0 ? "" : "'") + ejercicios[i].ecuacion + "\r\n";
    return s;
}

std::string HojaHtml(const std::vector<Ejercicio>& ejercicios, uint64_t semilla, std::string_view tipo) {
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Hoja de ejercicios</title>\n"
        "<style>body{font-family:serif;margin:2em}li{margin:0.6em 0;font-family:monospace;font-size:1.1em}"
        ".soluciones{break-before:page;page-break-before:always}</style>\n</head>\n<body>\n"
        "<h1>Hoja de ejercicios: derivadas</h1>\n<p>Halla dy/dx en cada ecuación. Tipo: " +
        Escapa(tipo) + "; semilla " + std::to_string(semilla) + ".</p>\n<ol>\n";
    // Conversion to UTF-8 comes before escaping because Escapa expects UTF-8; tipo is not
    // converted, so it must arrive in that encoding.
    for (const Ejercicio& e : ejercicios) s += "<li>" + Escapa(Utf8DeAnsi(e.ecuacion)) + "</li>\n";
    s += "</ol>\n<div class=\"soluciones\">\n<h1>Soluciones</h1>\n<ol>\n";
    // Same order as the statements, so the numbers of both lists match.
    for (const Ejercicio& e : ejercicios) {
        s += "<li><b>" + Escapa(Utf8DeAnsi(e.ecuacion)) + "</b>";
        // Los pasos de la solución explicada (acaban en el resultado); si no la hay, el resultado.
        for (const std::string& l : e.solucion) s += "<br>" + Escapa(Utf8DeAnsi(l));
        if (e.solucion.empty()) s += "<br>dy/dx = " + Escapa(Utf8DeAnsi(e.derivada));
        s += "</li>\n";
    }
    s += "</ol>\n</div>\n</body>\n</html>\n";
    return s;
}

}  // namespace calquin

#include "CargaEcuaciones.h"

#include <array>
#include <cctype>
#include <utility>

#include "TraduccionGinac.h"
#include "base/Caracteres.h"

namespace medida {

namespace {

// Las que un estudiante deriva: buena parte son las del contraste num茅rico de las pruebas.
// Cada funci贸n del lenguaje aparece al menos una vez.
constexpr std::array<std::string_view, 73> kModelos = {
    // Polinomios.
    "y = x^2",
    "y = 2*x^2 + 3*x - 5",
    "y = 4*x^5 - 3*x^4 + 2*x^3 - x + 7",
    // Cocientes, tambi茅n con el signo en el denominador.
    "y = 1/x",
    "y = 3/-(x^2+1)",
    "y = (2*x+1)/-(x-4)",
    "y = (x+1)/(x-1)",
    "y = (x^2-1)/((x+2)*(x-5))",
    "y = (x-1)^3/(x+2)^2",
    "y = x/(1+x^2)^(1/2)",
    "y = 1/(1/x + 1/(x+1))",
    // Productos, tambi茅n de sumas.
    "y = (x^2+1)*(x-3)",
    "y = (x+1)*(x+2)*(x+3)",
    "y = -(x-1)^2*(x+1)",
    "y = x^2*e^x*Sin(x)",
    "y = x\xB7Sin(x)",
    // Potencias de exponente negativo, fraccionario, decimal o variable.
    "y = x^-3",
    "y = x^(1/3)",
    "y = x^(-2/3) + x^(3/2)",
    "y = 2.5*x^1.5",
    "y = (x^2+1)^(1/2)",
    "y = (x+1)^-2",
    "y = x^x",
    "y = 10^(-x)",
    "y = e^(-x^2)",
    "y = Pi*x^2 - e*x",
    "y = 1.5E-3*x^2 + 2e+1*x",
    // Una por funci贸n.
    "y = Sin(x)",
    "y = Cos(3*x+1)",
    "y = Tg(x/2)",
    "y = Sec(x)",
    "y = Cosec(2*x)",
    "y = Ctg(x)",
    "y = Log(x^2+1)",
    "y = Ln(x)*x",
    "y = ArcSin(x/4)",
    "y = ArcCos(x^2/16)",
    "y = ArcTg(3*x)",
    "y = ArcSec(-2*x)",
    "y = ArcCosec(x-5)",
    "y = ArcCtg(1/x)",
    "y = SinH(x)",
    "y = CosH(2*x)",
    "y = TgH(x)",
    "y = SecH(x)",
    "y = CosecH(x)",
    "y = CtgH(x/2)",
    "y = ArcSinH(x)",
    "y = ArcCosH(x^2+1)",
    "y = ArcTgH(x/4)",
    "y = ArcSecH(1/(x^2+1))",
    "y = ArcCosecH(-x/3)",
    "y = ArcCtgH(x+4)",
    // Funciones anidadas.
    "y = Sin(Cos(x))",
    "y = Ln(Sin(x)^2 + 1)",
    "y = (Sin(x)+Cos(x))^3",
    "y = e^Sin(2*x)*Ln(x^2+3)",
    // Impl铆citas: circunferencias, elipses y otras curvas.
    "x^2 + y^2 = 25",
    "(x-2)^2 + (y+1)^2 = 16",
    "x^2/9 + y^2/4 = 1",
    "x^2 - x*y + y^2 = 7",
    "x*y = 1",
    "Sin(x*y) = x",
    "e^(x*y) = x + y",
    "y^3 + y = x",
    "y*Cos(x) = x*Sin(y)",
    "(x+y)^2 = x*y + 3",
    "ArcTg(y/x) = Ln(x^2+y^2)",
    "(x+1)/(y-1) = (x-1)/-(y+2)",
    "(x^2+y^2)^2 = 4*x*y",
    "(x+1)*(y-2)*(x+y) = 3",
    // Las funciones a馻didas despu閟 van al final: los modelos de antes conservan su n鷐ero.
    "y = Ra\xEDz(x^2+1)",
    "y = Abs(x^2-4)/x",
};

bool Cifra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool Letra(char c) { return calquin::EsLetra(c) || c == '_'; }

// splitmix64: la misma sucesi贸n con cualquier biblioteca.
uint64_t Siguiente(uint64_t& estado) {
    uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::span<const std::string_view> Modelos() { return kModelos; }

std::string Desplaza(std::string_view e, int i) {
    std::string r;
    std::size_t p = 0;
    while (p < e.size()) {
        const char c = e[p];
        if (Letra(c)) {
            // Un nombre entero: las cifras de a_1 no son constantes.
            while (p < e.size() && (Letra(e[p]) || Cifra(e[p]))) r += e[p++];
            continue;
        }
        if (!Cifra(c) && c != '.') {
            r += e[p++];
            continue;
        }
        const std::size_t desde = p;
        while (p < e.size() && Cifra(e[p])) ++p;
        bool entero = true;
        if (p < e.size() && e[p] == '.') {
            entero = false;
            for (++p; p < e.size() && Cifra(e[p]);) ++p;
        }
        // El exponente de la notaci贸n cient铆fica va con el n煤mero.
        if (p + 1 < e.size() && std::string_view("EeDd").find(e[p]) != std::string_view::npos) {
            std::size_t q = p + 1;
            if (e[q] == '+' || e[q] == '-') ++q;
            if (q < e.size() && Cifra(e[q])) {
                entero = false;
                while (q < e.size() && Cifra(e[q])) ++q;
                p = q;
            }
        }
        const std::string_view numero = e.substr(desde, p - desde);
        r += entero ? std::to_string(std::stoll(std::string(numero)) + i) : std::string(numero);
    }
    return r;
}

std::vector<EcuacionPar> GeneraCarga(uint64_t semilla, int variantes) {
    std::vector<EcuacionPar> carga;
    carga.reserve(kModelos.size() * static_cast<std::size_t>(variantes));
    for (std::size_t m = 0; m < kModelos.size(); ++m)
        for (int i = 0; i < variantes; ++i) {
            std::string calquin = Desplaza(kModelos[m], i);
            std::string ginac = TraduceAGinac(calquin);
            carga.push_back({std::move(calquin), std::move(ginac), m, i});
        }
    uint64_t estado = semilla;
    for (std::size_t k = carga.size(); k > 1; --k)
        std::swap(carga[k - 1], carga[static_cast<std::size_t>(Siguiente(estado) % k)]);
    return carga;
}

}  // namespace medida

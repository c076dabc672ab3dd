// Cómo crece el tiempo de derivar con el tamaño de la ecuación, frente a GiNaC: sumas,
// productos de sumas, funciones anidadas, cocientes y potencias de tamaño creciente.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DerivadorCalquin.h"
#include "DerivadorGinac.h"
#include "TraduccionGinac.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Cada repetición cambia las constantes (k pasa a k + i): la misma ecuación dos veces no
// mediría lo que se recuerda de la anterior.
std::string Suma(int n, int i) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += (k > 1 ? "+" : "") + std::to_string(k + i) + "*x^" + std::to_string(k);
    return s;
}

struct Forma {
    const char* nombre;
    std::function<std::string(int, int)> ecuacion;
};

const Forma kFormas[] = {
    {"suma", [](int n, int i) { return "y = " + Suma(n, i); }},
    {"producto de sumas",
     [](int n, int i) {
         std::string s = "y = ";
         for (int k = 1; k <= n; ++k) s += (k > 1 ? "*(x+" : "(x+") + std::to_string(k + i) + ")";
         return s;
     }},
    {"funciones anidadas",
     [](int n, int i) {
         std::string s;
         for (int k = 0; k < n; ++k) s += k % 2 ? "Cos(" : "Sin(";
         s += "x+" + std::to_string(i + 1);
         return "y = " + s + std::string(static_cast<std::size_t>(n), ')');
     }},
    {"potencia de una suma", [](int n, int i) { return "y = (" + Suma(n, i) + ")^3"; }},
    // Los cocientes anidados son los más lentos de la carga frente a GiNaC: aquí crecen.
    {"cociente anidado",
     [](int n, int i) {
         std::string s = "x+" + std::to_string(i + 1);
         for (int k = 1; k <= n; ++k) s = std::to_string(k + i) + "/(" + s + ")+x";
         return "y = " + s;
     }},
    // Potencias dentro de potencias, con la base y el exponente de cada nivel distintos.
    {"potencias anidadas",
     [](int n, int i) {
         std::string s = "x+" + std::to_string(i + 1);
         for (int k = 1; k <= n; ++k) s = "(" + s + ")^" + std::to_string(2 + k % 3) + "+" + std::to_string(k + i);
         return "y = " + s;
     }},
    {"producto de potencias",
     [](int n, int i) {
         std::string s = "y = ";
         for (int k = 1; k <= n; ++k)
             s += (k > 1 ? "*(x+" : "(x+") + std::to_string(k + i) + ")^" + std::to_string(k + 1);
         return s;
     }},
};

constexpr int kRepeticiones = 21;
constexpr double kTopeSegundos = 0.2;

double Mediana(std::vector<double> t) {
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
    return t[t.size() / 2];
}

// Las repeticiones de los dos lados se alternan: una racha lenta de la máquina cae en los dos.
template <class A, class B>
std::pair<double, double> MedianasMicros(A&& a, B&& b) {
    std::vector<double> ta, tb;
    auto mide = [](auto& deriva, int i, std::vector<double>& t) {
        const auto t0 = Reloj::now();
        deriva(i);
        t.push_back(std::chrono::duration<double, std::micro>(Reloj::now() - t0).count());
    };
    for (int i = 0; i < kRepeticiones; ++i) {
        mide(a, i, ta);
        mide(b, i, tb);
    }
    return {Mediana(ta), Mediana(tb)};
}

// Tamaños en pasos de raíz de dos: más puntos en el tramo que se ajusta.
std::vector<int> Tamanos() {
    std::vector<int> n;
    for (int k = 2; k <= 16; ++k) n.push_back(static_cast<int>(std::lround(std::pow(2.0, k / 2.0))));
    return n;
}

// Pendiente de la recta de mínimos cuadrados de log y sobre log x.
double Exponente(const std::vector<double>& x, const std::vector<double>& y) {
    const auto n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double a = std::log(x[k]), b = std::log(y[k]);
        sx += a;
        sy += b;
        sxx += a * a;
        sxy += a * b;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

int main() {
    medida::DerivadorCalquin calquin;
    medida::DerivadorGinac ginac;
    std::printf("µs por ecuación (mediana de %d, constantes distintas en cada una); bytes de la derivada\n",
                kRepeticiones);
    for (const Forma& f : kFormas) {
        std::printf("\n%s\n%6s %12s %12s %12s %12s %8s\n", f.nombre, "n", "µs Calquin", "µs GiNaC", "bytes Calq.",
                    "bytes GiNaC", "cociente");
        std::vector<double> ns, bytes, tc, tg;
        for (int n : Tamanos()) {
            std::string salida, salidaGinac;
            if (!calquin.Deriva(f.ecuacion(n, 0), salida)) {
                std::printf("%6d  Calquin no la deriva: %s\n", n, calquin.UltimoError().c_str());
                break;
            }
            if (!ginac.Deriva(medida::TraduceAGinac(f.ecuacion(n, 0)), salidaGinac)) {
                std::printf("%6d  GiNaC no la lee\n", n);
                break;
            }
            // Los textos se preparan antes: sólo se mide derivar y escribir.
            std::vector<std::string> deCalquin, deGinac;
            for (int i = 0; i < kRepeticiones; ++i) {
                deCalquin.push_back(f.ecuacion(n, i));
                deGinac.push_back(medida::TraduceAGinac(deCalquin.back()));
            }
            std::string basura;
            const auto [c, g] = MedianasMicros(
                [&](int i) {
                    basura.clear();
                    calquin.Deriva(deCalquin[static_cast<std::size_t>(i)], basura);
                },
                [&](int i) {
                    basura.clear();
                    ginac.Deriva(deGinac[static_cast<std::size_t>(i)], basura);
                });
            std::printf("%6d %12.1f %12.1f %12zu %12zu %8.2f\n", n, c, g, salida.size(), salidaGinac.size(), c / g);
            ns.push_back(n);
            bytes.push_back(static_cast<double>(salida.size()));
            tc.push_back(c);
            tg.push_back(g);
            if (std::max(c, g) * 1e-6 > kTopeSegundos) break;
        }
        // Con los tamaños de n máx./8 a n máx.: en los pequeños pesa lo fijo de cada ecuación.
        const auto desde = static_cast<std::ptrdiff_t>(
            std::find_if(ns.begin(), ns.end(), [&](double n) { return n * 8 >= ns.back(); }) - ns.begin());
        if (ns.size() - static_cast<std::size_t>(desde) >= 3) {
            auto cola = [desde](const std::vector<double>& v) { return std::vector<double>(v.begin() + desde, v.end()); };
            std::printf("exponentes (n = %g a %g) sobre n: Calquin %.2f, GiNaC %.2f; Calquin sobre los bytes de su"
                        " derivada %.2f; esos bytes sobre n %.2f\n",
                        ns[static_cast<std::size_t>(desde)], ns.back(), Exponente(cola(ns), cola(tc)),
                        Exponente(cola(ns), cola(tg)), Exponente(cola(bytes), cola(tc)),
                        Exponente(cola(ns), cola(bytes)));
        }
    }
    return 0;
}

#include "resultado/MarcasEje.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace calquin {

namespace {

constexpr int kMaxMarcas = 200;

// Rótulo con las cifras justas del paso; con valores muy grandes o muy pequeños, en la
// notación del lenguaje de los guiones (2.5E-6).
std::string Rotulo(double v, int exponentePaso) {
    char buf[64];
    const double a = std::fabs(v);
    if (v == 0) return "0";
    if (a >= 1e6 || exponentePaso < -5) {
        // Mantisa con las cifras que separan un rótulo del siguiente.
        int e = static_cast<int>(std::floor(std::log10(a)));
        int cifras = std::clamp(e - exponentePaso, 0, 15);
        double m = v / std::pow(10.0, e);
        if (std::fabs(std::round(m * std::pow(10.0, cifras))) >= 10 * std::pow(10.0, cifras)) {
            m /= 10;
            ++e;
        }
        auto r = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed, cifras);
        std::string s(buf, r.ptr);
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s + "E" + std::to_string(e);
    }
    int decimales = std::max(0, -exponentePaso);
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimales);
    return std::string(buf, r.ptr);
}

// Las marcas de paso 1-2-5 más cercano a dividir el intervalo en tantos huecos.
std::vector<Marca> MarcasConHuecos(double min, double max, int huecos) {
    std::vector<Marca> marcas;
    const double rango = max - min;
    const double bruto = rango / huecos;
    int exponente = static_cast<int>(std::floor(std::log10(bruto)));
    double escala = std::pow(10.0, exponente);
    double r = bruto / escala;
    int cifra = r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10;
    if (cifra == 10) {
        cifra = 1;
        ++exponente;
        escala *= 10;
    }
    const double paso = cifra * escala;
    const double primero = std::ceil(min / paso);
    for (int i = 0; i <= kMaxMarcas + 1; ++i) {
        // Cada valor sale de su índice, no de ir sumando el paso.
        double v = (primero + i) * paso;
        if (v > max + paso * 1e-9) break;
        if (std::fabs(v) < paso * 1e-9) v = 0;
        marcas.push_back({v, Rotulo(v, exponente)});
    }
    return marcas;
}

}  // namespace

std::vector<Marca> MarcasEje(double min, double max, int px, int pxPorMarca) {
    std::vector<Marca> marcas;
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min) || px <= 0 || pxPorMarca <= 0) return marcas;
    const double rango = max - min;
    if (!std::isfinite(rango) || rango < 1e-12 * std::max(std::fabs(min), std::fabs(max))) return marcas;

    // Con el paso que pide el largo puede no caer ninguna marca dentro (un eje corto entre dos
    // valores redondos): se afina hasta que haya dos, mientras quepan sus rótulos.
    const int maxHuecos = std::clamp(px / 12, 2, kMaxMarcas);
    for (int huecos = std::clamp(px / pxPorMarca, 1, kMaxMarcas);; ++huecos) {
        marcas = MarcasConHuecos(min, max, huecos);
        if (marcas.size() >= 2 || huecos >= maxHuecos) break;
    }
    return marcas;
}

}  // namespace calquin

/*
 * Calculates a document's result and hands its drawing to a module loaded at run time with dlopen.
 * EscribeGrafica stops at the first failure, whether in the calculation, the loading or the
 * writing, and returns its message. Built without CALQUIN_CON_GRAFICA, it only returns a fixed
 * refusal, while the check of file extensions still works.
 */
#include "cli/GraficaDerivar.h"

#include <algorithm>
#include <cctype>

#ifdef CALQUIN_CON_GRAFICA
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "editor/Codificacion.h"
#include "resultado/ResultadoDerivada.h"
#include "ui/ModuloGrafica.h"
#endif

namespace calquin {

namespace {

constexpr int kAnchoPx = 800;
constexpr int kAltoPx = 600;

bool AcabaEn(std::string_view texto, std::string_view fin) {
    // Strictly longer, so a bare ".png" with no name is refused; the test also keeps the
    // subtraction below from going before the start of the text.
    return texto.size() > fin.size() &&
           std::equal(fin.begin(), fin.end(), texto.end() - fin.size(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

#ifdef CALQUIN_CON_GRAFICA
// Carpeta del ejecutable, con su barra final; vacía si el sistema no la dice.
std::string CarpetaPrograma() {
    char ruta[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta);
    // readlink neither ends the text with a null nor reports truncation, so a completely full
    // buffer is treated as a path that was cut.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof ruta)) return {};
    std::string s(ruta, static_cast<std::size_t>(n));
    // "/opt/bin/x" gives "/opt/bin/". Without a slash, npos + 1 wraps to 0 and the result is
    // empty.
    return s.substr(0, s.rfind('/') + 1);
}

// Sólo --grafica necesita Qt: el resto de la herramienta arranca sin cargarlo.
EscribeGraficaModulo* CargaModulo(std::string& error) {
    const std::string carpeta = CarpetaPrograma();
    // Junto al ejecutable en la construcción; instalado, en libdir respecto de bindir.
    const std::vector<std::string> candidatos = {carpeta + std::string(kArchivoModuloGrafica),
                                                 carpeta + CALQUIN_MODULO_INSTALADO "/" + std::string(kArchivoModuloGrafica)};
    for (const std::string& ruta : candidatos) {
        // Only an absent file leads on to the next candidate; one that exists but fails to load
        // ends the search with its own error. With no folder known, the paths would depend on the
        // current directory, so they are skipped.
        if (carpeta.empty() || ::access(ruta.c_str(), F_OK) != 0) continue;
        // RTLD_NOW resolves the module's functions at once, so a missing one is reported here and
        // not halfway through drawing.
        void* modulo = ::dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (modulo == nullptr) {
            const char* motivo = ::dlerror();
            error = "no se pudo cargar el módulo de dibujo " + ruta + (motivo ? std::string(": ") + motivo : std::string());
            return nullptr;
        }
        // Queda cargado hasta el final: Qt deja cosas suyas registradas al salir.
        if (void* f = ::dlsym(modulo, kFuncionModuloGrafica)) return reinterpret_cast<EscribeGraficaModulo*>(f);
        error = "el módulo de dibujo " + ruta + " es de otra versión de calquin-derivar";
        return nullptr;
    }
    error = "falta el módulo de dibujo " + std::string(kArchivoModuloGrafica) + " (se busca junto al programa y en " +
            carpeta + CALQUIN_MODULO_INSTALADO "); sin él no se dibujan gráficas";
    return nullptr;
}
#endif

}  // namespace

bool EsArchivoGrafica(std::string_view ruta) { return AcabaEn(ruta, ".png") || AcabaEn(ruta, ".svg"); }

std::string EscribeGrafica(const std::string& ruta, std::string_view documento, const AjustesDerivacion& ajustes) {
#ifdef CALQUIN_CON_GRAFICA
    const ResultadoDerivada r = ResultadoDerivada::Calcula(documento, ajustes);
    if (!r.Valido()) return Utf8DeAnsi(r.Error());
    std::string error;
    EscribeGraficaModulo* escribe = CargaModulo(error);
    if (escribe == nullptr) return error;
    const VentanaGrafica v = r.VentanaInicial(kAnchoPx, kAltoPx);
    // error is still empty at this point, since CargaModulo fills it only when it returns null.
    escribe(ruta, v, r.Dibuja(v, std::nullopt), error);
    return error;
#else
    (void)ruta;
    (void)documento;
    (void)ajustes;
    return "esta versión se construyó sin Qt y no dibuja gráficas";
#endif
}

}  // namespace calquin

#include "cli/CargaModulo.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace calquin {

namespace {

// Carpeta del ejecutable, con su barra final; vacía si el sistema no la dice.
std::string CarpetaPrograma() {
    char ruta[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof ruta)) return {};
    std::string s(ruta, static_cast<std::size_t>(n));
    return s.substr(0, s.rfind('/') + 1);
}

}  // namespace

void* CargaFuncionDeModulo(std::string_view archivo, const char* funcion, std::string_view queEs,
                           std::string_view sinEl, std::string& error) {
    const std::string carpeta = CarpetaPrograma();
    const std::string modulo = "el módulo " + std::string(queEs);
    // Junto al ejecutable en la construcción; instalado, en libdir respecto de bindir.
    const std::vector<std::string> candidatos = {carpeta + std::string(archivo),
                                                 carpeta + CALQUIN_MODULO_INSTALADO "/" + std::string(archivo)};
    for (const std::string& ruta : candidatos) {
        if (carpeta.empty() || ::access(ruta.c_str(), F_OK) != 0) continue;
        void* abierto = ::dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (abierto == nullptr) {
            const char* motivo = ::dlerror();
            error = "no se pudo cargar " + modulo + " " + ruta + (motivo ? std::string(": ") + motivo : std::string());
            return nullptr;
        }
        // Queda cargado hasta el final: lo que deja registrado puede usarse al salir.
        if (void* f = ::dlsym(abierto, funcion)) return f;
        error = modulo + " " + ruta + " es de otra versión de calquin-derivar";
        return nullptr;
    }
    error = "falta " + modulo + " " + std::string(archivo) + " (se busca junto al programa y en " + carpeta +
            CALQUIN_MODULO_INSTALADO "); sin él " + std::string(sinEl);
    return nullptr;
}

}  // namespace calquin

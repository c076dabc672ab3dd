/*
 * Runs a shell command with its streams redirected to files in the caller's directory, then
 * returns its exit code and both outputs as text.
 */
#include "Herramienta.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pruebas {

namespace fs = std::filesystem;

// A final newline adds no empty element, but blank lines inside are kept: "a\n\nb\n" gives "a",
// "", "b".
std::vector<std::string> Salida::Lineas() const {
    std::vector<std::string> l;
    std::istringstream s(salida);
    for (std::string x; std::getline(s, x);) l.push_back(x);
    return l;
}

// A file that cannot be opened reads as an empty string, the same as an empty one.
std::string LeeArchivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

Salida EjecutaEn(const fs::path& dir, const std::string& orden) {
    const std::string completa = orden + " >'" + (dir / "salida").string() + "' 2>'" + (dir / "errores").string() + "'";
    const int estado = std::system(completa.c_str());
    // A status that is not a normal exit, including a failed system call, becomes -1, which no
    // real exit code (0 to 255) can equal.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, LeeArchivo(dir / "salida"), LeeArchivo(dir / "errores")};
}

Salida EjecutaHerramienta(const fs::path& dir, const std::string& argumentos, const std::string& entrada,
                          const std::string& programa) {
    // The temporary stream is destroyed at the end of this statement, so the input is flushed and
    // closed before the command opens it.
    std::ofstream(dir / "entrada", std::ios::binary) << entrada;
    return EjecutaEn(dir, "'" + programa + "' " + argumentos + " <'" + (dir / "entrada").string() + "'");
}

}  // namespace pruebas

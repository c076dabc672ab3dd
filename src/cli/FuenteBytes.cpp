/*
 * Reads a script's bytes from one descriptor into a single buffer, which each Lee overwrites. Abre
 * must succeed first, since it sizes that buffer and sets the descriptor. A read failure is kept
 * in error_ and makes later reads return nothing, so an empty block means the end only while
 * Error() is empty.
 */
#include "cli/FuenteBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "editor/ArchivoGuion.h"
#include "editor/Codificacion.h"
#include "editor/CortadorLineas.h"
#include "editor/RazonSistema.h"

namespace calquin {

namespace {
// Pocas líneas por trozo: cada una queda en memoria hasta que se deriva su lote.
constexpr std::size_t kTrozo = 1 << 16;
}  // namespace

FuenteBytes::~FuenteBytes() {
    // Standard input is not ours to close: propio_ is set only for a named file.
    if (propio_ && fd_ >= 0) ::close(fd_);
}

std::string FuenteBytes::Abre(const std::string& ruta) {
    bloque_.resize(kTrozo);
    if (ruta == "-") {
        fd_ = STDIN_FILENO;
        nombre_ = "la entrada estándar";
        return {};
    }
    ResultadoArchivo r = AbreParaLeer(ruta, fd_);
    if (!r) return Utf8DeAnsi(r.mensaje);
    propio_ = true;
    nombre_ = "el archivo «" + ruta + "»";
    return {};
}

std::string_view FuenteBytes::Lee() {
    if (!error_.empty()) return {};
    for (;;) {
        ssize_t n = ::read(fd_, bloque_.data(), bloque_.size());
        if (n >= 0) return {bloque_.data(), static_cast<std::size_t>(n)};
        // A signal interrupted the read before any data arrived, so it is repeated.
        if (errno == EINTR) continue;
        error_ = "no se puede leer " + nombre_ + ": " + Utf8DeAnsi(RazonSistema(errno));
        return {};
    }
}

std::optional<bool> FuenteBytes::Utf8Entero() {
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The scan consumes the input through Lee, so this offset is restored afterwards for the real
    // reading.
    const off_t inicio = ::lseek(fd_, 0, SEEK_CUR);
    if (inicio < 0) return std::nullopt;
    ValidadorUtf8 utf8;
    for (std::string_view trozo; !(trozo = Lee()).empty();) utf8.Añade(trozo);
    utf8.Termina();
    if (!error_.empty()) return std::nullopt;
    if (::lseek(fd_, inicio, SEEK_SET) < 0) {
        error_ = "no se puede volver a leer " + nombre_ + ": " + Utf8DeAnsi(RazonSistema(errno));
        return std::nullopt;
    }
    return utf8.Valido() && utf8.NoAscii();
}

}  // namespace calquin

/*
 * Turns an errno value into a short Spanish reason by looking it up in a constant table, with a
 * numbered text as the fallback. The table is fixed at compile time and the caller gets its own
 * copy of the text, so calls share no mutable state.
 */
#include "editor/RazonSistema.h"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "base/Ansi.h"

namespace calquin {

namespace {

struct Razon {
    int numero;
    std::string_view texto;
};

// Texts with accented letters need _ansi to come out in Windows-1252; plain ASCII ones have the
// same bytes in both encodings and go without it. A new row with an accent must carry the suffix.
constexpr std::array kRazones = {
    Razon{ENOENT, "no existe el archivo o la carpeta"},
    Razon{EACCES, "no hay permiso de acceso"},
    Razon{EPERM, "la operación no está permitida"_ansi},
    Razon{EROFS, "la unidad es de sólo lectura"_ansi},
    Razon{ENOSPC, "no queda espacio en el disco"},
    Razon{EDQUOT, "se ha agotado la cuota de disco"},
    Razon{EFBIG, "el archivo supera el tamaño permitido"_ansi},
    Razon{EISDIR, "es una carpeta, no un archivo"},
    Razon{ENOTDIR, "una parte de la ruta no es una carpeta"},
    Razon{ENAMETOOLONG, "el nombre es demasiado largo"},
    Razon{ELOOP, "hay demasiados enlaces simbólicos en la ruta"_ansi},
    Razon{EMFILE, "hay demasiados archivos abiertos"},
    Razon{ENFILE, "hay demasiados archivos abiertos"},
    Razon{EIO, "error de lectura o escritura en el dispositivo"},
    Razon{EBUSY, "el archivo está ocupado"_ansi},
    Razon{ETXTBSY, "el archivo está en uso"_ansi},
    Razon{ENOMEM, "no hay memoria suficiente"},
    Razon{EEXIST, "el archivo ya existe"},
    Razon{EINVAL, "el nombre o la operación no son válidos"_ansi},
    Razon{ENXIO, "el dispositivo no está disponible"_ansi},
    Razon{ENODEV, "el dispositivo no está disponible"_ansi},
    // Una salida cerrada (>&-) o una tubería sin lector: pasa al escribir, no al abrir.
    Razon{EBADF, "la salida o el archivo están cerrados"_ansi},
    Razon{EPIPE, "quien leía la salida la ha cerrado"_ansi},
};

}  // namespace

std::string RazonSistema(int numero) {
    // Linear search: the first row with the number wins.
    for (const auto& r : kRazones)
        if (r.numero == numero) return std::string(r.texto);
    // No row matched: 9999 gives the fixed text followed by 9999.
    return std::string("error del sistema número "_ansi) + std::to_string(numero);
}

}  // namespace calquin

#include "editor/ArchivoGuion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "editor/Codificacion.h"
#include "editor/RazonSistema.h"
#include "lexer/Ansi.h"

namespace calquin {

namespace {

ResultadoArchivo Informe(std::string_view accion, const std::string& ruta, int error, std::string razon) {
    ResultadoArchivo r;
    r.error = error;
    r.mensaje = std::string(accion);
    r.mensaje += " \xAB";
    r.mensaje += AnsiDeUtf8(ruta);
    r.mensaje += "\xBB: ";
    r.mensaje += razon;
    r.mensaje += '.';
    return r;
}

ResultadoArchivo FalloLectura(const std::string& ruta, int error) {
    return Informe("No se puede abrir el archivo", ruta, error, RazonSistema(error));
}

ResultadoArchivo FalloEscritura(const std::string& ruta, int error) {
    return Informe("No se puede guardar el archivo", ruta, error, RazonSistema(error));
}

// Cierra al salir de cualquier camino.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Fd() const { return fd_; }
    // Un cierre fallido puede ser el único aviso de que los datos no llegaron al disco.
    int Cierra() {
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int EscribeTodo(int fd, std::string_view datos) {
    while (!datos.empty()) {
        ssize_t n = ::write(fd, datos.data(), datos.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string Carpeta(const std::string& ruta) {
    auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) return ".";
    if (barra == 0) return "/";
    return ruta.substr(0, barra);
}

// Guardar sobre un enlace debe cambiar el archivo al que apunta, no sustituir el enlace.
std::string Destino(const std::string& ruta) {
    struct stat st;
    if (::lstat(ruta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return ruta;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(ruta.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : ruta;
}

}  // namespace

ResultadoArchivo LeeArchivoGuion(const std::string& ruta, GuionLeido& guion) {
    Descriptor archivo(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
    if (archivo.Fd() < 0) return FalloLectura(ruta, errno);
    struct stat st;
    if (::fstat(archivo.Fd(), &st) != 0) return FalloLectura(ruta, errno);
    if (S_ISDIR(st.st_mode)) return FalloLectura(ruta, EISDIR);

    std::string bytes;
    try {
        if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
        char bloque[1 << 16];
        for (;;) {
            ssize_t n = ::read(archivo.Fd(), bloque, sizeof bloque);
            if (n < 0) {
                if (errno == EINTR) continue;
                return FalloLectura(ruta, errno);
            }
            if (n == 0) break;
            bytes.append(bloque, static_cast<std::size_t>(n));
        }
        guion = DecodificaGuion(bytes);
    } catch (const std::bad_alloc&) {
        return FalloLectura(ruta, ENOMEM);
    } catch (const std::length_error&) {
        return FalloLectura(ruta, ENOMEM);
    }
    return {};
}

ResultadoArchivo EscribeArchivoGuion(const std::string& ruta, std::string_view texto, CodificacionGuion codificacion) {
    const std::string destino = Destino(ruta);
    struct stat anterior;
    bool existia = ::stat(destino.c_str(), &anterior) == 0;
    if (existia) {
        if (S_ISDIR(anterior.st_mode)) return FalloEscritura(ruta, EISDIR);
        // Sin esta comprobación el cambio de nombre sustituiría un archivo protegido contra
        // escritura; los bits cuentan también para el superusuario.
        if ((anterior.st_mode & 0222) == 0 || ::access(destino.c_str(), W_OK) != 0)
            return Informe("No se puede guardar el archivo", ruta, EACCES,
                         std::string("el archivo es de sólo lectura"_ansi));
    }

    const std::string carpeta = Carpeta(destino);
    const std::string base = destino.substr(destino.find_last_of('/') + 1);
    std::string temporal;
    int fd = -1;
    for (int intento = 0; fd < 0 && intento < 100; ++intento) {
        temporal = carpeta + "/." + base + ".guardando-" + std::to_string(::getpid()) + "-" + std::to_string(intento);
        fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FalloEscritura(ruta, errno);

    Descriptor archivo(fd);
    auto abandona = [&](int error) {
        archivo.Cierra();
        ::unlink(temporal.c_str());
        return FalloEscritura(ruta, error);
    };
    if (existia) ::fchmod(fd, anterior.st_mode & 07777);

    int error = 0;
    try {
        error = EscribeTodo(fd, CodificaGuion(texto, codificacion));
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error != 0) return abandona(error);
    if ((error = archivo.Cierra()) != 0) {
        ::unlink(temporal.c_str());
        return FalloEscritura(ruta, error);
    }
    if (::rename(temporal.c_str(), destino.c_str()) != 0) {
        error = errno;
        ::unlink(temporal.c_str());
        return FalloEscritura(ruta, error);
    }
    // Que el nuevo nombre también sobreviva a un corte; si la carpeta no se deja abrir, los
    // datos ya están en el disco.
    Descriptor dir(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Fd() >= 0) ::fsync(dir.Fd());
    return {};
}

}  // namespace calquin

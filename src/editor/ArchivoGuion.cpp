#include "editor/ArchivoGuion.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "editor/Codificacion.h"
#include "editor/LectorGuion.h"
#include "editor/RazonSistema.h"
#include "base/Ansi.h"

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
    int Suelta() { return std::exchange(fd_, -1); }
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

// Guardar sobre un enlace debe cambiar el archivo al que apunta, no sustituir el enlace,
// también cuando ese archivo todavía no existe.
int Destino(const std::string& ruta, std::string& destino) {
    destino = ruta;
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat st;
        if (::lstat(destino.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string apunta(PATH_MAX, '\0');
        ssize_t n = ::readlink(destino.c_str(), apunta.data(), apunta.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) >= apunta.size()) return ENAMETOOLONG;
        apunta.resize(static_cast<std::size_t>(n));
        destino = apunta.starts_with('/') ? apunta : Carpeta(destino) + "/" + apunta;
    }
    return ELOOP;
}

FirmaArchivo Firma(const struct stat& st) {
    FirmaArchivo f;
    f.Existe = true;
    f.Dispositivo = static_cast<uint64_t>(st.st_dev);
    f.Nodo = static_cast<uint64_t>(st.st_ino);
    f.Tamaño = static_cast<int64_t>(st.st_size);
    f.Segundos = static_cast<int64_t>(st.st_mtim.tv_sec);
    f.Nanosegundos = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return f;
}

// Lo que es la ruta cuando no es un archivo corriente ni una carpeta.
std::string_view QueEs(mode_t modo) {
    if (S_ISFIFO(modo)) return "es una tubería, no un archivo";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "es un dispositivo, no un archivo";
    if (S_ISSOCK(modo)) return "es un punto de conexión, no un archivo";
    return "no es un archivo corriente";
}

ResultadoArchivo NoEsArchivo(std::string_view accion, const std::string& ruta, mode_t modo) {
    if (S_ISDIR(modo)) return Informe(accion, ruta, EISDIR, RazonSistema(EISDIR));
    return Informe(accion, ruta, EINVAL, AnsiDeUtf8(QueEs(modo)));
}

// Con la acción por omisión, pasar del tamaño permitido mataría el programa y dejaría el
// temporal; ignorada, write falla con EFBIG como cualquier otro error. Se mira en cada
// escritura y se respeta a quien ya la haya tomado.
void IgnoraSenalTamaño() {
    struct sigaction actual {};
    if (::sigaction(SIGXFSZ, nullptr, &actual) != 0 || actual.sa_handler != SIG_DFL) return;
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    ::sigaction(SIGXFSZ, &ignora, nullptr);
}

}  // namespace

FirmaArchivo FirmaEnDisco(const std::string& ruta) {
    struct stat st;
    if (::stat(ruta.c_str(), &st) != 0) return {};
    return Firma(st);
}

ResultadoArchivo AbreParaLeer(const std::string& ruta, int& fd) {
    fd = -1;
    // Sin O_NONBLOCK, abrir una tubería sin nadie que escriba esperaría para siempre.
    Descriptor archivo(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (archivo.Fd() < 0) return FalloLectura(ruta, errno);
    struct stat st;
    if (::fstat(archivo.Fd(), &st) != 0) return FalloLectura(ruta, errno);
    if (!S_ISREG(st.st_mode)) return NoEsArchivo("No se puede abrir el archivo", ruta, st.st_mode);
    ResultadoArchivo r;
    r.firma = Firma(st);
    fd = archivo.Suelta();
    return r;
}

ResultadoArchivo LeeArchivoGuion(const std::string& ruta, GuionLeido& guion) {
    int fd;
    ResultadoArchivo r = AbreParaLeer(ruta, fd);
    if (!r) return r;
    Descriptor archivo(fd);

    try {
        LectorGuion lector;
        std::vector<char> bloque(1 << 18);
        for (;;) {
            ssize_t n = ::read(archivo.Fd(), bloque.data(), bloque.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return FalloLectura(ruta, errno);
            }
            if (n == 0) break;
            lector.Añade({bloque.data(), static_cast<std::size_t>(n)});
        }
        guion = lector.Termina();
    } catch (const std::bad_alloc&) {
        return FalloLectura(ruta, ENOMEM);
    } catch (const std::length_error&) {
        return FalloLectura(ruta, ENOMEM);
    }
    return r;
}

ResultadoArchivo EscribeArchivoGuion(const std::string& ruta, std::string_view texto, CodificacionGuion codificacion,
                                     SaltoLinea salto, bool saltoFinal) {
    constexpr std::string_view kGuardar = "No se puede guardar el archivo";
    IgnoraSenalTamaño();
    std::string destino;
    if (int e = Destino(ruta, destino); e != 0) return FalloEscritura(ruta, e);
    struct stat anterior;
    bool existia = ::stat(destino.c_str(), &anterior) == 0;
    if (existia) {
        if (!S_ISREG(anterior.st_mode)) return NoEsArchivo(kGuardar, ruta, anterior.st_mode);
        // Sin esta comprobación el cambio de nombre sustituiría un archivo protegido contra
        // escritura; los bits cuentan también para el superusuario.
        if ((anterior.st_mode & 0222) == 0 || ::access(destino.c_str(), W_OK) != 0)
            return Informe(kGuardar, ruta, EACCES, std::string("el archivo es de sólo lectura"_ansi));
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
    if (existia) {
        // El dueño primero: cambiarlo borra los bits de ejecutar como otro, que fchmod repone.
        // Quien no puede dar el archivo a otro conserva al menos el grupo, si es uno de los suyos.
        if (::fchown(fd, anterior.st_uid, anterior.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), anterior.st_gid);
        ::fchmod(fd, anterior.st_mode & 07777);
    }

    int error = 0;
    try {
        error = EscribeTodo(fd, CodificaGuion(texto, codificacion, salto, saltoFinal));
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    struct stat escrito;
    if (error == 0 && ::fstat(fd, &escrito) != 0) error = errno;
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
    ResultadoArchivo r;
    r.firma = Firma(escrito);
    return r;
}

}  // namespace calquin

// Lectura y escritura de un archivo de guion en una pieza; la escritura nunca destruye el archivo anterior.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/CodificacionGuion.h"

namespace calquin {

// La versión del archivo que hay en el disco: si cambia, otro programa lo ha tocado.
struct FirmaArchivo {
    bool Existe = false;
    uint64_t Dispositivo = 0, Nodo = 0;
    int64_t Tamaño = 0;
    int64_t Segundos = 0, Nanosegundos = 0;  // última modificación

    bool MismoArchivo(const FirmaArchivo& otra) const {
        return Existe && otra.Existe && Dispositivo == otra.Dispositivo && Nodo == otra.Nodo;
    }
    bool operator==(const FirmaArchivo&) const = default;
};

struct ResultadoArchivo {
    int error = 0;        // errno del fallo; 0 si todo fue bien
    std::string mensaje;  // Windows-1252: qué falló, con la ruta y la razón
    FirmaArchivo firma;   // si fue bien: el archivo leído o el que quedó escrito

    explicit operator bool() const { return error == 0; }
};

// Rutas en la forma del sistema de archivos (UTF-8 en Linux).
// Sólo abre archivos corrientes, sin quedarse esperando en una tubería o un dispositivo, y no
// guarda más de lo que cabe en el documento (lo que quita lo cuenta guion.cambios).
ResultadoArchivo LeeArchivoGuion(const std::string& ruta, GuionLeido& guion);
// Sólo la apertura, con las mismas reglas, para quien lee el archivo por su cuenta: si va
// bien, fd queda abierto (en modo sin espera, que a un archivo corriente no le afecta) y es
// de quien llama.
ResultadoArchivo AbreParaLeer(const std::string& ruta, int& fd);

// Escribe en un temporal de la misma carpeta, lo vuelca al disco y sólo entonces lo pone en
// lugar del archivo; si algo falla, el archivo que había sigue como estaba y el temporal se
// borra. Conserva permisos, dueño y grupo del anterior y, si la ruta es un enlace (aunque
// apunte a un archivo que aún no existe), escribe en su destino.
ResultadoArchivo EscribeArchivoGuion(const std::string& ruta, std::string_view texto, CodificacionGuion codificacion,
                                     SaltoLinea salto = SaltoLinea::CrLf, bool saltoFinal = false);

// La firma del archivo al que lleva la ruta, siguiendo enlaces; Existe falso si no hay ninguno.
FirmaArchivo FirmaEnDisco(const std::string& ruta);

}  // namespace calquin

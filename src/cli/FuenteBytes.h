// Los bytes de un guion para calquin-derivar, por trozos: de un archivo con nombre o de la entrada estándar.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calquin {

class FuenteBytes {
public:
    FuenteBytes() = default;
    FuenteBytes(const FuenteBytes&) = delete;
    FuenteBytes& operator=(const FuenteBytes&) = delete;
    ~FuenteBytes();

    // "-" es la entrada estándar, que se lee sea lo que sea; un archivo con nombre sólo si es
    // corriente, como en el editor. Devuelve "" si se pudo abrir, o el mensaje en UTF-8.
    std::string Abre(const std::string& ruta);
    // El trozo siguiente; vacío al final y tras un fallo, que entonces dice Error().
    std::string_view Lee();
    const std::string& Error() const { return error_; }

    // Si la fuente se puede volver a leer desde el principio, la recorre entera y dice si es
    // UTF-8, como lo decidiría el editor al abrirla; si no (una tubería), nada.
    std::optional<bool> Utf8Entero();

private:
    int fd_ = -1;
    bool propio_ = false;
    std::string nombre_;  // UTF-8, para los mensajes
    std::vector<char> bloque_;
    std::string error_;
};

}  // namespace calquin

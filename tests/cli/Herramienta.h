// Cómo llaman las pruebas a calquin-derivar: una orden de sh, su entrada y lo que deja escrito.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pruebas {

struct Salida {
    int codigo = -1;
    std::string salida, errores;
    std::vector<std::string> Lineas() const;
};

std::string LeeArchivo(const std::filesystem::path& p);

// orden va tal cual a sh; su salida y sus errores quedan en dir, que ya existe.
Salida EjecutaEn(const std::filesystem::path& dir, const std::string& orden);

// Los argumentos van a sh tal cual (las comillas son cosa del caso); entrada, por la entrada estándar.
Salida EjecutaHerramienta(const std::filesystem::path& dir, const std::string& argumentos, const std::string& entrada,
                          const std::string& programa = CALQUIN_DERIVAR);

}  // namespace pruebas

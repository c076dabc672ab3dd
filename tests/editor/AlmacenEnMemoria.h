// Almacén de ajustes de prueba: un mapa en memoria que además anota cada escritura.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/AlmacenAjustes.h"

namespace calquin {

class AlmacenEnMemoria : public AlmacenAjustes {
public:
    std::string Lee(std::string_view seccion, std::string_view clave, std::string_view porDefecto) const override {
        auto it = valores.find(Clave(seccion, clave));
        return it == valores.end() ? std::string(porDefecto) : it->second;
    }
    void Escribe(std::string_view seccion, std::string_view clave, std::string_view valor) override {
        valores[Clave(seccion, clave)] = std::string(valor);
        escrituras.emplace_back(std::string(clave), std::string(valor));
    }

    static std::string Clave(std::string_view seccion, std::string_view clave) {
        return std::string(seccion) + "/" + std::string(clave);
    }

    std::map<std::string, std::string> valores;                   // "Editor/Tab" -> "4"
    std::vector<std::pair<std::string, std::string>> escrituras;  // (clave, valor) en orden
};

}  // namespace calquin

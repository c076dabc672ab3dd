// Rango, paso y valor de los deslizadores de cada documento, guardados entre sesiones en el almacén de ajustes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TextoNumero.h"
#include "editor/AlmacenAjustes.h"

namespace calquin {

struct AjusteDeslizador {
    double valor = 1, desde = -5, hasta = 5, paso = 0.1;
};
// Por nombre de parámetro (Windows-1252), en el orden en que se muestran.
using AjustesDeslizadores = std::vector<std::pair<std::string, AjusteDeslizador>>;

inline constexpr std::string_view kSeccionParametros = "Parametros";
// Los documentos más recientes; el más antiguo se olvida.
inline constexpr int kMaxDocumentosRecordados = 30;
// Más posiciones que esto no caben en un deslizador que se pueda mover con el ratón.
inline constexpr double kMaxPosicionesDeslizador = 100000;
inline constexpr double kMaxValorDeslizador = 1e12;
// El texto guardado lo puede tocar el usuario: lo que pase de esto no se lee.
inline constexpr std::size_t kMaxTextoRecordado = 65536;

// Un número de un deslizador, entero en el texto y con las formas de forma; lo que no cabe en
// un double, lo que se queda en 0 por pequeño o pasa de kMaxValorDeslizador no vale.
std::optional<double> ValorDeslizador(std::string_view texto, FormaNumero forma);

// desde < hasta, paso > 0 y pocas posiciones, todo finito y acotado; el valor dentro del rango.
bool AjusteValido(const AjusteDeslizador& a);

// Una entrada del almacén: la ruta y los ajustes, en ASCII.
std::string TextoRecordado(std::string_view ruta, const AjustesDeslizadores& ajustes);
// Sin ruta legible, nada; un ajuste que no vale se descarta y los demás quedan.
std::optional<std::pair<std::string, AjustesDeslizadores>> LeeRecordado(std::string_view texto);

class ParametrosRecordados {
public:
    explicit ParametrosRecordados(AlmacenAjustes* almacen) : almacen_(almacen) {}

    AjustesDeslizadores Lee(std::string_view ruta) const;
    // El documento pasa a ser el más reciente.
    void Guarda(std::string_view ruta, const AjustesDeslizadores& ajustes);

private:
    AlmacenAjustes* almacen_;
};

}  // namespace calquin

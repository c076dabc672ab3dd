// Registro de un paso deshacible y los datos de un reemplazo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calquin {

// Los pares son acciones; el impar siguiente es la inversa del mismo registro.
enum class TipoAccion : int32_t {
    Escribir = 0,
    EscribirInversa = 1,
    EliminarSel = 2,
    EliminarSelInversa = 3,
    Retroceso = 4,
    RetrocesoInversa = 5,
    Suprimir = 6,
    SuprimirInversa = 7,
    Cortar = 8,
    CortarInversa = 9,
    Pegar = 10,
    PegarInversa = 11,
    QuitaTab = 12,
    QuitaTabInversa = 13,
    Reemplazar = 16,
    ReemplazarInversa = 17,
};

constexpr bool EsInversa(TipoAccion t) { return (static_cast<int32_t>(t) & 1) != 0; }
constexpr TipoAccion Inversa(TipoAccion t) { return static_cast<TipoAccion>(static_cast<int32_t>(t) ^ 1); }
// El tipo de acción de un registro, sea acción o inversa.
constexpr TipoAccion Base(TipoAccion t) { return static_cast<TipoAccion>(static_cast<int32_t>(t) & ~1); }

// El verbo con que las ayudas de los botones nombran el paso.
std::string_view NombreAccion(TipoAccion t);

struct PosReemplazo {
    std::string TextoViejo;
    int32_t FilaPos = 0;
    int16_t ColPos = 0;
    // Lo que se perdió por pasar de 256 caracteres; deshacer lo devuelve.
    std::string TextoPerdido;
};

struct DatosReemplazo {
    std::string TextoNuevo;
    int32_t UltimoReemp = -1;  // un documento lleno admite más de 32767 reemplazos
    std::vector<PosReemplazo> Posiciones;
};

struct AccionEdicion {
    TipoAccion Tipo = TipoAccion::Escribir;
    std::string TextoIns;
    std::string TextoSel;
    std::string TextoSobre;
    int32_t FilaAntes = 0;
    int16_t ColAntes = 0;
    int32_t FilaDespues = 0;
    int16_t ColDespues = 0;
    bool ConSel = false;
    int32_t SelFila1 = 0;
    int16_t SelCol1 = 0;
    int32_t SelFila2 = 0;
    int16_t SelCol2 = 0;
    // Al borrar la selección no cupieron las dos líneas en una y quedó un salto de línea
    // que el texto guardado no tiene: deshacer debe volver a unirlas.
    bool SelSinUnir = false;
    DatosReemplazo Reemplazo;
};

}  // namespace calquin

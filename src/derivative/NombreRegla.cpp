#include "derivative/NombreRegla.h"

#include "base/Ansi.h"

namespace calquin {

std::string_view NombreRegla(TipoRegla tipo, Funcion funcion) {
    switch (tipo) {
        case TipoRegla::Constante: return "derivada de una constante";
        case TipoRegla::Variable: return "derivada de la variable";
        // y es función de x: su derivada es dy/dx, lo que se despejará.
        case TipoRegla::Dependiente: return "derivación implícita"_ansi;
        // Una diferencia es la suma del opuesto.
        case TipoRegla::Suma:
        case TipoRegla::Resta: return "regla de la suma";
        // -u es el múltiplo -1 de u.
        case TipoRegla::Negacion:
        case TipoRegla::MultiploConstante: return "regla del múltiplo constante"_ansi;
        case TipoRegla::Producto: return "regla del producto";
        case TipoRegla::Cociente: return "regla del cociente";
        case TipoRegla::Potencia: return "regla de la potencia";
        case TipoRegla::Logaritmica: return "derivación logarítmica"_ansi;
        case TipoRegla::Funcion: return Fila(funcion).espanol.regla;
    }
    return {};
}

}  // namespace calquin

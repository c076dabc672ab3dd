// Órdenes Derivar y Derivar paso a paso: el resultado va al final del documento, en un solo paso de deshacer.
#include <string>

#include "editor/Editor.h"
#include "editor/PistaError.h"
#include "lexer/Aviso.h"

namespace calquin {

namespace {

// El ancho con que se parte el resultado: el de la vista, pero sin que la primera línea,
// con «'dy/dx = » delante, pase del largo de una línea del documento.
int16_t AnchoParaPartir(int16_t colsVista, const AjustesDerivacion& ajustes) {
    // «'d2y/dx2 = » lleva dos cifras más que «'dy/dx = ».
    const int delante = static_cast<int>(ajustes.VarDep.size() + ajustes.VarInd.size()) + 7 + (ajustes.Orden > 1 ? 2 : 0);
    int cols = colsVista;
    // Partir a w = cols + 1 deja en cada línea hasta w - w/4 caracteres y « _».
    while (cols > 1 && delante + (cols + 1) - (cols + 1) / 4 + 2 > kMaxCeldas) --cols;
    return static_cast<int16_t>(cols);
}

// Cada línea que quedaría en el documento tras escribir las piezas desde la columna col.
bool CabenLasLineas(const std::vector<std::string>& piezas, int col) {
    int largo = col;
    for (const std::string& pieza : piezas) {
        for (std::size_t i = 0; i < pieza.size(); ++i) {
            if (pieza[i] == '\r' || pieza[i] == '\n') {
                if (pieza[i] == '\r' && i + 1 < pieza.size() && pieza[i + 1] == '\n') ++i;
                largo = 0;
            } else if (++largo > kMaxCeldas) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void Editor::Derivar_Click(const AjustesDerivacion& ajustes) { Deriva(ajustes, false); }

void Editor::DerivarPP_Click(const AjustesDerivacion& ajustes) { Deriva(ajustes, true); }

void Editor::DerivadaSegunda_Click(const AjustesDerivacion& ajustes) {
    AjustesDerivacion segunda = ajustes;
    segunda.Orden = 2;
    Deriva(segunda, false);
}

void Editor::Deriva(const AjustesDerivacion& ajustes, bool pasoAPaso) {
    vista_.PonPuntero(PunteroRaton::Espera);
    QuitaSel();
    const Posicion fin = est_.Filas.Final();
    MueveCursor(fin.Fila, fin.Col);
    const TextoDerivacion r = derivador_(GetTexto(), ajustes, pasoAPaso, AnchoParaPartir(est_.Geo.ColsVista, ajustes));
    if (r.Error.ErrNumber != 0) {
        if (r.Error.ErrLin != -1) SelectText(r.Error.ErrLin, r.Error.ErrCol, static_cast<int16_t>(r.Error.ErrLen));
        // El mensaje de siempre y, debajo, lo que quizá se quiso escribir.
        std::string aviso = r.Error.ErrDesc;
        if (const std::string pista = PistaError(GetTexto(), r.Error); !pista.empty()) aviso += "\r\n" + pista;
        vista_.Mensaje(aviso, kNombrePrograma, IconoMensaje::Exclamacion);
    } else if (est_.Filas.NumFilas() + LineasNuevas(r) > kMaxFilasPartir) {
        // A medio escribir se pegarían las líneas que ya no caben: mejor nada.
        vista_.Mensaje(kDocumentoLleno, kNombrePrograma, IconoMensaje::Exclamacion);
    } else if (!CabenLasLineas(r.Piezas, fin.Col)) {
        // Escrita, la línea perdería su final: la derivada quedaría mal sin que se viera.
        vista_.Mensaje(kLineaDemasiadoLarga, kNombrePrograma, IconoMensaje::Exclamacion);
    } else {
        // Una orden, un paso de deshacer: todo lo escrito se quita con un solo Deshacer.
        std::string todo;
        for (const auto& pieza : r.Piezas) todo += pieza;
        EscribeTexto(todo);
        // Lo escrito es trabajo del usuario: cerrar sin preguntar lo perdería.
        if (!r.Piezas.empty()) est_.Modificado = true;
    }
    vista_.PonPuntero(PunteroRaton::Normal);
}

}  // namespace calquin

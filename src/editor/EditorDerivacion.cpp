// Órdenes Derivar y Derivar paso a paso: el resultado va al final del documento, pieza a pieza.
#include "editor/Editor.h"
#include "lexer/Aviso.h"

namespace calquin {

void Editor::Derivar_Click(const AjustesDerivacion& ajustes) { Deriva(ajustes, false); }

void Editor::DerivarPP_Click(const AjustesDerivacion& ajustes) { Deriva(ajustes, true); }

void Editor::Deriva(const AjustesDerivacion& ajustes, bool pasoAPaso) {
    vista_.PonPuntero(PunteroRaton::Espera);
    QuitaSel();
    const Posicion fin = est_.Filas.Final();
    MueveCursor(fin.Fila, fin.Col);
    const TextoDerivacion r = derivador_(GetTexto(), ajustes, pasoAPaso, est_.Geo.ColsVista);
    if (r.Error.ErrNumber != 0) {
        if (r.Error.ErrLin != -1) SelectText(r.Error.ErrLin, r.Error.ErrCol, static_cast<int16_t>(r.Error.ErrLen));
        vista_.Mensaje(r.Error.ErrDesc, kNombrePrograma, IconoMensaje::Exclamacion);
    } else if (est_.Filas.NumFilas() + LineasNuevas(r) > kMaxFilasPartir) {
        // A medio escribir se pegarían las líneas que ya no caben: mejor nada.
        vista_.Mensaje(kDocumentoLleno, kNombrePrograma, IconoMensaje::Exclamacion);
    } else {
        for (const auto& pieza : r.Piezas) EscribeTexto(pieza);
        // Lo escrito es trabajo del usuario: cerrar sin preguntar lo perdería.
        if (!r.Piezas.empty()) est_.Modificado = true;
    }
    vista_.PonPuntero(PunteroRaton::Normal);
}

}  // namespace calquin

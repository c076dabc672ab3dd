// Teclas sobre la superficie de edición: selección alrededor de cada tecla, movimiento u orden de edición.
#include "editor/Editor.h"

namespace calquin {

void Editor::picEdit_KeyDown(Tecla tecla, int16_t mayus) {
    PreparaSel(tecla, mayus);
    switch (tecla) {
        case Tecla::Derecha: MueveTecla(0, mayus); break;
        case Tecla::Izquierda: MueveTecla(1, mayus); break;
        case Tecla::Arriba: MueveTecla(2, mayus); break;
        case Tecla::Abajo: MueveTecla(3, mayus); break;
        case Tecla::Inicio: MueveTecla(4, mayus); break;
        case Tecla::Fin: MueveTecla(5, mayus); break;
        case Tecla::AvPag: MueveTecla(6, mayus); break;
        case Tecla::RePag: MueveTecla(7, mayus); break;
        case Tecla::Retroceso: EjecutaComando(ComandoEdicion::Retroceso); break;
        case Tecla::Suprimir: EjecutaComando(ComandoEdicion::Suprimir); break;
        case Tecla::Intro: EjecutaComando(ComandoEdicion::NuevaLinea); break;
        case Tecla::Tab:
            EjecutaComando(mayus == kMayus ? ComandoEdicion::QuitaTab : ComandoEdicion::Tab);
            break;
        case Tecla::Insertar:
            // El cursor se borra con la forma actual; la nueva sale en el próximo parpadeo o repintado.
            BorraCursor();
            est_.ModoInsertar = !est_.ModoInsertar;
            break;
        default: break;
    }
    CompletaSel(tecla, mayus);
    AseguraCursorVisible();
}

// Retroceso, Tab e Intro llegan por picEdit_KeyDown.
void Editor::picEdit_KeyPress(int16_t car) {
    if (car >= 32 && car <= 255) EjecutaComando(ComandoEdicion::Escribir, static_cast<unsigned char>(car));
}

}  // namespace calquin

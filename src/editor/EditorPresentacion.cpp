// Los nueve ajustes de presentación en el editor: su carga al arrancar y lo que cada cambio rehace.
#include "editor/Editor.h"
#include "lexer/Aviso.h"

namespace calquin {

// Loads the settings into est_.Pres and hands the view just the font size and the scroll bars,
// since the colours are read from est_.Pres at drawing time. It measures nothing, so Inicializa
// calls CalculaMetricas right after it.
void Editor::LeeConfiguracion() {
    ajustes_.LeeConfiguracion(est_.Pres);
    vista_.PonTamFuente(est_.Pres.TamFuente);
    vista_.MuestraBarras(est_.Pres.BarrasDespl);
}

void Editor::AvisoRango(Ajuste ajuste) {
    vista_.Mensaje(Descripcion(ajuste).mensajeRango, kNombrePrograma, IconoMensaje::Exclamacion);
}

void Editor::SetEspTab(int32_t valor) {
    if (ajustes_.CambiaEspTab(est_.Pres, valor) == ResultadoAjuste::FueraDeRango) AvisoRango(Ajuste::EspTab);
}

void Editor::SetTamFuente(float valor) {
    switch (ajustes_.CambiaTamFuente(est_.Pres, valor)) {
        case ResultadoAjuste::FueraDeRango: AvisoRango(Ajuste::TamFuente); break;
        case ResultadoAjuste::SinCambio: break;
        case ResultadoAjuste::Cambiado:
            // The view needs the new size before CalculaMetricas measures a letter with it, and
            // the cursor coordinates are products of those metrics. FilaPant and ColPant keep
            // their values, so the first visible line and column stay put while the letters grow
            // or shrink.
            vista_.PonTamFuente(valor);
            CalculaMetricas();
            CalculaMargenes();
            RecalculaVista();
            CalculaPosCursor(est_.Geo.FilaPant, est_.Geo.ColPant);
            ActView();
            break;
    }
}

// The same Ajuste value selects the setting to change and the message shown when the value is out
// of range. A SinCambio result costs no repaint.
void Editor::CambiaColor(Ajuste color, int32_t valor, bool repinta) {
    switch (ajustes_.CambiaColor(est_.Pres, color, valor)) {
        case ResultadoAjuste::FueraDeRango: AvisoRango(color); break;
        case ResultadoAjuste::SinCambio: break;
        case ResultadoAjuste::Cambiado:
            if (repinta) ActView();
            break;
    }
}

// El color de letra se ve en lo que se escriba y al recolorear en el próximo repintado.
void Editor::SetColorLetra(int32_t valor) { CambiaColor(Ajuste::ColorLetra, valor, false); }
void Editor::SetColorPC(int32_t valor) { CambiaColor(Ajuste::ColorPC, valor, true); }
void Editor::SetColorLetraSel(int32_t valor) { CambiaColor(Ajuste::ColorLetraSel, valor, true); }
void Editor::SetColorFondoSel(int32_t valor) { CambiaColor(Ajuste::ColorFondoSel, valor, true); }
void Editor::SetColorComment(int32_t valor) { CambiaColor(Ajuste::ColorComment, valor, true); }
void Editor::SetColorFondoEditor(int32_t valor) { CambiaColor(Ajuste::ColorFondoEditor, valor, true); }

void Editor::SetScrollBars(bool valor) {
    // Goes first because CalculaMargenes reads BarrasDespl from est_.Pres.
    ajustes_.CambiaScrollBars(est_.Pres, valor);
    vista_.MuestraBarras(valor);
    CalculaMargenes();
    RecalculaVista();
    ActView();
}

}  // namespace calquin

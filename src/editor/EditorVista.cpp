// La vista del editor: repintado, cursor y su parpadeo, desplazamiento anclado al cursor y barra de estado.
#include <algorithm>
#include <string>

#include "editor/Coloreado.h"
#include "editor/Editor.h"
#include "base/Ansi.h"

namespace calquin {

// The font size has to reach the view before CalculaMetricas measures with it. TieneArchivo is
// cleared after the load, so the blank document starts without a file whatever CargaDocumento
// leaves in the flag.
void Editor::Inicializa() {
    LeeConfiguracion();
    CalculaMetricas();
    CalculaMargenes();
    archivo_ = {};
    CargaDocumento(archivo_.Titulo, "");
    est_.TieneArchivo = false;
}

// Does nothing while VistaActiva is false, so a change in several steps never shows a
// half-finished state. Lines are coloured before the repaint because ConstruyeFilas copies the
// colour already stored in each cell, and the cursor goes last, on top of the text. The first line
// is raised to 0 because scrolling can leave FilaPant greater than FilaCursor.
void Editor::ActView() {
    if (!est_.VistaActiva) return;
    const RangoVisible r = Rango();
    for (int32_t f = std::max(0, r.PrimeraFila); f <= r.UltimaFila; ++f) ColoreaFila(f);
    vista_.Repinta();
    DibujaCursor();
}

DibujoTexto Editor::Dibujo() const {
    DibujoTexto d;
    d.FondoEditor = static_cast<uint8_t>(est_.Pres.ColorFondoEditor & 0x0F);
    d.Tramos = PartirEnTramos(ConstruyeFilas(est_), est_.Geo);
    return d;
}

void Editor::ColoreaFila(int32_t fila) { coloreado_.Colorea(est_.Filas, fila, est_.Pres); }

void Editor::MueveCursor(int32_t fila, int16_t col) {
    if (fila == est_.FilaCursor && col == est_.ColCursor) return;
    // Must come before any change below: the stroke is computed from the current position, so a
    // later call would erase the wrong cell.
    BorraCursor();
    auto& g = est_.Geo;
    const int32_t p = est_.FilaCursor - g.FilaPant;
    const int32_t q = est_.ColCursor - g.ColPant;
    bool desplazada = false;
    // La vista sólo se mueve lo justo: quien sale por abajo queda en la última fila, y al revés.
    if (fila > est_.FilaCursor) {
        if (fila > p + g.FilasVista) {
            g.FilaPant = g.FilasVista;
            desplazada = true;
        } else {
            g.FilaPant += fila - est_.FilaCursor;
        }
    } else if (fila < p) {
        g.FilaPant = 0;
        desplazada = true;
    } else {
        g.FilaPant -= est_.FilaCursor - fila;
    }
    if (col > est_.ColCursor) {
        if (col > q + g.ColsVista) {
            g.ColPant = g.ColsVista;
            desplazada = true;
        } else {
            g.ColPant = static_cast<int16_t>(g.ColPant + (col - est_.ColCursor));
        }
    } else if (col < q) {
        g.ColPant = 0;
        desplazada = true;
    } else {
        g.ColPant = static_cast<int16_t>(g.ColPant - (est_.ColCursor - col));
    }
    est_.FilaCursor = fila;
    est_.ColCursor = col;
    CalculaPosCursor(g.FilaPant, g.ColPant);
    DibujaCursor();
    ActualizaPosicion();
    // A move inside the view needs just the two cursor strokes; the text is repainted only when
    // the first visible line or column jumps.
    if (desplazada) {
        SincronizaBarras();
        ActView();
    }
}

// Turns a screen cell into coordinates: row 3 with AltoFila 16 and MargenSup 4 gives YCursor 52.
// It does not store the row and column, so whoever changes FilaPant or ColPant must also call this
// before drawing the cursor.
void Editor::CalculaPosCursor(int32_t filaPant, int16_t colPant) {
    est_.Geo.XCursor = static_cast<float>(colPant) * est_.Geo.AnchoCar + est_.Geo.MargenIzq;
    est_.Geo.YCursor = static_cast<float>(filaPant) * est_.Geo.AltoFila + est_.Geo.MargenSup;
}

void Editor::SincronizaBarras() {
    vista_.PonBarraHorizontal(est_.ColCursor - est_.Geo.ColPant);
    vista_.PonBarraVertical(est_.Filas.UltimaFila(), est_.FilaCursor - est_.Geo.FilaPant);
}

// Brings the view back after scrolling has left the cursor outside it. Both limits are inclusive
// because FilasVista and ColsVista are the last indexes that fit, not counts. If either axis is
// out, both are reset and the cursor cell becomes the top left one.
void Editor::AseguraCursorVisible() {
    const auto& g = est_.Geo;
    if (g.ColPant >= 0 && g.ColPant <= g.ColsVista && g.FilaPant >= 0 && g.FilaPant <= g.FilasVista) return;
    est_.Geo.FilaPant = 0;
    est_.Geo.ColPant = 0;
    CalculaPosCursor(0, 0);
    SincronizaBarras();
    ActView();
}

// Erasing means painting the same shape in the cell's normal background, with the character in its
// normal colour. In overwrite mode the block covers the character, so drawing swaps the two
// colours: a letter of colour 2 on background 15 gets a shape of 2 and a character of 15, and
// erasing gives 15 and 2. In insert mode the character keeps its colour.
TrazoCursor Editor::TrazoDelCursor(bool borrar) const {
    const auto& pres = est_.Pres;
    const auto& g = est_.Geo;
    const int16_t n = est_.LongFilaCursor();
    const bool dentro = est_.ColCursor < n;
    const bool sel = EstaSeleccionado(est_.FilaCursor, est_.ColCursor);
    // At or past the end of the line there is no cell to read, so colour and character fall back
    // to 0.
    const int32_t colorCelda = dentro ? est_.Filas.Celda(est_.FilaCursor, est_.ColCursor).Color & 0x0F : 0;

    TrazoCursor t;
    t.X = g.XCursor;
    t.Y = g.YCursor;
    t.Ancho = g.AnchoCar;
    t.Alto = g.AltoFila;
    t.Bloque = !est_.ModoInsertar;
    t.ConCaracter = dentro;
    t.Car = dentro ? est_.Filas.Car(est_.FilaCursor, est_.ColCursor) : 0;
    int32_t forma, car;
    if (sel) {
        forma = borrar ? pres.ColorFondoSel : pres.ColorLetraSel;
        car = borrar || est_.ModoInsertar ? pres.ColorLetraSel : pres.ColorFondoSel;
    } else if (dentro) {
        forma = borrar ? pres.ColorFondoEditor : colorCelda;
        car = borrar || est_.ModoInsertar ? colorCelda : pres.ColorFondoEditor;
    } else {
        forma = borrar ? pres.ColorFondoEditor : pres.ColorLetra;
        car = 0;
    }
    t.Color = static_cast<uint8_t>(forma & 0x0F);
    t.ColorCar = static_cast<uint8_t>(car & 0x0F);
    return t;
}

// Scrolling with the bars can take the cursor out of the view without moving it in the document;
// nothing is painted then.
void Editor::DibujaCursor() {
    const auto& g = est_.Geo;
    if (!est_.VistaActiva || g.ColPant < 0 || g.ColPant > g.ColsVista || g.FilaPant < 0 || g.FilaPant > g.FilasVista)
        return;
    vista_.PintaCursor(TrazoDelCursor(false));
}

void Editor::BorraCursor() {
    const auto& g = est_.Geo;
    if (!est_.VistaActiva || g.ColPant < 0 || g.ColPant > g.ColsVista || g.FilaPant < 0 || g.FilaPant > g.FilasVista)
        return;
    vista_.PintaCursor(TrazoDelCursor(true));
}

// Parpadeo true means the cursor is hidden. It starts false, so the first tick erases the cursor.
void Editor::RelojCursor_Timer() {
    inter_.Parpadeo = !inter_.Parpadeo;
    if (inter_.Parpadeo)
        BorraCursor();
    else
        DibujaCursor();
}

void Editor::ActualizaPosicion() {
    // clang 14 falla al construir std::string directamente desde un literal _ansi.
    constexpr std::string_view kLin = "Lín:"_ansi;
    std::string texto(kLin);
    texto += ' ' + std::to_string(est_.FilaCursor + 1) + ", Col: " + std::to_string(est_.ColCursor + 1);
    vista_.PonTextoEstado(texto);
}

// Moves just the mobile end to the cursor; the anchor must have been set before. The full repaint
// is needed because selection colours are worked out when the rows are built.
void Editor::ExtiendeSel() {
    est_.Sel.PonMovil(est_.Cursor());
    est_.Sel.HaySel = true;
    ActView();
    ActivaEdicionSel();
}

void Editor::ActivaEdicionSel() {
    for (auto orden : {OrdenEditor::Cortar, OrdenEditor::Copiar, OrdenEditor::Eliminar})
        vista_.HabilitaOrden(orden, true);
}

void Editor::DesactivaEdicionSel() {
    for (auto orden : {OrdenEditor::Cortar, OrdenEditor::Copiar, OrdenEditor::Eliminar})
        vista_.HabilitaOrden(orden, false);
}

// One letter gives the size of every cell, so the grid relies on a fixed-width font.
void Editor::CalculaMetricas() {
    const MedidaTexto a = vista_.MideTexto("A");
    est_.Geo.AnchoCar = a.Ancho;
    est_.Geo.AltoFila = a.Alto;
}

// The qualified name reaches the free function; without it the call would find this member, which
// takes no arguments.
void Editor::CalculaMargenes() { calquin::CalculaMargenes(est_.Geo, est_.Pres.BarrasDespl, inter_.Superficie); }

void Editor::RecalculaVista() {
    est_.Geo.FilasVista = CalculaFilasVista();
    est_.Geo.ColsVista = CalculaColsVista();
}

void Editor::PonMedidasBarras(float anchoBarraVertical, float altoBarraHorizontal) {
    inter_.Superficie.AnchoBarraVertical = anchoBarraVertical;
    inter_.Superficie.AltoBarraHorizontal = altoBarraHorizontal;
}

void Editor::PonTamañoVentana(float anchoInterior, float altoInterior) {
    inter_.AnchoVentana = anchoInterior;
    inter_.AltoVentana = altoInterior;
}

void Editor::picEdit_Resize(float anchoInterior, float altoInterior) {
    inter_.Superficie.Ancho = anchoInterior;
    inter_.Superficie.Alto = altoInterior;
    RecalculaVista();
    ActView();
}

// La barra sólo da valores de su rango, pero el modelo no se fía: uno de fuera pondría la
// primera fila visible fuera del documento.
void Editor::Vsy_Change(int32_t valor) {
    valor = std::clamp(valor, 0, est_.Filas.UltimaFila());
    if (valor == est_.FilaCursor - est_.Geo.FilaPant) return;
    est_.Geo.FilaPant = est_.FilaCursor - valor;
    CalculaPosCursor(est_.Geo.FilaPant, est_.Geo.ColPant);
    ActView();
}

void Editor::HsX_Change(int32_t valor) {
    valor = std::clamp(valor, 0, kMaxCeldas);
    if (valor == est_.ColCursor - est_.Geo.ColPant) return;
    est_.Geo.ColPant = static_cast<int16_t>(est_.ColCursor - valor);
    CalculaPosCursor(est_.Geo.FilaPant, est_.Geo.ColPant);
    ActView();
}

}  // namespace calquin

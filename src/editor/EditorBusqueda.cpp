// Buscar y reemplazar en el documento, y lo que hacen los diálogos de buscar y reemplazar.
#include <algorithm>

#include "editor/BusquedaTexto.h"
#include "editor/Editor.h"
#include "base/Ansi.h"
#include "lexer/Aviso.h"

namespace calquin {

namespace {
constexpr auto kNoEncontrado = "No se encontró el texto de búsqueda"_ansi;
constexpr auto kArgumentosMal = "Argumentos de búsqueda no válidos"_ansi;
constexpr auto kPreguntaReemplazo = "¿Reemplazar la cadena buscada?"_ansi;

// Cambia el tramo de la línea por nuevo y la deja en 256 caracteres; devuelve lo que sobró.
std::string Sustituye(std::string& linea, std::size_t col, std::size_t largoViejo, std::string_view nuevo) {
    // std::string::replace throws when the position lies beyond the end, so the column is held to
    // the line length and the old length to what remains.
    col = std::min(col, linea.size());
    linea.replace(col, std::min(largoViejo, linea.size() - col), nuevo);
    std::string perdido;
    if (linea.size() > kMaxCeldas) {
        perdido = linea.substr(kMaxCeldas);
        linea.resize(kMaxCeldas);
    }
    return perdido;
}

Comparacion ComparacionDe(bool mayusMinus) { return mayusMinus ? Comparacion::Exacta : Comparacion::SinMayusculas; }
}  // namespace

// For callers that do not need the text of the line where the match was found.
bool Editor::BuscaDesde(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp) const {
    std::string linea;
    return BuscaDesde(texto, fila, col, palabra, cmp, linea, false);
}

// Searches from the given position, inclusive, to the end of the document. fila and col change
// only on success, and linea then holds the text of the matching line. lineaAlDia tells it that
// linea already matches the starting line, which saves copying it again.
bool Editor::BuscaDesde(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp,
                        std::string& linea, bool lineaAlDia) const {
    if (fila < 0 || col < 0) return false;
    for (int32_t f = fila; f <= est_.Filas.UltimaFila(); ++f) {
        // BuscaEn counts columns from 1 and returns 0 for no match, hence the + 1 here and the - 1
        // on the result. Lines after the first are searched from their beginning.
        const std::size_t inicio = f == fila ? static_cast<std::size_t>(col) + 1 : 1;
        // Una línea más corta que el texto no puede tenerlo: ni se copia.
        if (static_cast<std::size_t>(LongFila(f)) + 1 < inicio + texto.size()) continue;
        if (!(lineaAlDia && f == fila)) est_.Filas.TextoFila(f, linea);
        const std::size_t p = BuscaEn(linea, texto, inicio, palabra, cmp);
        if (p > 0) {
            fila = f;
            col = static_cast<int16_t>(p - 1);
            return true;
        }
    }
    return false;
}

// Selects the match and leaves its position in fila and col. On failure fila becomes -1, which
// AvanzaBusqueda reads as a request to start again from the top.
void Editor::Search(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp) {
    if (fila < 0 || fila > est_.Filas.UltimaFila() || col < 0) {
        vista_.Mensaje(kArgumentosMal, kNombrePrograma, IconoMensaje::Exclamacion);
        fila = -1;
        return;
    }
    if (BuscaDesde(texto, fila, col, palabra, cmp)) {
        SelectText(fila, col, static_cast<int16_t>(texto.size()));
        return;
    }
    fila = -1;
    vista_.Mensaje(kNoEncontrado, kNombrePrograma, IconoMensaje::Exclamacion);
}

// Goes through the whole document from the top, whatever the cursor position, and records all its
// replacements as a single undo step.
void Editor::Reemp(std::string_view texto, std::string_view reemplazo, bool verificar, bool palabra,
                   Comparacion cmp) {
    int32_t f = 0;
    int16_t c = 0;
    std::string linea;
    if (!BuscaDesde(texto, f, c, palabra, cmp, linea, false)) {
        vista_.Mensaje(kNoEncontrado, kNombrePrograma, IconoMensaje::Exclamacion);
        return;
    }
    QuitaSel();
    DatosReemplazo datos;
    datos.TextoNuevo = reemplazo;
    // Sin preguntar no hay nada que enseñar entre reemplazo y reemplazo: se repinta al final.
    if (!verificar) est_.VistaActiva = false;
    do {
        bool reemplazar = true;
        if (verificar) {
            SelectText(f, c, static_cast<int16_t>(texto.size()));
            auto r = vista_.PreguntaSiNoCancelar(kPreguntaReemplazo, kNombrePrograma, IconoMensaje::Exclamacion);
            // Cancelling only ends the loop: replacements already made stay in the document and
            // are recorded below.
            if (r == RespuestaMensaje::Cancelar) break;
            reemplazar = r == RespuestaMensaje::Si;
            if (reemplazar) QuitaSel();
        }
        if (reemplazar) {
            // UltimoReemp is the index of the last entry in Posiciones, so it advances together
            // with each push_back.
            ++datos.UltimoReemp;
            PosReemplazo pos;
            // The old text is taken from the line and not from the search text, because a search
            // that ignores case can match different letters. It must be read before Sustituye
            // changes the line.
            pos.TextoViejo = linea.substr(static_cast<std::size_t>(c), texto.size());
            pos.FilaPos = f;
            pos.ColPos = c;
            pos.TextoPerdido = Sustituye(linea, static_cast<std::size_t>(c), texto.size(), reemplazo);
            PonTextoFila(f, linea);
            datos.Posiciones.push_back(std::move(pos));
            AjustaCursorAFila(f);
            ActView();
        }
        // The search resumes after the new text, so a replacement is not searched again: changing
        // a to aa at column 3 continues at column 5. A declined match is skipped by its own
        // length.
        const std::size_t salto = reemplazar ? reemplazo.size() : texto.size();
        // The cap keeps the column within int16_t; a column past the end of the line makes
        // BuscaDesde go on to the next line.
        c = static_cast<int16_t>(std::min<std::size_t>(c + salto, kMaxCeldas + 1));
    } while (BuscaDesde(texto, f, c, palabra, cmp, linea, true));
    est_.VistaActiva = true;
    // Si no, cerrar tras reemplazar no preguntaría por guardar y el cambio se perdería.
    if (datos.UltimoReemp >= 0) est_.Modificado = true;
    RegistraReemplazo(std::move(datos));
    ActView();
}

// Serves both undo and redo of a replacement. When undoing, devuelto is the tail that was cut off:
// with a limit of 256, a line of 250 where 3 characters became 12 was cut from 259 to 256, and
// adding the lost 3 before swapping back gives 250 again.
std::string Editor::ReemplazaEn(int32_t fila, int16_t col, std::string_view viejo, std::string_view nuevo,
                                std::string_view devuelto) {
    std::string linea;
    est_.Filas.TextoFila(fila, linea);
    linea += devuelto;
    std::string perdido = Sustituye(linea, static_cast<std::size_t>(col), viejo.size(), nuevo);
    PonTextoFila(fila, linea);
    return perdido;
}

void Editor::PonTextoFila(int32_t fila, std::string_view texto) {
    // Color 0: el coloreado de la línea lo rehace al dibujarla.
    est_.Filas.PonTexto(fila, texto.substr(0, std::min<std::size_t>(texto.size(), kMaxCeldas)), 0);
}

void Editor::AjustaCursorAFila(int32_t fila) {
    // A shortened line could leave the cursor beyond its end; a cursor on another line is
    // unaffected.
    if (est_.FilaCursor == fila && est_.ColCursor > LongFila(fila)) MueveCursor(fila, LongFila(fila));
}

// Opening the dialog restarts the search from the top and proposes the selected text, or the
// previous search text if there is none.
std::string Editor::frmBuscar_Load() {
    buscar_.FilaBusq = 0;
    buscar_.ColBusq = 0;
    std::string texto = GetTextSelFil1();
    return texto.empty() ? buscar_.TextoBusq : texto;
}

void Editor::frmBuscar_CambiaTexto() {
    buscar_.FilaBusq = 0;
    buscar_.ColBusq = 0;
}

// Search writes the match position straight into buscar_, and AvanzaBusqueda then turns it into
// the starting point of the next search.
void Editor::frmBuscar_Aceptar(std::string_view texto) {
    Search(texto, buscar_.FilaBusq, buscar_.ColBusq, buscar_.PalCmp, ComparacionDe(buscar_.MayusMinus));
    AvanzaBusqueda();
}

void Editor::BuscarSiguiente_Click() {
    if (buscar_.TextoBusq.empty()) return;
    Search(buscar_.TextoBusq, buscar_.FilaBusq, buscar_.ColBusq, buscar_.PalCmp, ComparacionDe(buscar_.MayusMinus));
    AvanzaBusqueda();
}

void Editor::AvanzaBusqueda() {
    // Una columna después del inicio: así se encuentran también las apariciones solapadas.
    if (buscar_.FilaBusq >= 0) {
        // Looking for aa in aaaa without whole-word matching thus stops at columns 0, 1 and 2.
        ++buscar_.ColBusq;
    } else {
        buscar_.FilaBusq = 0;
        buscar_.ColBusq = 0;
    }
}

void Editor::frmReemp_BusVerif() {
    Reemp(reemp_.TextoBusq, reemp_.TextoReemp, true, reemp_.PalCmp, ComparacionDe(reemp_.MayusMinus));
}

void Editor::frmReemp_ReplaceAll() {
    Reemp(reemp_.TextoBusq, reemp_.TextoReemp, false, reemp_.PalCmp, ComparacionDe(reemp_.MayusMinus));
}

}  // namespace calquin

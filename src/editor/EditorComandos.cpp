// Órdenes de edición: el despachador, cada orden con su registro de deshacer, y el portapapeles.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/CadenaPotencias.h"
#include "editor/Editor.h"
#include "lexer/Aviso.h"

namespace calquin {

namespace {
// Stands for a line break in an undo record. InsertaTextoEn splits it into two lines, so putting
// back a removed break needs no special case.
constexpr std::string_view kCrLf = "\r\n";
}  // namespace

void Editor::EjecutaComando(ComandoEdicion comando, unsigned char tecla) {
    const bool haySel = est_.Sel.HaySel;
    switch (comando) {
        case ComandoEdicion::Escribir: {
            // Un salto de línea dentro de una celda partiría la línea al sacar el texto y
            // deshacer ya no sabría dónde acaba lo escrito: los saltos entran por NuevaLinea.
            if (tecla == '\r' || tecla == '\n') return;
            const int16_t n = est_.LongFilaCursor();
            if (n >= kMaxCeldas && (est_.ModoInsertar || est_.ColCursor >= n)) {
                vista_.Avisa(kLineaLlena);
                return;
            }
            CmdEscribir(tecla);
            break;
        }
        case ComandoEdicion::EliminarSel:
            CmdEliminarSel();
            break;
        case ComandoEdicion::Retroceso: {
            if (!haySel && est_.FilaCursor == 0 && est_.ColCursor == 0) return;
            const int16_t k = Sangria(est_.FilaCursor);
            const int veces = !haySel && k >= est_.Pres.EspTab && est_.ColCursor == k ? est_.Pres.EspTab : 1;
            for (int i = 0; i < veces; ++i) CmdRetroceso();
            break;
        }
        case ComandoEdicion::Suprimir:
            if (!haySel && est_.Cursor() == est_.Filas.Final()) return;
            CmdSuprimir();
            break;
        case ComandoEdicion::Cortar:
            CmdCortar();
            break;
        case ComandoEdicion::Pegar: {
            const std::string texto = vista_.LeePortapapeles();
            // Pegar a medias sin que se vea perdería lo que no entra: mejor no pegar nada.
            if (const std::string motivo = MotivoNoCabe(texto); !motivo.empty()) {
                vista_.Mensaje(motivo, kNombrePrograma, IconoMensaje::Exclamacion);
                return;
            }
            PegaTexto(texto);
            // Lo pegado puede traer la cadena en otra línea que la del cursor.
            if (CadenaDePotencias(texto)) {
                vista_.Avisa(kAvisoCadenaPotencias);
                filaCadena_ = est_.FilaCursor;
            }
            break;
        }
        case ComandoEdicion::QuitaTab:
            CmdQuitaTab();
            break;
        case ComandoEdicion::NuevaLinea: {
            if (est_.Filas.NumFilas() >= kMaxFilasPartir) {
                vista_.Avisa(kSinLineaNueva);
                return;
            }
            CmdNuevaLinea();
            break;
        }
        case ComandoEdicion::Tab:
            CmdTab();
            break;
        default:
            return;
    }
    FinComando();
}

void Editor::FinComando() {
    est_.Modificado = true;
    MiraPotencias();
}

void Editor::MiraPotencias() {
    const bool hay = CadenaDePotencias(GetTextFila(est_.FilaCursor)).has_value();
    if (hay && filaCadena_ != est_.FilaCursor) vista_.Avisa(kAvisoCadenaPotencias);
    if (hay) filaCadena_ = est_.FilaCursor;
    else if (filaCadena_ == est_.FilaCursor) filaCadena_ = -1;
}

// Saves the selected text and its ends in the record and then deletes it. The order matters, since
// BorraRango drops the selection. SelSinUnir notes that a line break was left behind, which
// RestauraSel has to remove.
void Editor::GuardaSel(AccionEdicion& a) {
    if (!est_.Sel.HaySel) return;
    a.ConSel = true;
    a.TextoSel = GetTextSel();
    a.SelFila1 = est_.Sel.SelFilaIni;
    a.SelCol1 = est_.Sel.SelColIni;
    a.SelFila2 = est_.Sel.SelFilaFin;
    a.SelCol2 = est_.Sel.SelColFin;
    a.SelSinUnir = !BorraRango(a.SelFila1, a.SelCol1, a.SelFila2, a.SelCol2);
}

// The selection goes first because deleting it moves the cursor; only then are the overwritten
// character and the starting position read.
void Editor::CmdEscribir(unsigned char tecla) {
    AccionEdicion a;
    a.Tipo = TipoAccion::Escribir;
    GuardaSel(a);
    const int16_t n = est_.LongFilaCursor();
    if (est_.ColCursor < n && !est_.ModoInsertar)
        a.TextoSobre.assign(1, static_cast<char>(est_.Filas.Car(est_.FilaCursor, est_.ColCursor)));
    a.FilaAntes = est_.FilaCursor;
    a.ColAntes = est_.ColCursor;
    InsertaCar(tecla);
    // Tras borrar la selección el cursor puede quedar en una línea llena: entonces no se
    // escribió nada y el registro no debe decir lo contrario.
    if (est_.Cursor() != Posicion{a.FilaAntes, a.ColAntes}) {
        a.TextoIns.assign(1, static_cast<char>(tecla));
    } else {
        a.TextoSobre.clear();
        vista_.Avisa(kLineaLlena);
    }
    a.FilaDespues = est_.FilaCursor;
    a.ColDespues = est_.ColCursor;
    // A deleted selection must be undoable even when the character did not fit. The record then
    // has equal start and end positions, so undoing it removes no text before restoring the
    // selection.
    if (!a.TextoIns.empty() || a.ConSel) RegistraAccion(a);
}

void Editor::CmdEliminarSel() {
    if (!est_.Sel.HaySel) return;
    AccionEdicion a;
    a.Tipo = TipoAccion::EliminarSel;
    GuardaSel(a);
    RegistraAccion(a);
}

// The record is filled in before deleting, while the character or the length of the upper line can
// still be read. Antes is the lower end of the removed text and Despues the upper one: from column
// 5 they are 4 and 5.
void Editor::CmdRetroceso() {
    if (est_.Sel.HaySel) return CmdEliminarSel();
    const int32_t f = est_.FilaCursor;
    const int16_t c = est_.ColCursor;
    AccionEdicion a;
    a.Tipo = TipoAccion::Retroceso;
    if (c > 0) {
        a.TextoIns.assign(1, static_cast<char>(est_.Filas.Car(f, c - 1)));
        a.FilaAntes = f;
        a.ColAntes = static_cast<int16_t>(c - 1);
    } else if (f >= 1 && LongFila(f) <= kMaxCeldas - LongFila(f - 1)) {
        a.TextoIns = kCrLf;
        a.FilaAntes = f - 1;
        a.ColAntes = LongFila(f - 1);
    } else {
        return;
    }
    a.FilaDespues = f;
    a.ColDespues = c;
    RegistraAccion(a);
    BorraAnterior();
}

// Stores the removed range in the same layout as CmdRetroceso, which lets Aplica redo both in one
// way. The two types differ in where undo leaves the cursor.
void Editor::CmdSuprimir() {
    if (est_.Sel.HaySel) return CmdEliminarSel();
    const int32_t f = est_.FilaCursor;
    const int16_t c = est_.ColCursor;
    AccionEdicion a;
    a.Tipo = TipoAccion::Suprimir;
    a.FilaAntes = f;
    a.ColAntes = c;
    if (c < LongFila(f)) {
        a.TextoIns.assign(1, static_cast<char>(est_.Filas.Car(f, c)));
        a.FilaDespues = f;
        a.ColDespues = static_cast<int16_t>(c + 1);
    } else if (f < est_.Filas.UltimaFila() && LongFila(f + 1) <= kMaxCeldas - LongFila(f)) {
        a.TextoIns = kCrLf;
        a.FilaDespues = f + 1;
        a.ColDespues = 0;
    } else {
        return;
    }
    BorraSiguiente();
    RegistraAccion(a);
}

void Editor::CmdCortar() {
    if (!est_.Sel.HaySel) return;
    AccionEdicion a;
    a.Tipo = TipoAccion::Cortar;
    vista_.VaciaPortapapeles();
    // The clipboard is filled before GuardaSel, which deletes the selected text.
    vista_.PonPortapapeles(GetTextSel());
    GuardaSel(a);
    RegistraAccion(a);
}

// Also used for automatic indents and for text written by the program. An empty text returns
// before the selection is touched. TextoIns keeps the full text even if some did not fit, while
// the two positions mark what really went in.
void Editor::PegaTexto(std::string_view texto) {
    if (texto.empty()) return;
    AccionEdicion a;
    a.Tipo = TipoAccion::Pegar;
    a.TextoIns = texto;
    GuardaSel(a);
    a.FilaAntes = est_.FilaCursor;
    a.ColAntes = est_.ColCursor;
    // Lo que no cabe se pierde del documento, no del portapapeles: que se sepa.
    if (!InsertaTextoEn(texto, est_.FilaCursor, est_.ColCursor, false, false)) vista_.Avisa(kNoCupoLoPegado);
    a.FilaDespues = est_.FilaCursor;
    a.ColDespues = est_.ColCursor;
    RegistraAccion(a);
}

std::string MotivoPegadoNoCabe(std::size_t largoLinea) {
    return std::string("No se ha pegado nada: una línea quedaría con "_ansi) + std::to_string(largoLinea) +
           std::string(" caracteres y no admite más de "_ansi) + std::to_string(kMaxCeldas) + ".";
}

std::string MotivoPegadoSinLineas(int64_t lineas) {
    return std::string("No se ha pegado nada: el documento quedaría con "_ansi) + std::to_string(lineas) +
           std::string(" líneas y no admite más de "_ansi) + std::to_string(kMaxFilasPartir) + ".";
}

std::string Editor::MotivoNoCabe(std::string_view texto) const {
    Posicion ini = est_.Cursor(), fin = ini;
    if (est_.Sel.HaySel) {
        ini = {est_.Sel.SelFilaIni, est_.Sel.SelColIni};
        fin = {est_.Sel.SelFilaFin, est_.Sel.SelColFin};
        if (fin < ini) std::swap(ini, fin);
    }
    const std::vector<std::size_t> largos = Documento::LargosLineas(texto);
    const std::size_t antes = static_cast<std::size_t>(ini.Col);
    const std::size_t despues = static_cast<std::size_t>(std::max(0, LongFila(fin.Fila) - fin.Col));
    std::size_t mayor = 0;
    for (std::size_t i = 0; i < largos.size(); ++i) {
        std::size_t n = largos[i];
        if (i == 0) n += antes;
        if (i + 1 == largos.size()) n += despues;
        mayor = std::max(mayor, n);
    }
    if (mayor > static_cast<std::size_t>(kMaxCeldas)) return MotivoPegadoNoCabe(mayor);
    const int64_t lineas = int64_t{est_.Filas.NumFilas()} - (fin.Fila - ini.Fila) + static_cast<int64_t>(largos.size()) - 1;
    if (lineas > kMaxFilasPartir) return MotivoPegadoSinLineas(lineas);
    return {};
}

void Editor::CmdNuevaLinea() {
    AccionEdicion a;
    a.Tipo = TipoAccion::Escribir;
    a.TextoIns = kCrLf;
    GuardaSel(a);
    a.FilaAntes = est_.FilaCursor;
    a.ColAntes = est_.ColCursor;
    PartirFila();
    // La línea nueva empieza con la sangría de la partida; es parte del mismo paso. Cabe
    // siempre: no es mayor que lo que quedó en la línea de arriba.
    const int16_t n = Sangria(est_.FilaCursor - 1);
    if (n > 0) {
        const std::string blancos(static_cast<std::size_t>(n), ' ');
        InsertaTextoEn(blancos, est_.FilaCursor, 0, false, false);
        a.TextoIns += blancos;
    }
    a.FilaDespues = est_.FilaCursor;
    a.ColDespues = est_.ColCursor;
    RegistraAccion(a);
}

void Editor::CmdTab() {
    AccionEdicion a;
    a.Tipo = TipoAccion::Escribir;
    GuardaSel(a);
    // Only the spaces that fit are recorded. With a limit of 256, a line of 254 and EspTab 4, n is
    // 2: InsertaTab tries four and InsertaCar rejects the last two.
    const int n = std::min(kMaxCeldas - est_.LongFilaCursor(), est_.Pres.EspTab);
    // También sin espacios: deshacer vuelve a poner la selección en el cursor.
    a.FilaAntes = a.FilaDespues = est_.FilaCursor;
    a.ColAntes = a.ColDespues = est_.ColCursor;
    if (n > 0) {
        a.TextoIns.assign(static_cast<std::size_t>(n), ' ');
        InsertaTab();
        a.FilaDespues = est_.FilaCursor;
        a.ColDespues = est_.ColCursor;
    }
    if (n > 0 || a.ConSel) RegistraAccion(a);
}

void Editor::InsertaTab() {
    const bool modo = est_.ModoInsertar;
    // In overwrite mode the spaces would replace the text after the cursor instead of pushing it.
    est_.ModoInsertar = true;
    for (int i = 0; i < est_.Pres.EspTab; ++i) InsertaCar(' ');
    est_.ModoInsertar = modo;
}

// The cursor moves left here, so Despues is taken before removing the spaces and Antes afterwards.
// That keeps Antes as the lower end, as in the other records.
void Editor::CmdQuitaTab() {
    AccionEdicion a;
    a.Tipo = TipoAccion::QuitaTab;
    GuardaSel(a);
    const int n = std::min<int>(BlancosAntes(est_.FilaCursor, est_.ColCursor), est_.Pres.EspTab);
    if (n == 0 && !a.ConSel) return;
    a.TextoIns.assign(static_cast<std::size_t>(n), ' ');
    a.FilaDespues = est_.FilaCursor;
    a.ColDespues = est_.ColCursor;
    QuitaTab();
    a.FilaAntes = est_.FilaCursor;
    a.ColAntes = est_.ColCursor;
    RegistraAccion(a);
}

void Editor::QuitaTab() {
    for (int i = 0; i < est_.Pres.EspTab; ++i) {
        // Stopping at column 0 keeps BorraAnterior from joining this line to the one above.
        if (est_.ColCursor == 0 || est_.Filas.Car(est_.FilaCursor, est_.ColCursor - 1) != ' ') break;
        BorraAnterior();
    }
}

void Editor::Copiar_Click() {
    if (!est_.Sel.HaySel) return;
    vista_.VaciaPortapapeles();
    vista_.PonPortapapeles(GetTextSel());
}

void Editor::Edicion_Click() { vista_.HabilitaOrden(OrdenEditor::SeleccionarTodo, HayTexto()); }

void Editor::EscribeTexto(std::string_view texto) { PegaTexto(texto); }

}  // namespace calquin

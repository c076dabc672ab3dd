/*
 * Keeps the edit steps in one list where TopeDeshacer marks the last applied step and LimDeshacer
 * the last stored one, both -1 when empty. Steps above the top are the ones that can be redone. A
 * new action is merged into the top step when it continues it, or else inserted above it. Undone
 * steps are not thrown away by a new action: its inverse is stored between them, so redoing first
 * cancels the new action and then goes on with the old steps. Retrocede and Avanza just move the
 * top; applying the step to the document is up to the caller.
 */
#include "editor/HistorialDeshacer.h"

#include <utility>

namespace calquin {

namespace {
bool EmpiezaConCrLf(const std::string& s) { return s.size() >= 2 && s[0] == '\r' && s[1] == '\n'; }
bool AcabaEnCrLf(const std::string& s) { return s.size() >= 2 && s[s.size() - 2] == '\r' && s.back() == '\n'; }

AccionEdicion ComoInversa(AccionEdicion a) {
    a.Tipo = Inversa(a.Tipo);
    return a;
}
}  // namespace

void HistorialDeshacer::RegistraAccion(AccionEdicion accion) {
    // Tras deshacer o rehacer el hueco de encima puede ser otro paso: no se fusiona.
    const bool puedeFusionar = TopeDeshacer >= 0 && !accion.ConSel && !ultimaFueDeshacer_;
    bool fusionado = false;
    if (puedeFusionar) {
        switch (accion.Tipo) {
            case TipoAccion::Escribir: fusionado = AgregaEscritura(accion); break;
            case TipoAccion::Retroceso: fusionado = AgregaRetroceso(accion); break;
            case TipoAccion::Suprimir: fusionado = AgregaSupresion(accion); break;
            case TipoAccion::QuitaTab: fusionado = AgregaQuitaTab(accion); break;
            default: break;
        }
    }
    // A merge that fails leaves accion untouched, so it can still be moved whole into its own
    // step.
    if (!fusionado) AgregaSimple(std::move(accion));
    ultimaFueDeshacer_ = false;
}

void HistorialDeshacer::Limpia() {
    PilaDeshacer.clear();
    TopeDeshacer = LimDeshacer = -1;
    ultimaFueDeshacer_ = false;
}

// The step stays stored so that it can be redone. There is no check for an empty list, so
// PuedeDeshacer must hold before the call.
void HistorialDeshacer::Retrocede() {
    --TopeDeshacer;
    ultimaFueDeshacer_ = true;
}

// Needs PuedeRehacer to hold. The reference points into the list and may stop being valid when
// another action is recorded.
const AccionEdicion& HistorialDeshacer::Avanza() {
    ++TopeDeshacer;
    ultimaFueDeshacer_ = true;
    return Paso(TopeDeshacer);
}

EstadoDeshacer HistorialDeshacer::Estado() const {
    EstadoDeshacer e;
    e.PuedeDeshacer = PuedeDeshacer();
    e.PuedeRehacer = PuedeRehacer();
    e.AyudaDeshacer = e.PuedeDeshacer ? "Deshacer " + std::string(NombreAccion(Paso(TopeDeshacer).Tipo))
                                      : "No se puede deshacer";
    e.AyudaRehacer = e.PuedeRehacer
                         ? "Rehacer " + std::string(NombreAccion(Paso(static_cast<int16_t>(TopeDeshacer + 1)).Tipo))
                         : "No se puede rehacer";
    return e;
}

// Opens a slot just above the top and makes it the new top; its content is whatever was left
// there, so the caller must fill it at once. When the list is full, the farthest redo step is
// dropped, or the oldest step if the top is already at kMaxLim.
void HistorialDeshacer::HuecoDeshacer() {
    auto& p = PilaDeshacer;
    if (LimDeshacer < kMaxLim) {
        ++LimDeshacer;
        p.resize(static_cast<std::size_t>(LimDeshacer) + 1);
        ++TopeDeshacer;
        for (int i = LimDeshacer - 1; i >= TopeDeshacer; --i)
            p[static_cast<std::size_t>(i) + 1] = std::move(p[static_cast<std::size_t>(i)]);
    } else if (TopeDeshacer < kMaxLim) {
        for (int i = kMaxLim - 1; i >= TopeDeshacer + 1; --i)
            p[static_cast<std::size_t>(i) + 1] = std::move(p[static_cast<std::size_t>(i)]);
        ++TopeDeshacer;
    } else {
        for (int i = 1; i <= kMaxLim; ++i) p[static_cast<std::size_t>(i) - 1] = std::move(p[static_cast<std::size_t>(i)]);
    }
}

// With steps A, B, C and C undone, recording D leaves A, B, D, inverse of D, C, with the top on D.
// Two redos then cancel D and repeat C.
void HistorialDeshacer::AgregaSimple(AccionEdicion accion) {
    HuecoDeshacer();
    Cima() = std::move(accion);
    if (TopeDeshacer < LimDeshacer) {
        // Copied before the second slot is opened, because that moves the top and Cima would then
        // be the new slot.
        AccionEdicion inversa = ComoInversa(Cima());
        HuecoDeshacer();
        Cima() = std::move(inversa);
        --TopeDeshacer;
    }
}

// When there are steps above the top during a merge, the nearest is the inverse of the top step,
// because merging is barred right after an undo or redo. It must be rebuilt to match the longer
// text, or redo would cancel just part of it.
void HistorialDeshacer::ReescribeTope(const AccionEdicion& t) {
    if (TopeDeshacer < LimDeshacer) PilaDeshacer[static_cast<std::size_t>(TopeDeshacer) + 1] = ComoInversa(t);
}

// Joins text that starts where the last one ended, on the same line: "a" from column 4 to 5 and
// "b" from 5 to 6 become "ab" from 4 to 6.
bool HistorialDeshacer::AgregaEscritura(const AccionEdicion& n) {
    auto& t = Cima();
    if (t.Tipo != TipoAccion::Escribir || t.FilaDespues != n.FilaAntes || t.ColDespues != n.ColAntes ||
        t.FilaAntes != n.FilaAntes)
        return false;
    t.TextoIns += n.TextoIns;
    t.TextoSobre += n.TextoSobre;
    t.FilaDespues = n.FilaDespues;
    t.ColDespues = n.ColDespues;
    ReescribeTope(t);
    return true;
}

// The new text goes in front because deletion advances backwards: "b" between columns 4 and 5,
// then "a" between 3 and 4, give "ab" from 3 to 5. A line break can be joined, but it closes the
// group.
bool HistorialDeshacer::AgregaRetroceso(const AccionEdicion& n) {
    auto& t = Cima();
    if (t.Tipo != TipoAccion::Retroceso || t.FilaAntes != n.FilaDespues || t.ColAntes != n.ColDespues ||
        EmpiezaConCrLf(t.TextoIns))
        return false;
    t.TextoIns = n.TextoIns + t.TextoIns;
    t.FilaAntes = n.FilaAntes;
    t.ColAntes = n.ColAntes;
    ReescribeTope(t);
    return true;
}

bool HistorialDeshacer::AgregaSupresion(const AccionEdicion& n) {
    auto& t = Cima();
    if (t.Tipo != TipoAccion::Suprimir || t.FilaAntes != n.FilaAntes || t.ColAntes != n.ColAntes ||
        AcabaEnCrLf(t.TextoIns))
        return false;
    t.TextoIns += n.TextoIns;
    // The start stays fixed while the end grows: a line break takes it to column 0 of the next
    // line, and any other text counts as a single column.
    if (n.TextoIns == "\r\n") {
        ++t.FilaDespues;
        t.ColDespues = 0;
    } else {
        ++t.ColDespues;
    }
    ReescribeTope(t);
    return true;
}

bool HistorialDeshacer::AgregaQuitaTab(const AccionEdicion& n) {
    auto& t = Cima();
    if (t.Tipo != TipoAccion::QuitaTab || t.FilaAntes != n.FilaDespues || t.ColAntes != n.ColDespues) return false;
    t.TextoIns = n.TextoIns + t.TextoIns;
    t.FilaAntes = n.FilaAntes;
    t.ColAntes = n.ColAntes;
    ReescribeTope(t);
    return true;
}

}  // namespace calquin

// Prueba de propiedades: miles de órdenes al azar sobre documentos al azar. Tras cada una se
// comprueban las invariantes del almacén y que las líneas visibles tienen sus colores, y por
// tramos que deshacer y rehacer recorren siempre los mismos textos hasta el de partida y el final.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>

#include "ColoresAlDia.h"
#include "VistaFalsa.h"
#include "editor/Editor.h"

using namespace calquin;

namespace {

// Every random choice comes from this one generator, so within one build a seed repeats the same
// documents and orders. The result of uniform_int_distribution depends on the standard library, so
// another library may give a different run for the same seed.
class Azar {
public:
    explicit Azar(unsigned semilla) : gen_(semilla) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
    // True once in n draws on average. It uses up a draw, so adding or removing a call changes
    // everything that follows for that seed.
    bool Cada(int n) { return Entre(1, n) == 1; }
    char Car() {
        // Repeated characters come up more often, here "a" and the blank. Having both "x" and "X"
        // gives the case-insensitive replacement something to match. The X after \xF1 also ends
        // the escape; a hexadecimal digit there would become part of it.
        static constexpr std::string_view kCars = "aabx  1_+'*\xF1X";
        return kCars[static_cast<std::size_t>(Entre(0, static_cast<int>(kCars.size()) - 1))];
    }
    std::string Linea() {
        int n = Cada(3) ? 0 : Entre(0, 12);
        // This overrides the first draw, so about one line in six is long whatever came before.
        // Joining or pasting such lines puts pressure on the length limit that Invariantes checks.
        if (Cada(6)) n = Entre(240, 256);
        std::string s;
        for (int i = 0; i < n; ++i) s += Car();
        return s;
    }
    std::string Texto(int maxLineas) {
        std::string s = Linea();
        // Both line endings are mixed within one text. The result has between 1 and maxLineas + 1
        // lines, since the first one is outside the loop.
        for (int i = Entre(0, maxLineas); i > 0; --i) s += (Cada(4) ? "\n" : "\r\n") + Linea();
        return s;
    }

private:
    std::mt19937 gen_;
};

::testing::AssertionResult Invariantes(const Editor& ed) {
    // The checks stop at the first broken rule and report its values. The line count goes first,
    // because the later checks need at least one line to make sense.
    const auto& e = ed.Estado();
    const auto& d = e.Filas;
    if (d.NumFilas() < 1) return ::testing::AssertionFailure() << "sin líneas";
    for (int32_t f = 0; f < d.NumFilas(); ++f)
        if (d.LongFila(f) > kMaxCeldas) return ::testing::AssertionFailure() << "línea " << f << " de " << d.LongFila(f);
    if (!d.EsValida(e.Cursor()))
        return ::testing::AssertionFailure() << "cursor (" << e.FilaCursor << "," << e.ColCursor << ")";
    // The ends are checked only while a selection is active; without one they may hold old
    // positions. An active selection must end at the cursor, and LongSel must agree with the text
    // actually extracted, line breaks included.
    if (e.Sel.HaySel) {
        if (!d.EsValida(e.Sel.Ancla()) || !d.EsValida(e.Sel.Movil()))
            return ::testing::AssertionFailure() << "extremos de la selección";
        if (e.Sel.Movil() != e.Cursor()) return ::testing::AssertionFailure() << "extremo móvil fuera del cursor";
        if (ed.LongSel() != static_cast<int>(ed.GetTextSel().size()))
            return ::testing::AssertionFailure() << "LongSel";
    }
    if (!e.VistaActiva) return ::testing::AssertionFailure() << "vista desactivada";
    return ::testing::AssertionSuccess();
}

class Recorrido {
public:
    Recorrido(unsigned semilla, int lineas) : azar_(semilla) {
        // Una vista pequeña de 11 filas y 21 columnas: los movimientos la desplazan a menudo.
        ed_.PonMedidasBarras(16, 16);
        ed_.Inicializa();
        // With cells of 8 by 16 this is 200 by 224: the 32 covers two side margins of 8 and a 16
        // wide bar, and the 48 two margins of 16 and the other bar.
        ed_.picEdit_Resize(8 * 21 + 32, 16 * 11 + 48);
        ed_.CargaDocumento("azar.txt", azar_.Texto(lineas));
    }

    // Un tramo de órdenes que no llena el historial, y luego su comprobación.
    void Tramo(int ordenes) {
        // Loading the document's own text empties the history but keeps what earlier stretches
        // produced. The text read next therefore matches the state with no applied steps, which is
        // Tope -1.
        ed_.CargaDocumento("azar.txt", ed_.GetTexto());
        const std::string inicial = ed_.GetTexto();
        textos_.clear();
        textos_[-1] = inicial;
        // The history holds 32 steps and drops the oldest when full. Stopping early keeps the
        // first step, without which undoing everything could not return to the initial text. A
        // step made after an undo takes two slots, one of them for its inverse.
        for (int i = 0; i < ordenes && ed_.Historial().Lim() < 24; ++i) {
            const std::string orden = UnaOrden();
            log_ << orden << ' ';
            ASSERT_TRUE(Invariantes(ed_)) << "tras " << Log();
            ASSERT_TRUE(ColoresAlDia(ed_)) << "tras " << Log();
            const int16_t t = ed_.Historial().Tope();
            // While only undo and redo run, each value of Tope must stand for one fixed text. Any
            // other order may change the slots, so the remembered texts are then thrown away.
            if (orden == "deshacer" || orden == "rehacer") {
                // emplace does not overwrite: the first visit to a position records its text, and
                // later visits are compared with it.
                auto [it, nuevo] = textos_.emplace(t, ed_.GetTexto());
                ASSERT_TRUE(nuevo || it->second == ed_.GetTexto()) << "en el paso " << t << " tras " << Log();
            } else {
                textos_.clear();
            }
        }
        CompruebaHistorial(inicial);
    }

    // Only the last 1500 characters are kept, so a failure message shows the most recent orders.
    std::string Log() const { return log_.str().substr(log_.str().size() > 1500 ? log_.str().size() - 1500 : 0); }

private:
    void CompruebaHistorial(const std::string& inicial) {
        // This is a reference, so the loops below see Tope move with each click. The starting
        // position has to be copied to return to it at the end.
        const auto& h = ed_.Historial();
        const std::string final = ed_.GetTexto();
        const int16_t tope = h.Tope();
        std::map<int, std::string> en;
        en[tope] = final;
        while (h.PuedeRehacer()) {
            ed_.Rehacer_Click();
            ASSERT_TRUE(Invariantes(ed_)) << "rehaciendo tras " << Log();
            // The walk first goes up to the last step and records the text at each position. On
            // the way down, positions above the start are compared and those below are recorded
            // for the first time.
            en[h.Tope()] = ed_.GetTexto();
        }
        while (h.PuedeDeshacer()) {
            const int16_t t = h.Tope();
            ed_.Deshacer_Click();
            ASSERT_TRUE(Invariantes(ed_)) << "deshaciendo tras " << Log();
            ASSERT_TRUE(ColoresAlDia(ed_)) << "deshaciendo tras " << Log();
            auto [it, nuevo] = en.emplace(h.Tope(), ed_.GetTexto());
            ASSERT_TRUE(nuevo || it->second == ed_.GetTexto()) << "al deshacer " << t << " tras " << Log();
        }
        ASSERT_EQ(ed_.GetTexto(), inicial) << "deshacerlo todo tras " << Log();
        while (h.PuedeRehacer()) {
            ed_.Rehacer_Click();
            ASSERT_TRUE(Invariantes(ed_));
            // By now every position from -1 to the last has its text in the map, so this lookup
            // compares and does not insert an empty entry.
            ASSERT_EQ(ed_.GetTexto(), en[h.Tope()]) << "al rehacer " << h.Tope() << " tras " << Log() << Pila();
        }
        while (h.Tope() > tope) ed_.Deshacer_Click();
        ASSERT_EQ(ed_.GetTexto(), final) << "volver al final tras " << Log();
    }

    std::string Pila() const {
        std::ostringstream s;
        const auto& h = ed_.Historial();
        // Lim is an index, so the loop includes it and also lists the undone steps above Tope.
        // Text sizes are printed in place of the texts to keep the message readable.
        for (int16_t i = 0; i <= h.Lim(); ++i) {
            const auto& a = h.Paso(i);
            s << "\n" << i << ": t" << static_cast<int>(a.Tipo) << " (" << a.FilaAntes << "," << a.ColAntes << ")-("
              << a.FilaDespues << "," << a.ColDespues << ") sel=" << a.ConSel << " ins=" << a.TextoIns.size()
              << " sobre=" << a.TextoSobre.size() << " seltxt=" << a.TextoSel.size() << " sinunir=" << a.SelSinUnir;
        }
        return s.str();
    }

    Posicion PosicionAzar() {
        const auto& d = ed_.Estado().Filas;
        const int32_t f = azar_.Entre(0, d.UltimaFila());
        // The column may equal the line's length, since the position after the last character is a
        // valid place for the cursor.
        return {f, static_cast<int16_t>(azar_.Entre(0, d.LongFila(f)))};
    }

    std::string UnaOrden() {
        const auto& e = ed_.Estado();
        // The range is inclusive, so there are 26 values. Typing a letter takes four of them, and
        // 21 has no case of its own and falls to the default.
        switch (azar_.Entre(0, 25)) {
            case 0: case 1: case 2: case 3:
                ed_.EjecutaComando(ComandoEdicion::Escribir, static_cast<unsigned char>(azar_.Car()));
                return "letra";
            case 4: ed_.EjecutaComando(ComandoEdicion::NuevaLinea); return "intro";
            case 5: ed_.EjecutaComando(ComandoEdicion::Tab); return "tab";
            case 6: ed_.EjecutaComando(ComandoEdicion::QuitaTab); return "mayus-tab";
            case 7: ed_.EjecutaComando(ComandoEdicion::Retroceso); return "retroceso";
            case 8: ed_.EjecutaComando(ComandoEdicion::Suprimir); return "suprimir";
            case 9: {
                const Posicion p = PosicionAzar();
                // The selection is dropped before the move, because Invariantes requires an active
                // selection to end at the cursor.
                if (e.Sel.HaySel) ed_.QuitaSel();
                ed_.MueveCursor(p.Fila, p.Col);
                return "mover";
            }
            case 10: {
                const Posicion p = PosicionAzar();
                // An active selection keeps its anchor and only moves its other end. Without one,
                // the cursor's position becomes the anchor.
                ed_.SeleccionaRango(e.Sel.HaySel ? e.Sel.Ancla() : e.Cursor(), p);
                return "mover-mayus";
            }
            case 11: ed_.SeleccionarTodo_Click(); return "todo";
            case 12: ed_.Cortar_Click(); return "cortar";
            case 13:
                // Two times out of three the clipboard keeps its content, so text from an earlier
                // cut or copy also gets pasted.
                if (azar_.Cada(3)) vista_.Portapapeles = azar_.Texto(3);
                ed_.Pegar_Click();
                return "pegar";
            case 14: ed_.Copiar_Click(); return "copiar";
            case 15: {
                // The replacement has 0 to 3 characters, so it can delete the match, and it can
                // contain the searched character itself.
                const std::string de(1, azar_.Car());
                std::string por;
                for (int i = azar_.Entre(0, 3); i > 0; --i) por += azar_.Car();
                const bool verificar = azar_.Cada(3);
                for (int i = 0; verificar && i < 50; ++i)
                    vista_.Respuestas.push_back(static_cast<RespuestaMensaje>(azar_.Entre(0, 2)));
                ed_.Reemp(de, por, verificar, azar_.Cada(2),
                          azar_.Cada(2) ? Comparacion::Exacta : Comparacion::SinMayusculas);
                // Answers the replacement did not use are discarded; otherwise a later question
                // would receive them.
                vista_.Respuestas.clear();
                return "reemplazar";
            }
            // Tramo compares these two names literally, so they must stay the same in both places.
            case 16: case 17: ed_.Deshacer_Click(); return "deshacer";
            case 18: case 19: ed_.Rehacer_Click(); return "rehacer";
            case 20: ed_.PonModoInsertar(!e.ModoInsertar); return "insertar";
            case 22: case 23: case 24: {
                // Teclas de la vista, con o sin mayúsculas y control.
                static constexpr Tecla kTeclas[] = {Tecla::Derecha, Tecla::Izquierda, Tecla::Arriba, Tecla::Abajo,
                                                    Tecla::Inicio,  Tecla::Fin,       Tecla::AvPag,  Tecla::RePag,
                                                    Tecla::Retroceso, Tecla::Suprimir, Tecla::Intro, Tecla::Tab};
                const Tecla t = kTeclas[azar_.Entre(0, 11)];
                const auto mayus = static_cast<int16_t>(azar_.Entre(0, 3));
                ed_.picEdit_KeyDown(t, mayus);
                return "tecla" + std::to_string(static_cast<int>(t)) + "/" + std::to_string(mayus);
            }
            case 25: {
                // The ranges go beyond the 200 by 224 view, so some presses and drags fall outside
                // it. The button is released within the same order, so the invariants are checked
                // with the drag finished.
                const float x = static_cast<float>(azar_.Entre(0, 220)), y = static_cast<float>(azar_.Entre(0, 240));
                ed_.picEdit_MouseDown(kBotonIzquierdo, 0, x, y);
                ed_.picEdit_MouseMove(kBotonIzquierdo, 0, static_cast<float>(azar_.Entre(0, 220)),
                                      static_cast<float>(azar_.Entre(0, 240)));
                ed_.picEdit_MouseUp(kBotonIzquierdo);
                return "raton";
            }
            default: ed_.Eliminar_Click(); return "eliminar";
        }
    }

    Azar azar_;
    // The editor is built with a reference to this view, so the view must be declared before it:
    // members are constructed in declaration order and destroyed in reverse.
    VistaFalsa vista_;
    Editor ed_{vista_};
    std::map<int, std::string> textos_;
    std::ostringstream log_;
};

}  // namespace

TEST(Propiedades, OrdenesAlAzarMantienenInvariantesYDeshacerEsFiel) {
    for (unsigned semilla = 1; semilla <= 24; ++semilla) {
        Recorrido r(semilla, 8);
        for (int tramo = 0; tramo < 40; ++tramo) {
            r.Tramo(60);
            // An ASSERT leaves only the function it is in, so the test has to ask for the failure
            // itself. Otherwise it would go on with an editor already known to be wrong and bury
            // the first message.
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "semilla " << semilla << ", tramo " << tramo;
                return;
            }
        }
    }
}

TEST(Propiedades, DocumentoEnElLimiteDeLineas) {
    // The text can have up to kMaxFilasPartir - 1 lines, one more than the argument, so new lines
    // and pastes work close to the limit.
    Recorrido r(99, kMaxFilasPartir - 2);
    for (int tramo = 0; tramo < 8; ++tramo) {
        r.Tramo(40);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

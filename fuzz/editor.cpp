// El modelo del editor movido por órdenes que salen de la entrada: cualquier tamaño de vista,
// valor de barra y carácter. Tras cada orden se comprueban las invariantes del documento.
#include <cstdint>
#include <string>

#include "VistaFalsa.h"
#include "editor/Editor.h"
#include "lexer/Aviso.h"
#include "Entrada.h"

using namespace calquin;

namespace {

// Traps at the first broken rule: at least one row, row lengths from 0 to kMaxCeldas, a cursor on
// a valid position and an active view. The ends of the selection are tested only while HaySel is
// set.
void Comprueba(const Editor& ed) {
    const auto& e = ed.Estado();
    const auto& d = e.Filas;
    if (d.NumFilas() < 1) __builtin_trap();
    for (int32_t f = 0; f < d.NumFilas(); ++f)
        if (d.LongFila(f) < 0 || d.LongFila(f) > kMaxCeldas) __builtin_trap();
    if (!d.EsValida(e.Cursor())) __builtin_trap();
    if (e.Sel.HaySel) {
        if (!d.EsValida(e.Sel.Ancla()) || !d.EsValida(e.Sel.Movil())) __builtin_trap();
        // The selection length the editor reports has to match the size of the text it hands out.
        if (ed.LongSel() != static_cast<int32_t>(ed.GetTextSel().size())) __builtin_trap();
    }
    if (!e.VistaActiva) __builtin_trap();
}

// Takes two bytes, the kind and then the size: 0 to 39, 0 to 2040 in steps of 8, 0 down to -255,
// or 0 to 76500 in steps of 300. Bytes 6 and 10 give -10; an exhausted input gives 0.
float Medida(fuzz::Entrada& e) {
    // Sobre todo tamaños pequeños, donde caben menos de dos filas, y a veces enormes o negativos.
    switch (e.Byte() % 4) {
        case 0: return static_cast<float>(e.Byte() % 40);
        case 1: return static_cast<float>(e.Byte()) * 8.0f;
        case 2: return -static_cast<float>(e.Byte());
        default: return static_cast<float>(e.Byte()) * 300.0f;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    VistaFalsa vista;
    // Las derivaciones se sustituyen: aquí se prueba el modelo, no el cálculo.
    Editor ed(vista, [](std::string_view, const AjustesDerivacion&, bool, std::optional<int16_t>) {
        TextoDerivacion t;
        // The same pieces come back whatever the arguments, so the outcome of a run does not
        // depend on the derivation settings.
        t.Piezas = {"\r\n", "'Derivada hallada:", "\r\n'dy/dx = 1"};
        return t;
    });
    ed.PonMedidasBarras(16, 16);
    ed.Inicializa();
    ed.picEdit_Resize(Medida(e), Medida(e));
    // The document ends at the first zero byte or after 4096 bytes, and what follows it in the
    // input becomes commands.
    ed.CargaDocumento("f.txt", e.Texto(4096));
    Comprueba(ed);
    static constexpr Tecla kTeclas[] = {Tecla::Derecha, Tecla::Izquierda, Tecla::Arriba,    Tecla::Abajo,
                                        Tecla::Inicio,  Tecla::Fin,       Tecla::AvPag,     Tecla::RePag,
                                        Tecla::Retroceso, Tecla::Suprimir, Tecla::Intro,    Tecla::Tab,
                                        Tecla::Insertar, Tecla::F1,       Tecla::BotonRaton};
    // Each turn reads a command byte and then its operands, and the limit of 400 bounds the time a
    // long input can take. Operands missing at the end read as 0, and the loop stops after that
    // command.
    for (int n = 0; n < 400 && !e.Vacia(); ++n) {
        switch (e.Byte() % 20) {
            case 0: case 1: case 2: ed.EjecutaComando(ComandoEdicion::Escribir, e.Byte()); break;
            // Through int8_t the bytes from 128 up become negative codes: 0xF1 arrives as -15.
            case 3: ed.picEdit_KeyPress(static_cast<int16_t>(static_cast<int8_t>(e.Byte()))); break;
            case 4: case 5: case 6: {
                Tecla t = kTeclas[e.Byte() % (sizeof kTeclas / sizeof kTeclas[0])];
                ed.picEdit_KeyDown(t, static_cast<int16_t>(e.Byte() % 8));
                break;
            }
            case 7: ed.picEdit_Resize(Medida(e), Medida(e)); break;
            // Two bytes less 1000 cover -1000 to 64535, so negative bar values are tried as well.
            case 8: ed.Vsy_Change(static_cast<int32_t>(e.Byte() | (e.Byte() << 8)) - 1000); break;
            case 9: ed.HsX_Change(static_cast<int32_t>(e.Byte()) - 20); break;
            case 10: {
                float x = Medida(e), y = Medida(e);
                int16_t boton = static_cast<int16_t>(e.Byte() % 4);
                ed.picEdit_MouseDown(boton, static_cast<int16_t>(e.Byte() % 8), x, y);
                ed.picEdit_MouseMove(boton, 0, Medida(e), Medida(e));
                // The automatic scroll runs between the move and the release, while the drag is
                // still open.
                if (e.Byte() & 1) ed.AutoDespl();
                ed.picEdit_MouseUp(boton);
                break;
            }
            case 11: ed.picEdit_DblClick(); break;
            case 12:
                vista.Portapapeles = e.Texto(600);
                ed.Pegar_Click();
                break;
            case 13: ed.Cortar_Click(); break;
            case 14: ed.Deshacer_Click(); break;
            case 15: ed.Rehacer_Click(); break;
            case 16: ed.SeleccionarTodo_Click(); break;
            case 17: ed.RelojCursor_Timer(); break;
            case 18: {
                // Row and column go from -2 to 253, so SelectText also gets negative positions.
                int32_t fila = static_cast<int32_t>(e.Byte()) - 2;
                int32_t col = static_cast<int32_t>(e.Byte()) - 2;
                ed.SelectText(fila, col, static_cast<int16_t>(e.Byte()));
                break;
            }
            // Only 19 lands here; the low bit of the next byte chooses between the two derivation
            // commands.
            default: {
                AjustesDerivacion a;
                if (e.Byte() & 1) ed.Derivar_Click(a); else ed.DerivarPP_Click(a);
                break;
            }
        }
        // Checking after each command makes the trap point to the one that broke the document,
        // before the drawing calls read it.
        Comprueba(ed);
        // Lo que la ventana dibujaría también se calcula sin salirse de nada.
        (void)ed.Dibujo();
        (void)ed.TrazoDelCursor(false);
    }
    return 0;
}

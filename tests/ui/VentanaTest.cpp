// La ventana principal con eventos reales: arranque, escritura y deshacer, selección con
// teclado y ratón, portapapeles, ayuda y cierre con cambios sin guardar.
#include "Cuadros.h"
#include "VentanaPrueba.h"

#include "ui/Ayuda.h"
#include "ui/BarraEstado.h"
#include "ui/LienzoEditor.h"
#include "ui/frmAyuda.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

QString Panel(VentanaPrueba& v, const char* clave) {
    return v.findChild<BarraEstado*>()->Panel(QString::fromLatin1(clave))->text();
}

// Finds a button by its object name, which is the key of its order; an unknown key gives null.
QToolButton* Boton(VentanaPrueba& v, const char* clave) {
    return v.findChild<QToolButton*>(QString::fromLatin1(clave));
}

// The help window is looked for among the top-level widgets, not as a child of the editor. Hidden
// windows are in that list too, so a non-null result means that it exists, not that it can be
// seen.
frmAyuda* VentanaAyuda() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAyuda*>(w)) return f;
    return nullptr;
}

// Centro de la celda (fila, col) de pantalla, en coordenadas de la superficie.
QPoint Celda(VentanaPrueba& v, int fila, int col, bool mitadDerecha = false) {
    const GeometriaVista& g = v.Modelo().Estado().Geo;
    // x falls at a quarter or at three quarters of the cell, not on its middle, because the half
    // that is hit decides on which side of the character the cursor lands. For col 1 with
    // mitadDerecha it is MargenIzq + 1.75 * AnchoCar.
    const float x = g.MargenIzq + (col + (mitadDerecha ? 0.75f : 0.25f)) * g.AnchoCar;
    const float y = g.MargenSup + (fila + 0.5f) * g.AltoFila;
    return QPoint(int(x), int(y));
}

// Como llega de verdad: pulsación y suelta, y luego el doble clic (QTest sólo manda éste).
void DobleClic(VentanaPrueba& v, QPoint p) {
    QTest::mouseClick(v.Lienzo(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v.Lienzo(), Qt::LeftButton, {}, p);
}

TEST(frmEditor, ArrancaConUnDocumentoVacio) {
    VentanaPrueba v;
    v.Prepara();
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("SinNombre.txt"));
    // The panel counts from 1 while the model counts from 0, so the start of the document, row 0
    // and column 0, reads 1, 1.
    EXPECT_EQ(Panel(v, "PosCursor"), QStringLiteral("Lín: 1, Col: 1"));
    EXPECT_FALSE(Panel(v, "Fecha").isEmpty());
    EXPECT_FALSE(Panel(v, "Hora").isEmpty());
    // Each of these needs text, a selection or some history, and a new document has none of them.
    for (const char* orden : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Eliminar", "SeleccionarTodo"})
        EXPECT_FALSE(v.Accion(QString::fromLatin1(orden))->isEnabled()) << orden;
    EXPECT_TRUE(v.Accion(QStringLiteral("Derivar"))->isEnabled());
    // La ventana no se deja encoger por debajo de 8400 × 4000 twips.
    v.resize(100, 100);
    // A twip is 1/1440 of an inch: at 96 dpi, 8400 twips are 560 pixels and 4000 are 266 after the
    // integer division. The -1 leaves one pixel for rounding.
    EXPECT_GE(v.width(), 8400 * v.logicalDpiX() / 1440 - 1);
    EXPECT_GE(v.height(), 4000 * v.logicalDpiY() / 1440 - 1);
}

TEST(frmEditor, EscribirYDeshacerConSusAyudas) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "ab");
    EXPECT_EQ(v.Modelo().GetTexto(), "ab");
    EXPECT_EQ(Panel(v, "PosCursor"), QStringLiteral("Lín: 1, Col: 3"));
    QToolButton* deshacer = Boton(v, "Deshacer");
    QToolButton* rehacer = Boton(v, "Rehacer");
    EXPECT_TRUE(deshacer->isEnabled());
    EXPECT_EQ(deshacer->toolTip(), QStringLiteral("Deshacer escribir"));
    EXPECT_FALSE(rehacer->isEnabled());
    EXPECT_EQ(rehacer->toolTip(), QStringLiteral("No se puede rehacer"));

    // One click takes back both letters, so letters typed in a row must form a single undo step.
    // That step then passes to Rehacer, and the two buttons swap state and tooltip.
    QTest::mouseClick(deshacer, Qt::LeftButton);
    EXPECT_EQ(v.Modelo().GetTexto(), "");
    EXPECT_FALSE(deshacer->isEnabled());
    EXPECT_EQ(deshacer->toolTip(), QStringLiteral("No se puede deshacer"));
    EXPECT_TRUE(rehacer->isEnabled());
    EXPECT_EQ(rehacer->toolTip(), QStringLiteral("Rehacer escribir"));

    // Ctrl+R es Rehacer; Ctrl+Z, la segunda tecla de Deshacer.
    QTest::keyClick(v.Lienzo(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "ab");
    QTest::keyClick(v.Lienzo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "");
    QTest::keyClick(v.Lienzo(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "ab");
}

TEST(frmEditor, TeclasDeEdicionLleganAlModelo) {
    VentanaPrueba v;
    v.Prepara();
    // Intro mantiene la sangría; Tab mete cuatro espacios; Mayús+Tab los quita; Supr y
    // Retroceso borran; Insert pasa a sobrescribir.
    QTest::keyClicks(v.Lienzo(), "  a");
    QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    QTest::keyClick(v.Lienzo(), Qt::Key_Tab);
    QTest::keyClicks(v.Lienzo(), "b");
    // Return copies the two leading spaces of the first line and Tab adds four more, hence the six
    // before the b.
    EXPECT_EQ(v.Modelo().GetTexto(), "  a\r\n      b");
    QTest::keyClick(v.Lienzo(), Qt::Key_Left);
    QTest::keyClick(v.Lienzo(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The cursor stands just before the b, and four of the six spaces go, leaving the two that
    // came from the indentation.
    EXPECT_EQ(v.Modelo().GetTexto(), "  a\r\n  b");
    QTest::keyClick(v.Lienzo(), Qt::Key_Delete);
    QTest::keyClick(v.Lienzo(), Qt::Key_Backspace);
    // Delete takes the b in front of the cursor and Backspace one of the two spaces behind it, so
    // a single space is left on the second row.
    EXPECT_EQ(v.Modelo().GetTexto(), "  a\r\n ");
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(v.Lienzo(), Qt::Key_Insert);
    QTest::keyClicks(v.Lienzo(), "xy");
    // Overwriting from the top, x and y take the place of the two leading spaces and the a stays.
    // In insert mode the row would read "xy  a".
    EXPECT_EQ(v.Modelo().GetTexto(), "xya\r\n ");
    EXPECT_FALSE(v.Modelo().Estado().ModoInsertar);
    // Alt con una letra es un atajo de menú, no un carácter.
    QTest::keyClick(v.Lienzo(), 'q', Qt::AltModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "xya\r\n ");
}

TEST(frmEditor, MayusConFlechasSelecciona) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = x^2");
    QTest::keyClick(v.Lienzo(), Qt::Key_Home);
    QTest::keyClick(v.Lienzo(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(v.Modelo().GetTextSel(), "y");
    EXPECT_TRUE(v.Accion(QStringLiteral("Copiar"))->isEnabled());
    EXPECT_TRUE(Boton(v, "Cortar")->isEnabled());
    // With Ctrl the selection grows by a word step: from column 1 it crosses the space and stops
    // before the "=", which gives "y ".
    QTest::keyClick(v.Lienzo(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTextSel(), "y ");
    QTest::keyClick(v.Lienzo(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(v.Modelo().GetTextSel(), "y = x^2");
    // De vuelta al ancla, la selección desaparece.
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_FALSE(v.Modelo().Estado().Sel.HaySel);
    EXPECT_FALSE(v.Accion(QStringLiteral("Eliminar"))->isEnabled());
    // Una flecha sin Mayús también la quita.
    QTest::keyClick(v.Lienzo(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(v.Lienzo(), Qt::Key_Right);
    EXPECT_FALSE(v.Modelo().Estado().Sel.HaySel);
}

TEST(frmEditor, CortarYPegarPorElPortapapeles) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "uno");
    QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    QTest::keyClicks(v.Lienzo(), "dos");
    v.Modelo().SeleccionarTodo_Click();
    QTest::keyClick(v.Lienzo(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "");
    // The line break made with Return reaches the clipboard as CR LF, the same form that GetTexto
    // gives.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("uno\r\ndos"));
    // "Pegar" se habilita con el reloj de 100 ms que mira el portapapeles.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Accion(QStringLiteral("Pegar"))->isEnabled(); }, prueba::kEsperaMs));
    QTest::keyClick(v.Lienzo(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "uno\r\ndos");
}

TEST(frmEditor, CtrlASeleccionaTodoSinAbrirAntesElMenu) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = x");
    // The action is disabled while the document is empty and must become enabled by itself once
    // there is text. Opening the menu here would enable it too and hide a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Accion(QStringLiteral("SeleccionarTodo"))->isEnabled(); }, prueba::kEsperaMs));
    QTest::keyClick(v.Lienzo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTextSel(), "y = x");
}

TEST(frmEditor, PegarSeHabilitaSegunElPortapapeles) {
    VentanaPrueba v;
    v.Prepara();
    // The test starts from an editor that has the focus; if the platform did not grant it, the
    // ASSERT ends the test here.
    ASSERT_TRUE(v.Lienzo()->hasFocus());
    QAction* pegar = v.Accion(QStringLiteral("Pegar"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pegar->isEnabled(); }, prueba::kEsperaMs));
    // The state must follow the clipboard in both directions, so after switching on it has to
    // switch off again once the clipboard is empty.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pegar->isEnabled(); }, prueba::kEsperaMs));
    EXPECT_FALSE(Boton(v, "Pegar")->isEnabled());
}

TEST(frmEditor, RatonColocaSeleccionaYAbreElMenuEdicion) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "sen_1 + x");
    // Un clic en la mitad derecha de un carácter deja el cursor detrás.
    QTest::mouseClick(v.Lienzo(), Qt::LeftButton, {}, Celda(v, 0, 1, true));
    EXPECT_EQ(v.Modelo().Estado().ColCursor, 2);
    QTest::mouseClick(v.Lienzo(), Qt::LeftButton, {}, Celda(v, 0, 1));
    EXPECT_EQ(v.Modelo().Estado().ColCursor, 1);

    // The drag goes from the left quarter of column 0 to the left quarter of column 3, so the
    // character in column 3 stays out and the selection is columns 0 to 2.
    QTest::mousePress(v.Lienzo(), Qt::LeftButton, {}, Celda(v, 0, 0));
    QTest::mouseMove(v.Lienzo(), Celda(v, 0, 3));
    QTest::mouseRelease(v.Lienzo(), Qt::LeftButton, {}, Celda(v, 0, 3));
    EXPECT_EQ(v.Modelo().GetTextSel(), "sen");

    // The columns of "sen_1 + x" are 0 to 4 for the name, 5 for a space and 6 for the plus. A
    // double click takes the whole name with its underscore and digit, the operator alone, and
    // nothing on a space.
    DobleClic(v, Celda(v, 0, 2));
    EXPECT_EQ(v.Modelo().GetTextSel(), "sen_1");
    DobleClic(v, Celda(v, 0, 6));
    EXPECT_EQ(v.Modelo().GetTextSel(), "+");
    DobleClic(v, Celda(v, 0, 5));
    EXPECT_FALSE(v.Modelo().Estado().Sel.HaySel);

    QMenu* edicion = v.findChild<QMenu*>(QStringLiteral("Edición"));
    QTest::mouseClick(v.Lienzo(), Qt::RightButton, {}, Celda(v, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edicion->isVisible(); }, prueba::kEsperaMs));
    // Al abrirse habilita "Seleccionar todo" porque hay texto.
    EXPECT_TRUE(v.Accion(QStringLiteral("SeleccionarTodo"))->isEnabled());
    // An open popup grabs the mouse and the keyboard, so it is closed before the test ends.
    edicion->close();
}

TEST(frmEditor, LaBarraVerticalDesplazaLaVistaSinMoverElCursor) {
    VentanaPrueba v;
    v.Prepara();
    for (int i = 0; i < 60; ++i) {
        QTest::keyClicks(v.Lienzo(), "l");
        QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    }
    auto* vsy = v.findChild<QScrollBar*>(QStringLiteral("Vsy"));
    // Sixty Returns leave 61 rows, numbered 0 to 60. The maximum is the last row itself, not that
    // row less a page, so the value of the bar can be compared directly with PrimeraFila.
    EXPECT_EQ(vsy->maximum(), 60);
    const int primera = v.Modelo().Rango().PrimeraFila;
    EXPECT_EQ(vsy->value(), primera);
    vsy->setValue(5);
    EXPECT_EQ(v.Modelo().Rango().PrimeraFila, 5);
    EXPECT_EQ(v.Modelo().Estado().FilaCursor, 60);
    // Una tecla vuelve a traer el cursor a la vista.
    QTest::keyClick(v.Lienzo(), Qt::Key_Left);
    EXPECT_GT(v.Modelo().Rango().PrimeraFila, 5);
    EXPECT_EQ(vsy->value(), v.Modelo().Rango().PrimeraFila);
}

TEST(frmEditor, LaRuedaDelRatonDesplazaLaVista) {
    VentanaPrueba v;
    v.Prepara();
    for (int i = 0; i < 60; ++i) QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
    // The sixty Returns had taken the cursor far down. Starting again from row 0 means that a
    // later change in PrimeraFila can only come from the wheel.
    ASSERT_EQ(v.Modelo().Rango().PrimeraFila, 0);
    const QPoint centro = v.Lienzo()->rect().center();
    // An angle of -120 is one notch of a common wheel turned towards the user, which moves the
    // view down.
    QWheelEvent hacia(QPointF(centro), QPointF(v.Lienzo()->mapToGlobal(centro)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.Lienzo(), &hacia);
    EXPECT_GT(v.Modelo().Rango().PrimeraFila, 0);
    EXPECT_EQ(v.Modelo().Estado().FilaCursor, 0);
}

TEST(frmEditor, ArrastrarBajoElTextoDesplazaHastaSoltar) {
    VentanaPrueba v;
    v.Prepara();
    for (int i = 0; i < 80; ++i) QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
    QTest::mousePress(v.Lienzo(), Qt::LeftButton, {}, Celda(v, 0, 0));
    // Más abajo que el borde de la ventana menos el margen inferior.
    const QPoint abajo(Celda(v, 0, 0).x(), v.height() + 10);
    QTest::mouseMove(v.Lienzo(), abajo);
    // Los pasos del arrastre se dan a mano, sin el reloj real.
    ASSERT_TRUE(v.RelojArrastre().isActive());
    // With the timer stopped no extra step can slip in, so the count depends on the loop and not
    // on the speed of the machine.
    v.RelojArrastre().stop();
    for (int paso = 0; paso < 40; ++paso) v.PasoArrastre();
    // The drag began on row 0, so forty steps must advance at least one row each on average.
    EXPECT_GE(v.Modelo().Estado().FilaCursor, 40);
    EXPECT_TRUE(v.Modelo().Estado().Sel.HaySel);
    QTest::mouseRelease(v.Lienzo(), Qt::LeftButton, {}, abajo);
    const int32_t alSoltar = v.Modelo().Estado().FilaCursor;
    // Soltado el botón, el siguiente paso termina el arrastre sin mover nada.
    EXPECT_FALSE(v.PasoArrastre());
    EXPECT_EQ(v.Modelo().Estado().FilaCursor, alSoltar);
    // The eighty Returns make row 80 the last one. Had the cursor already reached it, the step
    // after the release could not have moved it down anyway and the check above would prove
    // nothing.
    EXPECT_LT(alSoltar, 80);
}

TEST(frmEditor, AbreElArchivoDeLaLineaDeOrdenes) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("círculo.txt"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("x^2 + y^2 = 25\r\n' radio 5");
    archivo.close();
    VentanaPrueba v;
    // The file is loaded before the window is shown, so the title and the text must survive the
    // first showing.
    v.AbreArchivoInicial(ruta);
    v.Prepara();
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("círculo.txt"));
    EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25\r\n' radio 5");
    EXPECT_TRUE(v.Vistos.empty());
    // Guardar vuelve a escribir en la misma ruta, sin preguntar.
    QTest::keyClicks(v.Lienzo(), "z");
    v.Accion(QStringLiteral("Guardar"))->trigger();
    // The counter goes up when a path for saving is requested, so zero means that the known path
    // was used again.
    EXPECT_EQ(v.GuardadosPedidos, 0);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The z is at the very front because loading leaves the cursor at the start of the document.
    // The rest, with its CR LF, must come back byte for byte.
    EXPECT_EQ(archivo.readAll(), QByteArray("zx^2 + y^2 = 25\r\n' radio 5"));
}

TEST(frmEditor, F1ContenidoYElBotonAyudaAbrenElTema2) {
    VentanaPrueba v;
    v.Prepara();
    // The three ways share one window and the same checks, so a new way of opening the help needs
    // just one more entry here.
    const std::function<void()> formas[] = {
        [&] { QTest::keyClick(v.Lienzo(), Qt::Key_F1); },
        [&] { v.Accion(QStringLiteral("Contenido"))->trigger(); },
        [&] { QTest::mouseClick(Boton(v, "Ayuda"), Qt::LeftButton); },
    };
    for (const auto& abre : formas) {
        abre();
        ASSERT_NE(VentanaAyuda(), nullptr);
        EXPECT_EQ(VentanaAyuda()->Pagina().toString(), PaginaDeTema(kTemaContenido));
        // This has to happen in every round: VentanaAyuda takes the first help window that it
        // finds, and one left over from the previous round would let the next way pass without
        // opening anything.
        CierraAyuda();
    }
}

TEST(frmEditor, AcercaDeDesdeElMenu) {
    VentanaPrueba v;
    v.Prepara();
    prueba::Cuadros cuadros;
    QString titulo;
    // The handler is registered before the action is triggered, because it is what presses the
    // button once the dialog is up. The title is copied to a local so that it can be checked after
    // the dialog.
    cuadros.AlAbrirse(QStringLiteral("frmAcercaDe"), [&](QWidget* dlg) {
        titulo = dlg->windowTitle();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    v.Accion(QStringLiteral("AcercaDe"))->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Calquin 2.0.0"));
}

// One row of the table: what the user answers and how the window must end. guardaEnArchivo serves
// twice, as input for the save dialog and as the expected existence of the file.
struct CasoCierre {
    const char* nombre;
    std::vector<RespuestaMensaje> respuestas;
    bool guardaEnArchivo;  // el diálogo de guardar da una ruta
    bool seCierra;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCierre. Failures then show the name of the case instead of its raw bytes.
void PrintTo(const CasoCierre& c, std::ostream* os) { *os << c.nombre; }

class Cierre : public testing::TestWithParam<CasoCierre> {};

TEST_P(Cierre, PreguntaPorLosCambiosSinGuardar) {
    const CasoCierre& c = GetParam();
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = 1");
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("guion.txt"));
    // When it is not set, ArchivoGuardar stays without a value, which plays a save dialog closed
    // without choosing a file.
    if (c.guardaEnArchivo) v.ArchivoGuardar = ruta.toStdString();
    v.Respuestas.assign(c.respuestas.begin(), c.respuestas.end());
    v.Accion(QStringLiteral("Salir"))->trigger();

    // Exactly one message in every case: a save that goes well adds no notice, and a cancelled one
    // does not lead to a second question.
    ASSERT_EQ(v.Vistos.size(), 1u);
    // The text is in Windows-1252, where BF is the opening question mark. The escape ends there
    // because G is not a hexadecimal digit; a letter from A to F would have been read as part of
    // it.
    EXPECT_EQ(v.Vistos[0].Texto, "Archivo cargado no fue guardado. \xBFGuardar ahora?");
    EXPECT_TRUE(v.Vistos[0].EsPregunta);
    // Closing hides the window but does not destroy it, since v is a local, so the visibility and
    // the text can still be read afterwards.
    EXPECT_EQ(v.isVisible(), !c.seCierra);
    EXPECT_EQ(QFile::exists(ruta), c.guardaEnArchivo);
    EXPECT_EQ(v.Modelo().GetTexto(), "y = 1");
}

// The last two cases both answer Si and differ only in the save dialog: with a path the file is
// written and the window closes, without one it stays open. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(frmEditor, Cierre,
                         testing::Values(CasoCierre{"Cancelar", {RespuestaMensaje::Cancelar}, false, false},
                                         CasoCierre{"No", {RespuestaMensaje::No}, false, true},
                                         CasoCierre{"SiYGuarda", {RespuestaMensaje::Si}, true, true},
                                         CasoCierre{"SiPeroCancelaElGuardado", {RespuestaMensaje::Si}, false, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(frmEditor, SinCambiosSeCierraSinPreguntar) {
    VentanaPrueba v;
    v.Prepara();
    // Respuestas is empty, so an unwanted question would be answered with Cancelar: it would be
    // logged in Vistos and keep the window open, failing both checks.
    v.close();
    EXPECT_TRUE(v.Vistos.empty());
    EXPECT_FALSE(v.isVisible());
}

}  // namespace
}  // namespace calquin

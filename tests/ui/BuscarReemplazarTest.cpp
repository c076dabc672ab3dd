// Buscar y Reemplazar desde sus diálogos, sobre un documento escrito con el teclado.
#include "Teclado.h"
#include "VentanaPrueba.h"

#include "ui/Ayuda.h"
#include "ui/frmAyuda.h"
#include "ui/LienzoEditor.h"
#include "ui/frmBuscar.h"
#include "ui/frmReemp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// The accented letters are single bytes, F3 and FA, because the text is compared byte by byte with
// what the window recorded.
constexpr const char* kNoEncontrado = "No se encontr\xF3 el texto de b\xFAsqueda";

// The dialogs already exist as children of the window. Form_Load is called by hand before show,
// and nothing waits for the dialog to close, so the test can go on driving it from its own code.
template <class Dialogo>
Dialogo* AbreSinEsperar(VentanaPrueba& v) {
    auto* dlg = v.findChild<Dialogo*>();
    dlg->Form_Load();
    dlg->show();
    return dlg;
}

// Works through key events, as a user would, so the dialog reacts to the changes. Deleting first
// means that an empty texto leaves the box empty.
void EscribeEn(QWidget* dlg, const char* caja, const QString& texto) {
    auto* c = dlg->findChild<QLineEdit*>(QString::fromLatin1(caja));
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    prueba::Teclea(c, texto);
}

// The name is read as UTF-8 because some buttons, such as cmdSí, have an accent in theirs.
void Pulsa(QWidget* dlg, const char* boton) {
    QTest::mouseClick(dlg->findChild<QPushButton*>(QString::fromUtf8(boton)), Qt::LeftButton);
}

// Returns -1 when nothing is selected, which keeps that case apart from a match in column 0.
int ColumnaSeleccionada(VentanaPrueba& v) {
    const auto& sel = v.Modelo().Estado().Sel;
    return sel.HaySel ? sel.Inicio().Col : -1;
}

TEST(frmBuscar, AceptarRecorreLasAparicionesYLuegoVuelveAlPrincipio) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "ababab");
    auto* dlg = AbreSinEsperar<frmBuscar>(v);
    auto* aceptar = dlg->findChild<QPushButton*>(QStringLiteral("cmdSí"));
    EXPECT_FALSE(aceptar->isEnabled());
    EscribeEn(dlg, "txtBuscar", QStringLiteral("ab"));
    EXPECT_TRUE(aceptar->isEnabled());

    std::vector<int> columnas;
    // In ababab the matches start at columns 0, 2 and 4, so three presses use them up without any
    // notice.
    for (int i = 0; i < 3; ++i) {
        Pulsa(dlg, "cmdSí");
        columnas.push_back(ColumnaSeleccionada(v));
        EXPECT_EQ(v.Modelo().GetTextSel(), "ab");
    }
    EXPECT_EQ(columnas, (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(v.Vistos.empty());
    // The fourth press finds nothing further and gives the notice; the fifth starts again from
    // column 0. The dialog stays open throughout.
    Pulsa(dlg, "cmdSí");
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_EQ(v.Vistos[0].Texto, kNoEncontrado);
    Pulsa(dlg, "cmdSí");
    EXPECT_EQ(ColumnaSeleccionada(v), 0);
    EXPECT_TRUE(dlg->isVisible());
}

TEST(frmBuscar, LaSeleccionProponeElTextoYBuscarSiguienteRepiteAlCerrar) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "sen x + SEN y");
    v.Modelo().SelectText(0, 0, 3);
    auto* dlg = AbreSinEsperar<frmBuscar>(v);
    auto* caja = dlg->findChild<QLineEdit*>(QStringLiteral("txtBuscar"));
    EXPECT_EQ(caja->text(), QStringLiteral("sen"));
    // The proposed text is fully selected, so typing would replace it.
    EXPECT_EQ(caja->selectedText(), QStringLiteral("sen"));
    // Sin Mayús/Minús, "sen" también es "SEN".
    Pulsa(dlg, "cmdSí");
    // The second press lands on SEN, which starts in column 8 of "sen x + SEN y".
    Pulsa(dlg, "cmdSí");
    EXPECT_EQ(ColumnaSeleccionada(v), 8);
    auto* mayus = dlg->findChild<QCheckBox*>(QStringLiteral("chkMayusMinus"));
    prueba::PulsaCasilla(mayus);
    EXPECT_TRUE(v.Modelo().Buscar().MayusMinus);
    Pulsa(dlg, "cmdCancelar");
    EXPECT_FALSE(dlg->isVisible());

    // F3 sigue desde la última aparición, ahora distinguiendo mayúsculas: ya no hay más, y
    // la siguiente vuelve a empezar por arriba.
    QTest::keyClick(v.Lienzo(), Qt::Key_F3);
    // One notice in total: the two presses in the dialog gave none, and this one comes from F3
    // finding no lowercase sen after column 8.
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_EQ(v.Vistos[0].Texto, kNoEncontrado);
    QTest::keyClick(v.Lienzo(), Qt::Key_F3);
    EXPECT_EQ(ColumnaSeleccionada(v), 0);
}

TEST(frmReemp, ReemplazarTodoEsUnSoloPasoDeDeshacer) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "x x");
    auto* dlg = AbreSinEsperar<frmReemp>(v);
    auto* todo = dlg->findChild<QPushButton*>(QStringLiteral("cmdReplaceAll"));
    EXPECT_FALSE(todo->isEnabled());
    EscribeEn(dlg, "txtBuscar", QStringLiteral("x"));
    EscribeEn(dlg, "txtReemp", QStringLiteral("xx"));
    EXPECT_TRUE(todo->isEnabled());
    Pulsa(dlg, "cmdReplaceAll");
    // The replacement contains the searched text, so inserted text must not be searched again: two
    // matches give xx xx and the operation ends.
    EXPECT_EQ(v.Modelo().GetTexto(), "xx xx");
    EXPECT_TRUE(v.Vistos.empty());
    Pulsa(dlg, "cmdCancelar");

    EXPECT_EQ(v.Accion(QStringLiteral("Deshacer"))->toolTip(), QStringLiteral("Deshacer reemplazar"));
    // A single undo has to restore both replacements at once.
    QTest::keyClick(v.Lienzo(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "x x");

    // Al volver a abrirlo recuerda los dos textos.
    dlg->Form_Load();
    EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("txtBuscar"))->text(), QStringLiteral("x"));
    EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("txtReemp"))->text(), QStringLiteral("xx"));
}

TEST(frmReemp, VerificarPreguntaPorCadaAparicion) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "a+a+a");
    auto* dlg = AbreSinEsperar<frmReemp>(v);
    EscribeEn(dlg, "txtBuscar", QStringLiteral("a"));
    EscribeEn(dlg, "txtReemp", QStringLiteral("b"));
    // One answer for each match: the first a is kept, the second becomes b, and Cancelar stops at
    // the third, hence a+b+a and three questions.
    v.Respuestas = {RespuestaMensaje::No, RespuestaMensaje::Si, RespuestaMensaje::Cancelar};
    Pulsa(dlg, "cmdBusVerif");
    EXPECT_EQ(v.Modelo().GetTexto(), "a+b+a");
    ASSERT_EQ(v.Vistos.size(), 3u);
    for (const auto& visto : v.Vistos) {
        EXPECT_TRUE(visto.EsPregunta);
        EXPECT_EQ(visto.Texto, "\xBFReemplazar la cadena buscada?");
    }
}

TEST(frmReemp, ReemplazarNadaAvisaYNoDejaPaso) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y");
    // The tooltip names the step that undo would revert, so comparing it before and after shows
    // that the failed replacement added no step of its own.
    const std::string ayudaAntes = v.Accion(QStringLiteral("Deshacer"))->toolTip().toStdString();
    auto* dlg = AbreSinEsperar<frmReemp>(v);
    EscribeEn(dlg, "txtBuscar", QStringLiteral("z"));
    Pulsa(dlg, "cmdReplaceAll");
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_EQ(v.Vistos[0].Texto, kNoEncontrado);
    EXPECT_EQ(v.Accion(QStringLiteral("Deshacer"))->toolTip().toStdString(), ayudaAntes);
}

struct CasoAyudaDialogo {
    const char* dialogo;
    int tema;
};

TEST(DialogosDeBusqueda, AyudaAbreSuTemaConElDialogoAbierto) {
    // Each dialog gets a fresh window, and the help is closed at the end of the round; otherwise
    // the second round could find the help window of the first.
    for (const CasoAyudaDialogo c : {CasoAyudaDialogo{"frmBuscar", kTemaBuscar}, CasoAyudaDialogo{"frmReemp", kTemaReemplazar}}) {
        VentanaPrueba v;
        v.Prepara();
        auto* dlg = v.findChild<QDialog*>(QString::fromLatin1(c.dialogo));
        dlg->show();
        Pulsa(dlg, "cmdAyuda");
        frmAyuda* ayuda = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmAyuda*>(w)) ayuda = f;
        ASSERT_NE(ayuda, nullptr);
        EXPECT_EQ(ayuda->Pagina().toString(), PaginaDeTema(c.tema)) << c.dialogo;
        // Opening the help must not close the dialog it was asked from.
        EXPECT_TRUE(dlg->isVisible());
        CierraAyuda();
    }
}

}  // namespace
}  // namespace calquin

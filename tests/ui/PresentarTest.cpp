// Presentación: el diálogo Presentar con su muestra y los nueve ajustes en su almacén.
#include "Cuadros.h"
#include "Teclado.h"
#include "VentanaPrueba.h"

#include "ui/MuestraPresentacion.h"
#include "ui/Paleta.h"
#include "ui/frmPresentar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::Cuadros;
using prueba::VentanaPrueba;

// Elige con el teclado, como quien recorre la lista con las flechas.
void Elige(QComboBox* lista, int indice) {
    // Sends one arrow key at a time until currentIndex matches. The list must be enabled and the
    // row must exist: at either end of the list the arrow no longer moves anything and the loop
    // would not finish.
    lista->setFocus();
    while (lista->currentIndex() < indice) QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() > indice) QTest::keyClick(lista, Qt::Key_Up);
}

// Opens the dialog without blocking: show() returns at once, so the test can go on typing and
// clicking. The window is passed twice, as what the dialog works on and as its Qt parent. Widgets
// are found by object name, so the names used in the tests must match the dialog's; findChild
// gives null for an unknown one. Declare it after the window, so that it is destroyed first.
struct Presentar {
    explicit Presentar(VentanaPrueba& v) : dlg(v, &v) { dlg.show(); }
    QComboBox* Lista(const char* nombre) { return dlg.findChild<QComboBox*>(QString::fromLatin1(nombre)); }
    MuestraPresentacion* Muestra() { return dlg.findChild<MuestraPresentacion*>(); }
    QLineEdit* Tab() { return dlg.findChild<QLineEdit*>(QStringLiteral("txtTab")); }
    void Pulsa(const char* boton) { QTest::mouseClick(dlg.findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton); }
    frmPresentar dlg;
};

TEST(Presentacion, ElPrimerArranqueEscribeLosNueveValoresPorOmision) {
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("Calquin.conf"));
    { VentanaPrueba v(archivo); }
    // The window lived only inside its braces, so it is gone before a separate QSettings reads the
    // file back.
    QSettings leido(archivo, QSettings::IniFormat);
    // Values are compared as the text read from the file: with the bars shown, ScrollBars is -1
    // and not 1 or true.
    const std::pair<const char*, const char*> esperados[] = {
        {"Tab", "4"},           {"TamFuente", "10"},    {"ColorLetra", "0"},
        {"ColorLetraSel", "15"}, {"ColorFondoSel", "1"}, {"ColorPC", "1"},
        {"ColorComment", "2"},  {"ColorFondoEditor", "15"}, {"ScrollBars", "-1"}};
    for (auto [clave, valor] : esperados)
        EXPECT_EQ(leido.value(QStringLiteral("Editor/") + QString::fromLatin1(clave)).toString(), QString::fromLatin1(valor)) << clave;
    // Apart from the group with the nine values, no other may appear.
    EXPECT_EQ(leido.childGroups(), QStringList{QStringLiteral("Editor")});
}

// Accepts several changes and checks them on the live window, then in the file, then on a second
// window over the same file. The first window is destroyed at its closing brace, so the second one
// can only get the values from the store.
TEST(Presentacion, LoAceptadoSeGuardaYSeLeeAlVolverAArrancar) {
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("Calquin.conf"));
    {
        VentanaPrueba v(archivo);
        v.Prepara();
        Presentar p(v);
        // The list starts at size 6, so the row is the size minus 6: row 6 is size 12.
        Elige(p.Lista("cmbTamFuente"), 12 - 6);
        // The dialog opens on type 0, so this 4 ends up in ColorLetra. Once the type is 2, the
        // same list edits ColorComment, which gets 13. Changing the type must not lose the colour
        // chosen before.
        Elige(p.Lista("cmbPrimerPlano"), 4);
        Elige(p.Lista("cmbTipoTexto"), 2);
        Elige(p.Lista("cmbPrimerPlano"), 13);
        Elige(p.Lista("cmbFondoEditor"), 14);
        p.Tab()->selectAll();
        // The keys replace the selected text. The fraction is dropped: 2.5 is accepted and stored
        // as 2.
        QTest::keyClicks(p.Tab(), "2.5");
        p.Pulsa("cmdAceptar");
        EXPECT_FALSE(p.dlg.isVisible());
        EXPECT_EQ(v.GetTamFuente(), 12.0f);
        EXPECT_EQ(v.GetEspTab(), 2);
        EXPECT_EQ(v.GetColorLetra(), 4);
        EXPECT_EQ(v.GetColorComment(), 13);
        EXPECT_EQ(v.GetColorFondoEditor(), 14);
    }
    QSettings leido(archivo, QSettings::IniFormat);
    EXPECT_EQ(leido.value(QStringLiteral("Editor/TamFuente")).toString(), QStringLiteral("12"));
    EXPECT_EQ(leido.value(QStringLiteral("Editor/Tab")).toString(), QStringLiteral("2"));
    VentanaPrueba otra(archivo);
    EXPECT_EQ(otra.GetTamFuente(), 12.0f);
    EXPECT_EQ(otra.GetEspTab(), 2);
    EXPECT_EQ(otra.GetColorLetra(), 4);
    EXPECT_EQ(otra.GetColorComment(), 13);
    EXPECT_EQ(otra.GetColorFondoEditor(), 14);
}

TEST(Presentacion, TipoDeTextoMuestraSusColoresYBloqueaElFondo) {
    VentanaPrueba v;
    v.Prepara();
    Presentar p(v);
    QComboBox* primerPlano = p.Lista("cmbPrimerPlano");
    QComboBox* fondo = p.Lista("cmbFondo");
    EXPECT_EQ(p.dlg.windowTitle(), QStringLiteral("Presentar"));
    EXPECT_EQ(primerPlano->count(), 16);
    EXPECT_EQ(primerPlano->itemText(3), QStringLiteral("Agua marina"));
    EXPECT_EQ(primerPlano->itemText(15), QStringLiteral("Blanco brillante"));
    EXPECT_EQ(p.Lista("cmbTamFuente")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(p.Tab()->text(), QStringLiteral("4"));
    // With type 0, which the dialog opens on, the background cannot be chosen.
    EXPECT_FALSE(fondo->isEnabled());

    Elige(p.Lista("cmbTipoTexto"), 2);  // Comentarios
    // The lists now show the default colours of comments: 2 for the letter and, as background, the
    // editor's own 15.
    EXPECT_EQ(primerPlano->currentIndex(), 2);
    EXPECT_EQ(fondo->currentIndex(), 15);
    EXPECT_FALSE(fondo->isEnabled());

    Elige(p.Lista("cmbTipoTexto"), 1);  // Texto seleccionado
    EXPECT_EQ(primerPlano->currentIndex(), 15);
    EXPECT_EQ(fondo->currentIndex(), 1);
    EXPECT_TRUE(fondo->isEnabled());
    EXPECT_EQ(p.Muestra()->Fondo(), ColorPaleta(1));
    EXPECT_EQ(p.Muestra()->Letra(), ColorPaleta(15));

    // El fondo del editor cambia la muestra pero no el fondo de la selección.
    Elige(p.Lista("cmbFondoEditor"), 7);
    EXPECT_EQ(p.Muestra()->FondoEditor(), ColorPaleta(7));
    EXPECT_EQ(fondo->currentIndex(), 1);
    Elige(fondo, 4);
    EXPECT_EQ(p.Muestra()->Fondo(), ColorPaleta(4));
    // Position 3 of Colores() is the background of the selection, the value just chosen.
    EXPECT_EQ(p.dlg.Colores()[3], 4);

    // Row 12 is size 18, and the sample takes it before anything is accepted.
    Elige(p.Lista("cmbTamFuente"), 18 - 6);
    EXPECT_EQ(p.Muestra()->Fuente().pointSize(), 18);
}

TEST(Presentacion, TabulacionSinNumeroSeRechazaAntesDeAplicarNada) {
    VentanaPrueba v;
    v.Prepara();
    Presentar p(v);
    Cuadros cuadros;
    Elige(p.Lista("cmbTamFuente"), 14 - 6);
    // One text that is not a number, one below the range and one above it. The dialog stays open
    // after each rejection, so the same one serves for the three.
    for (const char* texto : {"abc", "0", "33"}) {
        p.Tab()->selectAll();
        QTest::keyClicks(p.Tab(), texto);
        p.Pulsa("cmdAceptar");
        EXPECT_EQ(cuadros.UltimoTexto(), QStringLiteral("Los espacios de tabulación deben estar comprendidos entre 1 y 32")) << texto;
        EXPECT_TRUE(p.dlg.isVisible());
        // The focus is back in the box with all its text selected, ready for typing over it.
        EXPECT_EQ(p.dlg.focusWidget(), p.Tab());
        EXPECT_EQ(p.Tab()->selectedText(), p.Tab()->text());
    }
    EXPECT_EQ(cuadros.Vistos().size(), 3u);
    EXPECT_EQ(cuadros.Vistos().back().Titulo, QStringLiteral("Calquin"));
    // Size 14 was chosen before the rejected attempts, yet the window keeps the default 10.
    EXPECT_EQ(v.GetTamFuente(), 10.0f);
}

TEST(Presentacion, CancelarNoAplicaNada) {
    VentanaPrueba v;
    v.Prepara();
    {
        Presentar p(v);
        // Type 1 has to come first: it unlocks cmbFondo, and on a locked list the keys sent by
        // Elige would do nothing.
        Elige(p.Lista("cmbTipoTexto"), 1);
        Elige(p.Lista("cmbPrimerPlano"), 3);
        Elige(p.Lista("cmbFondo"), 5);
        Elige(p.Lista("cmbFondoEditor"), 0);
        Elige(p.Lista("cmbTamFuente"), 0);
        prueba::PulsaCasilla(p.dlg.findChild<QCheckBox*>(QStringLiteral("chkScrollBar")));
        p.Pulsa("cmdCancelar");
        EXPECT_FALSE(p.dlg.isVisible());
    }
    // These are the defaults. The dialog had 3 on 5 for the selection, 0 for the editor
    // background, size 6 and the box of the bars switched.
    EXPECT_EQ(v.GetColorLetraSel(), 15);
    EXPECT_EQ(v.GetColorFondoSel(), 1);
    EXPECT_EQ(v.GetColorFondoEditor(), 15);
    EXPECT_EQ(v.GetTamFuente(), 10.0f);
    EXPECT_TRUE(v.GetScrollBars());
}

TEST(Presentacion, SinBarrasCabenMasFilasYColumnas) {
    VentanaPrueba v;
    v.Prepara();
    // A copy and not a reference, so it keeps the measurements from before the bars are hidden. It
    // is taken with the window already shown.
    const GeometriaVista antes = v.Modelo().Estado().Geo;
    Presentar p(v);
    prueba::PulsaCasilla(p.dlg.findChild<QCheckBox*>(QStringLiteral("chkScrollBar")));
    p.Pulsa("cmdAceptar");
    EXPECT_FALSE(v.GetScrollBars());
    EXPECT_FALSE(v.findChild<QScrollBar*>(QStringLiteral("Vsy"))->isVisible());
    EXPECT_FALSE(v.findChild<QScrollBar*>(QStringLiteral("HsX"))->isVisible());
    // Hiding the vertical bar leaves room for more columns, and hiding the horizontal one for more
    // rows.
    EXPECT_GT(v.Modelo().Estado().Geo.ColsVista, antes.ColsVista);
    EXPECT_GT(v.Modelo().Estado().Geo.FilasVista, antes.FilasVista);
}

}  // namespace
}  // namespace calquin

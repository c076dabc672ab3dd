// Diálogo Configuración: orden de las comprobaciones, mensajes, foco y ajustes guardados.
#include "Cuadros.h"
#include "Teclado.h"

#include "ui/frmAyuda.h"
#include "ui/Ayuda.h"
#include "ui/frmConfig.h"
#include "ui/TextoQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::Cuadros;
using prueba::Teclea;

// Each test builds its own dialog, loaded and shown, and drives it through the same widgets a user
// would touch. Widgets are looked up by objectName, so the strings passed to Caja and Boton must
// match the names set in the form; an unknown name gives a null pointer.
struct Dialogo {
    frmConfig dlg;
    Dialogo() {
        dlg.Form_Load();
        dlg.show();
        // Qt gives keyboard focus only inside the active window, and Escribe and the focus checks
        // depend on it.
        QApplication::setActiveWindow(&dlg);
    }
    QLineEdit* Caja(const char* nombre) { return dlg.findChild<QLineEdit*>(QString::fromLatin1(nombre)); }
    QCheckBox* Fracc() { return dlg.findChild<QCheckBox*>(QStringLiteral("chkFracc")); }
    QPushButton* Boton(const char* nombre) { return dlg.findChild<QPushButton*>(QString::fromLatin1(nombre)); }
    // Escribe como el usuario: selecciona todo y teclea encima.
    void Escribe(const char* caja, const QString& texto) {
        QLineEdit* c = Caja(caja);
        c->setFocus();
        c->selectAll();
        // Deleting first matters when the new text is empty: DependienteVacia must end with an
        // empty box, not with the previous "y".
        QTest::keyClick(c, Qt::Key_Delete);
        Teclea(c, texto);
    }
    void Pulsa(const char* boton) { QTest::mouseClick(Boton(boton), Qt::LeftButton); }
};

TEST(frmConfig, PrimeraAperturaMuestraLosValoresPorOmision) {
    Dialogo d;
    EXPECT_EQ(d.dlg.windowTitle(), QStringLiteral("Configuración"));
    EXPECT_EQ(d.Caja("txtVD")->text(), QStringLiteral("y"));
    EXPECT_EQ(d.Caja("txtVI")->text(), QStringLiteral("x"));
    EXPECT_EQ(d.Caja("txtCRE")->text(), QStringLiteral("5"));
    EXPECT_TRUE(d.Fracc()->isChecked());
    // The digits box is enabled only while the fractions box is unchecked, so tests that type in
    // txtCRE must uncheck it first.
    EXPECT_FALSE(d.Caja("txtCRE")->isEnabled());
    prueba::PulsaCasilla(d.Fracc());
    EXPECT_TRUE(d.Caja("txtCRE")->isEnabled());
    EXPECT_FALSE(d.dlg.Ok());
}

// One row of the table. A null mensaje means acceptance, and then cajaCulpable is null too;
// cifrasGuardadas is compared only in accepted rows, so its 0 in rejected rows is filler.
struct CasoConfig {
    const char* nombre;
    bool fracciones;
    const char* dep;
    const char* ind;
    const char* cifras;
    const char* mensaje;  // nullptr: se acepta
    const char* cajaCulpable;
    int16_t cifrasGuardadas;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoConfig; failures then show the case name instead of raw bytes.
void PrintTo(const CasoConfig& c, std::ostream* os) { *os << c.nombre; }

class Comprobaciones : public testing::TestWithParam<CasoConfig> {};

TEST_P(Comprobaciones, PrimerFalloSeMuestraYDejaLaCajaSeleccionada) {
    const CasoConfig& c = GetParam();
    Dialogo d;
    Cuadros cuadros;
    // The dialog opens with fractions checked, so a click is needed only when the row asks for the
    // other state.
    if (d.Fracc()->isChecked() != c.fracciones) prueba::PulsaCasilla(d.Fracc());
    d.Escribe("txtVD", QString::fromUtf8(c.dep));
    d.Escribe("txtVI", QString::fromUtf8(c.ind));
    // With fractions on the box is disabled and keeps its 5, which is why accepted rows of that
    // kind expect 5.
    if (!c.fracciones) d.Escribe("txtCRE", QString::fromUtf8(c.cifras));
    d.Pulsa("cmdOk");

    if (c.mensaje == nullptr) {
        EXPECT_TRUE(cuadros.Vistos().empty()) << cuadros.UltimoTexto().toStdString();
        EXPECT_TRUE(d.dlg.Ok());
        EXPECT_FALSE(d.dlg.isVisible());
        // The getters return Windows-1252 bytes, so the UTF-8 literal is converted before
        // comparing: "ñu" is three bytes in UTF-8 but two here.
        EXPECT_EQ(d.dlg.VarDep(), AnsiDeQ(QString::fromUtf8(c.dep)));
        EXPECT_EQ(d.dlg.VarInd(), AnsiDeQ(QString::fromUtf8(c.ind)));
        EXPECT_EQ(d.dlg.CifRedExt(), c.cifrasGuardadas);
        EXPECT_EQ(d.dlg.OutFracc(), c.fracciones);
    } else {
        // Exactly one message, even with several wrong values: "400" with "2y" reports only the
        // number. It is an ASSERT because front() needs a non-empty list.
        ASSERT_EQ(cuadros.Vistos().size(), 1u);
        const auto& visto = cuadros.Vistos().front();
        EXPECT_EQ(visto.Texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(visto.Icono, QMessageBox::Warning);
        EXPECT_EQ(visto.Titulo, QStringLiteral("Calquin"));
        EXPECT_FALSE(d.dlg.Ok());
        EXPECT_TRUE(d.dlg.isVisible());
        QLineEdit* culpable = d.Caja(c.cajaCulpable);
        EXPECT_EQ(d.dlg.focusWidget(), culpable);
        EXPECT_EQ(culpable->selectedText(), culpable->text());
        // Nada se guarda hasta que se acepta sin errores.
        EXPECT_EQ(d.dlg.VarDep(), "y");
        EXPECT_EQ(d.dlg.VarInd(), "x");
        EXPECT_EQ(d.dlg.CifRedExt(), 5);
        // Rows that unchecked the box still expect true here, since the click changes the widget
        // and not the stored setting.
        EXPECT_TRUE(d.dlg.OutFracc());
    }
}

const char* const kNumero = "Se esperaba un número entre 0 y 300";
const char* const kIdent = "Identificador no válido";
const char* const kInterna = "Variable restringida para uso interno";
const char* const kDistintas = "Las variables dependiente e independiente deben ser distintas";

INSTANTIATE_TEST_SUITE_P(
    frmConfig, Comprobaciones,
    testing::Values(
        CasoConfig{"Cifras301", false, "y", "x", "301", kNumero, "txtCRE", 0},
        CasoConfig{"CifrasNegativas", false, "y", "x", "-1", kNumero, "txtCRE", 0},
        CasoConfig{"CifrasNoNumero", false, "y", "x", "abc", kNumero, "txtCRE", 0},
        CasoConfig{"CifrasVacias", false, "y", "x", "", kNumero, "txtCRE", 0},
        // Las cifras se comprueban antes que los nombres.
        CasoConfig{"CifrasAntesQueNombres", false, "2y", "x", "400", kNumero, "txtCRE", 0},
        CasoConfig{"Cifras300", false, "y", "x", "300", nullptr, nullptr, 300},
        CasoConfig{"Cifras0", false, "y", "x", "0", nullptr, nullptr, 0},
        CasoConfig{"MedioBajaAlPar", false, "y", "x", "2.5", nullptr, nullptr, 2},
        CasoConfig{"MedioSubeAlPar", false, "y", "x", "3.5", nullptr, nullptr, 4},
        CasoConfig{"ConFraccionesNoSeMiranLasCifras", true, "y", "x", "abc", nullptr, nullptr, 5},
        CasoConfig{"DependienteEmpiezaConCifra", true, "2y", "x", "", kIdent, "txtVD", 0},
        CasoConfig{"DependienteVacia", true, "", "x", "", kIdent, "txtVD", 0},
        CasoConfig{"DependienteInterna", true, "DY_dx", "x", "", kInterna, "txtVD", 0},
        CasoConfig{"IgualesSinMayusculas", true, "Y", "y", "", kDistintas, "txtVD", 0},
        CasoConfig{"IndependienteConSigno", true, "y", "x+1", "", kIdent, "txtVI", 0},
        CasoConfig{"IndependienteInterna", true, "y", "dy_dx", "", kInterna, "txtVI", 0},
        CasoConfig{"IndependienteConGuionBajo", true, "y", "x_1", "", nullptr, nullptr, 5},
        CasoConfig{"IndependienteConEnie", true, "y", "ñu", "", nullptr, nullptr, 5}),
    [](const testing::TestParamInfo<CasoConfig>& i) { return std::string(i.param.nombre); });

// The reserved name is built from the stored pair, not from the text being typed. Once z and t are
// saved, "dz_dt" is refused and "dy_dx" becomes an ordinary name.
TEST(frmConfig, ElNombreInternoSeFormaConLosAjustesAnteriores) {
    Dialogo d;
    Cuadros cuadros;
    d.Escribe("txtVD", QStringLiteral("z"));
    d.Escribe("txtVI", QStringLiteral("t"));
    d.Pulsa("cmdOk");
    ASSERT_TRUE(d.dlg.Ok());
    EXPECT_EQ(d.dlg.VarDep(), "z");
    EXPECT_EQ(d.dlg.VarInd(), "t");

    d.dlg.Form_Load();
    d.dlg.show();
    EXPECT_EQ(d.Caja("txtVD")->text(), QStringLiteral("z"));
    d.Escribe("txtVD", QStringLiteral("dz_dt"));
    d.Pulsa("cmdOk");
    EXPECT_EQ(cuadros.UltimoTexto(), QString::fromUtf8(kInterna));

    d.Escribe("txtVD", QStringLiteral("dy_dx"));
    d.Pulsa("cmdOk");
    // The count covers the whole test, so it stays at 1 from "dz_dt" and shows that "dy_dx" raised
    // no message.
    EXPECT_EQ(cuadros.Vistos().size(), 1u);
    EXPECT_TRUE(d.dlg.Ok());
    EXPECT_EQ(d.dlg.VarDep(), "dy_dx");
}

TEST(frmConfig, NombresConservanSuEscrituraYSusLetrasAcentuadas) {
    Dialogo d;
    d.Escribe("txtVD", QStringLiteral("Ángulo"));
    d.Pulsa("cmdOk");
    ASSERT_TRUE(d.dlg.Ok());
    // Á is the single byte C1. The hex escape ends at "n" because that is not a hex digit; a
    // following letter from a to f would be absorbed into it.
    EXPECT_EQ(d.dlg.VarDep(), "\xC1ngulo");  // Windows-1252
}

TEST(frmConfig, CancelarDejaLosAjustesAnteriores) {
    Dialogo d;
    // Unchecking fractions changes that setting too and enables txtCRE for the typing below, so
    // Cancel has four edits to discard.
    prueba::PulsaCasilla(d.Fracc());
    d.Escribe("txtVD", QStringLiteral("f"));
    d.Escribe("txtVI", QStringLiteral("t"));
    d.Escribe("txtCRE", QStringLiteral("7"));
    d.Pulsa("cmdCancel");
    EXPECT_FALSE(d.dlg.isVisible());
    EXPECT_EQ(d.dlg.VarDep(), "y");
    EXPECT_EQ(d.dlg.VarInd(), "x");
    EXPECT_EQ(d.dlg.CifRedExt(), 5);
    EXPECT_TRUE(d.dlg.OutFracc());
    // La siguiente apertura vuelve a mostrar los ajustes vigentes.
    d.dlg.Form_Load();
    EXPECT_EQ(d.Caja("txtVD")->text(), QStringLiteral("y"));
    EXPECT_TRUE(d.Fracc()->isChecked());
}

TEST(frmConfig, AyudaAbreSuTemaSinCerrarElDialogo) {
    Dialogo d;
    d.Pulsa("cmdHelp");
    // The help window is searched among the application's top-level widgets. Both returns of the
    // lambda must have type QWidget*, hence the cast of nullptr; qobject_cast passes a null
    // through, so the ASSERT covers a missing window as well as one of another class.
    auto* ayuda = qobject_cast<frmAyuda*>([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmAyuda")) return w;
        return static_cast<QWidget*>(nullptr);
    }());
    ASSERT_NE(ayuda, nullptr);
    EXPECT_EQ(ayuda->Pagina().toString(), PaginaDeTema(kTemaConfiguracion));
    EXPECT_TRUE(d.dlg.isVisible());
    // The search above spans the whole application, so a help window left open could be found by
    // another test.
    CierraAyuda();
}

}  // namespace
}  // namespace calquin

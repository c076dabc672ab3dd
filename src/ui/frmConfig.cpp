/*
 * Edits the settings used to derive: the two variable names, the rounding digits and whether
 * decimals are shown as fractions. Form_Load copies ajustes_ into the controls and cmdOk_Click
 * copies them back only after every check has passed, so the derivation commands can read the
 * settings at any moment and never see a half-edited set. With a store, the settings are read once
 * on construction and written on each accept; without one they last as long as this object.
 */
#include "ui/frmConfig.h"

#include "editor/AlmacenDerivacion.h"
#include "editor/TablaAjustes.h"
#include "base/NombreVariable.h"
#include "ui/Ayuda.h"
#include "ui/Mensajes.h"
#include "ui/NumeroCompleto.h"
#include "ui/TextoQt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace calquin {

namespace {

// Also fits comfortably in the int16_t that holds the digits.
constexpr double kCifrasMax = 300;

}  // namespace

frmConfig::frmConfig(QWidget* padre, AlmacenAjustes* almacen)
    : QDialog(padre),
      almacen_(almacen),
      lblVD_(new QLabel(QStringLiteral("Variable dependiente"), this)),
      txtVD_(new QLineEdit(this)),
      Label2_(new QLabel(QStringLiteral("Variable independiente"), this)),
      txtVI_(new QLineEdit(this)),
      lblCRE_(new QLabel(QStringLiteral("Cifras de redondeo en presentación de resultados"), this)),
      txtCRE_(new QLineEdit(this)),
      chkFracc_(new QCheckBox(QStringLiteral("Presentar números decimales como fracciones"), this)),
      cmdOk_(new QPushButton(QStringLiteral("Aceptar"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      cmdHelp_(new QPushButton(QStringLiteral("Ayuda"), this)) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configuración"));
    txtVD_->setObjectName(QStringLiteral("txtVD"));
    txtVI_->setObjectName(QStringLiteral("txtVI"));
    txtCRE_->setObjectName(QStringLiteral("txtCRE"));
    lblCRE_->setObjectName(QStringLiteral("lblCRE"));
    chkFracc_->setObjectName(QStringLiteral("chkFracc"));
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    lblVD_->setBuddy(txtVD_);
    Label2_->setBuddy(txtVI_);
    lblCRE_->setBuddy(txtCRE_);
    cmdOk_->setDefault(true);

    auto* campos = new QGridLayout;
    campos->addWidget(lblVD_, 0, 0);
    campos->addWidget(txtVD_, 0, 1);
    campos->addWidget(Label2_, 1, 0);
    campos->addWidget(txtVI_, 1, 1);
    campos->addWidget(lblCRE_, 2, 0);
    campos->addWidget(txtCRE_, 2, 1);
    campos->addWidget(chkFracc_, 3, 0, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdOk_);
    botones->addWidget(cmdCancel_);
    botones->addWidget(cmdHelp_);
    botones->addStretch();
    auto* capas = new QHBoxLayout(this);
    capas->addLayout(campos, 1);
    capas->addLayout(botones);

    connect(chkFracc_, &QCheckBox::toggled, this, &frmConfig::chkFracc_Click);
    connect(cmdOk_, &QPushButton::clicked, this, &frmConfig::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmConfig::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmConfig::cmdHelp_Click);
    // With abierto_ already true, the first Form_Load keeps what was read here instead of putting
    // the defaults back.
    if (almacen_ != nullptr) {
        ajustes_ = LeeAjustesDerivacion(*almacen_);
        abierto_ = true;
    }
}

int frmConfig::Abre() {
    Form_Load();
    return exec();
}

// Each opening starts again from ajustes_, so whatever was typed before a cancel is discarded.
void frmConfig::Form_Load() {
    // Only the first opening without a store takes the defaults; later ones keep the values
    // accepted earlier.
    if (!abierto_) {
        ajustes_ = AjustesDerivacion{};
    }
    txtVD_->setText(QDeAnsi(ajustes_.VarDep));
    txtVI_->setText(QDeAnsi(ajustes_.VarInd));
    txtCRE_->setText(QString::number(ajustes_.CifRedExt));
    chkFracc_->setChecked(ajustes_.OutFracc);
    // setChecked emits toggled only when the state changes, so the digits box is brought into line
    // directly.
    chkFracc_Click();
    abierto_ = true;
    txtVD_->selectAll();
    txtVD_->setFocus();
}

// Digits mean nothing when numbers are shown as fractions, so the box and its label are disabled
// together.
void frmConfig::chkFracc_Click() {
    const bool redondeo = !chkFracc_->isChecked();
    txtCRE_->setEnabled(redondeo);
    lblCRE_->setEnabled(redondeo);
}

// The dialog stays open with the offending text selected, so typing replaces it.
void frmConfig::Rechaza(QLineEdit* cuadro, const QString& titulo, const char* mensaje) {
    MensajeExclamacion(this, titulo, QString::fromUtf8(mensaje));
    cuadro->selectAll();
    cuadro->setFocus();
}

// Checks digits, then the dependent name, then the independent one, and stops at the first
// failure. Nothing is stored until all three pass, so a refusal leaves the previous settings
// whole.
void frmConfig::cmdOk_Click() {
    ok_ = false;
    const std::string dep = AnsiDeQ(txtVD_->text());
    const std::string ind = AnsiDeQ(txtVI_->text());
    const std::string cifras = AnsiDeQ(txtCRE_->text());
    // With y and x in ajustes_ this is "dy_dx"; both names below are checked against it.
    const std::string interna = "d" + ajustes_.VarDep + "_d" + ajustes_.VarInd;

    // With fractions chosen the box is disabled, and a bad value in it must not block the user
    // where it cannot be corrected.
    if (!chkFracc_->isChecked()) {
        const auto valor = ValorCompleto(cifras);
        // The valor test comes first: text that is not a complete number has no value to compare.
        // 0 and 300 themselves are accepted.
        if (!valor || *valor < 0 || *valor > kCifrasMax)
            return Rechaza(txtCRE_, TituloAplicacion(), "Se esperaba un número entre 0 y 300");
    }
    // Mismos casos que la derivación y la herramienta, con los textos de este cuadro.
    auto mensaje = [](FalloNombre f) -> const char* {
        switch (f) {
            case FalloNombre::NoEsIdentificador: return "Identificador no válido";
            case FalloNombre::Interna: return "Variable restringida para uso interno";
            case FalloNombre::IgualALaOtra: return "Las variables dependiente e independiente deben ser distintas";
            case FalloNombre::Ninguno: break;
        }
        // Reached for Ninguno, which the callers rule out before asking for a text.
        return "";
    };
    // The other name is passed too, so equal names are reported on the dependent box.
    if (const FalloNombre f = ValidaNombreVariable(dep, interna, ind); f != FalloNombre::Ninguno)
        return Rechaza(txtVD_, TituloEjecutable(), mensaje(f));
    // The comparison between the two names is already done, so none is passed here.
    if (const FalloNombre f = ValidaNombreVariable(ind, interna, {}); f != FalloNombre::Ninguno)
        return Rechaza(txtVI_, TituloEjecutable(), mensaje(f));

    ok_ = true;
    ajustes_.VarDep = dep;
    ajustes_.VarInd = ind;
    // Con fracciones el cuadro no se valida: se acota para que quepa en el ajuste.
    const double cif = std::clamp(std::nearbyint(NumeroInicial(cifras)), 0.0, kCifrasMax);
    // The clamp above makes the conversion safe from overflow: 1000 typed before choosing
    // fractions is stored as 300.
    ajustes_.CifRedExt = static_cast<int16_t>(cif);
    ajustes_.OutFracc = chkFracc_->isChecked();
    // Saved before closing, once ajustes_ is complete.
    if (almacen_ != nullptr) GuardaAjustesDerivacion(*almacen_, ajustes_);
    accept();
}

void frmConfig::cmdCancel_Click() { reject(); }

void frmConfig::cmdHelp_Click() { MuestraAyuda(kTemaConfiguracion); }

}  // namespace calquin

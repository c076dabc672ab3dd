/*
 * Collects the search text, the replacement and two options, and passes them to the model, which
 * does the replacing. The DatosReemp record inside the model is what outlives an opening:
 * Form_Load copies it into the fields and GuardaDatos copies the fields back. Abre ties this
 * together by loading before it runs the dialog. Each action button saves first and then calls the
 * model, so the record already holds what is on screen.
 */
#include "ui/frmReemp.h"

#include "editor/Editor.h"
#include "ui/Ayuda.h"
#include "ui/TextoQt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calquin {

frmReemp::frmReemp(Editor& modelo, QWidget* padre)
    : QDialog(padre),
      modelo_(modelo),
      txtBuscar_(new QLineEdit(this)),
      txtReemp_(new QLineEdit(this)),
      chkMayusMinus_(new QCheckBox(QStringLiteral("Mayús/Minús"), this)),
      chkPalCmp_(new QCheckBox(QStringLiteral("Palabra completa"), this)),
      cmdBusVerif_(new QPushButton(QStringLiteral("Buscar y verificar"), this)),
      cmdReplaceAll_(new QPushButton(QStringLiteral("Reemplazar todo"), this)),
      cmdCancelar_(new QPushButton(QStringLiteral("Cancelar"), this)),
      cmdAyuda_(new QPushButton(QStringLiteral("Ayuda"), this)) {
    setObjectName(QStringLiteral("frmReemp"));
    setWindowTitle(QStringLiteral("Reemplazar"));
    setWindowModality(Qt::WindowModal);
    txtBuscar_->setObjectName(QStringLiteral("txtBuscar"));
    txtReemp_->setObjectName(QStringLiteral("txtReemp"));
    chkMayusMinus_->setObjectName(QStringLiteral("chkMayusMinus"));
    chkPalCmp_->setObjectName(QStringLiteral("chkPalCmp"));
    cmdBusVerif_->setObjectName(QStringLiteral("cmdBusVerif"));
    cmdReplaceAll_->setObjectName(QStringLiteral("cmdReplaceAll"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAyuda_->setObjectName(QStringLiteral("cmdAyuda"));
    cmdBusVerif_->setDefault(true);

    auto* lblBuscar = new QLabel(QStringLiteral("&Texto:"), this);
    lblBuscar->setBuddy(txtBuscar_);
    auto* lblReemp = new QLabel(QStringLiteral("Reem&plazar por:"), this);
    lblReemp->setBuddy(txtReemp_);
    auto* campos = new QGridLayout;
    campos->addWidget(lblBuscar, 0, 0);
    campos->addWidget(txtBuscar_, 0, 1);
    campos->addWidget(lblReemp, 1, 0);
    campos->addWidget(txtReemp_, 1, 1);
    campos->addWidget(chkMayusMinus_, 2, 1);
    campos->addWidget(chkPalCmp_, 3, 1);
    campos->setRowStretch(4, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdBusVerif_);
    botones->addWidget(cmdReplaceAll_);
    botones->addWidget(cmdCancelar_);
    botones->addWidget(cmdAyuda_);
    botones->addStretch();
    auto* capas = new QHBoxLayout(this);
    capas->addLayout(campos, 1);
    capas->addLayout(botones);
    resize(sizeHint().width() + 80, sizeHint().height());

    // textChanged also fires for setText, so the buttons follow text loaded by code as well as
    // typed text.
    connect(txtBuscar_, &QLineEdit::textChanged, this, &frmReemp::ActualizaBotones);
    connect(cmdBusVerif_, &QPushButton::clicked, this, &frmReemp::cmdBusVerif_Click);
    connect(cmdReplaceAll_, &QPushButton::clicked, this, &frmReemp::cmdReplaceAll_Click);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAyuda_, &QPushButton::clicked, this, &frmReemp::cmdAyuda_Click);
    // finished is emitted however the dialog ends, so the texts and options are remembered even
    // after Cancelar.
    connect(this, &QDialog::finished, this, &frmReemp::GuardaDatos);
}

// Blocks until the dialog closes and returns its result code. Calling exec() directly would show
// the fields as they were last left, without any change made to the record since.
int frmReemp::Abre() {
    Form_Load();
    return exec();
}

void frmReemp::Form_Load() {
    const DatosReemp& datos = modelo_.Reemplazar();
    txtBuscar_->setText(QDeAnsi(datos.TextoBusq));
    txtReemp_->setText(QDeAnsi(datos.TextoReemp));
    chkMayusMinus_->setChecked(datos.MayusMinus);
    chkPalCmp_->setChecked(datos.PalCmp);
    // Needed even though textChanged is connected: if the loaded text equals the one already
    // there, as with two empty texts on the first opening, no signal comes and the buttons would
    // stay enabled.
    ActualizaBotones();
    txtBuscar_->selectAll();
    txtBuscar_->setFocus();
}

// Only the search text counts; an empty replacement is accepted and leaves both buttons enabled.
void frmReemp::ActualizaBotones() {
    const bool hayTexto = !txtBuscar_->text().isEmpty();
    cmdBusVerif_->setEnabled(hayTexto);
    cmdReplaceAll_->setEnabled(hayTexto);
}

// Writes through the reference into the model's own record, converting from Qt's text with
// AnsiDeQ, the counterpart of the QDeAnsi used when loading.
void frmReemp::GuardaDatos() {
    DatosReemp& datos = modelo_.Reemplazar();
    datos.TextoBusq = AnsiDeQ(txtBuscar_->text());
    datos.TextoReemp = AnsiDeQ(txtReemp_->text());
    datos.MayusMinus = chkMayusMinus_->isChecked();
    datos.PalCmp = chkPalCmp_->isChecked();
}

// Saving cannot wait for finished, since the dialog is still open at this point and the model
// would work with the previous values.
void frmReemp::cmdBusVerif_Click() {
    GuardaDatos();
    modelo_.frmReemp_BusVerif();
}

void frmReemp::cmdReplaceAll_Click() {
    GuardaDatos();
    modelo_.frmReemp_ReplaceAll();
}

void frmReemp::cmdAyuda_Click() { MuestraAyuda(kTemaReemplazar); }

}  // namespace calquin

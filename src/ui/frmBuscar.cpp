/*
 * Modal search dialog that keeps no search state of its own: text and options live in the editor
 * model. Abre loads the controls from the model and then runs the dialog; the check boxes write
 * back as soon as they change, and Accept or F3 hands the text to the model for a search. Closing
 * passes through done, which leaves the last text with the model.
 */
#include "ui/frmBuscar.h"

#include "editor/Editor.h"
#include "ui/Ayuda.h"
#include "ui/TextoQt.h"

#include <QKeyEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calquin {

frmBuscar::frmBuscar(Editor& modelo, QWidget* padre)
    : QDialog(padre),
      modelo_(modelo),
      txtBuscar_(new QLineEdit(this)),
      chkMayusMinus_(new QCheckBox(QStringLiteral("Mayús/Minús"), this)),
      chkPalCmp_(new QCheckBox(QStringLiteral("Palabra completa"), this)),
      cmdSi_(new QPushButton(QStringLiteral("Aceptar"), this)),
      cmdCancelar_(new QPushButton(QStringLiteral("Cancelar"), this)),
      cmdAyuda_(new QPushButton(QStringLiteral("Ayuda"), this)) {
    setObjectName(QStringLiteral("frmBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setWindowModality(Qt::WindowModal);
    txtBuscar_->setObjectName(QStringLiteral("txtBuscar"));
    chkMayusMinus_->setObjectName(QStringLiteral("chkMayusMinus"));
    chkPalCmp_->setObjectName(QStringLiteral("chkPalCmp"));
    cmdSi_->setObjectName(QStringLiteral("cmdSí"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAyuda_->setObjectName(QStringLiteral("cmdAyuda"));
    cmdSi_->setDefault(true);

    auto* etiqueta = new QLabel(QStringLiteral("&Texto:"), this);
    etiqueta->setBuddy(txtBuscar_);
    auto* campos = new QGridLayout;
    campos->addWidget(etiqueta, 0, 0);
    campos->addWidget(txtBuscar_, 0, 1);
    campos->addWidget(chkMayusMinus_, 1, 1);
    campos->addWidget(chkPalCmp_, 2, 1);
    campos->setRowStretch(3, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdSi_);
    botones->addWidget(cmdCancelar_);
    botones->addWidget(cmdAyuda_);
    botones->addStretch();
    auto* capas = new QHBoxLayout(this);
    capas->addLayout(campos, 1);
    capas->addLayout(botones);
    resize(sizeHint().width() + 80, sizeHint().height());

    connect(txtBuscar_, &QLineEdit::textChanged, this, &frmBuscar::txtBuscar_Change);
    // The option reaches the model at the moment it is toggled, so Cancel does not bring the
    // earlier value back.
    connect(chkMayusMinus_, &QCheckBox::toggled, this, [this](bool b) { modelo_.Buscar().MayusMinus = b; });
    connect(chkPalCmp_, &QCheckBox::toggled, this, [this](bool b) { modelo_.Buscar().PalCmp = b; });
    connect(cmdSi_, &QPushButton::clicked, this, &frmBuscar::cmdSi_Click);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAyuda_, &QPushButton::clicked, this, &frmBuscar::cmdAyuda_Click);
}

int frmBuscar::Abre() {
    Form_Load();
    return exec();
}

void frmBuscar::Form_Load() {
    const std::string inicial = modelo_.frmBuscar_Load();
    cmdSi_->setEnabled(false);
    txtBuscar_->setText(QDeAnsi(inicial));
    // setText emits textChanged only when the text differs from what the box already held. The
    // direct call makes sure the model is notified and the button is right when the same text is
    // loaded again.
    txtBuscar_Change();
    txtBuscar_->selectAll();
    txtBuscar_->setFocus();
    chkMayusMinus_->setChecked(modelo_.Buscar().MayusMinus);
    chkPalCmp_->setChecked(modelo_.Buscar().PalCmp);
}

void frmBuscar::txtBuscar_Change() {
    modelo_.frmBuscar_CambiaTexto();
    cmdSi_->setEnabled(!txtBuscar_->text().isEmpty());
}

// Nothing here closes the dialog, so the search can be repeated. The text crosses to one byte per
// character, and one without such a form becomes "?".
void frmBuscar::cmdSi_Click() { modelo_.frmBuscar_Aceptar(AnsiDeQ(txtBuscar_->text())); }

void frmBuscar::cmdAyuda_Click() { MuestraAyuda(kTemaBuscar); }

void frmBuscar::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F3 && evento->modifiers() == Qt::NoModifier) {
        // With an empty box the button is disabled and F3 does nothing, but the key is still
        // consumed.
        if (cmdSi_->isEnabled()) cmdSi_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// QDialog brings accept, reject and the window's close button here, which makes it the one place
// to hand over the text.
void frmBuscar::done(int resultado) {
    // Se cierre como se cierre, el texto queda para "Buscar siguiente".
    modelo_.frmBuscar_Cierra(AnsiDeQ(txtBuscar_->text()));
    QDialog::done(resultado);
}

}  // namespace calquin

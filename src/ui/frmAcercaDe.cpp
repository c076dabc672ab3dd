/*
 * Shows a modal-ready box with the program's icon, its name and version, and a short text on how
 * to use it. The constructor builds the controls and ends by filling them in, so the dialog is
 * complete before it is shown. The title and the first line of the text come from the same
 * function and cannot differ.
 */
#include "ui/frmAcercaDe.h"

#include "lexer/Aviso.h"
#include "ui/TextoQt.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calquin {

frmAcercaDe::frmAcercaDe(QWidget* padre)
    : QDialog(padre), txtAcercaDe_(new QPlainTextEdit(this)), cmdAceptar_(new QPushButton(QStringLiteral("Aceptar"), this)) {
    setObjectName(QStringLiteral("frmAcercaDe"));
    txtAcercaDe_->setObjectName(QStringLiteral("txtAcercaDe"));
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    txtAcercaDe_->setReadOnly(true);
    // Enter presses this button.
    cmdAceptar_->setDefault(true);

    auto* logo = new QLabel(this);
    logo->setPixmap(QIcon(QStringLiteral(":/iconos/calquin.svg")).pixmap(64, 64));
    logo->setAlignment(Qt::AlignTop);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(logo);
    arriba->addWidget(txtAcercaDe_);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmdAceptar_);
    // Built on this, so it becomes the dialog's layout; the nested rows pass to it when added.
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addLayout(abajo);
    resize(440, 220);

    connect(cmdAceptar_, &QPushButton::clicked, this, &frmAcercaDe::cmdAceptar_Click);
    // Runs last because it writes into controls created above.
    Form_Load();
}

// Static, so the title can be had without a dialog. Versions 2, 0 and 1 give the program name
// followed by " 2.0.1".
QString frmAcercaDe::TituloVersion() {
    return QDeAnsi(kNombrePrograma) + QLatin1Char(' ') + QString::number(CALQUIN_VERSION_MAYOR) + QLatin1Char('.') +
           QString::number(CALQUIN_VERSION_MENOR) + QLatin1Char('.') + QString::number(CALQUIN_VERSION_REVISION);
}

void frmAcercaDe::Form_Load() {
    const QString titulo = TituloVersion();
    setWindowTitle(titulo);
    txtAcercaDe_->setPlainText(titulo + QStringLiteral(
        "\nEditor de guiones matemáticos con derivación simbólica.\n\n"
        "Escriba una ecuación, explícita (y = x^2) o implícita (x^2 + y^2 = 25), y elija "
        "Derivada > Derivar: la derivada dy/dx se añade al final del documento."));
}

void frmAcercaDe::cmdAceptar_Click() { accept(); }

}  // namespace calquin

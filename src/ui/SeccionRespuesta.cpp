/*
 * Lets the student type a derivative and have it judged against the last result derived. Pon
 * stores that result and empties the section; Comprueba, from the button or Enter, rejects
 * characters the language does not admit, passes the rest to JuzgaRespuesta and shows the verdict
 * in color. The last judgment stays in ultimo_, which is empty after Pon or when the text never
 * got to be judged.
 */
#include "ui/SeccionRespuesta.h"

#include "editor/DerivacionOrden.h"
#include "ui/TextoQt.h"

#include <QFont>

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace calquin {

SeccionRespuesta::SeccionRespuesta(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("SeccionRespuesta"));
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Comprobar mi respuesta"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    // Alt+T lleva al campo; Alt+O es el menú Opciones.
    rotulo_ = new QLabel(QStringLiteral("&Tu respuesta: dy/dx ="), this);
    rotulo_->setObjectName(QStringLiteral("RotuloRespuesta"));
    respuesta_ = new QLineEdit(this);
    respuesta_->setObjectName(QStringLiteral("Respuesta"));
    respuesta_->setPlaceholderText(QStringLiteral("p. ej. 2*x*Cos(x^2)"));
    rotulo_->setBuddy(respuesta_);
    comprobar_ = new QPushButton(QStringLiteral("&Comprobar"), this);
    comprobar_->setObjectName(QStringLiteral("ComprobarRespuesta"));
    veredicto_ = new QLabel(this);
    veredicto_->setObjectName(QStringLiteral("Veredicto"));
    veredicto_->setWordWrap(true);
    veredicto_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    veredicto_->hide();
    rejilla->addWidget(titulo, 0, 0, 1, 3);
    rejilla->addWidget(rotulo_, 1, 0);
    rejilla->addWidget(respuesta_, 1, 1);
    rejilla->addWidget(comprobar_, 1, 2);
    rejilla->addWidget(veredicto_, 2, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);
    connect(comprobar_, &QPushButton::clicked, this, &SeccionRespuesta::Comprueba);
    connect(respuesta_, &QLineEdit::returnPressed, this, &SeccionRespuesta::Comprueba);
    // Un veredicto viejo junto a otra respuesta confundiría.
    connect(respuesta_, &QLineEdit::textEdited, veredicto_, &QLabel::hide);
}

void SeccionRespuesta::Pon(const ResultadoDerivada& r) {
    resultado_ = r;
    ultimo_.reset();
    rotulo_->setText(QStringLiteral("&Tu respuesta: %1 =").arg(QDeAnsi(SimboloDerivada(r.Orden(), r.VarDep(), r.VarInd()))));
    // Clearing by code does not emit textEdited, so the old verdict has to be hidden here by hand.
    respuesta_->clear();
    veredicto_->clear();
    veredicto_->hide();
}

void SeccionRespuesta::Comprueba() {
    // Until the first Pon there is nothing to compare with, and the button and Enter do nothing.
    if (!resultado_) return;
    const QString texto = respuesta_->text();
    // Checked on the Unicode text, before AnsiDeQ turns it into one byte per character.
    const QString sinForma = SinFormaDeUnByte(texto);
    veredicto_->show();
    if (!sinForma.isEmpty()) {
        ultimo_.reset();
        veredicto_->setStyleSheet(QStringLiteral("color: #b3261e;"));
        veredicto_->setText(QStringLiteral("La respuesta tiene caracteres que el lenguaje no admite: %1").arg(sinForma));
        return;
    }
    ultimo_ = JuzgaRespuesta(*resultado_, AnsiDeQ(texto));
    const JuicioRespuesta& j = *ultimo_;
    QString mensaje = QDeAnsi(j.texto);
    if (j.veredicto == Veredicto::NoSeLee) {
        // A negative line means the error has no position: the message is then shown as it comes
        // and nothing is selected.
        if (j.error.ErrLin >= 0) {
            // ErrCol counts from 0 and the message from 1.
            mensaje = QStringLiteral("No se entiende la respuesta: %1 (columna %2)").arg(mensaje).arg(j.error.ErrCol + 1);
            // Al final del texto se señala su último carácter: lo que falta va detrás.
            const int largo = static_cast<int>(respuesta_->text().size());
            // With «2*x*» and the error in column 4, the length is 4 and the selection starts at
            // 3, the last asterisk. The inner max keeps the limits ordered when the field is
            // empty.
            const int desde = std::clamp(static_cast<int>(j.error.ErrCol), 0, std::max(0, largo - 1));
            // An error of length 0 still selects one character, so that it can be seen.
            respuesta_->setSelection(desde, std::max(1, static_cast<int>(j.error.ErrLen)));
        }
        respuesta_->setFocus();
    }
    veredicto_->setStyleSheet(j.Correcta() ? QStringLiteral("color: #1e7d32;") : QStringLiteral("color: #b3261e;"));
    veredicto_->setText(mensaje);
}

}  // namespace calquin

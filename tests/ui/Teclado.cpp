#include "Teclado.h"

#include <QAbstractButton>
#include <QTest>

namespace calquin::prueba {

void Teclea(QWidget* destino, const QString& texto) {
    for (QChar c : texto) {
        // QTest sólo traduce a tecla los caracteres ASCII; el resto va como texto de una
        // tecla sin código, igual que llega de un teclado con esa letra.
        if (c.unicode() < 128) QTest::keyClick(destino, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void PulsaCasilla(QAbstractButton* casilla) {
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
}

}  // namespace calquin::prueba

// Acerca de: título con nombre y versión, repetido en la primera línea del texto.
#include "ui/frmAcercaDe.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

TEST(frmAcercaDe, TituloYPrimeraLineaConLaVersion) {
    frmAcercaDe dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Calquin 2.0.0"));
    auto* texto = dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtAcercaDe"));
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Calquin 2.0.0"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace calquin

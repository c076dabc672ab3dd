// Con el documento en su límite de líneas, Intro y Derivar dicen por qué no escriben nada.
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "VentanaPrueba.h"
#include "editor/CeldaTexto.h"
#include "editor/TextoDerivacion.h"
#include "ui/BarraEstado.h"
#include "ui/LienzoEditor.h"
#include "ui/TextoQt.h"

namespace calquin {
namespace {

using prueba::VentanaPrueba;

TEST(DocumentoLleno, IntroLoDiceEnLaBarraDeEstado) {
    VentanaPrueba v;
    v.Prepara();
    v.Modelo().CargaDocumento("lleno.txt", "y = x" + std::string(kMaxFilasPartir - 1, '\n'));
    QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    EXPECT_EQ(v.Modelo().Estado().Filas.NumFilas(), kMaxFilasPartir);
    QString aviso = v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->text();
    EXPECT_EQ(aviso, QDeAnsi(kSinLineaNueva));
}

}  // namespace
}  // namespace calquin

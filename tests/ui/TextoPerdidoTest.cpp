// Lo que el documento, de un byte y con límites, no puede guardar: se dice al abrir, al
// escribir y al pegar, y guardar encima del archivo pregunta antes.
#include "VentanaPrueba.h"

#include "editor/TextoDerivacion.h"
#include "ui/BarraEstado.h"
#include "ui/LienzoEditor.h"
#include "ui/TextoQt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

QString Aviso(VentanaPrueba& v) { return v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->text(); }

// A file that cannot be opened reads as empty, so comparing with known content fails instead of
// passing by accident.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this function, not the test
// that calls it. The file is closed on return, so the bytes are written out before a window opens
// it.
void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Contesta el próximo cuadro de mensaje con el botón de ese nombre ("" : Intro, el de omisión)
// y apunta cuál era el de omisión.
class ContestaCuadro {
public:
    // A modal box runs its own event loop and holds up the test at trigger(), so the answer has to
    // come from a timer that ticks inside that loop. Create the object before triggering the
    // action and keep it alive until the action returns.
    explicit ContestaCuadro(QString boton) : boton_(std::move(boton)) {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Mira(); });
        reloj_.start();
    }
    QString PorOmision, Texto;
    bool Visto = false;

private:
    void Mira() {
        auto* cuadro = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks with no message box on screen are ignored, and so are those after the first
        // answer: one object answers one box.
        if (cuadro == nullptr || !cuadro->isVisible() || Visto) return;
        // Set before answering, so that a tick arriving while the box closes does not answer
        // again. Text and default button are also noted first, while the box is certain to exist.
        Visto = true;
        Texto = cuadro->text();
        PorOmision = cuadro->defaultButton() ? cuadro->defaultButton()->objectName() : QString();
        if (boton_.isEmpty()) QTest::keyClick(cuadro, Qt::Key_Return);
        else cuadro->findChild<QPushButton*>(boton_)->click();
    }
    QString boton_;
    QTimer reloj_;
};

TEST(TextoPerdido, AbrirLoDiceEnUnMensajeYGuardarEncimaPreguntaAntes) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("ángulos.txt"));
    // θ, π and ≈ have no byte in Windows-1252, hence the 3 characters in the message. The second
    // line is 302 characters long, an apostrophe, a space and 300 letters, and accounts for the
    // 256 the message must mention.
    const QByteArray original = QStringLiteral("y = θ + π ≈ x\n' ").toUtf8() + QByteArray(300, 'a') + "\n";
    Escribe(ruta, original);
    VentanaPrueba v;
    v.Prepara();
    v.ArchivoAbrir = ruta.toStdString();
    v.Accion(QStringLiteral("Abrir"))->trigger();
    // Un solo mensaje, que cuenta lo cambiado.
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_FALSE(v.Vistos[0].EsPregunta);
    const QString mensaje = QDeAnsi(v.Vistos[0].Texto);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("3 caracteres"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("256"))) << mensaje.toStdString();

    {
        // Intro elige guardar con otro nombre; aquí el diálogo se cancela: nada se escribe.
        ContestaCuadro cuadro(QString{});
        v.Accion(QStringLiteral("Guardar"))->trigger();
        EXPECT_TRUE(cuadro.Visto);
        EXPECT_EQ(cuadro.PorOmision, QStringLiteral("GuardarComo"));
        EXPECT_FALSE(cuadro.Texto.contains(QLatin1Char('\r')));
        // Save as did ask for a path, once, and got none because ArchivoGuardar is not set. The
        // file therefore keeps its original bytes.
        EXPECT_EQ(v.GuardadosPedidos, 1);
        EXPECT_EQ(Lee(ruta), original);
    }
    {
        ContestaCuadro cuadro(QStringLiteral("GuardarEncima"));
        v.Accion(QStringLiteral("Guardar"))->trigger();
        EXPECT_TRUE(cuadro.Visto);
        // Still 1: saving over the file reuses its path and does not ask for another.
        EXPECT_EQ(v.GuardadosPedidos, 1);
        // Only now does the file change, with a question mark in place of each of the three lost
        // characters.
        EXPECT_TRUE(Lee(ruta).startsWith("y = ? + ? ? x\n"));
    }
}

TEST(TextoPerdido, TeclearUnCaracterSinFormaDeUnByteLoDiceYNoEscribeNada) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = ");
    QTest::sendKeyEvent(QTest::Click, v.Lienzo(), Qt::Key_unknown, QStringLiteral("θ"), Qt::NoModifier);
    // The rejected character leaves no question mark behind, unlike when pasting.
    EXPECT_EQ(v.Modelo().GetTexto(), "y = ");
    EXPECT_TRUE(Aviso(v).contains(QStringLiteral("«θ» no se puede escribir"))) << Aviso(v).toStdString();
    // Lo que sí tiene forma de un byte se escribe como siempre.
    QTest::sendKeyEvent(QTest::Click, v.Lienzo(), Qt::Key_unknown, QStringLiteral("ñ€"), Qt::NoModifier);
    // In Windows-1252 ñ is F1 and € is 80, so one key event with two characters adds two bytes.
    EXPECT_EQ(v.Modelo().GetTexto(), "y = \xF1\x80");
}

TEST(TextoPerdido, PegarLoDiceEnLaBarraDeEstado) {
    VentanaPrueba v;
    v.Prepara();
    QApplication::clipboard()->setText(QStringLiteral("x + θ·π"));
    v.Modelo().Pegar_Click();
    // The middle dot has a byte, B7, and is kept. θ and π become question marks, so the notice
    // counts 2 characters and names both.
    EXPECT_EQ(v.Modelo().GetTexto(), "x + ?\xB7?");
    EXPECT_TRUE(Aviso(v).contains(QStringLiteral("2 caracteres"))) << Aviso(v).toStdString();
    EXPECT_TRUE(Aviso(v).contains(QStringLiteral("θπ"))) << Aviso(v).toStdString();
}

TEST(TextoPerdido, ConElDocumentoLlenoIntroLoDiceYDerivarNoEscribeNada) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("lleno.txt"));
    QByteArray bytes = "y = x";
    // The first line plus 4095 comments make 4096 lines, with 4095 as the index of the last one.
    // That fills the document.
    for (int i = 1; i < 4096; ++i) bytes += "\r\n' comentario";
    Escribe(ruta, bytes);
    VentanaPrueba v;
    v.AbreArchivoInicial(ruta);
    v.Prepara();
    ASSERT_EQ(v.Modelo().Estado().Filas.UltimaFila(), 4095);
    QTest::keyClick(v.Lienzo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    EXPECT_EQ(v.Modelo().Estado().Filas.UltimaFila(), 4095);
    EXPECT_EQ(Aviso(v), QDeAnsi(kSinLineaNueva));
    v.Accion(QStringLiteral("Derivar"))->trigger();
    // The two refusals are told differently: Enter uses the status bar and adds nothing here, so
    // the only message is the one from Derivar.
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_EQ(v.Vistos[0].Texto, std::string(kDocumentoLleno));
    EXPECT_EQ(v.Modelo().Estado().Filas.UltimaFila(), 4095);
}

}  // namespace
}  // namespace calquin

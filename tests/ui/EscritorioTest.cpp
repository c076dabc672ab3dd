// Costumbres de un editor de escritorio: archivos recientes, soltar un archivo, tamaño de la
// letra con Ctrl++ y Ctrl+- y ajustes de derivación que duran de una sesión a otra.
#include "VentanaPrueba.h"

#include "ui/ArchivosRecientes.h"
#include "ui/LienzoEditor.h"
#include "ui/frmConfig.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// The file is closed when f goes out of scope, so the bytes are on disk before the caller opens
// the path.
QString Crea(const QTemporaryDir& carpeta, const QString& nombre, const QByteArray& texto) {
    const QString ruta = carpeta.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    return ruta;
}

// Reads the paths from the tooltips, in menu order, since an entry's visible text has just a
// number and the file name. The prefix leaves out the menu's other actions, such as
// VaciarRecientes, whose name does not start with it.
QStringList Recientes(VentanaPrueba& v) {
    QStringList rutas;
    for (QAction* a : v.findChild<QMenu*>(QStringLiteral("Recientes"))->actions())
        if (a->objectName().startsWith(QStringLiteral("Reciente"))) rutas << a->toolTip();
    return rutas;
}

// Here n counts from 1, as in the menu, while the list from Recientes counts from 0: Reciente(v,
// 3) is Recientes(v)[2].
QAction* Reciente(VentanaPrueba& v, int n) {
    return v.findChild<QMenu*>(QStringLiteral("Recientes"))->findChild<QAction*>(QStringLiteral("Reciente%1").arg(n));
}

TEST(Escritorio, ArchivosRecientesLosUltimosOchoYDeUnaSesionALaSiguiente) {
    QTemporaryDir carpeta, ajustes;
    const QString conf = ajustes.filePath(QStringLiteral("Calquin.conf"));
    QStringList rutas;
    // The space, the & and the ñ are there to check that such names survive both the menu and the
    // settings file. Ten files are more than the list holds.
    for (int i = 0; i < 10; ++i) rutas << Crea(carpeta, QStringLiteral("guion & %1 ñ.txt").arg(i), "y = x");
    {
        VentanaPrueba v(conf);
        v.Prepara();
        EXPECT_FALSE(v.findChild<QMenu*>(QStringLiteral("Recientes"))->isEnabled());
        for (const QString& r : rutas) {
            v.ArchivoAbrir = r.toStdString();
            v.Accion(QStringLiteral("Abrir"))->trigger();
        }
        // Guardar como también cuenta.
        v.ArchivoGuardar = carpeta.filePath(QStringLiteral("nuevo.txt")).toStdString();
        v.Accion(QStringLiteral("GuardarComo"))->trigger();
        // Lets pending events run before the menu is read, here and after each later change to the
        // list.
        QTest::qWait(0);
        // Eleven files have gone through the list: ten opened and one saved. The newest eight
        // stay, nuevo.txt followed by rutas[9] down to rutas[3].
        ASSERT_EQ(Recientes(v).size(), ArchivosRecientes::kMaximo);
        EXPECT_EQ(Recientes(v).front(), carpeta.filePath(QStringLiteral("nuevo.txt")));
        EXPECT_EQ(Recientes(v)[1], rutas[9]);
        // Qt takes a single & in a menu text as the mark of the access key. &2 makes the 2 that
        // key, and the & of the file name has to be doubled to be seen.
        EXPECT_EQ(Reciente(v, 2)->text(), QStringLiteral("&2 guion && 9 ñ.txt"));
    }
    // The block above has already destroyed the first window, so this one can know the list only
    // through the shared settings file.
    VentanaPrueba v(conf);
    v.Prepara();
    ASSERT_EQ(Recientes(v).size(), ArchivosRecientes::kMaximo);
    EXPECT_EQ(Recientes(v)[1], rutas[9]);
    // Elegir uno lo abre y lo sube al principio.
    Reciente(v, 3)->trigger();
    QTest::qWait(0);
    // The list was nuevo, 9, 8, 7 and so on, so the third entry is rutas[8]. Moving it to the
    // front leaves 8, nuevo, 9, 7, which puts rutas[7] at index 3, the fourth entry.
    EXPECT_EQ(v.Modelo().Archivo().Ruta, rutas[8].toStdString());
    EXPECT_EQ(Recientes(v).front(), rutas[8]);
    // Uno que ya no existe avisa y sale de la lista.
    ASSERT_EQ(Recientes(v)[3], rutas[7]);
    QFile::remove(rutas[7]);
    Reciente(v, 4)->trigger();
    QTest::qWait(0);
    EXPECT_EQ(v.Vistos.size(), 1u);
    EXPECT_FALSE(Recientes(v).contains(rutas[7]));
    // The failed opening leaves the current document as it was.
    EXPECT_EQ(v.Modelo().Archivo().Ruta, rutas[8].toStdString());
    v.findChild<QAction*>(QStringLiteral("VaciarRecientes"))->trigger();
    QTest::qWait(0);
    EXPECT_TRUE(Recientes(v).isEmpty());
}

TEST(Escritorio, SoltarUnArchivoLoAbrePreguntandoPorLosCambios) {
    QTemporaryDir carpeta;
    const QString ruta = Crea(carpeta, QStringLiteral("soltado.txt"), "x^2 + y^2 = 1");
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = 1");
    // The drag events keep just a pointer to this object, so it has to outlive them; both drops
    // below reuse it.
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(ruta)});
    const QPoint centro = v.Lienzo()->geometry().center();
    // Repeats what Qt delivers in a real drag: the enter event has to be accepted before the drop
    // counts. The short wait gives the window time to finish opening the file after the drop event
    // returns.
    auto suelta = [&] {
        QDragEnterEvent entra(centro, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &entra);
        EXPECT_TRUE(entra.isAccepted());
        QDropEvent suelta(QPointF(centro), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &suelta);
        QTest::qWait(10);
    };
    // The answer for the question about unsaved changes is set before the drop. Cancelar keeps
    // what was typed; No, further down, discards it and lets the file in.
    v.Respuestas = {RespuestaMensaje::Cancelar};
    suelta();
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_TRUE(v.Vistos[0].EsPregunta);
    EXPECT_EQ(v.Modelo().GetTexto(), "y = 1");
    v.Respuestas = {RespuestaMensaje::No};
    suelta();
    EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 1");
    // The title may change after the text does, so it is waited for instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.TituloVisible() == QStringLiteral("soltado.txt"); }, prueba::kEsperaMs));
    EXPECT_EQ(Recientes(v).front(), ruta);
    // Lo que no es un archivo no se acepta.
    QMimeData texto;
    texto.setText(QStringLiteral("y = x"));
    QDragEnterEvent entra(centro, Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &entra);
    EXPECT_FALSE(entra.isAccepted());
}

TEST(Escritorio, CtrlMasYCtrlMenosCambianLaLetraYSeRecuerda) {
    QTemporaryDir ajustes;
    const QString conf = ajustes.filePath(QStringLiteral("Calquin.conf"));
    {
        VentanaPrueba v(conf);
        v.Prepara();
        QTest::keyClicks(v.Lienzo(), "y");
        // Comparing floats exactly is fine here: small whole numbers have an exact representation.
        ASSERT_EQ(v.GetTamFuente(), 10.0f);
        const float altoFila = v.Modelo().Estado().Geo.AltoFila;
        QTest::keyClick(v.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(v.GetTamFuente(), 11.0f);
        EXPECT_GT(v.Modelo().Estado().Geo.AltoFila, altoFila);
        // On many keyboards + is Shift and =, so Ctrl with = must enlarge as well.
        QTest::keyClick(v.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_EQ(v.GetTamFuente(), 12.0f);
        // From 12, ten steps down would reach 2; the size has to stop at 6.
        for (int i = 0; i < 10; ++i) QTest::keyClick(v.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(v.GetTamFuente(), 6.0f);  // no baja del mínimo ni avisa con un cuadro
        EXPECT_TRUE(v.Vistos.empty());
        QTest::keyClick(v.windowHandle(), Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(v.GetTamFuente(), 10.0f);
        // From 10, twenty steps up would reach 30; the size stops at 18, and that is the value the
        // next window must find.
        for (int i = 0; i < 20; ++i) v.Accion(QStringLiteral("AumentarLetra"))->trigger();
        EXPECT_EQ(v.GetTamFuente(), 18.0f);
        EXPECT_TRUE(v.Vistos.empty());
        // Ninguna de esas teclas ha escrito nada.
        EXPECT_EQ(v.Modelo().GetTexto(), "y");
    }
    VentanaPrueba v(conf);
    EXPECT_EQ(v.GetTamFuente(), 18.0f);
}

TEST(Escritorio, LosAjustesDeDerivacionDuranDeUnaSesionALaSiguiente) {
    QTemporaryDir ajustes;
    const QString conf = ajustes.filePath(QStringLiteral("Calquin.conf"));
    {
        VentanaPrueba v(conf);
        v.Prepara();
        auto* config = v.findChild<frmConfig*>();
        config->Form_Load();
        config->show();
        // Sin fracciones se puede escribir en el cuadro de las cifras.
        config->findChild<QCheckBox*>(QStringLiteral("chkFracc"))->setChecked(false);
        // The two variables and the number of figures are typed as a user would, each replacing
        // what its box held.
        for (auto [caja, texto] : {std::pair{"txtVD", "f"}, std::pair{"txtVI", "t"}, std::pair{"txtCRE", "3"}}) {
            auto* c = config->findChild<QLineEdit*>(QString::fromLatin1(caja));
            c->selectAll();
            QTest::keyClicks(c, texto);
        }
        QTest::mouseClick(config->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        // If the dialog had rejected a value, nothing would be stored and the checks in the second
        // window would mislead, so the test stops here.
        ASSERT_TRUE(config->Ok());
    }
    VentanaPrueba v(conf);
    v.Prepara();
    EXPECT_EQ(v.Configuracion().VarDep(), "f");
    EXPECT_EQ(v.Configuracion().VarInd(), "t");
    EXPECT_FALSE(v.Configuracion().OutFracc());
    EXPECT_EQ(v.Configuracion().CifRedExt(), 3);
    // Sin abrir el diálogo, Derivar ya usa lo guardado.
    QTest::keyClicks(v.Lienzo(), "f = 0.5*t");
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_EQ(v.Modelo().GetTextFila(2), "'df/dt = 0.5");  // con fracciones sería (1/2)
}

}  // namespace
}  // namespace calquin

// Ayuda propia: cada tema abre su página y ningún enlace entre páginas está roto.
#include "ui/Ayuda.h"
#include "base/Lenguaje.h"
#include "ui/frmAyuda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace calquin {
namespace {

// Finds the help window among all the top-level widgets, hidden ones included. A null result after
// CierraAyuda therefore means that the window was destroyed, not just hidden.
frmAyuda* VentanaAyuda() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAyuda*>(w)) return f;
    return nullptr;
}

struct CasoTema {
    int tema;
    const char* pagina;
    const char* titulo;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CasoTema. Failures then name the topic instead of dumping the bytes of the struct.
void PrintTo(const CasoTema& c, std::ostream* os) { *os << "tema " << c.tema; }

class Temas : public testing::TestWithParam<CasoTema> {};

TEST_P(Temas, AbreLaPaginaDelTema) {
    const CasoTema& c = GetParam();
    MuestraAyuda(c.tema);
    frmAyuda* ayuda = VentanaAyuda();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    EXPECT_EQ(ayuda->Pagina().toString(), QStringLiteral("qrc:/ayuda/") + QString::fromLatin1(c.pagina));
    EXPECT_TRUE(ayuda->TextoPagina().contains(QString::fromUtf8(c.titulo))) << ayuda->TextoPagina().toStdString();
    CierraAyuda();
    EXPECT_EQ(VentanaAyuda(), nullptr);
}

// Topics 2 and 3 share the index page, so both rows expect the same file and text.
INSTANTIATE_TEST_SUITE_P(Ayuda, Temas,
                         testing::Values(CasoTema{1, "configuracion.html", "Configuración de la derivación"},
                                         CasoTema{2, "indice.html", "contenido de la ayuda"},
                                         CasoTema{4, "reemplazar.html", "Reemplazar"},
                                         CasoTema{5, "buscar.html", "Buscar"},
                                         CasoTema{3, "indice.html", "contenido de la ayuda"}));

TEST(Ayuda, UnaSolaVentanaParaTodasLasLlamadas) {
    MuestraAyuda(kTemaBuscar);
    frmAyuda* primera = VentanaAyuda();
    MuestraAyuda(kTemaReemplazar);
    // The same pointer shows that the second call reused the window and changed only its page.
    EXPECT_EQ(VentanaAyuda(), primera);
    EXPECT_EQ(primera->Pagina().toString(), PaginaDeTema(kTemaReemplazar));
    CierraAyuda();
}

TEST(Ayuda, LosEnlacesLlevanAPaginasQueExisten) {
    const QDir carpeta(QStringLiteral(":/ayuda"));
    const QStringList paginas = carpeta.entryList({QStringLiteral("*.html")});
    // Without this minimum, an empty resource folder would let the loop below pass having checked
    // nothing.
    ASSERT_GE(paginas.size(), 5);
    // Captures the target up to a quote, a # or a colon. "buscar.html#x" gives buscar.html, and a
    // link that is just "#x" does not match at all. With a scheme, as in "qrc:/x", the capture is
    // qrc and is looked up as a file, so links between pages have to be relative.
    const QRegularExpression enlace(QStringLiteral(R"((?:href|src)="([^"#:]+))"));
    for (const QString& pagina : paginas) {
        QFile archivo(carpeta.filePath(pagina));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(archivo.readAll());
        for (auto it = enlace.globalMatch(html); it.hasNext();) {
            const QString destino = it.next().captured(1);
            EXPECT_TRUE(QFile::exists(carpeta.filePath(destino))) << pagina.toStdString() << " -> " << destino.toStdString();
        }
    }
}

// La página de los operadores nombra cada función y constante de la tabla del lenguaje, con
// sus alias, y su cuenta: una fila nueva en la tabla pide su línea en la ayuda.
TEST(Ayuda, LaPaginaDeOperadoresNombraTodoElLenguaje) {
    QFile archivo(QStringLiteral(":/ayuda/operadores.html"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(archivo.readAll());
    // Searches for the name with its code tags around it, so ArcSin on the page does not count as
    // Sin. The length is passed along because a string_view need not end in a null.
    auto nombra = [&](std::string_view nombre) {
        const QString codigo = QStringLiteral("<code>%1</code>").arg(QString::fromLatin1(nombre.data(), static_cast<qsizetype>(nombre.size())));
        EXPECT_TRUE(html.contains(codigo)) << codigo.toStdString();
    };
    for (const FilaFuncion& f : TablaFunciones()) {
        nombra(f.nombre);
        // The alias array has a fixed shape with empty slots; searching for those would demand an
        // empty code element.
        for (std::string_view alias : f.alias)
            if (!alias.empty()) nombra(alias);
    }
    for (const FilaConstante& c : TablaConstantes()) nombra(c.nombre);
    // The total is written out in the page's prose, so a change to kNumFunciones needs that
    // sentence updated too.
    EXPECT_TRUE(html.contains(QStringLiteral("En total son %1 funciones").arg(kNumFunciones)));
}

}  // namespace
}  // namespace calquin

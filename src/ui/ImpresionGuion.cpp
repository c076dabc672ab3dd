#include "ui/ImpresionGuion.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "editor/FilasImpresas.h"
#include "ui/TextoQt.h"

namespace calquin {

void PreparaImpresora(QPrinter& impresora, const QString& nombre) {
    impresora.setPageMargins(QMarginsF(kMargenMm, kMargenMm, kMargenMm, kMargenMm), QPageLayout::Millimeter);
    impresora.setDocName(nombre);
}

QString PdfPropuesto(const QString& rutaGuion, const QString& nombre, const QString& carpeta, const QString& anadido) {
    const QFileInfo guion(rutaGuion.isEmpty() ? QDir(carpeta).filePath(nombre) : rutaGuion);
    return guion.dir().filePath(guion.completeBaseName() + anadido + QStringLiteral(".pdf"));
}

void DibujaCabecera(QPainter& p, double ancho, double alto, const QString& nombre, int n, int paginas) {
    const QRectF arriba(0, 0, ancho, alto);
    p.drawText(arriba, Qt::AlignLeft | Qt::AlignVCenter, nombre);
    p.drawText(arriba, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(n).arg(paginas));
    const qreal raya = alto * 1.4;
    p.drawLine(QPointF(0, raya), QPointF(ancho, raya));
}

void ProponPdf(QPrintDialog& dialogo, const QString& pdf) {
    // El diálogo propone "print.pdf" en la carpeta de trabajo; su campo no tiene otra entrada.
    if (auto* archivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"))) archivo->setText(pdf);
}

QStringList FilasDePapel(const QStringList& lineas, int columnas) {
    QStringList filas;
    // El documento muestra un tabulador como una columna; el pintor lo ensancharía y la fila
    // se saldría del papel.
    auto anota = [&filas](QString fila) { filas.push_back(fila.replace(QLatin1Char('\t'), QLatin1Char(' '))); };
    for (const QString& linea : lineas) {
        if (linea.size() <= columnas) {
            anota(linea);
            continue;
        }
        for (const std::string& fila : FilasImpresas(AnsiDeQ(linea), columnas)) anota(QDeAnsi(fila));
    }
    return filas;
}

QString ImprimeGuion(QPrinter& impresora, const QStringList& lineas, const QFont& letra, const QString& nombre) {
    QPainter p;
    if (!p.begin(&impresora)) return QStringLiteral("No se pudo empezar a imprimir en la impresora elegida");
    p.setFont(letra);
    const QFontMetricsF medidas(letra, &impresora);
    const QRectF pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    const qreal alto = medidas.lineSpacing();
    // La letra es de paso fijo: lo que no cabe en el ancho sigue en otra fila, no se pierde.
    const int columnas = int(pagina.width() / medidas.horizontalAdvance(QLatin1Char('M')));
    const QStringList filas = FilasDePapel(lineas, columnas);
    // La cabecera ocupa dos líneas: la del nombre y la página, y la de la raya que la separa.
    const qreal cabecera = 2 * alto;
    const int porPagina = std::max(1, int((pagina.height() - cabecera) / alto));
    const int paginas = std::max(1, int((filas.size() + porPagina - 1) / porPagina));
    for (int n = 0; n < paginas; ++n) {
        if (n > 0) impresora.newPage();
        DibujaCabecera(p, pagina.width(), alto, nombre, n + 1, paginas);
        for (int i = 0, k = n * porPagina; i < porPagina && k < filas.size(); ++i, ++k)
            p.drawText(QPointF(0, cabecera + i * alto + medidas.ascent()), filas[k]);
    }
    return p.end() ? QString() : QStringLiteral("La impresora no aceptó el documento");
}

}  // namespace calquin

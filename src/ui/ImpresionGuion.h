// Impresión de un guion: cabecera con el nombre y «Página N de M», márgenes de 2 cm, líneas largas en varias filas y el PDF
// propuesto junto al guion.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QPrintDialog;
class QPrinter;

namespace calquin {

inline constexpr double kMargenMm = 20;

// Márgenes y nombre del trabajo, antes de mostrar el diálogo.
void PreparaImpresora(QPrinter& impresora, const QString& nombre);

// Donde el diálogo propone el PDF: junto al guion y con su nombre, más el añadido si lo hay
// («órbita - solución.pdf»); sin archivo, en carpeta.
QString PdfPropuesto(const QString& rutaGuion, const QString& nombre, const QString& carpeta,
                     const QString& anadido = QString());
void ProponPdf(QPrintDialog& dialogo, const QString& pdf);

// Las líneas en filas de como mucho columnas caracteres: las largas, partidas como
// FilasImpresas.
QStringList FilasDePapel(const QStringList& lineas, int columnas);

// La cabecera de una página: el nombre, «Página n de paginas» y la raya que la separa, en las
// dos primeras líneas de alto dado (con la letra del pintor).
void DibujaCabecera(QPainter& p, double ancho, double alto, const QString& nombre, int n, int paginas);

// Imprime las líneas en páginas con cabecera; "" si fue bien, o qué falló.
QString ImprimeGuion(QPrinter& impresora, const QStringList& lineas, const QFont& letra, const QString& nombre);

}  // namespace calquin

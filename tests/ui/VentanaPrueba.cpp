/*
 * Replaces the message boxes and the print dialog of the main window with scripted ones, so a test
 * runs without a person. What is shown or asked is logged in Vistos, answers come from the front
 * of Respuestas, and printing is sent to the file in Pdf. A test fills these before it triggers an
 * action.
 */
#include "VentanaPrueba.h"

#include "ui/AlmacenQt.h"
#include "ui/LienzoEditor.h"

#include <QApplication>
#include <QTest>

namespace calquin::prueba {

VentanaPrueba::VentanaPrueba(const QString& archivoAjustes)
    : frmEditor(std::make_unique<AlmacenQt>(archivoAjustes.isEmpty() ? Carpeta.filePath(QStringLiteral("Calquin.conf"))
                                                                     : archivoAjustes)) {}

void VentanaPrueba::Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje) {
    Vistos.push_back({std::string(texto), std::string(titulo), false});
}

RespuestaMensaje VentanaPrueba::PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo, IconoMensaje) {
    Vistos.push_back({std::string(texto), std::string(titulo), true});
    if (Respuestas.empty()) return RespuestaMensaje::Cancelar;
    const RespuestaMensaje r = Respuestas.front();
    Respuestas.pop_front();
    return r;
}

bool VentanaPrueba::MuestraDialogoImpresion(QPrinter& impresora, bool conSeleccion, const QString& anadidoPdf) {
    PdfPropuestoVisto = PdfDelGuion(anadidoPdf);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(Pdf);
    impresora.setPrintRange(conSeleccion && ImprimirSeleccion ? QPrinter::Selection : QPrinter::AllPages);
    // An empty Pdf makes this return false, which is how a test plays a dialog that was cancelled.
    return !Pdf.isEmpty();
}

LienzoEditor* VentanaPrueba::Lienzo() const { return findChild<LienzoEditor*>(QStringLiteral("picEdit")); }

QString VentanaPrueba::TituloVisible() const {
    // Como Qt: "[*][*]" es un "[*]" escrito; "[*]" solo, el sitio de la marca.
    const QChar escrito(0x1);
    // The pair goes first, parked as a control character; replacing the single marker first would
    // consume both its halves. With changes, "a[*][*]b[*]" reads "a[*]b*".
    QString titulo = windowTitle().replace(QStringLiteral("[*][*]"), escrito);
    titulo.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
    return titulo.replace(escrito, QStringLiteral("[*]"));
}

void VentanaPrueba::Prepara() {
    show();
    QApplication::setActiveWindow(this);
    Lienzo()->setFocus();
    QTest::qWait(1);
}

}  // namespace calquin::prueba

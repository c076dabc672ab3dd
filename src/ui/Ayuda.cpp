/*
 * Turns a topic number into a page of the resources and shows it in one top-level help window,
 * found by searching Qt's own widget list and created when there is none. CierraAyuda deletes it,
 * so a later request builds a new one.
 */
#include "ui/Ayuda.h"

#include "ui/frmAyuda.h"

#include <QApplication>
#include <QUrl>

namespace calquin {

QString PaginaDeTema(int tema) {
    const char* pagina = "indice.html";
    switch (tema) {
        case kTemaConfiguracion: pagina = "configuracion.html"; break;
        case kTemaReemplazar: pagina = "reemplazar.html"; break;
        case kTemaBuscar: pagina = "buscar.html"; break;
        // kTemaContenido has no case of its own and also ends here, on the index.
        default: break;
    }
    return QStringLiteral("qrc:/ayuda/") + QString::fromLatin1(pagina);
}

namespace {

frmAyuda* VentanaAyuda() {
    // Se busca entre las de primer nivel: así no hace falta guardarla aparte.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAyuda*>(w)) return f;
    return nullptr;
}

}  // namespace

void MuestraAyuda(int tema) {
    frmAyuda* ventana = VentanaAyuda();
    if (ventana == nullptr) ventana = new frmAyuda();
    ventana->MuestraPagina(QUrl(PaginaDeTema(tema)));
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

void CierraAyuda() {
    while (frmAyuda* ventana = VentanaAyuda()) delete ventana;
}

}  // namespace calquin

#include "ui/Arranque.h"

#include "lexer/Aviso.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/TextoQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

namespace calquin {

void PreparaAplicacion(QApplication& app) {
    const QString nombre = QDeAnsi(kNombrePrograma);
    QApplication::setApplicationName(nombre);
    QApplication::setApplicationDisplayName(nombre);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(CALQUIN_VERSION_MAYOR).arg(CALQUIN_VERSION_MENOR).arg(CALQUIN_VERSION_REVISION));
    QApplication::setDesktopFileName(QStringLiteral("calquin"));
    QApplication::setWindowIcon(IconoPrograma());
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    // Los botones estándar ("Sí", "No", "Cancelar") y los diálogos de Qt, en castellano.
    auto* traductor = new QTranslator(&app);
    if (traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traductor);
    else
        delete traductor;

    InstalaAviso([](std::string_view titulo, std::string_view texto) {
        const QString t = QDeAnsi(titulo), x = QDeAnsi(texto);
        auto muestra = [t, x] { MensajeExclamacion(QApplication::activeWindow(), t, x); };
        // El núcleo también avisa desde el hilo que deriva; los cuadros sólo viven en el de la ventana.
        if (QThread::currentThread() == QApplication::instance()->thread()) muestra();
        else QMetaObject::invokeMethod(QApplication::instance(), muestra, Qt::BlockingQueuedConnection);
    });
}

}  // namespace calquin

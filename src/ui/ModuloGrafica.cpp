#include "ui/ModuloGrafica.h"

#include <QGuiApplication>
#include <QString>

#include <exception>
#include <type_traits>

#include "ui/DibujoGrafica.h"

namespace {

// Los avisos de Qt (carpetas de ejecución, tipos de letra) no son de quien llama a la herramienta.
void Silencio(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool calquin_escribe_grafica_2(const std::string& ruta,
                                                                                 const calquin::VentanaGrafica& v,
                                                                                 const calquin::Grafica& g,
                                                                                 std::optional<calquin::Punto> elegido,
                                                                                 std::string& error) {
    static_assert(std::is_same_v<decltype(calquin_escribe_grafica_2), calquin::EscribeGraficaModulo>);
    // Ninguna excepción cruza la frontera del módulo.
    try {
        // Sin pantalla: la plataforma offscreen basta para los tipos de letra y el dibujo.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QtMessageHandler anterior = qInstallMessageHandler(Silencio);
        int argc = 1;
        char nombre[] = "calquin-derivar";
        char* argv[] = {nombre, nullptr};
        error.clear();
        {
            QGuiApplication aplicacion(argc, argv);
            if (const std::optional<QString> e = calquin::ExportaGrafica(QString::fromStdString(ruta), v, g, elegido))
                error = e->toStdString();
        }
        qInstallMessageHandler(anterior);
        return error.empty();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "fallo inesperado al dibujar";
    }
    return false;
}

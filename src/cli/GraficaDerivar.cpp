#include "cli/GraficaDerivar.h"

#include <algorithm>
#include <cctype>

#ifdef CALQUIN_CON_GRAFICA
#include <QGuiApplication>
#include <QString>

#include "editor/Codificacion.h"
#include "resultado/ResultadoDerivada.h"
#include "ui/DibujoGrafica.h"
#endif

namespace calquin {

namespace {

constexpr int kAnchoPx = 800;
constexpr int kAltoPx = 600;

bool AcabaEn(std::string_view texto, std::string_view fin) {
    return texto.size() > fin.size() &&
           std::equal(fin.begin(), fin.end(), texto.end() - fin.size(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

#ifdef CALQUIN_CON_GRAFICA
// Los avisos de Qt (carpetas de ejecución, tipos de letra) no son de quien llama a la herramienta.
void Silencio(QtMsgType, const QMessageLogContext&, const QString&) {}
#endif

}  // namespace

bool EsArchivoGrafica(std::string_view ruta) { return AcabaEn(ruta, ".png") || AcabaEn(ruta, ".svg"); }

std::string EscribeGrafica(const std::string& ruta, std::string_view documento, const AjustesDerivacion& ajustes) {
#ifdef CALQUIN_CON_GRAFICA
    const ResultadoDerivada r = ResultadoDerivada::Calcula(documento, ajustes);
    if (!r.Valido()) return Utf8DeAnsi(r.Error());
    // Sin pantalla: la plataforma offscreen basta para los tipos de letra y el dibujo.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler anterior = qInstallMessageHandler(Silencio);
    int argc = 1;
    char nombre[] = "calquin-derivar";
    char* argv[] = {nombre, nullptr};
    std::string error;
    {
        QGuiApplication aplicacion(argc, argv);
        const VentanaGrafica v = r.VentanaInicial(kAnchoPx, kAltoPx);
        if (const std::optional<QString> e = ExportaGrafica(QString::fromStdString(ruta), v, r.Dibuja(v, std::nullopt)))
            error = e->toStdString();
    }
    qInstallMessageHandler(anterior);
    return error;
#else
    (void)ruta;
    (void)documento;
    (void)ajustes;
    return "esta versión se construyó sin Qt y no dibuja gráficas";
#endif
}

}  // namespace calquin

/*
 * Draws the curve of a script into a .png or .svg without opening a window. The derivative is
 * computed here, then the initial window, the optional chosen point and the study marks are
 * prepared, and a function loaded from the drawing module writes the image. Built without
 * CALQUIN_CON_GRAFICA, it only returns a message saying so.
 */
#include "cli/GraficaDerivar.h"

#include <algorithm>
#include <cctype>

#ifdef CALQUIN_CON_GRAFICA
#include "cli/CargaModulo.h"
#include "editor/Codificacion.h"
#include "resultado/EstudioResultado.h"
#include "resultado/ResultadoDerivada.h"
#include "ui/ModuloGrafica.h"
#endif

namespace calquin {

namespace {

constexpr int kAnchoPx = 800;
constexpr int kAltoPx = 600;

bool AcabaEn(std::string_view texto, std::string_view fin) {
    // The comparison is strict, so a bare ".png" with no name before it is refused. It also keeps
    // the subtraction from texto.end() within the text.
    return texto.size() > fin.size() &&
           std::equal(fin.begin(), fin.end(), texto.end() - fin.size(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

#ifdef CALQUIN_CON_GRAFICA
// Sólo --grafica necesita Qt: el resto de la herramienta arranca sin cargarlo. Qt deja cosas
// suyas registradas al salir: el módulo no se descarga.
EscribeGraficaModulo* CargaModulo(std::string& error) {
    return reinterpret_cast<EscribeGraficaModulo*>(CargaFuncionDeModulo(
        kArchivoModuloGrafica, kFuncionModuloGrafica, "de dibujo", "no se dibujan gráficas", error));
}
#endif

}  // namespace

bool EsArchivoGrafica(std::string_view ruta) { return AcabaEn(ruta, ".png") || AcabaEn(ruta, ".svg"); }

std::string EscribeGrafica(const std::string& ruta, std::string_view documento, const AjustesDerivacion& ajustes,
                           const OpcionesResultado& pedido) {
#ifdef CALQUIN_CON_GRAFICA
    const ResultadoDerivada r = ResultadoDerivada::Calcula(documento, ajustes, nullptr, pedido.ValoresParametros);
    if (!r.Valido()) return Utf8DeAnsi(r.Error());
    std::string error;
    EscribeGraficaModulo* escribe = CargaModulo(error);
    if (escribe == nullptr) return error;
    const VentanaGrafica v = r.VentanaInicial(kAnchoPx, kAltoPx);
    std::optional<Punto> elegido;
    // If the point asked for is not valid, elegido stays empty and the curve is drawn without it
    // instead of failing.
    if (pedido.En)
        if (const ValorEnPunto p = r.EnPunto(pedido.X, pedido.Y); p.valido) elegido = Punto{p.x, p.y};
    Grafica g = r.Dibuja(v, elegido);
    // The study covers the interval of --estudio if it was given, and otherwise the horizontal
    // range of the visible window.
    if (r.Explicita() && r.Valido())
        MarcaEstudio(g, pedido.Estudio ? EstudiaResultado(r, pedido.EstudioA, pedido.EstudioB) : EstudiaResultado(r, v.xmin, v.xmax));
    // error is still empty at this point, so what is returned is whatever the module leaves in it.
    escribe(ruta, v, g, elegido, error);
    return error;
#else
    (void)ruta;
    (void)documento;
    (void)ajustes;
    (void)pedido;
    return "esta versión se construyó sin Qt y no dibuja gráficas";
#endif
}

}  // namespace calquin

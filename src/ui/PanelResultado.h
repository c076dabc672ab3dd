// Panel "Resultado" junto al editor: la derivada dibujada y simplificada, su comprobación, el valor
// en un punto con la tangente y la gráfica. Nunca cambia el texto del documento.
#pragma once

#include "editor/AjustesDerivacion.h"
#include "editor/AlmacenAjustes.h"
#include "resultado/ResultadoDerivada.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QScrollArea;

namespace calquin {

class FormulaDibujada;
class SeccionRespuesta;
class GraficaResultado;
class SeccionEstudio;
class SeccionParametros;
class SeccionSolucion;

inline constexpr std::string_view kSeccionResultado = "Resultado";

class PanelResultado : public QDockWidget {
    Q_OBJECT
public:
    // El almacén (puede ser nulo) guarda si se ve y su ancho.
    PanelResultado(AlmacenAjustes* almacen, QMainWindow* ventana);
    // Guarda lo pendiente y deja de usar el almacén: la ventana lo destruye antes que a sus hijos.
    void SueltaAlmacen();

    // Coloca el panel en la ventana como quedó la última vez.
    void Restaura();

    // Tras derivar: muestra el resultado ya preparado (en el hilo de la derivación).
    void Muestra(const ResultadoDerivada& r);
    // Otro documento: nada del anterior queda a la vista.
    void Vacia();
    // Tras Muestra: si el guion tiene a^b^c sin paréntesis, se recuerda cómo se lee.
    void AvisoPotencias(bool hay);
    // Los valores de los parámetros se recuerdan por documento (su ruta; vacía si no tiene).
    void Documento(const std::string& ruta);
    // El documento derivado se guardó con otra ruta (el nuevo, al guardarlo): sus valores la siguen.
    void DocumentoGuardado(const std::string& antes, const std::string& ahora);
    SeccionParametros& Parametros() const { return *parametros_; }
    SeccionEstudio& Estudio() const { return *estudio_; }

    // Tras Muestra: la solución explicada del documento que se derivó, con esos ajustes.
    void MuestraSolucion(std::string documento, const AjustesDerivacion& ajustes);
    SeccionSolucion& Solucion() const { return *solucion_; }

    const std::optional<ResultadoDerivada>& Resultado() const { return resultado_; }
    GraficaResultado& GraficaPanel() const { return *grafica_; }
    SeccionRespuesta& Respuesta() const { return *respuesta_; }

    // Escribe la gráfica tal como se ve; devuelve el motivo si no pudo.
    std::optional<QString> Exporta(const QString& ruta) const;
    // Pide el archivo al exportar; las pruebas lo sustituyen. El diálogo deja elegir también
    // EscalaPng: cuántas veces los píxeles de la pantalla tiene un PNG.
    std::function<std::optional<QString>()> PideArchivo;
    int EscalaPng = 2;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CreaContenido();
    void MuestraError(const QString& mensaje);
    void CalculaPunto();
    void CalculaEn(double x, std::optional<double> y);
    void PuntoDeLaGrafica(double x, double y);
    void CopiaResultado();
    void CopiaLatex(bool simplificada);
    void ExportaGrafica_Click();
    void GuardaAncho();
    bool ConSimplificada() const;
    void AjustaAltos();
    void MuestraNumeros(const ResultadoDerivada& r, bool vistaNueva);
    void CambiaParametros();

    AlmacenAjustes* almacen_;
    QMainWindow* ventana_;
    std::optional<ResultadoDerivada> resultado_;
    std::optional<ResultadoDerivada> base_;  // sin valores de los parámetros
    QTimer guardaAncho_;
    QScrollArea* desplazable_;
    QWidget* contenido_;
    QLabel* mensaje_;
    QLabel* avisoPotencias_;
    FormulaDibujada* derivada_;
    QScrollArea* areaDerivada_;
    QLabel* etiquetaSimplificada_;
    QLabel* avisoSimplificada_;  // por qué no hay simplificada, o que el documento redondea
    FormulaDibujada* simplificada_;
    QScrollArea* areaSimplificada_;
    QLabel* comprobacion_;
    SeccionRespuesta* respuesta_;
    QWidget* filaPunto_;
    QLabel* tituloDerivada_;
    QLabel* etiquetaX_;
    QLabel* etiquetaY_;
    QLineEdit* puntoX_;
    QLineEdit* puntoY_;
    QPushButton* calcular_;
    QLabel* valorPunto_;
    GraficaResultado* grafica_;
    SeccionParametros* parametros_;
    SeccionEstudio* estudio_;
    QPushButton* restablecer_;
    QPushButton* copiarResultado_;
    QPushButton* copiarLatex_;
    QPushButton* copiarLatexSimplificada_;
    SeccionSolucion* solucion_;
    QPushButton* exportar_;
};

}  // namespace calquin

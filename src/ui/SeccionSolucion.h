// Sección «Solución» del panel Resultado: la explicación paso a paso dibujada, su nivel, exportarla e imprimirla.
#pragma once

#include "editor/AjustesDerivacion.h"
#include "resultado/Explicacion.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace calquin {

class AlmacenAjustes;

class SeccionSolucion : public QWidget {
    Q_OBJECT
public:
    // El almacén (puede ser nulo) recuerda el nivel elegido.
    SeccionSolucion(AlmacenAjustes* almacen, QWidget* padre);
    void SueltaAlmacen() { almacen_ = nullptr; }

    ~SeccionSolucion() override;

    // Explica el documento ya derivado con esos ajustes, al nivel elegido, aparte: la derivación
    // puede tardar y la ventana no espera. Con el resultado que el panel ya preparó, no se
    // vuelve a simplificar ni a comprobar.
    void Explica(std::string documento, AjustesDerivacion ajustes,
                 std::optional<ResultadoDerivada> panel = std::nullopt);
    // Sin explicación (y sin la que se estuviera preparando): la sección no se ve.
    void Limpia();
    const std::optional<Explicacion>& Actual() const { return explicacion_; }
    bool Preparando() const { return preparando_; }
    NivelExplicacion Nivel() const;
    // Lleva el foco al nivel, la entrada de la sección con el teclado.
    void Enfoca();

    // Escribe la página de la solución; el motivo si no pudo.
    std::optional<QString> Exporta(const QString& ruta) const;
    // La imprime en la impresora ya elegida; el motivo si no pudo.
    std::optional<QString> Imprime(QPrinter& impresora) const;

    // Lo que la sección pide fuera; las pruebas lo sustituyen.
    std::function<std::optional<QString>()> PideArchivo;
    std::function<bool(QPrinter&)> PideImpresion;
    std::function<QString()> GraficaSvg;  // la gráfica del panel como SVG, o vacío

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Prepara();
    void Recibe(int vuelta, Explicacion e);
    void Detiene();
    void VaciaFilas();
    void AjustaAltos();
    void CambiaNivel();
    void Rellena();
    void Exporta_Click();
    void Imprime_Click();

    AlmacenAjustes* almacen_;
    std::string documento_;
    AjustesDerivacion ajustes_;
    std::optional<ResultadoDerivada> panel_;
    std::optional<Explicacion> explicacion_;
    // La explicación que se prepara aparte; vuelta distingue la última pedida.
    std::thread hilo_;
    std::shared_ptr<std::atomic<bool>> cancelar_;
    int vuelta_ = 0;
    bool preparando_ = false;
    QLabel* estado_;
    QComboBox* nivel_;
    QWidget* cuerpo_;
    QVBoxLayout* filas_;
    QPushButton* exportar_;
    QPushButton* imprimir_;
};

}  // namespace calquin

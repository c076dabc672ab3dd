// Sección «Solución» del panel Resultado: la explicación paso a paso dibujada, su nivel, exportarla e imprimirla.
#pragma once

#include "editor/AjustesDerivacion.h"
#include "resultado/Explicacion.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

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

    // Explica el documento ya derivado con esos ajustes, al nivel elegido.
    void Explica(std::string documento, AjustesDerivacion ajustes);
    // Sin explicación: la sección no se ve.
    void Limpia();
    const std::optional<Explicacion>& Actual() const { return explicacion_; }
    NivelExplicacion Nivel() const;
    // Lleva el foco al nivel, la entrada de la sección con el teclado.
    void Enfoca();

    // Escribe la página de la solución; el motivo si no pudo.
    std::optional<QString> Exporta(const QString& ruta) const;

    // Lo que la sección pide fuera; las pruebas lo sustituyen.
    std::function<std::optional<QString>()> PideArchivo;
    std::function<bool(QPrinter&)> PideImpresion;
    std::function<QString()> GraficaSvg;  // la gráfica del panel como SVG, o vacío

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void AjustaAltos();
    void CambiaNivel();
    void Rellena();
    void Exporta_Click();
    void Imprime_Click();

    AlmacenAjustes* almacen_;
    std::string documento_;
    AjustesDerivacion ajustes_;
    std::optional<Explicacion> explicacion_;
    QComboBox* nivel_;
    QWidget* cuerpo_;
    QVBoxLayout* filas_;
    QPushButton* exportar_;
    QPushButton* imprimir_;
};

}  // namespace calquin

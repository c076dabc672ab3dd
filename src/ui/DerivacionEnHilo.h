// Derivar en un hilo aparte (y preparar allí el resultado del panel): la ventana sigue
// pintándose, no admite cambios mientras tanto y, si tarda, ofrece cancelar.
#pragma once

#include "editor/TextoDerivacion.h"
#include "resultado/ResultadoDerivada.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class QProgressDialog;
class QWidget;

namespace calquin {

class DerivacionEnHilo : public QObject {
    Q_OBJECT
public:
    // Lo que se ejecuta en el hilo; con *cancelar en true debería acabar cuanto antes.
    using Funcion = std::function<TextoDerivacion(std::string_view documento, const AjustesDerivacion& ajustes,
                                                  bool pasoAPaso, std::optional<int16_t> colsVista,
                                                  const std::atomic<bool>* cancelar)>;

    // Mientras deriva, la ventana y sus diálogos no reciben teclado ni ratón.
    explicit DerivacionEnHilo(QWidget* ventana);
    ~DerivacionEnHilo() override;

    // Lo que el panel muestra, preparado en el mismo hilo tras derivar: simplificada,
    // comprobación y programas para dibujar.
    using Preparacion = std::function<ResultadoDerivada(std::string_view documento, const AjustesDerivacion& ajustes,
                                                        bool pasoAPaso, const TextoDerivacion& derivacion,
                                                        const std::atomic<bool>* cancelar)>;

    // Las pruebas ponen una derivación o una preparación lentas; por omisión, las del documento.
    void PonFuncion(Funcion funcion) { funcion_ = std::move(funcion); }
    void PonPreparacion(Preparacion preparacion) { preparacion_ = std::move(preparacion); }

    // Vuelve al acabar el hilo, atendiendo entretanto los eventos. Si el usuario cancela, un
    // resultado vacío: ni piezas ni error, de modo que el documento queda como estaba.
    TextoDerivacion Deriva(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                           std::optional<int16_t> colsVista);

    // El resultado del panel de la última derivación; sin valor si se canceló.
    const std::optional<ResultadoDerivada>& Resultado() const { return resultado_; }

    bool Ocupada() const { return ocupada_; }
    // La última derivación acabó porque se pidió cancelar.
    bool Cancelada() const { return cancelada_; }
    void Cancela();

    // Tiempo que se espera antes de mostrar el progreso.
    static constexpr int kEsperaProgresoMs = 500;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MuestraProgreso();

    QWidget* ventana_;
    Funcion funcion_;
    Preparacion preparacion_;
    std::optional<ResultadoDerivada> resultado_;
    std::atomic<bool> cancelar_{false};
    bool ocupada_ = false;
    bool cancelada_ = false;
    QTimer espera_;
    QProgressDialog* progreso_ = nullptr;
};

}  // namespace calquin

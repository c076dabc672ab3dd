// Lista del panel con el estudio de la curva en el intervalo que muestra la gráfica.
#pragma once

#include "resultado/EstudioCurva.h"
#include "resultado/ResultadoDerivada.h"
#include "ui/GraficaResultado.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <thread>

#include <string_view>

class QLabel;

namespace calquin {

class SeccionEstudio : public QWidget {
    Q_OBJECT
public:
    explicit SeccionEstudio(QWidget* padre = nullptr);
    // Espera al hilo del estudio en marcha, que el trabajo acotado hace breve.
    ~SeccionEstudio() override;

    // Una línea por punto, o el aviso; a y b son el intervalo estudiado.
    void Pon(const EstudioCurva& e, std::string_view varInd, std::string_view varDep, double a, double b);
    QString Texto() const;

    // El cálculo de la gráfica con el estudio de su intervalo de x: marca los puntos en ella y
    // pone la lista aquí. Sin estudio (implícita) la sección se oculta. Si el último estudio
    // tardó más de un fotograma, el siguiente espera a que la vista o el deslizador se paren y
    // entonces lo hace en un hilo aparte y, al llegar, pide a grafica que vuelva a calcular:
    // arrastrar no se traba y la ventana no espera al estudio.
    GraficaResultado::Calculo Calculo(const ResultadoDerivada& r, GraficaResultado* grafica = nullptr);
    // Las marcas del estudio de la vista en g, ya, sin esperar: lo que se exporta es lo que se ve
    // una vez estudiado. r es el último resultado dado a Calculo.
    void Marca(const ResultadoDerivada& r, const VentanaGrafica& vista, Grafica& g);

private:
    struct Hecho {
        uint64_t generacion = 0;
        double a = 0, b = 0;
        EstudioCurva estudio;
    };
    void Titulo(double a, double b);
    const EstudioCurva* Busca(uint64_t generacion, double a, double b) const;
    void Estudia(const ResultadoDerivada& r, uint64_t generacion, double a, double b);
    void Pendiente();

    QLabel* titulo_;
    QLabel* lista_;
    uint64_t generacion_ = 0;
    std::optional<Hecho> hecho_;
    qint64 ultimoNs_ = 0;
    QTimer espera_;
    struct Pedido {
        ResultadoDerivada r;
        uint64_t generacion;
        double a, b;
        GraficaResultado* grafica;
        uint64_t vista = 0;
    };
    std::optional<Pedido> pedido_;
    void Lanza(Pedido p);
    void Recibe(EstudioCurva e, qint64 ns);
    // Cada vista sin estudio hecho que se pide: un estudio que llega tarde para otra se descarta.
    uint64_t vista_ = 0;
    // Un hilo a la vez; el pedido que llega mientras estudia espera (sólo el último).
    std::thread hilo_;
    std::optional<Pedido> enCurso_, siguiente_;
};

}  // namespace calquin

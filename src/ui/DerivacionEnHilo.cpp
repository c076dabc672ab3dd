/*
 * Runs a derivation on a worker thread while the calling thread waits in a local event loop, so
 * the window keeps painting and Deriva still looks synchronous to its caller. The worker computes
 * the text, then the panel result, and last queues a quit for the loop; the caller reads the
 * shared job only after joining. Meanwhile an application-wide event filter swallows input meant
 * for the window, and a timer opens the progress box if the work takes long. Cancelling just
 * raises an atomic flag, which the work has to consult.
 */
#include "ui/DerivacionEnHilo.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>

#include <exception>
#include <memory>
#include <string>
#include <thread>

namespace calquin {

namespace {

bool EsEntrada(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return false;
    }
}

// Lo que el hilo necesita, suyo: el documento de la ventana puede cambiar de sitio en memoria.
struct Trabajo {
    std::string documento;
    AjustesDerivacion ajustes;
    bool pasoAPaso = false;
    std::optional<int16_t> colsVista;
    TextoDerivacion resultado;
    std::optional<ResultadoDerivada> panel;
    // An exception that left the thread's function would end the program, so it travels here and
    // Deriva rethrows it on the calling thread.
    std::exception_ptr fallo;
};

}  // namespace

DerivacionEnHilo::DerivacionEnHilo(QWidget* ventana)
    : QObject(ventana),
      ventana_(ventana),
      funcion_([](std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                  std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar) {
          return DerivaDocumento(documento, ajustes, pasoAPaso, colsVista, cancelar);
      }),
      preparacion_([](std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                      const TextoDerivacion& derivacion, const std::atomic<bool>* cancelar) {
          // Paso a paso el resultado sale de los pasos: el panel deriva aparte, como "Derivar".
          if (pasoAPaso) return ResultadoDerivada::Calcula(documento, ajustes, cancelar);
          return ResultadoDerivada::Desde(documento, ajustes, derivacion, cancelar);
      }) {
    espera_.setSingleShot(true);
    espera_.setInterval(kEsperaProgresoMs);
    connect(&espera_, &QTimer::timeout, this, &DerivacionEnHilo::MuestraProgreso);
}

DerivacionEnHilo::~DerivacionEnHilo() { QApplication::instance()->removeEventFilter(this); }

TextoDerivacion DerivacionEnHilo::Deriva(std::string_view documento, const AjustesDerivacion& ajustes,
                                          bool pasoAPaso, std::optional<int16_t> colsVista) {
    auto trabajo = std::make_shared<Trabajo>();
    trabajo->documento = documento;
    trabajo->ajustes = ajustes;
    trabajo->pasoAPaso = pasoAPaso;
    trabajo->colsVista = colsVista;

    ocupada_ = true;
    cancelada_ = false;
    resultado_.reset();
    cancelar_ = false;
    // Installed on the application, not on the window, because a filter on the window wouldn't see
    // events addressed to its child controls and dialogs.
    QApplication::instance()->installEventFilter(this);
    QEventLoop bucle;
    // The raw pointers to the flag and the loop stay valid because Deriva joins the thread before
    // either can go away. The two functions are copied, so replacing them meanwhile doesn't affect
    // this run.
    std::thread hilo([trabajo, funcion = funcion_, preparacion = preparacion_, cancelar = &cancelar_, bucle = &bucle] {
        try {
            trabajo->resultado = funcion(trabajo->documento, trabajo->ajustes, trabajo->pasoAPaso,
                                         trabajo->colsVista, cancelar);
            // After a cancellation in the first phase the second is skipped and the panel result
            // keeps no value.
            if (!*cancelar)
                trabajo->panel = preparacion(trabajo->documento, trabajo->ajustes, trabajo->pasoAPaso,
                                             trabajo->resultado, cancelar);
        } catch (...) {
            trabajo->fallo = std::current_exception();
        }
        // En cola: el bucle aún puede no haber empezado, y el aviso espera a que empiece.
        QMetaObject::invokeMethod(bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    espera_.start();
    bucle.exec();
    hilo.join();

    // The timer stops before the box is deleted, so a late timeout can't open another one.
    espera_.stop();
    delete progreso_;
    progreso_ = nullptr;
    QApplication::instance()->removeEventFilter(this);
    ocupada_ = false;
    // Rethrown only after the clean-up, so the caller finds the object idle and input working
    // again. A failure takes precedence over a cancellation: cancelada_ then stays false even if
    // cancelling was requested.
    if (trabajo->fallo) std::rethrow_exception(trabajo->fallo);
    // A request that arrives when the worker has already finished, but the loop hasn't yet quit,
    // still discards the finished result.
    if (cancelar_) {
        cancelada_ = true;
        return {};
    }
    resultado_ = std::move(trabajo->panel);
    return std::move(trabajo->resultado);
}

// Returns at once; Deriva itself comes back only when the worker ends.
void DerivacionEnHilo::Cancela() {
    if (!ocupada_) return;
    cancelar_ = true;
    if (progreso_ != nullptr) {
        // Hasta que el hilo lo vea, el cuadro sigue; el botón ya no hace falta.
        progreso_->setLabelText(QStringLiteral("Cancelando la derivación…"));
        if (auto* boton = progreso_->findChild<QPushButton*>()) boton->setEnabled(false);
    }
}

void DerivacionEnHilo::MuestraProgreso() {
    if (!ocupada_ || progreso_ != nullptr) return;
    // A range of 0 to 0 shows a busy indicator without a percentage, as the work reports no
    // progress.
    progreso_ = new QProgressDialog(QStringLiteral("Derivando…"), QStringLiteral("Cancelar"), 0, 0, ventana_);
    progreso_->setObjectName(QStringLiteral("Progreso"));
    progreso_->setWindowTitle(QApplication::applicationDisplayName());
    progreso_->setWindowModality(Qt::WindowModal);
    progreso_->setMinimumDuration(0);
    progreso_->setAutoClose(false);
    progreso_->setAutoReset(false);
    connect(progreso_, &QProgressDialog::canceled, this, &DerivacionEnHilo::Cancela);
    // Sobre el cuadro el puntero dice que se puede pulsar mientras se trabaja.
    if (QApplication::overrideCursor() != nullptr) QApplication::changeOverrideCursor(Qt::BusyCursor);
    progreso_->show();
    progreso_->activateWindow();
}

// Returning true drops the event and false lets it continue. Whatever isn't input, such as
// painting and timers, passes, which keeps the window alive.
bool DerivacionEnHilo::eventFilter(QObject* objeto, QEvent* evento) {
    if (!ocupada_ || !EsEntrada(evento->type())) return false;
    // Los atajos van a las acciones, no a un control: ninguno vale mientras se deriva.
    if (evento->type() == QEvent::Shortcut) return true;
    if (!objeto->isWidgetType()) return false;
    // The climb decides by whichever comes first. From the Cancel button it meets progreso_ before
    // ventana_, its parent, so the click passes; from a control in the window it reaches ventana_
    // and the event is dropped. Testing the window alone would block the box too.
    for (auto* w = static_cast<QWidget*>(objeto); w != nullptr; w = w->parentWidget()) {
        if (progreso_ != nullptr && w == progreso_) return false;
        if (w == ventana_) {
            // Escape en la ventana también cancela, aunque el cuadro aún no haya salido.
            if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
                Cancela();
            return true;
        }
    }
    return false;
}

}  // namespace calquin

/*
 * Shows the step-by-step solution of a derivation and exports or prints it. Explica stores the
 * data and Prepara starts a thread that works on copies; its result returns through the event
 * queue to Recibe, which accepts it only if its number is still that of vuelta_, and Rellena then
 * builds the rows. Changing the level repeats that path with the stored data. Widgets and members
 * are touched only in the window's thread, and a running calculation has to be stopped with
 * Detiene before another begins or the section is destroyed.
 */
#include "ui/SeccionSolucion.h"

#include "editor/AlmacenAjustes.h"
#include "editor/RazonSistema.h"
#include "resultado/PaginaSolucion.h"
#include "resultado/TextoExplicacion.h"
#include "ui/AreaDesplazable.h"
#include "ui/FormulaDibujada.h"
#include "ui/ImpresionGuion.h"
#include "ui/ImpresionSolucion.h"
#include "ui/Mensajes.h"
#include "ui/TextoQt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace calquin {

namespace {

constexpr std::string_view kSeccion = "Resultado";
// Key under which the level is stored, as «breve» or «detallada»; the constructor reads what
// CambiaNivel writes, so both have to use the same words.
constexpr std::string_view kClaveNivel = "NivelSolucion";
constexpr const char* kTitulo = "Soluci\xC3\xB3n";

// Como las del resultado, pero los pasos no toman el foco: son muchos y el Tab no los recorre.
QScrollArea* Desplazable(QWidget* dentro, QWidget* padre) {
    QScrollArea* area = AreaDesplazable(dentro, padre);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

}  // namespace

SeccionSolucion::SeccionSolucion(AlmacenAjustes* almacen, QWidget* padre) : QWidget(padre), almacen_(almacen) {
    setObjectName(QStringLiteral("Solucion"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 8, 0, 0);

    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(QString::fromUtf8(kTitulo), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    cabecera->addWidget(titulo);
    cabecera->addStretch(1);
    auto* rotuloNivel = new QLabel(QStringLiteral("&Nivel:"), this);
    nivel_ = new QComboBox(this);
    nivel_->setObjectName(QStringLiteral("NivelSolucion"));
    nivel_->addItem(QStringLiteral("Breve"));
    nivel_->addItem(QStringLiteral("Detallada"));
    nivel_->setAccessibleName(QString::fromUtf8("Nivel de la soluci\xC3\xB3n"));
    nivel_->setToolTip(QString::fromUtf8("Breve: cada regla una vez, como en papel. Detallada: cada aplicaci\xC3\xB3n "
                                         "de una regla."));
    rotuloNivel->setBuddy(nivel_);
    // Done before currentIndexChanged is connected, so restoring the level neither writes it again
    // nor starts a calculation. Any stored text other than «detallada» leaves Breve.
    if (almacen_ && almacen_->Lee(kSeccion, kClaveNivel, "breve") == "detallada") nivel_->setCurrentIndex(1);
    cabecera->addWidget(rotuloNivel);
    cabecera->addWidget(nivel_);
    columna->addLayout(cabecera);

    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("EstadoSolucion"));
    columna->addWidget(estado_);
    // The rows have their own container so that AjustaAltos can fix their minimum height without
    // counting the header or the buttons.
    cuerpo_ = new QWidget(this);
    filas_ = new QVBoxLayout(cuerpo_);
    filas_->setContentsMargins(0, 0, 0, 0);
    filas_->setSpacing(2);
    columna->addWidget(cuerpo_);

    auto* botones = new QHBoxLayout;
    exportar_ = new QPushButton(QString::fromUtf8("Exportar soluci\xC3\xB3n..."), this);
    exportar_->setObjectName(QStringLiteral("ExportarSolucion"));
    exportar_->setAccessibleName(exportar_->text());
    imprimir_ = new QPushButton(QString::fromUtf8("Imprimir soluci\xC3\xB3n..."), this);
    imprimir_->setObjectName(QStringLiteral("ImprimirSolucion"));
    imprimir_->setAccessibleName(imprimir_->text());
    botones->addWidget(exportar_);
    botones->addWidget(imprimir_);
    columna->addLayout(botones);
    setTabOrder(nivel_, exportar_);
    setTabOrder(exportar_, imprimir_);

    connect(nivel_, &QComboBox::currentIndexChanged, this, &SeccionSolucion::CambiaNivel);
    connect(exportar_, &QPushButton::clicked, this, &SeccionSolucion::Exporta_Click);
    connect(imprimir_, &QPushButton::clicked, this, &SeccionSolucion::Imprime_Click);

    // Default way of asking for the path, which can be replaced from outside, as can
    // PideImpresion. No value means the user cancelled, and the export ends without a message.
    PideArchivo = [this]() -> std::optional<QString> {
        QFileDialog dialogo(this, QString::fromUtf8("Exportar la soluci\xC3\xB3n"), QString(),
                            QString::fromUtf8("P\xC3\xA1gina HTML (*.html)"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setOptions(QFileDialog::DontUseNativeDialog);
        // A name typed without an extension gets .html.
        dialogo.setDefaultSuffix(QStringLiteral("html"));
        dialogo.selectFile(QString::fromUtf8("soluci\xC3\xB3n.html"));
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
        return dialogo.selectedFiles().first();
    };
    // El diálogo de imprimir el guion; la ventana pone el suyo, que propone el PDF junto al guion.
    PideImpresion = [this](QPrinter& impresora) {
        QPrintDialog dialogo(&impresora, this);
        ProponPdf(dialogo, PdfPropuesto(QString(), QString::fromUtf8(kTitulo), QDir::homePath()));
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialogo.exec() == QDialog::Accepted;
    };
    // Leaves the section empty and hidden until the first Explica.
    Limpia();
}

NivelExplicacion SeccionSolucion::Nivel() const {
    // Depends on the order in which the constructor adds the items: 0 is Breve and 1 is Detallada.
    return nivel_->currentIndex() == 1 ? NivelExplicacion::Detallada : NivelExplicacion::Breve;
}

void SeccionSolucion::Enfoca() { nivel_->setFocus(Qt::ShortcutFocusReason); }

// Destroying a std::thread that has not been joined ends the program, and this one also uses
// «this» to deliver its result.
SeccionSolucion::~SeccionSolucion() { Detiene(); }

void SeccionSolucion::Explica(std::string documento, AjustesDerivacion ajustes, std::optional<ResultadoDerivada> panel) {
    documento_ = std::move(documento);
    ajustes_ = std::move(ajustes);
    // When there is a panel result, Prepara explains from it; without one, it calculates from the
    // document.
    panel_ = std::move(panel);
    Prepara();
}

// La anterior se cancela y se espera: el hilo no toca la sección, sólo le deja su resultado.
void SeccionSolucion::Detiene() {
    // Only a request: join waits until the calculation notices it and returns, and the window
    // waits meanwhile.
    if (cancelar_) cancelar_->store(true);
    if (hilo_.joinable()) hilo_.join();
    cancelar_.reset();
    preparando_ = false;
}

void SeccionSolucion::Prepara() {
    // Comes first because assigning to hilo_ while it still holds an unjoined thread would end the
    // program.
    Detiene();
    explicacion_.reset();
    VaciaFilas();
    estado_->setText(QString::fromUtf8("Preparando la soluci\xC3\xB3n..."));
    estado_->show();
    exportar_->setEnabled(false);
    imprimir_->setEnabled(false);
    preparando_ = true;
    show();
    // Detiene cannot withdraw a delivery that was already queued. If run 4 had queued its own,
    // this one becomes 5 and Recibe ignores the 4.
    const int vuelta = ++vuelta_;
    // Shared with the thread, which keeps its own copy: the flag stays alive for it even after
    // cancelar_ is reset.
    cancelar_ = std::make_shared<std::atomic<bool>>(false);
    // Everything the calculation needs is copied here, the level included, because the combo box
    // may not be read from another thread.
    hilo_ = std::thread([this, vuelta, cancelar = cancelar_, documento = documento_, ajustes = ajustes_,
                         panel = panel_, nivel = Nivel()] {
        Explicacion e;
        try {
            e = panel ? Explicacion::Desde(documento, ajustes, nivel, *panel, cancelar.get())
                      : Explicacion::Calcula(documento, ajustes, nivel, cancelar.get());
        } catch (const std::exception&) {
            // Sin memoria: sin solución, como si no se hubiera podido explicar.
        }
        // A cancelled calculation may have stopped halfway, so it delivers nothing.
        if (cancelar->load()) return;
        // Se entrega en el hilo de la ventana; quien destruye la sección espera antes a este hilo.
        QMetaObject::invokeMethod(this, [this, vuelta, e] { Recibe(vuelta, e); }, Qt::QueuedConnection);
    });
}

void SeccionSolucion::Recibe(int vuelta, Explicacion e) {
    // Has to come before the join: a late delivery would otherwise wait for the new calculation
    // and mark it as finished.
    if (vuelta != vuelta_) return;
    // The thread has already queued its result and is about to end, so the wait is short. It
    // leaves hilo_ free for the next Prepara.
    if (hilo_.joinable()) hilo_.join();
    cancelar_.reset();
    preparando_ = false;
    // Without a valid explanation the whole section is hidden instead of showing an empty list.
    if (!e.Valida()) return Limpia();
    explicacion_ = std::move(e);
    estado_->hide();
    exportar_->setEnabled(true);
    imprimir_->setEnabled(true);
    Rellena();
}

void SeccionSolucion::VaciaFilas() {
    // takeAt hands over the layout item but not its widget, so both are deleted, the widget first
    // because it is reached through the item.
    while (QLayoutItem* item = filas_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void SeccionSolucion::Limpia() {
    Detiene();
    // Makes obsolete any delivery still in the queue; otherwise it would fill again a section just
    // cleared.
    ++vuelta_;
    explicacion_.reset();
    panel_.reset();
    documento_.clear();
    VaciaFilas();
    hide();
}

void SeccionSolucion::CambiaNivel() {
    if (almacen_) almacen_->Escribe(kSeccion, kClaveNivel, Nivel() == NivelExplicacion::Detallada ? "detallada" : "breve");
    // After Limpia there is no document to explain: the level is stored, but the section must not
    // reappear. During a calculation it is restarted with the new level.
    if (explicacion_ || preparando_) Prepara();
}

void SeccionSolucion::Rellena() {
    VaciaFilas();
    // The formulas are laid out later, from their own functions, so they share this copy, which
    // lives on even if explicacion_ is reset.
    const auto e = std::make_shared<const Explicacion>(*explicacion_);
    for (const FilaExplicacion& fila : FilasExplicacion(*e)) {
        {
            // La última fila, la del resultado, no lleva rótulo en el texto; aquí se dice.
            const QString texto = fila.rotulo.empty() ? QStringLiteral("Resultado") : RotuloPartible(QDeAnsi(fila.rotulo));
            auto* rotulo = new QLabel(texto + (fila.izquierda ? QStringLiteral(":") : QString()), cuerpo_);
            // También el de un paso se parte: entero, uno largo («…, regla de la cadena con u = …»)
            // ensanchaba todo el panel y se cortaba en su borde.
            rotulo->setWordWrap(true);
            rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (fila.paso) rotulo->setObjectName(QStringLiteral("PasoSolucion"));
            filas_->addWidget(rotulo);
        }
        // Rows without both sides are text alone and have no formula below.
        if (!fila.izquierda || !fila.derecha) continue;
        auto* formula = new FormulaDibujada;
        formula->setObjectName(fila.rotulo.empty() ? QStringLiteral("ResultadoSolucion") : QStringLiteral("FormulaSolucion"));
        // «fila» is captured by value because the loop's reference is gone by the time the formula
        // is laid out.
        formula->Pon([e, fila](const MetricaFormula& m, double tam) { return DisponeFila(*e, fila, m, tam); });
        // Un lector de pantalla dice la fórmula como se lee en clase.
        formula->setAccessibleName(QDeAnsi(LecturaFila(*e, fila)));
        // Each formula scrolls on its own, so a wide one does not widen the panel. AjustaAltos
        // finds these areas as direct children of cuerpo_.
        filas_->addWidget(Desplazable(formula, cuerpo_));
    }
    AjustaAltos();
}

void SeccionSolucion::AjustaAltos() {
    // Tan alta como su fórmula, más la barra si no cabe a lo ancho.
    for (QScrollArea* area : cuerpo_->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        const QWidget* formula = area->widget();
        // A formula 500 wide in an area of 400 needs the bar, and its height is added; in an area
        // of 600 it does not.
        const bool barra = formula->sizeHint().width() > area->width();
        area->setFixedHeight(formula->sizeHint().height() +
                             (barra ? area->horizontalScrollBar()->sizeHint().height() : 0));
    }
    // Sin su alto mínimo el cuerpo se quedaría sin sitio entre los textos partidos del panel; los
    // rótulos partidos miden según el ancho que tienen.
    const int ancho = cuerpo_->width();
    // The height for the current width is used when the layout can give it; with a width still at
    // 0, the size hint serves instead.
    cuerpo_->setMinimumHeight(filas_->hasHeightForWidth() && ancho > 0 ? filas_->totalHeightForWidth(ancho)
                                                                        : filas_->sizeHint().height());
    updateGeometry();
}

void SeccionSolucion::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The width decides which formulas need a bar and into how many lines the captions break, so
    // the heights are redone.
    AjustaAltos();
}

void SeccionSolucion::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The rows may have been measured while hidden, before having their final width.
    AjustaAltos();
}

// Returns nothing if all went well, or the message to show. It opens no dialog, so it can be used
// with a path already known.
std::optional<QString> SeccionSolucion::Exporta(const QString& ruta) const {
    if (!explicacion_) return QString::fromUtf8("No hay ninguna soluci\xC3\xB3n que exportar.");
    // The page is complete in memory before the file is opened, since opening it empties any
    // existing one. The graph is optional.
    const std::string pagina = PaginaSolucion(*explicacion_, GraficaSvg ? GraficaSvg().toStdString() : std::string());
    // Set to zero so that an old error is not blamed on this write; if a failure leaves no code,
    // EIO is reported below.
    errno = 0;
    std::FILE* f = std::fopen(QFile::encodeName(ruta).constData(), "wb");
    bool bien = f != nullptr && std::fwrite(pagina.data(), 1, pagina.size(), f) == pagina.size();
    int error = errno;
    // fclose writes what was left in the buffer, so a full disk may show up only here. It is
    // called whenever the file was opened, but its error counts only if there was none before, so
    // the first cause is kept.
    if (f != nullptr && std::fclose(f) != 0 && bien) {
        bien = false;
        error = errno;
    }
    if (bien) return std::nullopt;
    return QString::fromUtf8("No se puede escribir \xC2\xAB") + ruta + QString::fromUtf8("\xC2\xBB: ") +
           QDeAnsi(RazonSistema(error != 0 ? error : EIO));
}

void SeccionSolucion::Exporta_Click() {
    const std::optional<QString> ruta = PideArchivo ? PideArchivo() : std::nullopt;
    if (!ruta) return;
    if (const std::optional<QString> error = Exporta(*ruta))
        MensajeExclamacion(this, QString::fromUtf8("Exportar la soluci\xC3\xB3n"), *error);
}

// Lo mismo que la página exportada, con las fórmulas dibujadas como en el panel.
void SeccionSolucion::Imprime_Click() {
    if (!explicacion_) return;
    QPrinter impresora(QPrinter::HighResolution);
    PreparaImpresora(impresora, QString::fromUtf8(kTitulo));
    // The printer is prepared before the dialog, so the user's choices there come last. Cancelling
    // ends without a message.
    if (!PideImpresion || !PideImpresion(impresora)) return;
    if (const std::optional<QString> error = Imprime(impresora))
        MensajeExclamacion(this, QString::fromUtf8("Imprimir la soluci\xC3\xB3n"), *error);
}

std::optional<QString> SeccionSolucion::Imprime(QPrinter& impresora) const {
    if (!explicacion_) return QString::fromUtf8("No hay ninguna soluci\xC3\xB3n que imprimir.");
    const QString error = ImprimeSolucion(impresora, *explicacion_, GraficaSvg ? GraficaSvg().toUtf8() : QByteArray());
    // ImprimeSolucion reports success with an empty text, turned here into «no error» as in
    // Exporta.
    if (error.isEmpty()) return std::nullopt;
    return error;
}

}  // namespace calquin

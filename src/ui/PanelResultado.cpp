/*
 * Takes a derivation result and lays it out in a dock beside the editor, from the drawn formula to
 * a checked value at a point and an exportable graph. Muestra fills it: base_ keeps the result as
 * it was derived, resultado_ the same result with the slider values applied, and the handlers read
 * resultado_. Moving a slider starts again from base_ and refreshes only the numeric parts. An
 * error and the empty state share one path, which drops both results and leaves just a message.
 * Visibility and width go to a settings store that may be null and must be released through
 * SueltaAlmacen before it is destroyed.
 */
#include "ui/PanelResultado.h"

#include "editor/CadenaPotencias.h"
#include "ui/AreaDesplazable.h"
#include "ui/DibujoGrafica.h"
#include "ui/FormulaDibujada.h"
#include "ui/GraficaResultado.h"
#include "ui/Mensajes.h"
#include "ui/SeccionEstudio.h"
#include "ui/SeccionParametros.h"
#include "ui/SeccionSolucion.h"
#include "ui/TextoQt.h"
#include "ui/SeccionRespuesta.h"
#include "resultado/LecturaNumero.h"
#include "resultado/TextoValor.h"
#include "editor/DerivacionOrden.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace calquin {

namespace {

constexpr std::string_view kClaveVisible = "Visible";
constexpr std::string_view kClaveAncho = "Ancho";
// Width used when there is no store, no saved width, or a saved text that is not a number.
constexpr int kAnchoInicial = 360;
constexpr int kAnchoMinimo = 220;

// Se acepta la coma decimal, que es la que escribe un teclado español.
// Un número o una expresión sin variables (Pi/4), con el lector de --en. «1,5» se sigue
// admitiendo por 1.5, como antes.
NumeroLeido LeeNumero(const QString& texto) {
    // The text is tried first exactly as typed, and commas become points only if that fails. When
    // the second attempt fails too, the first reading is returned, so its error refers to what the
    // user wrote and not to the altered copy.
    NumeroLeido n = LeeNumeroEscrito(AnsiDeQ(texto));
    if (!n.valor && texto.contains(QLatin1Char(','))) {
        QString t = texto;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (NumeroLeido otro = LeeNumeroEscrito(AnsiDeQ(t)); otro.valor) return otro;
    }
    return n;
}

// El punto, el valor y la tangente con la misma forma, que además se puede volver a escribir.
QString Numero(double valor) { return QDeAnsi(TextoValor(valor)); }

// Starts from the label's own font and changes only the weight, so family and size still follow
// the application. The parent owns the label.
QLabel* Titulo(const QString& texto, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
    return etiqueta;
}


}  // namespace

// CreaContenido has to run before the closing call to Vacia, which already touches the labels, the
// formulas and the graph.
PanelResultado::PanelResultado(AlmacenAjustes* almacen, QMainWindow* ventana)
    : QDockWidget(QStringLiteral("Resultado"), ventana), almacen_(almacen), ventana_(ventana) {
    setObjectName(QStringLiteral("Resultado"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setMinimumWidth(kAnchoMinimo);
    CreaContenido();

    QAction* ver = toggleViewAction();
    ver->setText(QStringLiteral("&Resultado"));
    ver->setObjectName(QStringLiteral("VerResultado"));
    // Al cerrarse la ventana el panel también se oculta: eso no es una elección del usuario.
    connect(ver, &QAction::toggled, this, [this](bool visible) {
        if (almacen_ && ventana_->isVisible()) almacen_->Escribe(kSeccionResultado, kClaveVisible, visible ? "1" : "0");
    });
    // A single-shot timer that is started again on each resize: the width is written once, when
    // 300 ms have gone by without another change.
    guardaAncho_.setSingleShot(true);
    guardaAncho_.setInterval(300);
    connect(&guardaAncho_, &QTimer::timeout, this, &PanelResultado::GuardaAncho);

    // Default way of asking for the file. The dialog lives on the stack and owns the widgets added
    // to it, so they go away with it; cancelling gives nullopt, which the caller takes as nothing
    // to do.
    PideArchivo = [this]() -> std::optional<QString> {
        QFileDialog dialogo(this, QStringLiteral("Exportar la gráfica"), QString(),
                            QStringLiteral("Imagen PNG (*.png);;Dibujo SVG (*.svg)"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        // The extra row for the PNG size is inserted in the dialog's own Qt layout; a native
        // dialog would offer no such layout to add it to.
        dialogo.setOptions(QFileDialog::DontUseNativeDialog);
        dialogo.setDefaultSuffix(QStringLiteral("png"));
        dialogo.selectFile(QStringLiteral("grafica.png"));
        // El tamaño del PNG, en el mismo diálogo; al SVG no le hace falta.
        auto* tamano = new QComboBox(&dialogo);
        tamano->setObjectName(QStringLiteral("TamanoPng"));
        const VentanaGrafica vista = grafica_->Vista();
        // Each entry carries its factor as data. With a view of 400 × 300, k = 1 offers 400 × 300
        // and k = 2 offers 800 × 600.
        for (int k = 1; k <= 4; ++k)
            tamano->addItem(QStringLiteral("%1 × %2 píxeles%3").arg(vista.anchoPx * k).arg(vista.altoPx * k)
                                .arg(k == 1 ? QStringLiteral(" (como en la pantalla)") : QStringLiteral(" (%1 veces)").arg(k)),
                            k);
        // EscalaPng is a public field and may hold a value outside the list, hence the clamp. The
        // index is the factor minus one: the default 2 selects entry 1.
        tamano->setCurrentIndex(std::clamp(EscalaPng, 1, 4) - 1);
        if (auto* rejilla = qobject_cast<QGridLayout*>(dialogo.layout())) {
            // Read before adding anything, so that label and box share a new row below the
            // existing ones.
            const int fila = rejilla->rowCount();
            rejilla->addWidget(new QLabel(QStringLiteral("&Tamaño del PNG:"), &dialogo), fila, 0);
            rejilla->addWidget(tamano, fila, 1);
            // The buddy makes the shortcut marked with & in the label move the focus to the size
            // box.
            static_cast<QLabel*>(rejilla->itemAtPosition(fila, 0)->widget())->setBuddy(tamano);
        }
        // The default suffix is only added to a name typed without an extension, so it has to
        // follow the chosen filter.
        connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo, tamano](const QString& filtro) {
            const bool esSvg = filtro.contains(QLatin1String("svg"));
            dialogo.setDefaultSuffix(esSvg ? QStringLiteral("svg") : QStringLiteral("png"));
            tamano->setEnabled(!esSvg);
        });
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
        // Kept in the panel so that Exporta uses it and the next dialog opens with the same size
        // selected.
        EscalaPng = tamano->currentData().toInt();
        return dialogo.selectedFiles().first();
    };
    Vacia();
}

// Muestra shows every direct child of the content, this notice among them, so this must be called
// after it, also with false, to hide the notice again.
void PanelResultado::AvisoPotencias(bool hay) { avisoPotencias_->setVisible(hay && resultado_.has_value()); }

// The empty state is the error state with another text: no result is kept, and the handlers that
// need one return at once.
void PanelResultado::Vacia() { MuestraError(QStringLiteral("Derive un guion con «Derivar» para ver aquí su resultado.")); }

// A width still waiting for the timer is written first, while the pointer is valid. A later resize
// may start the timer again, but GuardaAncho then finds a null store and writes nothing. The two
// sections that received the same pointer must let go of it as well.
void PanelResultado::SueltaAlmacen() {
    if (guardaAncho_.isActive()) GuardaAncho();
    guardaAncho_.stop();
    almacen_ = nullptr;
    solucion_->SueltaAlmacen();
    parametros_->SueltaAlmacen();
}

// Builds the widgets once; afterwards they are only filled, shown or hidden. Muestra and
// MuestraError switch the direct children of contenido_, so a new section needs contenido_ as its
// parent to appear and disappear with the rest.
void PanelResultado::CreaContenido() {
    desplazable_ = new QScrollArea(this);
    desplazable_->setWidgetResizable(true);
    desplazable_->setFrameShape(QFrame::NoFrame);
    contenido_ = new QWidget(desplazable_);
    auto* columna = new QVBoxLayout(contenido_);

    mensaje_ = new QLabel(contenido_);
    mensaje_->setObjectName(QStringLiteral("Mensaje"));
    mensaje_->setWordWrap(true);
    mensaje_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columna->addWidget(mensaje_);
    avisoPotencias_ = new QLabel(QDeAnsi(kAvisoCadenaPotencias), contenido_);
    avisoPotencias_->setObjectName(QStringLiteral("AvisoPotencias"));
    avisoPotencias_->setWordWrap(true);
    avisoPotencias_->setStyleSheet(QStringLiteral("color: #8a5a00;"));
    columna->addWidget(avisoPotencias_);

    tituloDerivada_ = Titulo(QStringLiteral("dy/dx"), contenido_);
    columna->addWidget(tituloDerivada_);
    derivada_ = new FormulaDibujada;
    derivada_->setObjectName(QStringLiteral("Derivada"));
    areaDerivada_ = AreaDesplazable(derivada_, contenido_);
    columna->addWidget(areaDerivada_);
    etiquetaSimplificada_ = Titulo(QStringLiteral("Simplificada"), contenido_);
    columna->addWidget(etiquetaSimplificada_);
    simplificada_ = new FormulaDibujada;
    simplificada_->setObjectName(QStringLiteral("Simplificada"));
    areaSimplificada_ = AreaDesplazable(simplificada_, contenido_);
    columna->addWidget(areaSimplificada_);
    avisoSimplificada_ = new QLabel(contenido_);
    avisoSimplificada_->setObjectName(QStringLiteral("AvisoSimplificada"));
    avisoSimplificada_->setWordWrap(true);
    columna->addWidget(avisoSimplificada_);

    comprobacion_ = new QLabel(contenido_);
    comprobacion_->setObjectName(QStringLiteral("Comprobacion"));
    comprobacion_->setWordWrap(true);
    columna->addWidget(comprobacion_);
    respuesta_ = new SeccionRespuesta(contenido_);
    columna->addWidget(respuesta_);
    parametros_ = new SeccionParametros(almacen_, contenido_);
    columna->addWidget(parametros_);

    solucion_ = new SeccionSolucion(almacen_, contenido_);
    columna->addWidget(solucion_);

    // The point's labels, boxes and button sit in a widget of their own, so the whole row is
    // hidden or shown as one child of the content.
    filaPunto_ = new QWidget(contenido_);
    auto* fila = new QHBoxLayout(filaPunto_);
    fila->setContentsMargins(0, 0, 0, 0);
    puntoX_ = new QLineEdit(filaPunto_);
    puntoX_->setObjectName(QStringLiteral("PuntoX"));
    puntoY_ = new QLineEdit(filaPunto_);
    puntoY_->setObjectName(QStringLiteral("PuntoY"));
    etiquetaY_ = new QLabel(QStringLiteral("y ="), filaPunto_);
    calcular_ = new QPushButton(QStringLiteral("Valor en el &punto"), filaPunto_);
    calcular_->setObjectName(QStringLiteral("Calcular"));
    etiquetaX_ = new QLabel(QStringLiteral("x ="), filaPunto_);
    fila->addWidget(etiquetaX_);
    fila->addWidget(puntoX_);
    fila->addWidget(etiquetaY_);
    fila->addWidget(puntoY_);
    fila->addWidget(calcular_);
    columna->addWidget(filaPunto_);
    valorPunto_ = new QLabel(contenido_);
    valorPunto_->setObjectName(QStringLiteral("ValorPunto"));
    valorPunto_->setWordWrap(true);
    valorPunto_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columna->addWidget(valorPunto_);

    grafica_ = new GraficaResultado(contenido_);
    // The only widget with a stretch factor: spare height goes to the graph.
    columna->addWidget(grafica_, 1);
    estudio_ = new SeccionEstudio(contenido_);
    columna->addWidget(estudio_);

    auto* botones = new QGridLayout;
    restablecer_ = new QPushButton(QStringLiteral("Restablecer vista"), contenido_);
    restablecer_->setObjectName(QStringLiteral("Restablecer"));
    exportar_ = new QPushButton(QStringLiteral("Exportar gráfica..."), contenido_);
    exportar_->setObjectName(QStringLiteral("ExportarGrafica"));
    copiarResultado_ = new QPushButton(QStringLiteral("Copiar resultado"), contenido_);
    copiarResultado_->setObjectName(QStringLiteral("CopiarResultado"));
    copiarLatex_ = new QPushButton(QStringLiteral("Copiar como LaTeX"), contenido_);
    copiarLatex_->setObjectName(QStringLiteral("CopiarLatex"));
    copiarLatexSimplificada_ = new QPushButton(QStringLiteral("Copiar simplificada como LaTeX"), contenido_);
    copiarLatexSimplificada_->setObjectName(QStringLiteral("CopiarLatexSimplificada"));
    botones->addWidget(restablecer_, 0, 0);
    botones->addWidget(exportar_, 0, 1);
    botones->addWidget(copiarResultado_, 1, 0);
    botones->addWidget(copiarLatex_, 1, 1);
    botones->addWidget(copiarLatexSimplificada_, 2, 1);
    columna->addLayout(botones);
    // Con sólo el mensaje a la vista, éste queda arriba y no en medio del panel.
    columna->addStretch(0);

    // The layout is already installed at this point, as QScrollArea requires of a widget handed to
    // setWidget; the area becomes its owner.
    desplazable_->setWidget(contenido_);
    setWidget(desplazable_);

    connect(calcular_, &QPushButton::clicked, this, &PanelResultado::CalculaPunto);
    connect(puntoX_, &QLineEdit::returnPressed, this, &PanelResultado::CalculaPunto);
    connect(puntoY_, &QLineEdit::returnPressed, this, &PanelResultado::CalculaPunto);
    connect(grafica_, &GraficaResultado::PuntoElegido, this, &PanelResultado::PuntoDeLaGrafica);
    connect(restablecer_, &QPushButton::clicked, grafica_, &GraficaResultado::Restablece);
    connect(copiarResultado_, &QPushButton::clicked, this, &PanelResultado::CopiaResultado);
    connect(copiarLatex_, &QPushButton::clicked, this, [this] { CopiaLatex(false); });
    connect(copiarLatexSimplificada_, &QPushButton::clicked, this, [this] { CopiaLatex(true); });
    // La página de la solución lleva la gráfica como se ve, escrita en SVG por el mismo dibujo.
    solucion_->GraficaSvg = [this]() -> QString {
        // The temporary folder is deleted when this function returns, so the SVG is read whole
        // before that. Any failure gives an empty string; note that Exporta returns a value when
        // it fails, not when it succeeds.
        QTemporaryDir dir;
        if (!dir.isValid()) return {};
        const QString ruta = dir.filePath(QStringLiteral("grafica.svg"));
        if (Exporta(ruta)) return {};
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    };
    connect(exportar_, &QPushButton::clicked, this, &PanelResultado::ExportaGrafica_Click);
    connect(parametros_, &SeccionParametros::Cambiados, this, &PanelResultado::CambiaParametros);
}

void PanelResultado::Documento(const std::string& ruta) { parametros_->Documento(QString::fromStdString(ruta)); }

void PanelResultado::DocumentoGuardado(const std::string& antes, const std::string& ahora) {
    parametros_->Renombra(QString::fromStdString(antes), QString::fromStdString(ahora));
}

// Un deslizador se movió: sólo lo numérico cambia, sin derivar ni simplificar otra vez.
void PanelResultado::CambiaParametros() {
    // Without a derived result there is nothing to recompute. The values are applied to base_,
    // which has none, and not to the previous resultado_, so changes do not pile up on one
    // another.
    if (!base_) return;
    resultado_ = base_->ConParametros(parametros_->Valores());
    MuestraNumeros(*resultado_, false);
    // A point already on show is worked out again with the new values. For an explicit function
    // only x is kept, because y follows from it and moves with the parameters; otherwise the
    // earlier y is passed too.
    if (valorPunto_->isVisible() && grafica_->Elegido()) {
        const Punto p = *grafica_->Elegido();
        CalculaEn(p.x, resultado_->Explicita() ? std::nullopt : std::optional<double>(p.y));
    }
}

// Serves both a new result and a slider change. With vistaNueva the graph also receives the
// function that gives its initial window; without it only the curve data is replaced. The lambdas
// hold their own copy of res, so they stay usable after resultado_ is replaced.
void PanelResultado::MuestraNumeros(const ResultadoDerivada& res, bool vistaNueva) {
    const Verificacion& v = res.Comprobacion();
    comprobacion_->setText(QDeAnsi(v.mensaje));
    comprobacion_->setVisible(!v.mensaje.empty());
    comprobacion_->setStyleSheet(v.comprobada ? QStringLiteral("color: #1e7d32;") : QStringLiteral("color: #b3261e;"));
    auto busqueda = [res](double x, double y, double tolerancia) { return res.PuntoDeLaCurva(x, y, tolerancia); };
    if (vistaNueva)
        grafica_->Pon(estudio_->Calculo(res, grafica_), busqueda, [res](int ancho, int alto) { return res.VentanaInicial(ancho, alto); });
    else
        grafica_->Cambia(estudio_->Calculo(res, grafica_), busqueda);
}

void PanelResultado::Restaura() {
    // With a store, the panel stays hidden until "1" has been saved; without one it is shown.
    const bool visible = !almacen_ || almacen_->Lee(kSeccionResultado, kClaveVisible, "0") == "1";
    int ancho = kAnchoInicial;
    if (almacen_) {
        try {
            // stoi throws both on text that does not start with a number and on one too large for
            // an int; either case falls back to the initial width.
            ancho = std::stoi(almacen_->Lee(kSeccionResultado, kClaveAncho, std::to_string(kAnchoInicial)));
        } catch (const std::exception&) {
            ancho = kAnchoInicial;
        }
    }
    // Keeps a stored value usable: 50 becomes 220 and 9000 becomes 4000.
    ancho = std::clamp(ancho, kAnchoMinimo, 4000);
    setVisible(visible);
    ventana_->resizeDocks({this}, {ancho}, Qt::Horizontal);
}

void PanelResultado::AjustaAltos() {
    // Tan alta como la fórmula, más la barra si no cabe a lo ancho.
    for (QScrollArea* area : {areaDerivada_, areaSimplificada_}) {
        const QWidget* formula = area->widget();
        // A formula 500 wide and 80 high in an area 340 wide needs the bar, so the height is 80
        // plus that of the bar; in an area 600 wide it is just 80.
        const bool barra = formula->sizeHint().width() > area->width();
        area->setFixedHeight(formula->sizeHint().height() + (barra ? area->horizontalScrollBar()->sizeHint().height() : 0));
    }
}

// The heights depend on the width, since narrowing can bring in a horizontal bar. The width is
// remembered only while the panel is visible and docked, because a floating panel's width says
// nothing about the docked one.
void PanelResultado::resizeEvent(QResizeEvent* evento) {
    QDockWidget::resizeEvent(evento);
    AjustaAltos();
    // Al arrastrar el borde llegan muchos cambios: se guarda el último.
    if (isVisible() && !isFloating()) guardaAncho_.start();
}

// Reached from the timer and, for a pending change, from SueltaAlmacen.
void PanelResultado::GuardaAncho() {
    if (almacen_ && width() > 0) almacen_->Escribe(kSeccionResultado, kClaveAncho, std::to_string(width()));
}

void PanelResultado::MuestraError(const QString& mensaje) {
    resultado_.reset();
    base_.reset();
    derivada_->Limpia();
    simplificada_->Limpia();
    solucion_->Limpia();
    mensaje_->setText(mensaje);
    mensaje_->show();
    // Only direct children are hidden. A nested widget hidden explicitly would remain hidden when
    // its section was shown again.
    for (QWidget* w : contenido_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != mensaje_) w->hide();
    grafica_->Vacia();
}

bool PanelResultado::ConSimplificada() const { return resultado_ && resultado_->Simplificada().has_value(); }

// An invalid result ends in MuestraError. A valid one first makes every section visible, and the
// steps after that hide what does not apply, so that order must be kept.
void PanelResultado::Muestra(const ResultadoDerivada& r) {
    if (!r.Valido()) {
        MuestraError(QDeAnsi(r.Error()));
        return;
    }
    for (QWidget* w : contenido_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
    mensaje_->hide();
    // Con parámetros, lo numérico sale con los valores de los deslizadores.
    base_ = r;
    // The section learns the parameter names before its values are read, so Valores answers for
    // this result and not for the previous one.
    parametros_->Pon(r.NombresParametros());
    const ResultadoDerivada res = r.NombresParametros().empty() ? r : r.ConParametros(parametros_->Valores());
    resultado_ = res;
    // La solución es del documento derivado: llega después, con MuestraSolucion.
    solucion_->Limpia();
    copiarLatexSimplificada_->setEnabled(ConSimplificada());

    // Cada composición guarda su copia del resultado (el estado es compartido y no cambia).
    derivada_->Pon([res](const MetricaFormula& m, double tam) { return res.Dibujo(false, m, tam); });
    // A simplified form identical to the derivative is not drawn a second time. The LaTeX button
    // enabled above asks only that the form exists, so it stays available in that case.
    const bool conSimplificada = ConSimplificada() && *res.Simplificada() != res.Derivada();
    etiquetaSimplificada_->setVisible(conSimplificada);
    areaSimplificada_->setVisible(conSimplificada);
    if (conSimplificada) simplificada_->Pon([res](const MetricaFormula& m, double tam) { return res.Dibujo(true, m, tam); });
    else simplificada_->Limpia();
    avisoSimplificada_->setText(QDeAnsi(res.AvisoSimplificada()));
    avisoSimplificada_->setVisible(!res.AvisoSimplificada().empty());

    // Must come after both formulas are set, since the heights are taken from their size hints.
    AjustaAltos();

    respuesta_->Pon(res);

    // Las variables son las del diálogo de configuración, no siempre x e y.
    const QString x = QDeAnsi(res.VarInd()), y = QDeAnsi(res.VarDep());
    // This text is reused by CalculaEn as the name of the higher derivative's value.
    tituloDerivada_->setText(QDeAnsi(SimboloDerivada(res.Orden(), res.VarDep(), res.VarInd())));
    etiquetaX_->setText(x + QStringLiteral(" ="));
    etiquetaY_->setText(y + QStringLiteral(" ="));
    // With an explicit function y follows from x, so its box is hidden and CalculaPunto ignores
    // it.
    const bool explicita = res.Explicita();
    etiquetaY_->setVisible(!explicita);
    puntoY_->setVisible(!explicita);
    puntoY_->setPlaceholderText(QStringLiteral("opcional"));
    puntoX_->setPlaceholderText(QStringLiteral("p. ej. -1.5 o Pi/4"));
    // The point and its value belonged to the previous result.
    puntoX_->clear();
    puntoY_->clear();
    valorPunto_->clear();
    valorPunto_->hide();

    MuestraNumeros(res, true);
}

// Errors are reported one at a time, x first. The y box is read only when x is good, the function
// is not explicit and the box is not blank; a blank y is passed on as no value, so that the point
// of the curve is searched for.
void PanelResultado::CalculaPunto() {
    if (!resultado_) return;
    const NumeroLeido lx = LeeNumero(puntoX_->text());
    const std::optional<double> x = lx.valor;
    std::optional<double> y;
    QString error;
    const QString nombreX = QDeAnsi(resultado_->VarInd()), nombreY = QDeAnsi(resultado_->VarDep());
    if (!x) error = QStringLiteral("Escriba en %1 un número, por ejemplo 3, -1.5 o Pi/4 (%2).").arg(nombreX, QDeAnsi(lx.error));
    if (error.isEmpty() && !resultado_->Explicita() && !puntoY_->text().trimmed().isEmpty()) {
        const NumeroLeido ly = LeeNumero(puntoY_->text());
        y = ly.valor;
        if (!y) error = QStringLiteral("Escriba en %1 un número, o déjelo en blanco para buscar el punto de la curva.").arg(nombreY);
    }
    valorPunto_->show();
    if (!error.isEmpty()) {
        valorPunto_->setText(error);
        return;
    }
    CalculaEn(*x, y);
}

// Shared by the button, a click on the graph and the sliders. It dereferences resultado_
// unchecked, so a caller must make sure there is a result.
void PanelResultado::CalculaEn(double x, std::optional<double> y) {
    valorPunto_->show();
    const ValorEnPunto v = resultado_->EnPunto(x, y);
    if (!v.valido) {
        valorPunto_->setText(QDeAnsi(v.mensaje));
        // No valid value, so the mark of the earlier point is removed from the graph too.
        grafica_->Elige(std::nullopt);
        return;
    }
    // The slope is the first derivative whatever order was derived; the higher value is added only
    // if present. For y = x^2 derived twice, at x = 1 the point is (1, 1), the slope 2 and the
    // second derivative 2.
    const QString pendiente = QDeAnsi(SimboloDerivada(1, resultado_->VarDep(), resultado_->VarInd()));
    QString superior;
    if (v.superior) superior = QStringLiteral(", %1 = %2").arg(tituloDerivada_->text(), Numero(*v.superior));
    // An infinite slope is not finite, and the line is then announced as vertical.
    const QString tangente = std::isfinite(v.pendiente) ? QStringLiteral("Tangente") : QStringLiteral("Tangente vertical");
    // The texts go in a single call to arg, which replaces all the markers in one pass; a percent
    // sign inside an inserted text is not taken for a marker.
    valorPunto_->setText(QStringLiteral("En (%1, %2): %3 = %4%5\n%6: %7\nNormal: %8")
                             .arg(Numero(v.x), Numero(v.y), pendiente, Numero(v.pendiente), superior, tangente,
                                  QDeAnsi(v.tangente), QDeAnsi(v.normal)));
    grafica_->Elige(Punto{v.x, v.y});
}

void PanelResultado::PuntoDeLaGrafica(double x, double y) {
    if (!resultado_) return;
    // Filling the boxes from code does not emit returnPressed, so the point is computed once, by
    // the call below.
    puntoX_->setText(Numero(x));
    puntoY_->setText(resultado_->Explicita() ? QString() : Numero(y));
    // Con el punto exacto del clic: el texto redondeado podría quedar fuera de la curva.
    CalculaEn(x, resultado_->Explicita() ? std::nullopt : std::optional<double>(y));
}

// Se copia el resultado que "Derivar" escribe en el documento, como hace calquin-derivar --latex.
void PanelResultado::CopiaResultado() {
    // With no result the clipboard keeps what it had.
    if (!resultado_) return;
    QApplication::clipboard()->setText(QDeAnsi(resultado_->TextoPlano(false)));
}

void PanelResultado::CopiaLatex(bool simplificada) {
    if (!resultado_) return;
    QApplication::clipboard()->setText(QDeAnsi(resultado_->Latex(simplificada)));
}

void PanelResultado::MuestraSolucion(std::string documento, const AjustesDerivacion& ajustes) {
    // Muestra clears the solution, so an explanation requested before it would be lost. Without a
    // valid result the section is left empty.
    if (!resultado_ || !resultado_->Valido()) return solucion_->Limpia();
    solucion_->Explica(std::move(documento), ajustes, resultado_);
}

// Used by the export button and by the solution page; nullopt means the file was written, and a
// text is the reason it was not.
std::optional<QString> PanelResultado::Exporta(const QString& ruta) const {
    if (!resultado_) return QStringLiteral("No hay ninguna gráfica que exportar.");
    // Recalculada para la vista de ahora: en pleno arrastre lo dibujado puede ir por detrás.
    const VentanaGrafica vista = grafica_->Vista();
    Grafica g = resultado_->Dibuja(vista, grafica_->Elegido());
    // Adds the study's marks to the freshly computed graph, so it has to happen before writing.
    estudio_->Marca(*resultado_, vista, g);
    return ExportaGrafica(ruta, vista, g, grafica_->Elegido(), EscalaPng);
}

void PanelResultado::ExportaGrafica_Click() {
    // Calling an empty std::function would throw; an unset PideArchivo counts as a cancelled
    // dialog.
    const std::optional<QString> ruta = PideArchivo ? PideArchivo() : std::nullopt;
    if (!ruta) return;
    if (const std::optional<QString> error = Exporta(*ruta))
        MensajeExclamacion(this, QStringLiteral("Exportar la gráfica"), *error);
}

}  // namespace calquin

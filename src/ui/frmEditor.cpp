/*
 * Main window of the program: it owns the editor model and is also the view through which the
 * model draws, asks and prints. Signals from the canvas, menus and scroll bars go into modelo_,
 * which calls back here to repaint, move the bars, enable orders and show dialogs. Derivations run
 * through derivacion_, and Deriva passes their result to the side panel. Menus must be built
 * before the toolbar and the panel, which look up actions and menus by name. While a derivation is
 * running, a close is put off and files dropped or picked from the recent list are ignored.
 */
#include "ui/frmEditor.h"

#include "ui/Ayuda.h"
#include "ui/ArchivosRecientes.h"
#include "ui/BarraEstado.h"
#include "ui/DerivacionEnHilo.h"
#include "ui/Iconos.h"
#include "ui/LienzoEditor.h"
#include "ui/Mensajes.h"
#include "ui/Paleta.h"
#include "ui/PanelResultado.h"
#include "ui/SeccionSolucion.h"
#include "ui/TamanoInicial.h"
#include "ui/TextoQt.h"
#include "ui/frmAcercaDe.h"
#include "ui/frmBuscar.h"
#include "ui/frmConfig.h"
#include "ui/frmPresentar.h"
#include "ui/frmReemp.h"
#include "ui/ImpresionGuion.h"
#include "editor/CadenaPotencias.h"
#include "editor/TablaAjustes.h"
#include "resultado/SimplificadorDerivadas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace calquin {

namespace {

// Tamaño mínimo de la ventana en twips (1/1440 de pulgada).
constexpr int kAnchoMinTwips = 8400;
constexpr int kAltoMinTwips = 4000;

const char* const kFiltroArchivos = "(Archivos de texto *.txt) (*.txt);;(Todos los archivos  *.*) (*)";

// Un carácter de control (un tabulador leído de un archivo) ocupa su celda como un blanco:
// dibujado tal cual, el texto de detrás saldría corrido.
QString TextoVisible(std::string_view ansi) {
    // The test looks at the converted text, so the limits are Unicode values: those under 32 and
    // from 0x7F to 0x9F turn into a blank, while 0xA0 stays. One character replaces one, so the
    // column of what follows does not change.
    QString texto = QDeAnsi(ansi);
    for (QChar& c : texto)
        if (c.unicode() < 32 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = QLatin1Char(' ');
    return texto;
}

// Los mensajes del modelo separan sus líneas con CR LF; un cuadro sólo entiende LF.
QString TextoCuadro(std::string_view ansi) { return QDeAnsi(ansi).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The names must match the object names given in CreaMenus, accent and case included.
// HabilitaOrden uses them to find the action, and a name that is not registered would leave the
// order unchanged without any notice.
QString NombreOrden(OrdenEditor orden) {
    switch (orden) {
        case OrdenEditor::Deshacer: return QStringLiteral("Deshacer");
        case OrdenEditor::Rehacer: return QStringLiteral("Rehacer");
        case OrdenEditor::Cortar: return QStringLiteral("Cortar");
        case OrdenEditor::Copiar: return QStringLiteral("Copiar");
        case OrdenEditor::Pegar: return QStringLiteral("Pegar");
        case OrdenEditor::Eliminar: return QStringLiteral("Eliminar");
        case OrdenEditor::SeleccionarTodo: return QStringLiteral("SeleccionarTodo");
    }
    return {};
}

}  // namespace

frmEditor::frmEditor(std::unique_ptr<AlmacenAjustes> almacen, QWidget* padre)
    : QMainWindow(padre),
      almacen_(std::move(almacen)),
      modelo_(*this, almacen_.get(),
              [this](std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                     std::optional<int16_t> colsVista) {
                  // derivacion_ is read when the model calls this function, not when the function
                  // is handed over. The model must therefore not ask for a derivation until the
                  // constructor has created that object.
                  return derivacion_->Deriva(documento, ajustes, pasoAPaso, colsVista);
              }),
      picEdit_(new LienzoEditor(this)),
      Vsy_(new QScrollBar(Qt::Vertical, picEdit_)),
      HsX_(new QScrollBar(Qt::Horizontal, picEdit_)),
      BarraH_(new QToolBar(this)),
      BarraEstado_(new BarraEstado(this)),
      config_(new frmConfig(this, almacen_.get())),
      derivacion_(new DerivacionEnHilo(this)),
      buscar_(new frmBuscar(modelo_, this)),
      reemp_(new frmReemp(modelo_, this)) {
    setObjectName(QStringLiteral("frmEditor"));
    // La derivada segunda se escribe simplificada, como la muestra el panel.
    RegistraSimplificadorDerivadas();
    setWindowTitle(QStringLiteral("Editor"));
    setWindowIcon(IconoPrograma());
    Vsy_->setObjectName(QStringLiteral("Vsy"));
    HsX_->setObjectName(QStringLiteral("HsX"));
    // Las barras son del editor, no deben quitarle el foco al pulsarlas.
    Vsy_->setFocusPolicy(Qt::NoFocus);
    HsX_->setFocusPolicy(Qt::NoFocus);
    Vsy_->setCursor(Qt::ArrowCursor);
    HsX_->setCursor(Qt::ArrowCursor);
    // Window modality blocks this window while the settings are open, so they cannot be changed in
    // the middle of another order given here.
    config_->setWindowModality(Qt::WindowModal);

    CreaMenus();
    // Kept as a replaceable function, so that NuevaHoja_Click does not depend on a real dialog.
    // The proposed seed is the remainder of the clock in milliseconds by 1000000: a clock ending
    // in 123456 proposes 123456, and one ending in 000042 proposes 42.
    PideHoja = [this]() -> std::optional<PedidoHoja> {
        // La semilla que se propone cambia cada vez; quien quiere repetir una hoja escribe la suya.
        frmHojaEjercicios dialogo(this, static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) % 1000000);
        if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
        return dialogo.Pedido();
    };
    // Second replaceable question of the exercise sheet, handed on to HazHoja. An empty optional
    // means that the user cancelled or that no file was chosen.
    PideArchivoHoja = [this]() -> std::optional<QString> {
        QFileDialog dialogo(this, QStringLiteral("Guardar la hoja de ejercicios"), QString(),
                            QStringLiteral("Página HTML (*.html)"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setOptions(QFileDialog::DontUseNativeDialog);
        // Added when the typed name has no extension: "tema1" is returned as "tema1.html".
        dialogo.setDefaultSuffix(QStringLiteral("html"));
        dialogo.selectFile(QStringLiteral("hoja.html"));
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
        return dialogo.selectedFiles().first();
    };
    CreaBarraH();
    CreaPanel();
    CreaMenuVer();
    setAcceptDrops(true);
    setCentralWidget(picEdit_);
    setStatusBar(BarraEstado_);
    ConectaLienzo();

    // Neither clock starts here: picEdit_GotFocus starts them and picEdit_LostFocus stops them, so
    // an editor without the keyboard does no periodic work.
    RelojCursor_.setInterval(500);
    RelojGeneral_.setInterval(100);
    connect(&RelojCursor_, &QTimer::timeout, this, &frmEditor::RelojCursor_Timer);
    connect(&RelojGeneral_, &QTimer::timeout, this, &frmEditor::RelojGeneral_Timer);
    // Preguntar al portapapeles de otro programa cada 100 ms costaría un viaje al servidor
    // gráfico cada vez; basta con mirarlo cuando cambia.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &frmEditor::MiraPortapapeles);
    // dataChanged reports later changes, so what the clipboard already holds at startup has to be
    // looked at once.
    MiraPortapapeles();

    // Interval between two scrolling steps while a selection is dragged; picEdit_MouseMove starts
    // this clock when it is needed.
    arrastre_.setInterval(30);
    connect(&arrastre_, &QTimer::timeout, this, &frmEditor::SigueArrastre);

    LimitaDimensiones();
    // Con una pantalla pequeña o a escala 2 la barra de estado quedaría fuera.
    const QScreen* pantalla = screen();
    // LimitaDimensiones must have run, because its minimum takes part here. With 640 x 480 free
    // and a minimum of 560 x 267, the 16 and 48 pixels of the frame leave 624 x 432, and that is
    // the size used. Without a screen, the empty size gives the preferred 760 x 520, raised to the
    // minimum if needed.
    resize(TamanoInicial(QSize(760, 520), minimumSize(), pantalla ? pantalla->availableGeometry().size() : QSize()));
    // Goes after the default size so that a saved geometry replaces it; on a first run the default
    // stays.
    RestauraGeometria();
    panel_->Restaura();
    // Needs the complete action map, so it runs after the last menu has been filled.
    MuestraTodosLosAtajos();
    Form_Load();
}

void frmEditor::MuestraTodosLosAtajos() {
    // El menú sólo enseña el primer atajo; tras un tabulador enseña el texto que se le dé.
    for (const auto& [nombre, accion] : acciones_) {
        // An action with a single shortcut is left to Qt, which already shows it. A text that
        // contains a tab has been completed before and is not extended again. With Ctrl+D and
        // Ctrl+Z, "&Deshacer" gets a tab and "Ctrl+D, Ctrl+Z" behind it.
        const QList<QKeySequence> teclas = accion->shortcuts();
        if (teclas.size() < 2 || accion->text().contains(QLatin1Char('\t'))) continue;
        QStringList textos;
        for (const QKeySequence& t : teclas) textos << t.toString(QKeySequence::NativeText);
        accion->setText(accion->text() + QLatin1Char('\t') + textos.join(QStringLiteral(", ")));
    }
}

namespace {
constexpr std::string_view kSeccionVentana = "Ventana";
constexpr std::string_view kClaveGeometria = "Geometria";
}  // namespace

void frmEditor::RestauraGeometria() {
    if (!almacen_) return;
    // The geometry is binary and the store keeps text, hence the Base64 form. The empty default
    // means that nothing has been saved, and the window then keeps the size it has.
    const std::string guardada = almacen_->Lee(kSeccionVentana, kClaveGeometria, "");
    if (!guardada.empty()) restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(guardada)));
}

// closeEvent calls this once the close is certain, so a cancelled close leaves the stored geometry
// as it was. Without a store nothing is remembered.
void frmEditor::GuardaGeometria() {
    if (almacen_) almacen_->Escribe(kSeccionVentana, kClaveGeometria, saveGeometry().toBase64().toStdString());
}

frmEditor::~frmEditor() {
    // Los hijos se destruyen después, ya sin la parte frmEditor: al perder el foco o
    // cambiar de valor no deben llamar a esta ventana ni a su modelo.
    for (QObject* emisor : std::initializer_list<QObject*>{picEdit_, Vsy_, HsX_, menuEdicion_, QApplication::clipboard()})
        disconnect(emisor, nullptr, this, nullptr);
    // The filter goes from the bar and from its children, the same objects eventFilter recognises,
    // because they outlive this part of the window.
    BarraH_->removeEventFilter(this);
    for (QObject* boton : BarraH_->children()) boton->removeEventFilter(this);
    // almacen_ is a member and is destroyed before the child widgets. The panel must let go of its
    // pointer now, or it would still hold it when its own turn comes.
    panel_->SueltaAlmacen();
}

// Gives null for an unknown name. HabilitaOrden allows for that, but CreaMenus and CreaBarraH use
// the result directly, so the names they pass must already be registered.
QAction* frmEditor::Accion(const QString& nombre) const {
    auto it = acciones_.find(nombre);
    return it == acciones_.end() ? nullptr : it->second;
}

// Creates the action inside the menu, which owns it, and registers it by object name for Accion.
// Both texts are read as UTF-8, so accented names work as keys. A repeated name would replace the
// earlier entry in the map, though its menu item would remain.
QAction* frmEditor::NuevaAccion(QMenu* menu, const char* nombre, const char* texto) {
    auto* accion = menu->addAction(QString::fromUtf8(texto));
    accion->setObjectName(QString::fromUtf8(nombre));
    acciones_[accion->objectName()] = accion;
    return accion;
}

void frmEditor::CreaMenus() {
    // The order of the list matters: the first shortcut is the one Qt treats as the main one, and
    // MuestraTodosLosAtajos writes them in this same order.
    auto atajos = [](QAction* a, std::initializer_list<QKeySequence> lista) { a->setShortcuts(QList<QKeySequence>(lista)); };
    // Atajos de la tabla primero; los habituales en Linux quedan como segundos.
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo"));
    atajos(NuevaAccion(archivo, "Nuevo", "&Nuevo"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    NuevaAccion(archivo, "NuevaHoja", "Nueva &hoja de ejercicios...");
    atajos(NuevaAccion(archivo, "Abrir", "&Abrir..."), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    atajos(NuevaAccion(archivo, "Guardar", "&Guardar"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    atajos(NuevaAccion(archivo, "GuardarComo", "Guardar &como..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    archivo->addSeparator();
    QMenu* recientes = archivo->addMenu(QStringLiteral("Archivos &recientes"));
    recientes->setObjectName(QStringLiteral("Recientes"));
    // The list receives the same store as the window, which may be null, and the submenu it has to
    // fill.
    recientes_ = new ArchivosRecientes(almacen_.get(), recientes);
    connect(recientes_, &ArchivosRecientes::Elegido, this, &frmEditor::AbreReciente);
    archivo->addSeparator();
    atajos(NuevaAccion(archivo, "Imprimir", "&Imprimir..."), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    archivo->addSeparator();
    atajos(NuevaAccion(archivo, "Salir", "&Salir"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    menuEdicion_ = menuBar()->addMenu(QStringLiteral("&Edición"));
    menuEdicion_->setObjectName(QStringLiteral("Edición"));
    atajos(NuevaAccion(menuEdicion_, "Deshacer", "&Deshacer"),
           {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    atajos(NuevaAccion(menuEdicion_, "Rehacer", "&Rehacer"),
           {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menuEdicion_->addSeparator();
    atajos(NuevaAccion(menuEdicion_, "Cortar", "C&ortar"),
           {QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_X)});
    atajos(NuevaAccion(menuEdicion_, "Copiar", "&Copiar"),
           {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C)});
    atajos(NuevaAccion(menuEdicion_, "Pegar", "&Pegar"),
           {QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)});
    atajos(NuevaAccion(menuEdicion_, "Eliminar", "Eliminar"), {QKeySequence(Qt::Key_Delete)});
    atajos(NuevaAccion(menuEdicion_, "SeleccionarTodo", "&Seleccionar todo"), {QKeySequence(Qt::CTRL | Qt::Key_A)});
    menuEdicion_->addSeparator();
    atajos(NuevaAccion(menuEdicion_, "Buscar", "&Buscar..."), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    atajos(NuevaAccion(menuEdicion_, "BuscarSiguiente", "Buscar siguiente"), {QKeySequence(Qt::Key_F3)});
    atajos(NuevaAccion(menuEdicion_, "Reemplazar", "Ree&mplazar..."), {QKeySequence(Qt::CTRL | Qt::Key_H)});
    // These start disabled because there is nothing to undo, copy or paste until the model says
    // so; from then on HabilitaOrden sets their state.
    for (const char* nombre : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Eliminar", "SeleccionarTodo"})
        Accion(QString::fromLatin1(nombre))->setEnabled(false);

    QMenu* derivada = menuBar()->addMenu(QStringLiteral("&Derivada"));
    derivada->setObjectName(QStringLiteral("Derivada"));
    // F5 como en los programas que ejecutan lo escrito.
    atajos(NuevaAccion(derivada, "Derivar", "&Derivar"), {QKeySequence(Qt::Key_F5)});
    atajos(NuevaAccion(derivada, "DerivarPP", "Derivar &paso a paso"), {QKeySequence(Qt::SHIFT | Qt::Key_F5)});
    NuevaAccion(derivada, "DerivadaSegunda", "Derivada &segunda");

    QMenu* opciones = menuBar()->addMenu(QStringLiteral("&Opciones"));
    opciones->setObjectName(QStringLiteral("Opciones"));
    NuevaAccion(opciones, "Configuración", "&Configuración...");
    NuevaAccion(opciones, "Editor", "&Editor...");

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda"));
    // F1 como atajo de la ventana: también responde con el foco en la barra de menús, que
    // se lo queda al cerrar un menú con Escape.
    atajos(NuevaAccion(ayuda, "Contenido", "&Contenido"), {QKeySequence(Qt::Key_F1)});
    ayuda->addSeparator();
    NuevaAccion(ayuda, "AcercaDe", "&Acerca de...");

    // Accepts a lambda or a member function of this window. The action is looked up at once, so
    // each name has to have been created above with exactly the same spelling.
    auto al = [this](const char* nombre, auto&& accion) {
        connect(Accion(QString::fromUtf8(nombre)), &QAction::triggered, this, accion);
    };
    al("Nuevo", [this] { modelo_.Nuevo_Click(); });
    al("NuevaHoja", &frmEditor::NuevaHoja_Click);
    // AnotaReciente looks at the file the model has afterwards. If the user cancels the dialog,
    // that is still the earlier file, if there was one.
    al("Abrir", [this] {
        modelo_.Abrir_Click();
        AnotaReciente();
    });
    // The path is copied before the order because saving a new document can give it one. Guardado
    // needs both: with an empty path before and a full one after, the panel can carry the
    // document's values over to the new file.
    al("Guardar", [this] {
        const std::string antes = modelo_.Archivo().Ruta;
        modelo_.Guardar_Click();
        Guardado(antes);
    });
    al("GuardarComo", [this] {
        const std::string antes = modelo_.Archivo().Ruta;
        modelo_.GuardarComo_Click();
        Guardado(antes);
    });
    al("Imprimir", [this] { modelo_.Imprimir_Click(); });
    al("Salir", &frmEditor::Salir_Click);
    al("Deshacer", [this] { modelo_.Deshacer_Click(); });
    al("Rehacer", [this] { modelo_.Rehacer_Click(); });
    al("Cortar", [this] { modelo_.Cortar_Click(); });
    al("Copiar", [this] { modelo_.Copiar_Click(); });
    al("Pegar", [this] { modelo_.Pegar_Click(); });
    al("Eliminar", [this] { modelo_.Eliminar_Click(); });
    al("SeleccionarTodo", [this] { modelo_.SeleccionarTodo_Click(); });
    al("Buscar", &frmEditor::Buscar_Click);
    al("BuscarSiguiente", [this] { modelo_.BuscarSiguiente_Click(); });
    al("Reemplazar", &frmEditor::Reemplazar_Click);
    al("Derivar", &frmEditor::Derivar_Click);
    al("DerivarPP", &frmEditor::DerivarPP_Click);
    al("DerivadaSegunda", &frmEditor::DerivadaSegunda_Click);
    al("Configuración", &frmEditor::Configuracion_Click);
    al("Editor", &frmEditor::Editor_Click);
    al("Contenido", &frmEditor::Contenido_Click);
    al("AcercaDe", &frmEditor::AcercaDe_Click);
    // Brings the orders up to date just before the menu is seen. The general clock does the same,
    // but it stops when the canvas loses the focus.
    connect(menuEdicion_, &QMenu::aboutToShow, this, [this] { modelo_.Edicion_Click(); });
}

void frmEditor::CreaBarraH() {
    BarraH_->setObjectName(QStringLiteral("BarraH"));
    BarraH_->setWindowTitle(QStringLiteral("Barra de herramientas"));
    BarraH_->setMovable(false);
    BarraH_->setFloatable(false);
    BarraH_->setContextMenuPolicy(Qt::PreventContextMenu);
    BarraH_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, BarraH_);

    struct Boton {
        const char* clave;
        const char* ayuda;
        const char* accion;
        const char* tema;
        const char* propio;
        bool separador;  // separa el grupo siguiente
    };
    // clave becomes the object name of the button, while accion must be the name of an existing
    // menu action. They differ in two rows: "Resolver" triggers "Derivar", and "Ayuda" triggers
    // "Contenido". separador puts the line after its own button, not before it.
    static constexpr Boton kBotones[] = {
        {"Nuevo", "Nuevo", "Nuevo", "document-new", "nuevo", false},
        {"Abrir", "Abrir", "Abrir", "document-open", "abrir", false},
        {"Guardar", "Guardar", "Guardar", "document-save", "guardar", false},
        {"Imprimir", "Imprimir", "Imprimir", "document-print", "imprimir", true},
        {"Cortar", "Cortar", "Cortar", "edit-cut", "cortar", false},
        {"Copiar", "Copiar", "Copiar", "edit-copy", "copiar", false},
        {"Pegar", "Pegar", "Pegar", "edit-paste", "pegar", false},
        {"Eliminar", "Eliminar", "Eliminar", "edit-delete", "eliminar", true},
        {"Deshacer", "Deshacer", "Deshacer", "edit-undo", "deshacer", false},
        {"Rehacer", "Rehacer", "Rehacer", "edit-redo", "rehacer", true},
        {"Resolver", "Derivar", "Derivar", nullptr, "resolver", true},
        {"Ayuda", "Ayuda", "Contenido", "help-contents", "ayuda", false},
    };
    // Cada botón comparte la acción de su menú: así se habilitan siempre juntos.
    for (const Boton& b : kBotones) {
        QAction* accion = Accion(QString::fromUtf8(b.accion));
        accion->setIcon(IconoBarra(b.tema, b.propio));
        // This is the starting text; HabilitaOrden replaces it whenever the model sends a help
        // text with the state.
        accion->setToolTip(QString::fromUtf8(b.ayuda));
        BarraH_->addAction(accion);
        // The button exists only once the action has been added to the bar, so this lookup cannot
        // come earlier.
        QWidget* boton = BarraH_->widgetForAction(accion);
        boton->setObjectName(QString::fromUtf8(b.clave));
        // Clicking a button leaves the focus in the editor, so the cursor clocks keep running and
        // typing can go on.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->installEventFilter(this);
        if (b.separador) BarraH_->addSeparator();
    }
    // Sobre la barra el puntero vuelve a ser el normal.
    BarraH_->setMouseTracking(true);
    BarraH_->installEventFilter(this);
}

void frmEditor::CreaPanel() {
    panel_ = new PanelResultado(almacen_.get(), this);
    addDockWidget(Qt::RightDockWidgetArea, panel_);
    // "&Ver" va tras "&Edición", como en los demás programas de escritorio.
    auto* ver = new QMenu(QStringLiteral("&Ver"), this);
    ver->setObjectName(QStringLiteral("Ver"));
    // The menu is found by its object name and must exist already, since the result is used
    // without a check. Inserting before it leaves "&Ver" right behind "&Edición".
    menuBar()->insertMenu(findChild<QMenu*>(QStringLiteral("Derivada"))->menuAction(), ver);
    QAction* resultado = panel_->toggleViewAction();
    resultado->setShortcut(QKeySequence(Qt::Key_F9));
    ver->addAction(resultado);
    // The panel creates this action itself, so it does not pass through NuevaAccion and has to be
    // added to the map by hand.
    acciones_[resultado->objectName()] = resultado;
    // Con el teclado: abre el panel y deja el foco en la solución.
    QAction* solucion = NuevaAccion(ver, "VerSolucion", "&Soluci\xC3\xB3n");
    solucion->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    connect(solucion, &QAction::triggered, this, [this] {
        // The panel may be hidden or behind another docked one. It is shown and raised first
        // because a hidden widget cannot take the keyboard focus.
        panel_->show();
        panel_->raise();
        panel_->Solucion().Enfoca();
    });
    // La solución se imprime con el diálogo del guion, y su PDF va junto a él: «órbita - solución.pdf».
    panel_->Solucion().PideImpresion = [this](QPrinter& impresora) {
        // The title is read when printing is requested, not when this function is created, so it
        // is that of the document open at that moment.
        impresora.setDocName(QDeAnsi(modelo_.Archivo().Titulo) + QString::fromUtf8(" - Soluci\xC3\xB3n"));
        // The solution has no selection to print, hence the false; the last text is added to the
        // proposed PDF name to keep it apart from the script's own.
        return MuestraDialogoImpresion(impresora, false, QString::fromUtf8(" - soluci\xC3\xB3n"));
    };
}

void frmEditor::CreaMenuVer() {
    QMenu* ver = findChild<QMenu*>(QStringLiteral("Ver"));
    ver->addSeparator();
    // The step is copied into each connection: 1 enlarges, -1 reduces and 0 goes back to the
    // default size. teclas holds the shortcuts in order of preference.
    auto nueva = [&](const char* nombre, const char* texto, QList<QKeySequence> teclas, int paso) {
        QAction* accion = NuevaAccion(ver, nombre, texto);
        accion->setShortcuts(teclas);
        connect(accion, &QAction::triggered, this, [this, paso] { CambiaLetra(paso); });
    };
    // Ctrl+= es Ctrl++ sin Mayús en los teclados donde "+" la pide.
    nueva("AumentarLetra", "&Aumentar la letra", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1);
    nueva("ReducirLetra", "Re&ducir la letra", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
    nueva("LetraNormal", "&Letra normal", {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0);
}

// Moves to a whole number of points and then applies the step within the limits of the setting.
// From 10.5 points, rounding gives 11, so enlarging leads to 12 and reducing to 10. Step 0 takes
// the default value without rounding or clamping it.
void frmEditor::CambiaLetra(int paso) {
    const DescripcionAjuste& d = Descripcion(Ajuste::TamFuente);
    const float minimo = float(d.minimo), maximo = float(d.maximo);
    const float actual = modelo_.GetTamFuente();
    const float nuevo = paso == 0 ? float(NumeroInicial(d.porDefecto)) : std::clamp(std::round(actual) + float(paso), minimo, maximo);
    // At a limit the size does not change and the model is left alone, but the notice below still
    // appears, so the key press gets an answer.
    if (nuevo != actual) modelo_.SetTamFuente(nuevo);
    // The limit is announced on reaching it as well as on trying to pass it. The comparison is
    // exact because clamp returns the limit itself.
    if (paso > 0 && nuevo == maximo) BarraEstado_->Avisa(QStringLiteral("Letra de %1 puntos, la mayor").arg(nuevo));
    else if (paso < 0 && nuevo == minimo) BarraEstado_->Avisa(QStringLiteral("Letra de %1 puntos, la menor").arg(nuevo));
    else BarraEstado_->Avisa(QStringLiteral("Letra de %1 puntos").arg(nuevo));
}

void frmEditor::ConectaLienzo() {
    connect(picEdit_, &LienzoEditor::KeyDown, this, &frmEditor::picEdit_KeyDown);
    connect(picEdit_, &LienzoEditor::KeyPress, this, &frmEditor::picEdit_KeyPress);
    connect(picEdit_, &LienzoEditor::MouseDown, this, &frmEditor::picEdit_MouseDown);
    connect(picEdit_, &LienzoEditor::MouseMove, this, &frmEditor::picEdit_MouseMove);
    connect(picEdit_, &LienzoEditor::MouseUp, this, &frmEditor::picEdit_MouseUp);
    connect(picEdit_, &LienzoEditor::DblClick, this, &frmEditor::picEdit_DblClick);
    connect(picEdit_, &LienzoEditor::GotFocus, this, &frmEditor::picEdit_GotFocus);
    connect(picEdit_, &LienzoEditor::LostFocus, this, &frmEditor::picEdit_LostFocus);
    connect(picEdit_, &LienzoEditor::Resize, this, &frmEditor::picEdit_Resize);
    connect(picEdit_, &LienzoEditor::CaracteresSinForma, this, [this](const QString& caracteres) {
        BarraEstado_->Avisa(QStringLiteral("«%1» no se puede escribir: el documento sólo guarda caracteres de "
                                           "un byte (Windows-1252)").arg(caracteres));
    });
    // La rueda del ratón mueve las barras como si se girase sobre ellas.
    connect(picEdit_, &LienzoEditor::Rueda, this, [this](QWheelEvent* evento) {
        // Shift chooses the horizontal bar. The bar turns the wheel event into a new value, and
        // its valueChanged signal then moves the view by the same path as a drag of the bar.
        QScrollBar* barra = (evento->modifiers() & Qt::ShiftModifier) ? HsX_ : Vsy_;
        QApplication::sendEvent(barra, evento);
    });
    // These connections carry the moves the user makes; PonBarraVertical and PonBarraHorizontal
    // block them while the model sets its own values.
    connect(Vsy_, &QScrollBar::valueChanged, this, &frmEditor::Vsy_Change);
    connect(HsX_, &QScrollBar::valueChanged, this, &frmEditor::HsX_Change);
}

void frmEditor::LimitaDimensiones() {
    const qreal ppp = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // A twip is 1/1440 of an inch, so the size in pixels follows the density of the screen. At 96
    // dots per inch, 8400 twips are 560 pixels and 4000 are 266.67, rounded to 267. At 192 they
    // are 1120 and 533.
    setMinimumSize(int(std::lround(kAnchoMinTwips * ppp / 1440.0)), int(std::lround(kAltoMinTwips * ppp / 1440.0)));
}

void frmEditor::Form_Load() {
    // El analizador del coloreado lo configura el modelo al crearse.
    Inicializa();
}

void frmEditor::Inicializa() {
    // The style hint and the fixed pitch guide Qt to another monospaced font when this one is not
    // installed; the columns of the editor depend on equal widths.
    fuente_ = QFont(QStringLiteral("Courier New"));
    fuente_.setStyleHint(QFont::TypeWriter);
    fuente_.setFixedPitch(true);
    // Sin suavizado: el cursor se pinta y se borra encima de los caracteres una y otra vez,
    // y un carácter suavizado pintado dos veces sobre sí mismo se vería más grueso.
    fuente_.setStyleStrategy(QFont::NoAntialias);
    HsX_->setRange(0, 256);
    Vsy_->setMinimum(0);
    // The thickness of the bars goes to the model before its Inicializa so that it is already
    // known there. It comes from sizeHint because the bars may not have been laid out yet.
    modelo_.PonMedidasBarras(float(Vsy_->sizeHint().width()), float(HsX_->sizeHint().height()));
    modelo_.Inicializa();
}

// Puts the bars along the bottom and right edges, each shortened by the thickness of the other so
// that they do not overlap. In a canvas of 800 x 600 with bars 16 pixels thick, the horizontal one
// starts at y 584 and is 784 wide, and the vertical one starts at x 784 and is 584 high.
void frmEditor::ColocaBarras() {
    const int ancho = picEdit_->width(), alto = picEdit_->height();
    const int av = Vsy_->sizeHint().width(), ah = HsX_->sizeHint().height();
    HsX_->setGeometry(0, alto - ah, ancho - av, ah);
    Vsy_->setGeometry(ancho - av, 0, av, alto - ah);
}

void frmEditor::MuestraBarras(bool visibles) {
    Vsy_->setVisible(visibles);
    HsX_->setVisible(visibles);
}

// Changes just the font used for measuring and drawing. It does not repaint, and text measured
// earlier still corresponds to the old size.
void frmEditor::PonTamFuente(float tamFuente) { fuente_.setPointSizeF(tamFuente); }

// Measures with the same font that Repinta and PintaCursor draw with. If they differed, the
// positions computed from these widths would not match the characters on the screen. The height is
// that of a line, whatever the text is.
MedidaTexto frmEditor::MideTexto(std::string_view texto) {
    const QFontMetricsF medidas(fuente_);
    return {float(medidas.horizontalAdvance(QDeAnsi(texto))), float(medidas.height())};
}

// --- Dibujo --------------------------------------------------------------------------------

void frmEditor::Repinta() {
    // Every repaint may follow a change in the document, so the modified mark is scheduled even if
    // nothing can be drawn yet.
    ProgramaMarca();
    const DibujoTexto dibujo = modelo_.Dibujo();
    picEdit_->PonFondo(ColorPaleta(dibujo.FondoEditor));
    // Antes del primer cambio de tamaño la superficie aún no tiene imagen.
    if (picEdit_->Imagen().isNull()) return;
    QPainter p(&picEdit_->Imagen());
    p.setFont(fuente_);
    // The model gives the top of each stretch, but drawText expects the baseline, so the ascent of
    // the font is added to Y.
    const qreal base = QFontMetricsF(fuente_).ascent();
    // Un relleno y un texto por tramo de colores iguales.
    for (const TramoPantalla& t : dibujo.Tramos) {
        // The background goes first and covers what was there; the other way round it would cover
        // the new text.
        p.fillRect(QRectF(t.X, t.Y, t.Ancho, t.Alto), ColorPaleta(t.Fondo));
        p.setPen(ColorPaleta(t.Letra));
        p.drawText(QPointF(t.X, t.Y + base), TextoVisible(t.Texto));
    }
}

// Draws straight onto the canvas image, without asking the model for the whole text again. Erasing
// is done the same way, with the colours and character that the model sends in t.
void frmEditor::PintaCursor(const TrazoCursor& t) {
    if (picEdit_->Imagen().isNull()) return;
    QPainter p(&picEdit_->Imagen());
    p.setFont(fuente_);
    // A cursor that is not a block is one pixel wide and keeps the full height of the line;
    // t.Ancho then plays no part in the fill.
    const QRectF forma = t.Bloque ? QRectF(t.X, t.Y, t.Ancho, t.Alto) : QRectF(t.X, t.Y, 1, t.Alto);
    p.fillRect(forma, ColorPaleta(t.Color));
    if (t.ConCaracter) {
        p.setPen(ColorPaleta(t.ColorCar));
        p.drawText(QPointF(t.X, t.Y + QFontMetricsF(fuente_).ascent()), TextoVisible(std::string(1, char(t.Car))));
    }
    // Refreshes the cell alone, not the whole canvas. The rectangle is widened to whole pixels and
    // then by one more on each side: from 20.4 to 28.4 becomes 20 to 29, and finally 19 to 30.
    picEdit_->update(QRectF(t.X, t.Y, std::max(t.Ancho, 1.0f), t.Alto).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void frmEditor::PonTextoEstado(std::string_view texto) {
    BarraEstado_->Panel(QStringLiteral("PosCursor"))->setText(QDeAnsi(texto));
    ProgramaMarca();
}

void frmEditor::PonTitulo(std::string_view titulo) {
    // "[*]" marca dónde pone Qt el asterisco de los cambios; uno escrito en el nombre va doble.
    setWindowTitle(QDeAnsi(titulo).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) + QStringLiteral("[*]"));
    ProgramaMarca();
}

void frmEditor::ProgramaMarca() {
    // El modelo cambia Modificado en muchos sitios y no lo avisa; basta con mirarlo cuando
    // termine la orden en curso, que siempre repinta o mueve el cursor.
    if (marcaPendiente_) return;
    // The flag gathers many calls into one: until the timer fires, further requests return above.
    // The zero delay runs the check when control goes back to the event loop.
    marcaPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is lowered before the title is touched, so a request made from then on
        // schedules a new look.
        marcaPendiente_ = false;
        setWindowModified(modelo_.Estado().Modificado);
    });
}

void frmEditor::PonBarraVertical(int32_t maximo, int32_t valor) {
    // Los valores que pone el modelo ya son los de la vista: no deben desplazarla otra vez.
    const QSignalBlocker bloqueo(Vsy_);
    // The maximum has to be set before the value, because a scroll bar cuts its value to the
    // current range. Going from a maximum of 10 to one of 50 with value 40, the opposite order
    // would leave it at 10. A negative maximum counts as 0.
    Vsy_->setMaximum(std::max(0, maximo));
    Vsy_->setValue(valor);
}

void frmEditor::PonBarraHorizontal(int32_t valor) {
    const QSignalBlocker bloqueo(HsX_);
    // The range stays at the 0 to 256 set in Inicializa, so a larger value is cut to 256.
    HsX_->setValue(valor);
}

// Changes the shared action, so the menu item and the toolbar button follow together, and a
// disabled action does not answer its shortcuts either.
void frmEditor::HabilitaOrden(OrdenEditor orden, bool habilitada, std::string_view ayuda) {
    ProgramaMarca();
    QAction* accion = Accion(NombreOrden(orden));
    if (accion == nullptr) return;
    accion->setEnabled(habilitada);
    // An empty help text means "leave it as it is", not "remove it".
    if (!ayuda.empty()) accion->setToolTip(QDeAnsi(ayuda));
}

// --- Cuadros de mensaje, portapapeles, diálogos ----------------------------------------------

void frmEditor::Avisa(std::string_view texto) { BarraEstado_->Avisa(QDeAnsi(texto)); }

// The icon requested by the model is not used: the box has the exclamation form in every case. The
// focus is given back after the box has been closed.
void frmEditor::Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje) {
    MensajeExclamacion(this, QDeAnsi(titulo), TextoCuadro(texto));
    RecuperaFoco();
}

RespuestaMensaje frmEditor::PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo, IconoMensaje) {
    // The namespace is needed because this method has the same name as the free function and hides
    // it; without it the call would look for a member.
    const Respuesta respuesta = calquin::PreguntaSiNoCancelar(this, QDeAnsi(titulo), TextoCuadro(texto));
    RecuperaFoco();
    switch (respuesta) {
        case Respuesta::Si: return RespuestaMensaje::Si;
        case Respuesta::No: return RespuestaMensaje::No;
        // Cancel leaves the switch and shares the final return, so the answer that stops the order
        // is also the default one.
        case Respuesta::Cancelar: break;
    }
    return RespuestaMensaje::Cancelar;
}

RespuestaGuardarEncima frmEditor::PreguntaGuardarEncima(std::string_view texto, std::string_view titulo) {
    // Qualified for the same reason as in PreguntaSiNoCancelar. This answer needs no translation
    // because the box already uses the model's type.
    const RespuestaGuardarEncima respuesta = calquin::PreguntaGuardarEncima(this, QDeAnsi(titulo), TextoCuadro(texto));
    RecuperaFoco();
    return respuesta;
}

void frmEditor::VaciaPortapapeles() { QApplication::clipboard()->clear(); }

void frmEditor::PonPortapapeles(std::string_view texto) { QApplication::clipboard()->setText(QDeAnsi(texto)); }

std::string frmEditor::LeePortapapeles() {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    // Contents without text, such as an image, give an empty string, the same as an empty text.
    if (datos == nullptr || !datos->hasText()) return {};
    const QString texto = datos->text();
    if (const QString sinForma = SinFormaDeUnByte(texto); !sinForma.isEmpty())
    {
        // Counted in UCS-4 because a character outside the basic plane takes two QChar: a single
        // emoji has size 2 in the QString but is announced as one character. The list shown in the
        // notice is cut to 20 QChar so that a long paste does not fill the status bar.
        const qsizetype n = sinForma.toUcs4().size();
        BarraEstado_->Avisa(QStringLiteral("Se ha pegado «?» en lugar de %1 sin forma de un byte (Windows-1252): %2")
                                .arg(n == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(n),
                                     sinForma.left(20)));
    }
    return AnsiDeQ(texto);
}

// Answers from the value saved by MiraPortapapeles, which makes it cheap enough for the 100 ms
// clock.
bool frmEditor::PortapapelesTieneTexto() { return hayTextoPortapapeles_; }

void frmEditor::MiraPortapapeles() {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    hayTextoPortapapeles_ = datos != nullptr && datos->hasText();
}

// Returns nothing if the user cancels, and then the remembered folder does not change either. The
// path goes to the model as UTF-8, unlike the document text, which uses one byte per character.
std::optional<std::string> frmEditor::PideArchivoAbrir() {
    QFileDialog dialogo(this, QStringLiteral("Abrir"), ultimaCarpeta_, QString::fromUtf8(kFiltroArchivos));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    const bool elegido = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    // Called whether or not a file was chosen, since the dialog has taken the focus in both cases.
    RecuperaFoco();
    if (!elegido) return std::nullopt;
    // El diálogo siguiente empieza en la misma carpeta.
    ultimaCarpeta_ = dialogo.directory().absolutePath();
    return dialogo.selectedFiles().first().toStdString();
}

std::optional<std::string> frmEditor::PideArchivoGuardar(std::string_view nombreInicial) {
    QFileDialog dialogo(this, QStringLiteral("Guardar como"), ultimaCarpeta_, QString::fromUtf8(kFiltroArchivos));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet. The options do not turn off Qt's own
    // confirmation, so the dialog asks before it accepts an existing file.
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    // The suggested name is read as UTF-8, the same encoding in which the chosen path is returned.
    dialogo.selectFile(QString::fromStdString(std::string(nombreInicial)));
    const bool elegido = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    RecuperaFoco();
    if (!elegido) return std::nullopt;
    // El diálogo siguiente empieza en la misma carpeta.
    ultimaCarpeta_ = dialogo.directory().absolutePath();
    return dialogo.selectedFiles().first().toStdString();
}

QString frmEditor::PdfDelGuion(const QString& anadido) const {
    // Before any file has been opened or saved there is no last folder, and the home folder is
    // proposed.
    const QString carpeta = ultimaCarpeta_.isEmpty() ? QDir::homePath() : ultimaCarpeta_;
    // A document without a file passes an empty path, so the proposal has to rely on the title and
    // the folder.
    const QString guion = modelo_.Estado().TieneArchivo ? QString::fromStdString(modelo_.Archivo().Ruta) : QString();
    return PdfPropuesto(guion, QDeAnsi(modelo_.Archivo().Titulo), carpeta, anadido);
}

// Used both for the script and for the solution. conSeleccion decides whether the dialog offers to
// print the selection; page ranges are never offered. The choices stay in impresora, which belongs
// to the caller and must outlive this call.
bool frmEditor::MuestraDialogoImpresion(QPrinter& impresora, bool conSeleccion, const QString& anadidoPdf) {
    QPrintDialog dialogo(&impresora, this);
    ProponPdf(dialogo, PdfDelGuion(anadidoPdf));
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, conSeleccion);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool aceptado = dialogo.exec() == QDialog::Accepted;
    RecuperaFoco();
    return aceptado;
}

// Has three outcomes: nothing if the user cancels, true for the selection and false for the whole
// document. When accepted, the printer stays in impresora_ with the chosen options until Imprime
// uses it, so the two calls form a pair.
std::optional<bool> frmEditor::PideImpresion(bool conSeleccion) {
    impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreparaImpresora(*impresora_, QDeAnsi(modelo_.Archivo().Titulo));
    // The dialog opens with the selection marked when there is one; the user may still change it,
    // which is why the answer is read again at the end.
    impresora_->setPrintRange(conSeleccion ? QPrinter::Selection : QPrinter::AllPages);
    if (!MuestraDialogoImpresion(*impresora_, conSeleccion, QString())) {
        // A cancelled dialog must not leave a printer behind, or a later Imprime would use it.
        impresora_.reset();
        return std::nullopt;
    }
    return impresora_->printRange() == QPrinter::Selection;
}

std::string frmEditor::Imprime(std::string_view texto, float tamFuente) {
    // Without a previous PideImpresion, the text goes to a new printer with the default settings.
    if (!impresora_) {
        impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        PreparaImpresora(*impresora_, QDeAnsi(modelo_.Archivo().Titulo));
    }
    // A new font, separate from fuente_, because the editor turns smoothing off for the cursor and
    // paper does not need that. The size is also that of the call, not the one on the screen.
    QFont letra(QStringLiteral("Courier New"));
    letra.setStyleHint(QFont::TypeWriter);
    letra.setPointSizeF(tamFuente);
    // The model separates lines with CR LF. Splitting on that pair keeps empty lines as empty
    // entries, so the vertical spacing of the document is kept on paper.
    const QString error = ImprimeGuion(*impresora_, QDeAnsi(texto).split(QStringLiteral("\r\n")), letra,
                                       QDeAnsi(modelo_.Archivo().Titulo));
    // Each printer serves one job; the next one starts from fresh settings.
    impresora_.reset();
    return AnsiDeQ(error);
}

void frmEditor::PonPuntero(PunteroRaton puntero) {
    const bool espera = puntero == PunteroRaton::Espera;
    // Qt keeps override cursors in a stack, so each one set needs exactly one restore. The flag
    // allows one at most: two waits in a row followed by one normal pointer would otherwise leave
    // the hourglass showing.
    if (espera == esperando_) return;
    esperando_ = espera;
    if (espera) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void frmEditor::DocumentoCambiado() {
    // El modelo carga el primer documento antes de que exista el panel.
    if (panel_) panel_->Vacia();
}

// --- Menús de la ventana -------------------------------------------------------------------

void frmEditor::Salir_Click() { close(); }

void frmEditor::RecuperaFoco() {
    // Al cerrarse un diálogo el foco vuelve al editor; sin gestor de ventanas nadie más lo
    // devolvería y los atajos del menú dejarían de responder.
    // Con otro diálogo aún abierto (un aviso de Buscar), el foco es de ese diálogo.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) return;
    activateWindow();
    picEdit_->setFocus();
}

void frmEditor::Buscar_Click() {
    buscar_->Abre();
    RecuperaFoco();
}

void frmEditor::Reemplazar_Click() {
    reemp_->Abre();
    RecuperaFoco();
}

// La hoja va a un documento nuevo: si el usuario no deja cerrar el actual, no se escribe nada.
void frmEditor::NuevaHoja_Click() {
    const std::optional<PedidoHoja> pedido = PideHoja();
    if (!pedido) return;
    modelo_.Nuevo_Click();
    // Nuevo_Click does not say whether the user agreed, so the result is checked: a new document
    // has neither text nor path. If either remains, the earlier document is still open and must
    // not be overwritten.
    if (!modelo_.GetTexto().empty() || !modelo_.Archivo().Ruta.empty()) return;
    const HojaHecha hoja = HazHoja(*pedido, PideArchivoHoja);
    // The sheet is written even if HazHoja also reports an error, which is shown afterwards.
    modelo_.EscribeTexto(hoja.documento);
    if (!hoja.error.isEmpty()) Mensaje(AnsiDeQ(hoja.error), "Nueva hoja de ejercicios", IconoMensaje::Exclamacion);
    RecuperaFoco();
}

void frmEditor::Derivar_Click() { Deriva(1); }

void frmEditor::DerivarPP_Click() { Deriva(0); }

void frmEditor::DerivadaSegunda_Click() { Deriva(2); }

// orden selects the command: 0 derives step by step, 1 derives and 2 gives the second derivative.
// The call to the model returns when the derivation has ended, and then the panel is filled or the
// cancellation announced.
void frmEditor::Deriva(int orden) {
    // Events are still handled while the thread works, so a second order can arrive before the
    // first has ended; it is dropped here.
    if (derivacion_->Ocupada()) return;
    // Checked before the order because the model may write the result into the document, and the
    // notice refers to what the user had typed.
    const bool cadena = CadenaDePotencias(modelo_.GetTexto()).has_value();
    // La solución explica el texto que se deriva, el de antes de la orden.
    const std::string derivado = modelo_.GetTexto();
    // A copy, so the solution is explained with the settings in force when the order was given.
    const AjustesDerivacion ajustes = config_->Ajustes();
    // El panel muestra lo que el hilo preparó con el texto de antes de la orden.
    if (orden == 0) modelo_.DerivarPP_Click(config_->Ajustes());
    else if (orden == 2) modelo_.DerivadaSegunda_Click(config_->Ajustes());
    else modelo_.Derivar_Click(config_->Ajustes());
    // With neither a cancellation nor a result, the panel keeps what it was showing. If a close is
    // waiting, filling the panel would be wasted work.
    if (derivacion_->Cancelada()) BarraEstado_->Avisa(QStringLiteral("Derivación cancelada: el documento no ha cambiado"));
    else if (!cierrePendiente_ && derivacion_->Resultado()) {
        // Los valores de los parámetros son de este documento; al cargarlo aún no se sabía su ruta.
        panel_->Documento(modelo_.Archivo().Ruta);
        panel_->Muestra(*derivacion_->Resultado());
        // The explanation is prepared for the first derivative, whether or not it was requested
        // step by step; the second derivative does not ask for one.
        if (orden != 2) panel_->MuestraSolucion(derivado, ajustes);
        panel_->AvisoPotencias(cadena);
        // The panel is told about the chain in either case, but the status bar mentions it only
        // next to a valid result.
        if (cadena && derivacion_->Resultado()->Valido()) BarraEstado_->Avisa(QDeAnsi(kAvisoCadenaPotencias));
    }
    RecuperaFoco();
    // The close put off by closeEvent is taken up here, when the model has finished the order. The
    // flag is lowered first: if the user then cancels the question about unsaved changes, the
    // window stays open and the next derivation must not close it.
    if (cierrePendiente_) {
        cierrePendiente_ = false;
        close();
    }
}

void frmEditor::Configuracion_Click() {
    config_->Abre();
    RecuperaFoco();
}

void frmEditor::Editor_Click() {
    // The first argument is the window as the owner of the presentation settings, reached through
    // the Set and Get methods at the end; the second is the Qt parent.
    frmPresentar presentar(*this, this);
    presentar.setWindowModality(Qt::WindowModal);
    presentar.exec();
    RecuperaFoco();
}

void frmEditor::Contenido_Click() { MuestraAyuda(kTemaContenido); }

void frmEditor::AcercaDe_Click() {
    frmAcercaDe acercaDe(this);
    acercaDe.setWindowModality(Qt::WindowModal);
    acercaDe.exec();
    RecuperaFoco();
}

void frmEditor::closeEvent(QCloseEvent* evento) {
    // El modelo está a mitad de la orden de derivar: se cierra cuando el hilo acabe.
    if (derivacion_->Ocupada()) {
        evento->ignore();
        // Deriva finds this flag when the cancelled derivation returns, and calls close again.
        // Ignoring the event is what keeps the window alive until then.
        cierrePendiente_ = true;
        derivacion_->Cancela();
        return;
    }
    // Al cerrar, guardar el documento nuevo también se lleva sus valores.
    const std::string antes = modelo_.Archivo().Ruta;
    // False means that the user does not want to lose or save the changes now, so the window stays
    // open and neither the geometry nor the help window is touched.
    if (!modelo_.PuedeContinuar()) {
        evento->ignore();
        return;
    }
    // The question may have saved the document under a new path, so the same step follows as after
    // a save from the menu, with the path copied beforehand.
    Guardado(antes);
    GuardaGeometria();
    evento->accept();
    CierraAyuda();
}

void frmEditor::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // The size of a minimised window is not one to work with, so the model keeps the last normal
    // one.
    if (isMinimized()) return;
    // This is the size of the whole window; that of the canvas reaches the model separately,
    // through picEdit_Resize.
    modelo_.PonTamañoVentana(float(width()), float(height()));
}

bool frmEditor::eventFilter(QObject* objeto, QEvent* evento) {
    // Recognises the bar and its direct children. isWidgetType comes first because static_cast
    // does not check anything by itself.
    const bool sobreBarra = objeto == BarraH_ || (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->parentWidget() == BarraH_);
    if (sobreBarra && (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter))
        PonPuntero(PunteroRaton::Normal);
    // The event goes on its way after the pointer is changed, so the buttons keep their normal
    // behaviour.
    return QMainWindow::eventFilter(objeto, evento);
}

void frmEditor::AbreArchivoInicial(const QString& ruta) {
    // Con la ruta completa, "Guardar" escribe en el mismo sitio aunque cambie la carpeta actual.
    const QFileInfo archivo(ruta);
    // Set before opening, so the next file dialog starts in this folder even if the file cannot be
    // read. This method does not ask about unsaved changes; AbreSoltado does so before calling it.
    ultimaCarpeta_ = archivo.absolutePath();
    modelo_.AbreArchivo(archivo.absoluteFilePath().toStdString());
    AnotaReciente();
}

void frmEditor::AnotaReciente() {
    // A document that has not been saved yet has no path to remember.
    if (modelo_.Estado().TieneArchivo && !modelo_.Archivo().Ruta.empty())
        recientes_->Anota(QString::fromStdString(modelo_.Archivo().Ruta));
}

// antes is the path the document had before the save. If the user cancelled, the model still has
// that same path and the panel receives it twice; a document without a file is not reported.
void frmEditor::Guardado(const std::string& antes) {
    AnotaReciente();
    if (modelo_.Estado().TieneArchivo) panel_->DocumentoGuardado(antes, modelo_.Archivo().Ruta);
}

void frmEditor::AbreReciente(const QString& ruta) {
    // The order of the conditions matters: during a derivation the user is not even asked about
    // unsaved changes.
    if (derivacion_->Ocupada() || !modelo_.PuedeContinuar()) return;
    ultimaCarpeta_ = QFileInfo(ruta).absolutePath();
    // Un archivo que ya no se puede abrir sale de la lista; el modelo ya ha dicho por qué.
    if (modelo_.AbreArchivo(ruta.toStdString())) AnotaReciente();
    else recientes_->Quita(ruta);
}

namespace {

// El primer archivo local de lo que se arrastra; vacío si no trae ninguno.
QString RutaSoltada(const QMimeData* datos) {
    if (datos == nullptr) return {};
    // Other addresses, such as those of web pages, are skipped. If several files are dropped, the
    // first local one is opened and the rest are ignored.
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

void frmEditor::dragEnterEvent(QDragEnterEvent* evento) {
    // Without acceptance here Qt does not deliver the drop, so the pointer already shows that the
    // data is of no use.
    if (!RutaSoltada(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void frmEditor::dropEvent(QDropEvent* evento) {
    const QString ruta = RutaSoltada(evento->mimeData());
    if (ruta.isEmpty()) return;
    evento->acceptProposedAction();
    // La pregunta por los cambios no puede salir mientras el otro programa espera a que
    // acabe el arrastre.
    QTimer::singleShot(0, this, [this, ruta] { AbreSoltado(ruta); });
}

void frmEditor::AbreSoltado(const QString& ruta) {
    // Checked now and not in dropEvent, because this runs later and a derivation may have started
    // in between.
    if (derivacion_->Ocupada() || !modelo_.PuedeContinuar()) return;
    // The drag began in another program, which still has the active window; this one has to come
    // forward to receive the keyboard.
    activateWindow();
    AbreArchivoInicial(ruta);
    RecuperaFoco();
}

// --- Superficie del editor -----------------------------------------------------------------

void frmEditor::picEdit_KeyDown(int codigo, int mayus) { modelo_.picEdit_KeyDown(Tecla(codigo), int16_t(mayus)); }

void frmEditor::picEdit_KeyPress(int caracter) { modelo_.picEdit_KeyPress(int16_t(caracter)); }

void frmEditor::picEdit_MouseDown(int boton, int mayus, float x, float y) {
    modelo_.picEdit_MouseDown(int16_t(boton), int16_t(mayus), x, y);
}

void frmEditor::picEdit_MouseMove(int boton, int mayus, float x, float y) {
    // El desplazamiento al arrastrar sigue con un reloj: así el ratón y la suelta del botón
    // llegan entre paso y paso.
    if (modelo_.picEdit_MouseMove(int16_t(boton), int16_t(mayus), x, y) && !arrastre_.isActive()) {
        // The first step is taken at once, and the clock adds the following ones every 30 ms.
        // While it is running, further mouse moves do not start it again, which would delay the
        // next step.
        SigueArrastre();
        arrastre_.start();
    }
}

void frmEditor::picEdit_MouseUp(int boton, int, float x, float y) {
    // The model ends the selection before the menu opens, so the menu acts on its final state.
    // popup does not wait for a choice, and the point is converted because menus are placed in
    // screen coordinates.
    modelo_.picEdit_MouseUp(int16_t(boton));
    if (boton == kBotonDerecho) menuEdicion_->popup(picEdit_->mapToGlobal(QPointF(x, y).toPoint()));
}

// The model decides when to stop: once AutoDespl returns false, the clock goes off until another
// mouse move asks for it.
void frmEditor::SigueArrastre() {
    if (!modelo_.AutoDespl()) arrastre_.stop();
}

void frmEditor::picEdit_DblClick() { modelo_.picEdit_DblClick(); }

void frmEditor::picEdit_GotFocus() {
    RelojCursor_.start();
    RelojGeneral_.start();
}

// Stopping the general clock also stops the refresh of Paste and of the other editing orders; they
// are brought up to date again when the focus returns or the menu opens.
void frmEditor::picEdit_LostFocus() {
    RelojCursor_.stop();
    RelojGeneral_.stop();
}

void frmEditor::picEdit_Resize() {
    // The bars go first, in the canvas's new size, and then the model recalculates the view. The
    // page steps below read that result, so they must come last.
    ColocaBarras();
    modelo_.picEdit_Resize(float(picEdit_->width()), float(picEdit_->height()));
    // Paso grande de las barras: una pantalla.
    const GeometriaVista& g = modelo_.Estado().Geo;
    // With FilasVista at 19 the page is 20 lines. The lower limit of 1 keeps the bar moving even
    // when the canvas is too small to show a line.
    Vsy_->setPageStep(std::max(1, g.FilasVista + 1));
    HsX_->setPageStep(std::max(1, g.ColsVista + 1));
}

void frmEditor::Vsy_Change(int valor) { modelo_.Vsy_Change(valor); }

void frmEditor::HsX_Change(int valor) { modelo_.HsX_Change(valor); }

void frmEditor::RelojCursor_Timer() { modelo_.RelojCursor_Timer(); }

void frmEditor::RelojGeneral_Timer() {
    // Uses the saved clipboard state, so this does not query another program ten times a second.
    ActualizaPegar();
    // Sin esto Ctrl+A no haría nada hasta abrir el menú Edición por primera vez.
    modelo_.Edicion_Click();
}

void frmEditor::ActualizaPegar() { HabilitaOrden(OrdenEditor::Pegar, PortapapelesTieneTexto()); }

// --- Ajustes de presentación ---------------------------------------------------------------

void frmEditor::SetEspTab(int32_t valor) { modelo_.SetEspTab(valor); }
// The presentation settings have no copy in this window: these methods pass each value to the
// model and the getters read it back from there. A change made by another path, such as the letter
// size from the "&Ver" menu, is therefore seen by the settings dialog the next time it asks.
void frmEditor::SetTamFuente(float valor) { modelo_.SetTamFuente(valor); }
void frmEditor::SetColorLetra(int32_t valor) { modelo_.SetColorLetra(valor); }
void frmEditor::SetColorPC(int32_t valor) { modelo_.SetColorPC(valor); }
void frmEditor::SetColorLetraSel(int32_t valor) { modelo_.SetColorLetraSel(valor); }
void frmEditor::SetColorFondoSel(int32_t valor) { modelo_.SetColorFondoSel(valor); }
void frmEditor::SetColorComment(int32_t valor) { modelo_.SetColorComment(valor); }
void frmEditor::SetColorFondoEditor(int32_t valor) { modelo_.SetColorFondoEditor(valor); }
void frmEditor::SetScrollBars(bool valor) { modelo_.SetScrollBars(valor); }
int32_t frmEditor::GetEspTab() const { return modelo_.GetEspTab(); }
float frmEditor::GetTamFuente() const { return modelo_.GetTamFuente(); }
int32_t frmEditor::GetColorLetra() const { return modelo_.GetColorLetra(); }
int32_t frmEditor::GetColorPC() const { return modelo_.GetColorPC(); }
int32_t frmEditor::GetColorLetraSel() const { return modelo_.GetColorLetraSel(); }
int32_t frmEditor::GetColorFondoSel() const { return modelo_.GetColorFondoSel(); }
int32_t frmEditor::GetColorComment() const { return modelo_.GetColorComment(); }
int32_t frmEditor::GetColorFondoEditor() const { return modelo_.GetColorFondoEditor(); }
bool frmEditor::GetScrollBars() const { return modelo_.GetScrollBars(); }

}  // namespace calquin

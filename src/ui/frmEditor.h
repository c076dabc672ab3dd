// Ventana principal: menús, barra de herramientas, superficie del editor y barra de estado;
// traduce los eventos en llamadas al modelo y dibuja lo que éste calcula.
#pragma once

#include "ui/frmHojaEjercicios.h"
#include <functional>
#include "editor/AlmacenAjustes.h"
#include "editor/Editor.h"
#include "editor/VistaEditor.h"

#include <QFont>
#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QScrollBar;
class QToolBar;

namespace calquin {

class ArchivosRecientes;
class BarraEstado;
class DerivacionEnHilo;
class LienzoEditor;
class PanelResultado;
class frmBuscar;
class frmConfig;
class frmReemp;

class frmEditor : public QMainWindow, public VistaEditor {
    Q_OBJECT
public:
    // El almacén guarda los ajustes de presentación; la ventana se queda con él.
    explicit frmEditor(std::unique_ptr<AlmacenAjustes> almacen, QWidget* padre = nullptr);
    ~frmEditor() override;

    Editor& Modelo() { return modelo_; }
    // Las órdenes de derivar trabajan en otro hilo; las pruebas le ponen una derivación lenta.
    DerivacionEnHilo& Derivacion() { return *derivacion_; }
    const frmConfig& Configuracion() const { return *config_; }
    PanelResultado& Panel() const { return *panel_; }

    // Abre un guion como "&Abrir...", sin preguntar: para el archivo de la línea de órdenes.
    void AbreArchivoInicial(const QString& ruta);

    // Ajustes de presentación: cada Set comprueba, aplica y guarda.
    void SetEspTab(int32_t valor);
    void SetTamFuente(float valor);
    void SetColorLetra(int32_t valor);
    void SetColorPC(int32_t valor);
    void SetColorLetraSel(int32_t valor);
    void SetColorFondoSel(int32_t valor);
    void SetColorComment(int32_t valor);
    void SetColorFondoEditor(int32_t valor);
    void SetScrollBars(bool valor);
    int32_t GetEspTab() const;
    float GetTamFuente() const;
    int32_t GetColorLetra() const;
    int32_t GetColorPC() const;
    int32_t GetColorLetraSel() const;
    int32_t GetColorFondoSel() const;
    int32_t GetColorComment() const;
    int32_t GetColorFondoEditor() const;
    bool GetScrollBars() const;
    QString GetFuente() const { return fuente_.family(); }

    QAction* Accion(const QString& nombre) const;

    // "Nueva hoja de ejercicios...": el diálogo y el archivo de la página; las pruebas los sustituyen.
    std::function<std::optional<PedidoHoja>()> PideHoja;
    std::function<std::optional<QString>()> PideArchivoHoja;

    // --- VistaEditor -----------------------------------------------------------------------
    void Repinta() override;
    void PintaCursor(const TrazoCursor& trazo) override;
    void PonTextoEstado(std::string_view texto) override;
    void Avisa(std::string_view texto) override;
    void PonTitulo(std::string_view titulo) override;
    void PonBarraVertical(int32_t maximo, int32_t valor) override;
    void PonBarraHorizontal(int32_t valor) override;
    void MuestraBarras(bool visibles) override;
    void PonTamFuente(float tamFuente) override;
    MedidaTexto MideTexto(std::string_view texto) override;
    void HabilitaOrden(OrdenEditor orden, bool habilitada, std::string_view ayuda = {}) override;
    void Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje icono) override;
    RespuestaMensaje PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo,
                                          IconoMensaje icono) override;
    RespuestaGuardarEncima PreguntaGuardarEncima(std::string_view texto, std::string_view titulo) override;
    void VaciaPortapapeles() override;
    void PonPortapapeles(std::string_view texto) override;
    std::string LeePortapapeles() override;
    bool PortapapelesTieneTexto() override;
    std::optional<std::string> PideArchivoAbrir() override;
    std::optional<std::string> PideArchivoGuardar(std::string_view nombreInicial) override;
    std::optional<bool> PideImpresion(bool conSeleccion) override;
    std::string Imprime(std::string_view texto, float tamFuente) override;
    void PonPuntero(PunteroRaton puntero) override;
    void DocumentoCambiado() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // El diálogo de impresión; cierto si se acepta. Las pruebas lo sustituyen para imprimir
    // a un PDF sin diálogo. El PDF propuesto lleva el nombre del guion más anadidoPdf.
    virtual bool MuestraDialogoImpresion(QPrinter& impresora, bool conSeleccion, const QString& anadidoPdf);
    QString PdfDelGuion(const QString& anadido) const;

    // Las pruebas paran los relojes reales y dan cada paso a mano: así no dependen del tiempo.
    QTimer& RelojCursor() { return RelojCursor_; }
    void PasoRelojCursor() { RelojCursor_Timer(); }
    // Un paso del desplazamiento al arrastrar; cierto mientras el arrastre sigue.
    bool PasoArrastre() {
        SigueArrastre();
        return arrastre_.isActive();
    }
    QTimer& RelojArrastre() { return arrastre_; }

private:
    // Tamaño, sitio y si está maximizada, de una sesión a la siguiente.
    void RestauraGeometria();
    void GuardaGeometria();
    void MuestraTodosLosAtajos();
    void Form_Load();
    void Inicializa();
    void CreaMenus();
    void CreaBarraH();
    void CreaPanel();
    void ConectaLienzo();
    void LimitaDimensiones();
    void ColocaBarras();
    void RecuperaFoco();
    // Tras cada orden que abre o guarda: el archivo del documento pasa a ser el más reciente.
    void AnotaReciente();
    // Tras guardar: la ruta que tenía el documento antes.
    void Guardado(const std::string& antes);
    void AbreReciente(const QString& ruta);
    void AbreSoltado(const QString& ruta);
    void CambiaLetra(int paso);
    void CreaMenuVer();
    void ProgramaMarca();
    QAction* NuevaAccion(QMenu* menu, const char* nombre, const char* texto);

    // Menús que la ventana atiende por sí misma; el resto va directo al modelo.
    void Salir_Click();
    void Buscar_Click();
    void Reemplazar_Click();
    void Derivar_Click();
    void DerivarPP_Click();
    void DerivadaSegunda_Click();
    void NuevaHoja_Click();
    // orden: 0 paso a paso, 1 Derivar, 2 la derivada segunda.
    void Deriva(int orden);
    void Configuracion_Click();
    void Editor_Click();
    void Contenido_Click();
    void AcercaDe_Click();

    void picEdit_KeyDown(int codigo, int mayus);
    void picEdit_KeyPress(int caracter);
    void picEdit_MouseDown(int boton, int mayus, float x, float y);
    void picEdit_MouseMove(int boton, int mayus, float x, float y);
    void picEdit_MouseUp(int boton, int mayus, float x, float y);
    void picEdit_DblClick();
    void picEdit_GotFocus();
    void picEdit_LostFocus();
    void picEdit_Resize();
    void Vsy_Change(int valor);
    void HsX_Change(int valor);
    void RelojCursor_Timer();
    void SigueArrastre();
    void RelojGeneral_Timer();
    void ActualizaPegar();
    void MiraPortapapeles();

    std::unique_ptr<AlmacenAjustes> almacen_;
    Editor modelo_;
    QFont fuente_;
    LienzoEditor* picEdit_;
    QScrollBar* Vsy_;
    QScrollBar* HsX_;
    QToolBar* BarraH_;
    BarraEstado* BarraEstado_;
    QMenu* menuEdicion_ = nullptr;
    QTimer RelojCursor_;
    QTimer RelojGeneral_;
    QTimer arrastre_;
    std::map<QString, QAction*> acciones_;
    frmConfig* config_;
    DerivacionEnHilo* derivacion_;
    bool cierrePendiente_ = false;
    ArchivosRecientes* recientes_ = nullptr;  // se pidió cerrar mientras se derivaba
    frmBuscar* buscar_;
    frmReemp* reemp_;
    PanelResultado* panel_ = nullptr;
    std::unique_ptr<QPrinter> impresora_;
    QString ultimaCarpeta_;
    bool esperando_ = false;
    bool marcaPendiente_ = false;
    bool hayTextoPortapapeles_ = false;
};

}  // namespace calquin

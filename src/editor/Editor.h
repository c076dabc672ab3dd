// Modelo del editor: compone el documento, la selección, el historial y la vista abstracta.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ansi.h"
#include "editor/AccionEdicion.h"
#include "editor/AjustesDerivacion.h"
#include "editor/AjustesPresentacion.h"
#include "editor/ArchivoActual.h"
#include "editor/Coloreado.h"
#include "editor/DatosBusqueda.h"
#include "editor/EstadoEditor.h"
#include "editor/EstadoInteraccion.h"
#include "editor/FilasPantalla.h"
#include "editor/HistorialDeshacer.h"
#include "editor/Teclas.h"
#include "editor/TextoDerivacion.h"
#include "editor/TramosPantalla.h"
#include "editor/VistaEditor.h"
#include "lexer/AnaLex.h"

namespace calquin {

// Avisos de la barra de estado cuando lo tecleado o pegado no entra en su línea.
inline constexpr std::string_view kLineaLlena = "La línea está llena: no admite más de 256 caracteres"_ansi;
inline constexpr std::string_view kNoCupoLoPegado =
    "No ha cabido todo lo pegado: una línea no admite más de 256 caracteres"_ansi;
// Pegar que no cabe: no se pega nada y se dice por qué.
std::string MotivoPegadoNoCabe(std::size_t largoLinea);
std::string MotivoPegadoSinLineas(int64_t lineas);

// Órdenes del despachador de edición.
enum class ComandoEdicion : int16_t {
    Escribir = 0,
    EliminarSel = 2,
    Retroceso = 4,
    Suprimir = 6,
    Cortar = 8,
    Pegar = 10,
    QuitaTab = 12,
    NuevaLinea = 14,
    Tab = 15,
};

// Lo que derivan las órdenes de derivar; las pruebas lo sustituyen.
using Derivador = std::function<TextoDerivacion(std::string_view documento, const AjustesDerivacion& ajustes,
                                                bool pasoAPaso, std::optional<int16_t> colsVista)>;
inline const Derivador kDerivadorDocumento = [](auto... a) { return DerivaDocumento(a...); };

// Toda la lógica de la ventana del editor sin la ventana: la interfaz de Qt traduce sus
// eventos en llamadas a estos métodos y dibuja lo que el modelo calcula.
// El texto es siempre Windows-1252 con CR LF entre líneas.
class Editor {
public:
    explicit Editor(VistaEditor& vista, Derivador derivador = kDerivadorDocumento);
    // Sin almacén los ajustes de presentación no se guardan entre sesiones.
    Editor(VistaEditor& vista, AlmacenAjustes* almacen, Derivador derivador = kDerivadorDocumento);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    const EstadoEditor& Estado() const { return est_; }
    const HistorialDeshacer& Historial() const { return historial_; }

    // --- Texto del documento ---------------------------------------------------------------
    std::string GetTextFila(int32_t fila) const { return est_.Filas.GetTextFila(fila); }
    std::string GetTextSel() const;
    std::string GetTextSelFil1() const;
    std::string GetTexto() const { return est_.Filas.GetTexto(); }
    int32_t LongTexto() const { return est_.Filas.LongTexto(); }
    bool HayTexto() const { return est_.Filas.HayTexto(); }
    int16_t LongFila(int32_t fila) const { return est_.Filas.LongFila(fila); }
    int32_t LongSel() const;  // una selección de todo un documento grande no cabe en 16 bits
    int16_t Sangria(int32_t fila) const { return est_.Filas.Sangria(fila); }
    int16_t BlancosAntes(int32_t fila, int col) const { return est_.Filas.BlancosAntes(fila, col); }
    bool EsNoBlanco(int32_t fila, int col) const { return est_.Filas.EsNoBlanco(fila, col); }

    // --- Documento y selección -------------------------------------------------------------
    void CargaDocumento(std::string_view titulo, std::string_view texto);
    void SelectText(int32_t fila, int32_t col, int16_t largo);
    void SeleccionarTodo_Click();
    // Selecciona de ancla a movil con el cursor en movil; nada si alguna no es válida.
    void SeleccionaRango(Posicion ancla, Posicion movil);
    void QuitaSel();
    void PonModoInsertar(bool insertar) { est_.ModoInsertar = insertar; }

    // --- Órdenes de edición ----------------------------------------------------------------
    void EjecutaComando(ComandoEdicion comando, unsigned char tecla = 0);
    void Copiar_Click();
    void Cortar_Click() { EjecutaComando(ComandoEdicion::Cortar); }
    void Pegar_Click() { EjecutaComando(ComandoEdicion::Pegar); }
    void Eliminar_Click() { EjecutaComando(ComandoEdicion::EliminarSel); }
    void Edicion_Click();  // al abrir el menú Edición
    // Inserta en el cursor como un paso "pegar"; no marca el documento como modificado.
    void EscribeTexto(std::string_view texto);

    // --- Deshacer y rehacer ----------------------------------------------------------------
    void Deshacer_Click();
    void Rehacer_Click();

    // --- Buscar y reemplazar ---------------------------------------------------------------
    // Busca desde (fila, col); si encuentra, selecciona y devuelve la posición; si no, fila = -1.
    void Search(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp);
    void Reemp(std::string_view texto, std::string_view reemplazo, bool verificar, bool palabra,
               Comparacion cmp);
    DatosBuscar& Buscar() { return buscar_; }
    DatosReemp& Reemplazar() { return reemp_; }
    // Diálogo Buscar: al abrirse da el texto inicial de la caja; al cambiar el texto,
    // "Aceptar" y al cerrarse.
    std::string frmBuscar_Load();
    void frmBuscar_CambiaTexto();
    void frmBuscar_Aceptar(std::string_view texto);
    void frmBuscar_Cierra(std::string_view texto) { buscar_.TextoBusq = texto; }
    void BuscarSiguiente_Click();
    // Botones del diálogo Reemplazar, con los valores que guarda Reemplazar().
    void frmReemp_BusVerif();
    void frmReemp_ReplaceAll();

    // --- Derivar ---------------------------------------------------------------------------
    void Derivar_Click(const AjustesDerivacion& ajustes);
    void DerivarPP_Click(const AjustesDerivacion& ajustes);
    // Derivada > Derivada segunda: d2y/dx2 al final del documento, de una sola vez.
    void DerivadaSegunda_Click(const AjustesDerivacion& ajustes);

    // --- Vista: dibujo, cursor y desplazamiento ----------------------------------------------
    // Arranque tras fijar las medidas de las barras: ajustes, medidas de la letra, márgenes y
    // un documento vacío "SinNombre.txt".
    void Inicializa();
    void ActView();
    // Lo que la ventana pinta al repintar: el fondo y los tramos de las filas visibles.
    DibujoTexto Dibujo() const;
    std::vector<FilaPantalla> FilasVisibles() const { return ConstruyeFilas(est_); }
    RangoVisible Rango() const { return CalculaRango(est_); }
    bool EstaSeleccionado(int32_t fila, int32_t col) const { return calquin::EstaSeleccionado(est_.Sel, fila, col); }
    void MueveCursor(int32_t fila, int16_t col);
    void CalculaPosCursor(int32_t filaPant, int16_t colPant);
    void SincronizaBarras();
    void AseguraCursorVisible();
    void DibujaCursor();
    void BorraCursor();
    TrazoCursor TrazoDelCursor(bool borrar) const;
    void ActualizaPosicion();
    void ExtiendeSel();
    void ActivaEdicionSel();
    void DesactivaEdicionSel();
    void ColoreaFila(int32_t fila);
    void CalculaMetricas();
    void CalculaMargenes();
    int16_t CalculaFilasVista() const { return calquin::CalculaFilasVista(est_.Geo, inter_.Superficie); }
    int16_t CalculaColsVista() const { return calquin::CalculaColsVista(est_.Geo, inter_.Superficie); }

    // --- Teclado, ratón, barras y reloj ------------------------------------------------------
    // F1 (ayuda) lo atiende la ventana; aquí sólo vuelve a traer el cursor a la vista.
    void picEdit_KeyDown(Tecla tecla, int16_t mayus);
    void picEdit_KeyPress(int16_t car);
    void picEdit_MouseDown(int16_t boton, int16_t mayus, float x, float y);
    // Cierto cuando el arrastre pide desplazar: la ventana llama entonces a AutoDespl cada poco.
    bool picEdit_MouseMove(int16_t boton, int16_t mayus, float x, float y);
    void picEdit_MouseUp(int16_t boton);
    void picEdit_DblClick();
    void picEdit_Resize(float anchoInterior, float altoInterior);
    // Un paso en cada dirección de arrastre activa; falso cuando ya no queda ninguna.
    bool AutoDespl();
    void Vsy_Change(int32_t valor);
    void Vsy_Scroll(int32_t valor) { Vsy_Change(valor); }
    void HsX_Change(int32_t valor);
    void HsX_Scroll(int32_t valor) { HsX_Change(valor); }
    void RelojCursor_Timer();
    void PonMedidasBarras(float anchoBarraVertical, float altoBarraHorizontal);
    void PonTamañoVentana(float anchoInterior, float altoInterior);
    void MueveTecla(int16_t movimiento, int16_t mayus);
    void PreparaSel(Tecla tecla, int16_t mayus);
    void CompletaSel(Tecla tecla, int16_t mayus);
    void SeleccionaPalabra(int32_t fila, int16_t col);

    // --- Presentación ----------------------------------------------------------------------
    void LeeConfiguracion();
    int32_t GetEspTab() const { return est_.Pres.EspTab; }
    float GetTamFuente() const { return est_.Pres.TamFuente; }
    int32_t GetColorLetra() const { return est_.Pres.ColorLetra; }
    int32_t GetColorPC() const { return est_.Pres.ColorPC; }
    int32_t GetColorLetraSel() const { return est_.Pres.ColorLetraSel; }
    int32_t GetColorFondoSel() const { return est_.Pres.ColorFondoSel; }
    bool GetScrollBars() const { return est_.Pres.BarrasDespl; }
    int32_t GetColorComment() const { return est_.Pres.ColorComment; }
    int32_t GetColorFondoEditor() const { return est_.Pres.ColorFondoEditor; }
    // Fuera de rango: mensaje y nada cambia; igual al actual: nada (salvo SetScrollBars).
    void SetEspTab(int32_t valor);
    void SetTamFuente(float valor);
    void SetColorLetra(int32_t valor);
    void SetColorPC(int32_t valor);
    void SetColorLetraSel(int32_t valor);
    void SetColorFondoSel(int32_t valor);
    void SetColorComment(int32_t valor);
    void SetColorFondoEditor(int32_t valor);
    void SetScrollBars(bool valor);

    // --- Archivos e impresión --------------------------------------------------------------
    void Nuevo_Click();
    void Abrir_Click();
    void Guardar_Click();
    void GuardarComo_Click();
    void Imprimir_Click();
    // ¿Se puede descartar el documento? Pregunta si hay cambios sin guardar; también al cerrar.
    bool PuedeContinuar();
    // Falso, con el mensaje ya mostrado, si el archivo no se pudo leer o escribir; entonces
    // documento, título y Modificado quedan como estaban.
    bool AbreArchivo(const std::string& ruta);
    bool GuardarArchivo(const std::string& ruta, std::string_view titulo);
    void ImprimeTexto(std::string_view texto);
    const ArchivoActual& Archivo() const { return archivo_; }

private:
    // Primitivas del almacén.
    // false si la línea estaba llena y no se escribió.
    bool InsertaCar(unsigned char car);
    // false si no entró todo: líneas llenas, o el documento sin sitio para partir.
    bool InsertaTextoEn(std::string_view texto, int32_t fila, int16_t col, bool seleccionar,
                        bool cursorAlInicio);
    // Falso cuando las dos líneas no cupieron en una y quedó el salto de línea.
    bool BorraRango(int32_t fila1, int16_t col1, int32_t fila2, int16_t col2);
    void PartirFila();
    void BorraAnterior();
    void BorraSiguiente();
    void ColoreaFilas(int32_t primera, int32_t ultima);
    void UneConSiguiente(int32_t fila);
    void ActualizaMaximoBarra();
    CeldaTexto CeldaNueva(unsigned char car) const;

    // Órdenes.
    void FinComando();
    // Avisa una vez por línea de una cadena a^b^c sin paréntesis en la línea del cursor.
    void MiraPotencias();
    void GuardaSel(AccionEdicion& accion);
    void CmdEscribir(unsigned char tecla);
    void CmdEliminarSel();
    void CmdRetroceso();
    void CmdSuprimir();
    void CmdCortar();
    void PegaTexto(std::string_view texto);
    // Vacío si texto cabe en lugar de la selección (o en el cursor); si no, el motivo.
    std::string MotivoNoCabe(std::string_view texto) const;
    void CmdNuevaLinea();
    void CmdTab();
    void InsertaTab();
    void CmdQuitaTab();
    void QuitaTab();

    // Historial.
    void RegistraAccion(AccionEdicion accion);
    void RegistraReemplazo(DatosReemplazo datos);
    void LimpiaDeshacer();
    void ActualizaDeshacer();
    void Revierte(const AccionEdicion& a);
    void Aplica(const AccionEdicion& a);
    void RestauraSel(const AccionEdicion& a, Posicion donde);
    void BorraSelGuardada(const AccionEdicion& a);

    // Búsqueda.
    bool BuscaDesde(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp) const;
    // Lo mismo dejando en linea el texto de la línea donde encontró; con lineaAlDia, linea
    // ya tiene el texto de la primera línea y no se vuelve a leer.
    bool BuscaDesde(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp,
                    std::string& linea, bool lineaAlDia) const;
    // Devuelve lo que quedó fuera por pasar de 256; devuelto se añade antes al final de la línea.
    std::string ReemplazaEn(int32_t fila, int16_t col, std::string_view viejo, std::string_view nuevo,
                            std::string_view devuelto = {});
    void PonTextoFila(int32_t fila, std::string_view texto);
    void AjustaCursorAFila(int32_t fila);
    void AvanzaBusqueda();

    // Derivación.
    void Deriva(const AjustesDerivacion& ajustes, bool pasoAPaso);

    // Vista.
    void MueveDerecha(int16_t mayus);
    void MueveIzquierda(int16_t mayus);
    void MueveArriba();
    void MueveAbajo();
    void MueveInicio(int16_t mayus);
    void MueveFin(int16_t mayus);
    void AvanzaPagina();
    void RetrocedePagina();
    bool SigueArrastre(DireccionArrastre direccion) const;
    void PasoArrastre(DireccionArrastre direccion);
    void ArrastraHacia(DireccionArrastre direccion, float coord);
    void RecalculaVista();
    void AvisoRango(Ajuste ajuste);
    void CambiaColor(Ajuste color, int32_t valor, bool repinta);
    // Pregunta antes de escribir en el archivo del documento si eso perdería algo.
    RespuestaGuardarEncima ConfirmaGuardarEncima(const std::string& ruta);

    VistaEditor& vista_;
    Derivador derivador_;
    AjustesPresentacion ajustes_;
    EstadoInteraccion inter_;
    ArchivoActual archivo_;
    AnaLex LexEditor;  // se configura sólo por coloreado_, que así sabe cuándo cambia
    ColoreadoFilas coloreado_{LexEditor};
    EstadoEditor est_;
    HistorialDeshacer historial_;
    DatosBuscar buscar_;
    DatosReemp reemp_;
    int32_t filaCadena_ = -1;  // línea de la última cadena de ^ avisada
};

}  // namespace calquin

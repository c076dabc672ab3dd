// Interfaz única entre el modelo del editor y la ventana que lo muestra.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calquin {

// Órdenes de menú y botones que el modelo habilita; menú y botón cambian a la vez.
enum class OrdenEditor { Deshacer, Rehacer, Cortar, Copiar, Pegar, Eliminar, SeleccionarTodo };

enum class IconoMensaje { Ninguno, Exclamacion, Informacion, Error, Pregunta };
enum class RespuestaMensaje { Si, No, Cancelar };
// Guardar sobre el archivo del documento cuando eso perdería algo.
enum class RespuestaGuardarEncima { GuardarEncima, GuardarComo, Cancelar };
enum class PunteroRaton { Normal, Espera };

struct MedidaTexto {
    float Ancho = 0, Alto = 0;
};

// Cursor ya resuelto por el modelo: la ventana sólo lo pinta.
struct TrazoCursor {
    float X = 0, Y = 0, Ancho = 0, Alto = 0;
    bool Bloque = false;     // sobrescribir: bloque; insertar: barra
    uint8_t Color = 0;       // de la forma
    bool ConCaracter = false;
    unsigned char Car = 0;   // carácter que se vuelve a escribir encima
    uint8_t ColorCar = 0;
};

// Todo el texto que cruza esta interfaz está en Windows-1252 con CR LF entre líneas;
// la ventana convierte a Unicode.
class VistaEditor {
public:
    virtual ~VistaEditor() = default;

    // Dibujo.
    // La ventana pide al modelo el dibujo del texto y lo pinta; repintar borra también el
    // cursor, que el modelo vuelve a pintar a continuación si cae dentro de la vista.
    virtual void Repinta() = 0;
    virtual void PintaCursor(const TrazoCursor& trazo) = 0;
    virtual void PonTextoEstado(std::string_view texto) = 0;  // panel de la posición del cursor
    virtual void PonTitulo(std::string_view titulo) = 0;
    virtual void PonBarraVertical(int32_t maximo, int32_t valor) = 0;
    virtual void PonBarraHorizontal(int32_t valor) = 0;
    virtual void MuestraBarras(bool visibles) = 0;  // las dos a la vez

    // Tipo de letra de la superficie de edición y medida de un texto en él.
    virtual void PonTamFuente(float tamFuente) = 0;
    virtual MedidaTexto MideTexto(std::string_view texto) = 0;

    // Órdenes: habilitada o no; una ayuda vacía deja la del botón como estaba.
    virtual void HabilitaOrden(OrdenEditor orden, bool habilitada, std::string_view ayuda = {}) = 0;

    // Cuadros de mensaje.
    virtual void Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje icono) = 0;
    virtual RespuestaMensaje PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo,
                                                  IconoMensaje icono) = 0;
    // Antes de guardar encima del archivo del documento cuando se abrió con cambios o cuando
    // otro programa lo cambió después; el texto dice cuál. El botón por omisión es guardar con
    // otro nombre, y es también lo que contesta una vista que no sepa preguntarlo.
    virtual RespuestaGuardarEncima PreguntaGuardarEncima(std::string_view texto, std::string_view titulo) {
        (void)texto;
        (void)titulo;
        return RespuestaGuardarEncima::GuardarComo;
    }
    // Aviso que no merece un cuadro (la barra de estado): una vista sin sitio lo calla.
    virtual void Avisa(std::string_view texto) { (void)texto; }

    // Portapapeles de texto plano.
    virtual void VaciaPortapapeles() = 0;
    virtual void PonPortapapeles(std::string_view texto) = 0;
    virtual std::string LeePortapapeles() = 0;  // "" cuando no hay texto
    virtual bool PortapapelesTieneTexto() = 0;

    // Diálogos de archivo e impresión: la ruta elegida, o nada si se cancela. Las rutas van
    // en la forma del sistema de archivos (UTF-8), no en Windows-1252.
    virtual std::optional<std::string> PideArchivoAbrir() = 0;
    virtual std::optional<std::string> PideArchivoGuardar(std::string_view nombreInicial) = 0;
    // Si se acepta, cierto cuando el usuario dejó elegida la opción de imprimir la selección.
    virtual std::optional<bool> PideImpresion(bool conSeleccion) = 0;
    // Devuelve "" si fue bien, o la descripción del error.
    virtual std::string Imprime(std::string_view texto, float tamFuente) = 0;

    virtual void PonPuntero(PunteroRaton puntero) = 0;

    // Otro documento a la vista (Nuevo, Abrir): lo mostrado del anterior ya no vale.
    virtual void DocumentoCambiado() {}
};

}  // namespace calquin

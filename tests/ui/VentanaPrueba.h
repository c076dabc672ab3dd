// Ventana principal para las pruebas: ajustes en un archivo temporal y respuestas
// preparadas para las preguntas y los diálogos de archivo e impresión.
#pragma once

#include "ui/frmEditor.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

namespace calquin::prueba {

// Lo que llega por el bucle de eventos se espera hasta que llegue; el tope sólo corta una
// prueba rota, y es holgado para los sanitizadores y una máquina cargada.
inline constexpr int kEsperaMs = 10000;

// Va antes que la ventana para que la carpeta exista cuando se crea el almacén.
struct CarpetaAjustes {
    QTemporaryDir Carpeta;
};

class VentanaPrueba : private CarpetaAjustes, public frmEditor {
public:
    struct Visto {
        std::string Texto, Titulo;
        bool EsPregunta;
    };

    // Con archivoAjustes vacío se usa uno nuevo en una carpeta temporal propia.
    explicit VentanaPrueba(const QString& archivoAjustes = {});

    // Lo que se le ha preguntado o mostrado, en Windows-1252.
    std::vector<Visto> Vistos;
    std::deque<RespuestaMensaje> Respuestas;  // vacía: Cancelar
    std::optional<std::string> ArchivoAbrir, ArchivoGuardar;
    int GuardadosPedidos = 0;
    // Imprimir: el PDF donde acaba y si se deja elegida la selección.
    QString Pdf;
    bool ImprimirSeleccion = true;
    QString PdfPropuestoVisto;  // lo que el diálogo de verdad habría propuesto

    void Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje icono) override;
    RespuestaMensaje PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo,
                                          IconoMensaje icono) override;
    std::optional<std::string> PideArchivoAbrir() override { return ArchivoAbrir; }
    std::optional<std::string> PideArchivoGuardar(std::string_view) override {
        ++GuardadosPedidos;
        return ArchivoGuardar;
    }

    LienzoEditor* Lienzo() const;
    using frmEditor::PasoArrastre;
    using frmEditor::PasoRelojCursor;
    using frmEditor::RelojArrastre;
    using frmEditor::RelojCursor;
    // El título como lo ve el usuario: el asterisco en lugar de "[*]" si hay cambios.
    QString TituloVisible() const;
    // Hace visible la ventana con el foco en el editor, como al arrancar.
    void Prepara();

protected:
    bool MuestraDialogoImpresion(QPrinter& impresora, bool conSeleccion, const QString& anadidoPdf) override;
};

}  // namespace calquin::prueba

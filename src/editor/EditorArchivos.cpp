// Órdenes del menú Archivo: nuevo, abrir, guardar, imprimir y la pregunta por los cambios sin guardar.
#include "editor/ArchivoGuion.h"
#include "editor/Codificacion.h"
#include "editor/Editor.h"
#include "lexer/Ansi.h"
#include "lexer/Aviso.h"

namespace calquin {

namespace {

std::string_view NombreSinCarpeta(std::string_view ruta) {
    auto barra = ruta.find_last_of('/');
    return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

}  // namespace

bool Editor::PuedeContinuar() {
    if (!est_.Modificado) return true;
    switch (vista_.PreguntaSiNoCancelar("Archivo cargado no fue guardado. ¿Guardar ahora?"_ansi, kNombrePrograma,
                                        IconoMensaje::Exclamacion)) {
        case RespuestaMensaje::Si:
            // Siempre con el diálogo; sólo se sigue si de verdad quedó guardado.
            GuardarComo_Click();
            return !est_.Modificado;
        case RespuestaMensaje::No: return true;
        case RespuestaMensaje::Cancelar: return false;
    }
    return false;
}

void Editor::Nuevo_Click() {
    if (!PuedeContinuar()) return;
    archivo_ = {};
    CargaDocumento(archivo_.Titulo, "");
    est_.TieneArchivo = false;
}

void Editor::Abrir_Click() {
    if (!PuedeContinuar()) return;
    if (auto ruta = vista_.PideArchivoAbrir()) AbreArchivo(*ruta);
}

// Se guarda en la ruta completa con que se abrió, no en el nombre del título resuelto contra
// la carpeta de trabajo; el título sigue siendo el nombre sin carpeta.
void Editor::Guardar_Click() {
    if (est_.TieneArchivo)
        GuardarArchivo(archivo_.Ruta, archivo_.Titulo);
    else
        GuardarComo_Click();
}

void Editor::GuardarComo_Click() {
    const std::string propuesto = est_.TieneArchivo ? archivo_.Ruta : Utf8DeAnsi(archivo_.Titulo);
    if (auto ruta = vista_.PideArchivoGuardar(propuesto)) GuardarArchivo(*ruta, AnsiDeUtf8(NombreSinCarpeta(*ruta)));
}

bool Editor::AbreArchivo(const std::string& ruta) {
    GuionLeido guion;
    if (ResultadoArchivo r = LeeArchivoGuion(ruta, guion); !r) {
        vista_.Mensaje(r.mensaje, kNombrePrograma, IconoMensaje::Exclamacion);
        return false;
    }
    std::string titulo = AnsiDeUtf8(NombreSinCarpeta(ruta));
    CargaDocumento(titulo, guion.texto);
    est_.TieneArchivo = true;
    archivo_ = {ruta, std::move(titulo), guion.codificacion};
    return true;
}

bool Editor::GuardarArchivo(const std::string& ruta, std::string_view titulo) {
    if (ResultadoArchivo r = EscribeArchivoGuion(ruta, GetTexto(), archivo_.Codificacion); !r) {
        vista_.Mensaje(r.mensaje, kNombrePrograma, IconoMensaje::Exclamacion);
        return false;
    }
    archivo_.Ruta = ruta;
    archivo_.Titulo = titulo;
    vista_.PonTitulo(titulo);
    est_.Modificado = false;
    est_.TieneArchivo = true;
    return true;
}

void Editor::Imprimir_Click() {
    auto soloSeleccion = vista_.PideImpresion(est_.Sel.HaySel);
    if (!soloSeleccion) return;
    ImprimeTexto(*soloSeleccion && est_.Sel.HaySel ? GetTextSel() : GetTexto());
}

void Editor::ImprimeTexto(std::string_view texto) {
    std::string error = vista_.Imprime(texto, est_.Pres.TamFuente);
    if (!error.empty()) vista_.Mensaje(error, kNombrePrograma, IconoMensaje::Exclamacion);
}

}  // namespace calquin

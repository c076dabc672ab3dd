// Órdenes del menú Archivo: nuevo, abrir, guardar, imprimir y la pregunta por los cambios sin guardar.
#include "editor/ArchivoGuion.h"
#include "editor/CadenaPotencias.h"
#include "editor/Codificacion.h"
#include "editor/Editor.h"
#include "base/Ansi.h"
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
    if (!est_.TieneArchivo) return GuardarComo_Click();
    switch (ConfirmaGuardarEncima(archivo_.Ruta)) {
        case RespuestaGuardarEncima::GuardarEncima: GuardarArchivo(archivo_.Ruta, archivo_.Titulo); break;
        case RespuestaGuardarEncima::GuardarComo: GuardarComo_Click(); break;
        case RespuestaGuardarEncima::Cancelar: break;
    }
}

void Editor::GuardarComo_Click() {
    const std::string propuesto = est_.TieneArchivo ? archivo_.Ruta : Utf8DeAnsi(archivo_.Titulo);
    // Quien elige el mismo archivo en el diálogo también ha de saber lo que perdería.
    while (auto ruta = vista_.PideArchivoGuardar(propuesto)) {
        switch (ConfirmaGuardarEncima(*ruta)) {
            case RespuestaGuardarEncima::GuardarEncima: GuardarArchivo(*ruta, AnsiDeUtf8(NombreSinCarpeta(*ruta))); return;
            case RespuestaGuardarEncima::GuardarComo: continue;
            case RespuestaGuardarEncima::Cancelar: return;
        }
    }
}

RespuestaGuardarEncima Editor::ConfirmaGuardarEncima(const std::string& ruta) {
    if (!est_.TieneArchivo) return RespuestaGuardarEncima::GuardarEncima;
    const FirmaArchivo ahora = FirmaEnDisco(ruta);
    // Otro programa puede haber puesto un archivo nuevo con el mismo nombre.
    if (ruta != archivo_.Ruta && !ahora.MismoArchivo(archivo_.Firma)) return RespuestaGuardarEncima::GuardarEncima;
    std::string texto;
    if (archivo_.Cambios.HayPerdidas()) {
        texto = "El documento no tiene todo lo que hay en el archivo «"_ansi;
        texto += archivo_.Titulo;
        texto += "»: al abrirlo se cambiaron o quitaron caracteres y líneas. Si lo guarda encima, el archivo "
                 "los perderá."_ansi;
    } else if (ahora.Existe && ahora != archivo_.Firma) {
        texto = "Otro programa ha cambiado el archivo «"_ansi;
        texto += archivo_.Titulo;
        texto += "» desde que se abrió o se guardó. Si lo guarda encima, esos cambios se perderán."_ansi;
    } else {
        return RespuestaGuardarEncima::GuardarEncima;
    }
    texto += "\r\n¿Guardarlo encima o con otro nombre?"_ansi;
    return vista_.PreguntaGuardarEncima(texto, kNombrePrograma);
}

bool Editor::AbreArchivo(const std::string& ruta) {
    GuionLeido guion;
    ResultadoArchivo r = LeeArchivoGuion(ruta, guion);
    if (!r) {
        vista_.Mensaje(r.mensaje, kNombrePrograma, IconoMensaje::Exclamacion);
        return false;
    }
    std::string titulo = AnsiDeUtf8(NombreSinCarpeta(ruta));
    CargaDocumento(titulo, guion.texto);
    est_.TieneArchivo = true;
    archivo_ = {ruta, titulo, guion.codificacion, guion.salto, guion.saltoFinal, guion.cambios, r.firma};
    if (guion.cambios.HayCambios())
        vista_.Mensaje(TextoCambiosLectura(guion.cambios, titulo), kNombrePrograma, IconoMensaje::Exclamacion);
    if (CadenaDePotencias(guion.texto)) vista_.Avisa(kAvisoCadenaPotencias);
    return true;
}

bool Editor::GuardarArchivo(const std::string& ruta, std::string_view titulo) {
    const std::string texto = GetTexto();
    const CodificacionGuion codificacion = CodificacionParaGuardar(texto, archivo_.Codificacion);
    // Un documento nuevo y vacío da un archivo vacío, no uno con sólo un salto.
    const bool saltoFinal = archivo_.SaltoFinal && (est_.TieneArchivo || !texto.empty());
    ResultadoArchivo r = EscribeArchivoGuion(ruta, texto, codificacion, archivo_.Salto, saltoFinal);
    if (!r) {
        vista_.Mensaje(r.mensaje, kNombrePrograma, IconoMensaje::Exclamacion);
        return false;
    }
    if (codificacion != archivo_.Codificacion)
        vista_.Avisa("Guardado en UTF-8: en Windows-1252 se habría vuelto a leer como otro texto"_ansi);
    archivo_.Codificacion = codificacion;
    archivo_.SaltoFinal = saltoFinal;
    archivo_.Ruta = ruta;
    archivo_.Titulo = titulo;
    // El archivo tiene ya exactamente el documento.
    archivo_.Cambios = {};
    archivo_.Firma = r.firma;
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

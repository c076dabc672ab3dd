// Buscar y reemplazar en el documento, y lo que hacen los diálogos de buscar y reemplazar.
#include <algorithm>

#include "editor/BusquedaTexto.h"
#include "editor/Editor.h"
#include "lexer/Ansi.h"
#include "lexer/Aviso.h"

namespace calquin {

namespace {
constexpr auto kNoEncontrado = "No se encontró el texto de búsqueda"_ansi;
constexpr auto kArgumentosMal = "Argumentos de búsqueda no válidos"_ansi;
constexpr auto kPreguntaReemplazo = "¿Reemplazar la cadena buscada?"_ansi;

Comparacion ComparacionDe(bool mayusMinus) { return mayusMinus ? Comparacion::Exacta : Comparacion::SinMayusculas; }
}  // namespace

bool Editor::BuscaDesde(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp) const {
    if (fila < 0 || col < 0) return false;
    for (int32_t f = fila; f <= est_.Filas.UltimaFila(); ++f) {
        const std::size_t inicio = f == fila ? static_cast<std::size_t>(col) + 1 : 1;
        const std::size_t p = BuscaEn(GetTextFila(f), texto, inicio, palabra, cmp);
        if (p > 0) {
            fila = f;
            col = static_cast<int16_t>(p - 1);
            return true;
        }
    }
    return false;
}

void Editor::Search(std::string_view texto, int32_t& fila, int16_t& col, bool palabra, Comparacion cmp) {
    if (fila < 0 || fila > est_.Filas.UltimaFila() || col < 0) {
        vista_.Mensaje(kArgumentosMal, kNombrePrograma, IconoMensaje::Exclamacion);
        fila = -1;
        return;
    }
    if (BuscaDesde(texto, fila, col, palabra, cmp)) {
        SelectText(fila, col, static_cast<int16_t>(texto.size()));
        return;
    }
    fila = -1;
    vista_.Mensaje(kNoEncontrado, kNombrePrograma, IconoMensaje::Exclamacion);
}

void Editor::Reemp(std::string_view texto, std::string_view reemplazo, bool verificar, bool palabra,
                   Comparacion cmp) {
    int32_t f = 0;
    int16_t c = 0;
    if (!BuscaDesde(texto, f, c, palabra, cmp)) {
        vista_.Mensaje(kNoEncontrado, kNombrePrograma, IconoMensaje::Exclamacion);
        return;
    }
    QuitaSel();
    DatosReemplazo datos;
    datos.TextoNuevo = reemplazo;
    // Sin preguntar no hay nada que enseñar entre reemplazo y reemplazo: se repinta al final.
    if (!verificar) est_.VistaActiva = false;
    do {
        bool reemplazar = true;
        if (verificar) {
            SelectText(f, c, static_cast<int16_t>(texto.size()));
            auto r = vista_.PreguntaSiNoCancelar(kPreguntaReemplazo, kNombrePrograma, IconoMensaje::Exclamacion);
            if (r == RespuestaMensaje::Cancelar) break;
            reemplazar = r == RespuestaMensaje::Si;
            if (reemplazar) QuitaSel();
        }
        if (reemplazar) {
            ++datos.UltimoReemp;
            PosReemplazo pos;
            pos.TextoViejo = GetTextFila(f).substr(static_cast<std::size_t>(c), texto.size());
            pos.FilaPos = f;
            pos.ColPos = c;
            pos.TextoPerdido = ReemplazaEn(f, c, texto, reemplazo);
            datos.Posiciones.push_back(std::move(pos));
            AjustaCursorAFila(f);
            ActView();
        }
        const std::size_t salto = reemplazar ? reemplazo.size() : texto.size();
        c = static_cast<int16_t>(std::min<std::size_t>(c + salto, kMaxCeldas + 1));
    } while (BuscaDesde(texto, f, c, palabra, cmp));
    est_.VistaActiva = true;
    RegistraReemplazo(datos);
    ActView();
}

std::string Editor::ReemplazaEn(int32_t fila, int16_t col, std::string_view viejo, std::string_view nuevo,
                                std::string_view devuelto) {
    std::string s = GetTextFila(fila);
    s += devuelto;
    const std::size_t c = std::min<std::size_t>(static_cast<std::size_t>(col), s.size());
    const std::size_t tras = std::min(s.size(), c + viejo.size());
    std::string linea;
    linea.reserve(c + nuevo.size() + (s.size() - tras));
    linea.append(s, 0, c).append(nuevo).append(s, tras);
    std::string perdido;
    if (linea.size() > kMaxCeldas) perdido = linea.substr(kMaxCeldas);
    PonTextoFila(fila, linea);
    return perdido;
}

void Editor::PonTextoFila(int32_t fila, std::string_view texto) {
    FilaTexto f;
    const std::size_t n = std::min<std::size_t>(texto.size(), kMaxCeldas);
    f.Celdas.resize(n);
    for (std::size_t i = 0; i < n; ++i) f.Celdas[i] = {static_cast<uint8_t>(texto[i]), 0};
    est_.Filas.PonFila(fila, std::move(f));
}

void Editor::AjustaCursorAFila(int32_t fila) {
    if (est_.FilaCursor == fila && est_.ColCursor > LongFila(fila)) MueveCursor(fila, LongFila(fila));
}

std::string Editor::frmBuscar_Load() {
    buscar_.FilaBusq = 0;
    buscar_.ColBusq = 0;
    std::string texto = GetTextSelFil1();
    return texto.empty() ? buscar_.TextoBusq : texto;
}

void Editor::frmBuscar_CambiaTexto() {
    buscar_.FilaBusq = 0;
    buscar_.ColBusq = 0;
}

void Editor::frmBuscar_Aceptar(std::string_view texto) {
    Search(texto, buscar_.FilaBusq, buscar_.ColBusq, buscar_.PalCmp, ComparacionDe(buscar_.MayusMinus));
    AvanzaBusqueda();
}

void Editor::BuscarSiguiente_Click() {
    if (buscar_.TextoBusq.empty()) return;
    Search(buscar_.TextoBusq, buscar_.FilaBusq, buscar_.ColBusq, buscar_.PalCmp, ComparacionDe(buscar_.MayusMinus));
    AvanzaBusqueda();
}

void Editor::AvanzaBusqueda() {
    // Una columna después del inicio: así se encuentran también las apariciones solapadas.
    if (buscar_.FilaBusq >= 0) {
        ++buscar_.ColBusq;
    } else {
        buscar_.FilaBusq = 0;
        buscar_.ColBusq = 0;
    }
}

void Editor::frmReemp_BusVerif() {
    Reemp(reemp_.TextoBusq, reemp_.TextoReemp, true, reemp_.PalCmp, ComparacionDe(reemp_.MayusMinus));
}

void Editor::frmReemp_ReplaceAll() {
    Reemp(reemp_.TextoBusq, reemp_.TextoReemp, false, reemp_.PalCmp, ComparacionDe(reemp_.MayusMinus));
}

}  // namespace calquin

// Documento: las líneas de celdas y los pasos de línea sobre los que se construye la edición.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CeldaTexto.h"
#include "editor/Posicion.h"

namespace calquin {

// Nunca queda sin líneas: un documento vacío es una línea vacía.
// Los pasos de línea no comprueban límites; los comprueban las primitivas del editor.
class Documento {
public:
    Documento();

    // Convierte un texto en líneas: CR LF, CR y LF cortan la línea; lo que pasa de 256 se
    // pierde. Cada celda nueva lleva el color dado.
    static Documento TextoAFilas(std::string_view texto, uint8_t color);
    // El largo de cada línea del texto, sin cortar a 256, con los mismos saltos que TextoAFilas.
    static std::vector<std::size_t> LargosLineas(std::string_view texto);

    int32_t NumFilas() const { return static_cast<int32_t>(filas_.size()); }
    int32_t UltimaFila() const { return NumFilas() - 1; }
    bool ExisteFila(int32_t fila) const { return fila >= 0 && fila < NumFilas(); }
    bool EsValida(Posicion p) const { return ExisteFila(p.Fila) && p.Col >= 0 && p.Col <= LongFila(p.Fila); }
    Posicion Final() const { return {UltimaFila(), LongFila(UltimaFila())}; }

    // 0 para una línea vacía y para un índice fuera del documento.
    int16_t LongFila(int32_t fila) const;
    const FilaTexto& Fila(int32_t fila) const { return filas_[static_cast<std::size_t>(fila)].Texto; }
    CeldaTexto Celda(int32_t fila, int col) const { return Fila(fila).Celdas[static_cast<std::size_t>(col)]; }
    unsigned char Car(int32_t fila, int col) const { return Celda(fila, col).Car; }

    // "" para una línea vacía y para un índice fuera del documento.
    std::string GetTextFila(int32_t fila) const;
    // Lo mismo en un búfer que se reutiliza, para no pedir memoria en cada búsqueda.
    void TextoFila(int32_t fila, std::string& destino) const;
    // Las líneas unidas con CR LF, sin CR LF tras la última.
    std::string GetTexto() const;
    int32_t LongTexto() const;
    bool HayTexto() const { return NumFilas() > 1 || LongFila(0) > 0; }

    // Texto entre dos posiciones válidas dadas en cualquier orden, con CR LF entre líneas.
    std::string TextoEntre(Posicion a, Posicion b) const;
    int32_t LongEntre(Posicion a, Posicion b) const;

    int16_t Sangria(int32_t fila) const;
    int16_t BlancosAntes(int32_t fila, int col) const;
    bool EsNoBlanco(int32_t fila, int col) const;

    // Pasos de línea.
    void PonCelda(int32_t fila, int col, CeldaTexto celda);
    void PonColor(int32_t fila, int col, uint8_t color) {
        CeldasParaCambiar(fila)[static_cast<std::size_t>(col)].Color = color;
    }
    // Las celdas de [desde, hasta): un token de una vez, sin volver a buscar la línea por celda.
    void PonColores(int32_t fila, int desde, int hasta, uint8_t color) {
        CeldaTexto* celdas = CeldasParaCambiar(fila).data();
        for (int k = desde; k < hasta; ++k) celdas[k].Color = color;
    }
    void AbreHueco(int32_t fila, int col, int n, CeldaTexto relleno);
    void AñadeCeldas(int32_t fila, std::span<const CeldaTexto> celdas);
    void BorraCeldas(int32_t fila, int colFin, int n);  // las n celdas que acaban en colFin
    // Quita las celdas desde col hasta el final y las devuelve.
    std::vector<CeldaTexto> CortaDesde(int32_t fila, int col);
    void PonFila(int32_t fila, FilaTexto contenido);
    // La línea pasa a ser el texto, cada celda con el color dado; no corta el largo.
    void PonTexto(int32_t fila, std::string_view texto, uint8_t color);
    void AbreFilas(int32_t indice, int32_t n);
    void QuitaFilas(int32_t indiceFin, int32_t n);  // las n líneas que acaban antes de indiceFin

    // Marca que el coloreado deja en una línea; 0 en una línea nueva. Cualquier paso que toque
    // la línea, también sus colores, la vuelve a 0: una marca distinta de 0 asegura que la
    // línea sigue como la dejó quien la puso.
    uint32_t MarcaColoreo(int32_t fila) const { return filas_[static_cast<std::size_t>(fila)].Coloreo; }
    void PonMarcaColoreo(int32_t fila, uint32_t marca) { filas_[static_cast<std::size_t>(fila)].Coloreo = marca; }

private:
    struct Linea {
        FilaTexto Texto;
        uint32_t Coloreo = 0;
    };
    // Todo cambio de celdas pasa por aquí, así ninguno se olvida de borrar la marca.
    std::vector<CeldaTexto>& CeldasParaCambiar(int32_t fila) {
        Linea& l = filas_[static_cast<std::size_t>(fila)];
        l.Coloreo = 0;
        return l.Texto.Celdas;
    }

    std::vector<Linea> filas_;
};

}  // namespace calquin

// Base de las pruebas de la vista: editor con almacén en memoria y una superficie de 21 filas y 41 columnas.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "AlmacenEnMemoria.h"
#include "VistaFalsa.h"
#include "editor/Editor.h"

namespace calquin {

class VistaPrueba : public ::testing::Test {
protected:
    // Letra de 8 × 16 y barras de 16: márgenes 8 a la izquierda, 16 arriba, 24 a la derecha y
    // 32 abajo, así que 360 × 384 da FilasVista = 20 y ColsVista = 40.
    static constexpr float kAncho = 360, kAlto = 384;

    AlmacenEnMemoria almacen;
    VistaFalsa vista;
    Editor ed{vista, &almacen};

    VistaPrueba() {
        ed.PonMedidasBarras(16, 16);
        ed.Inicializa();
        ed.picEdit_Resize(kAncho, kAlto);
    }

    const EstadoEditor& E() const { return ed.Estado(); }
    Posicion Cursor() const { return E().Cursor(); }
    int32_t PrimeraVisible() const { return ed.Rango().PrimeraFila; }
    int32_t PrimeraColVisible() const { return ed.Rango().PrimeraCol; }
    void Carga(std::string_view texto) { ed.CargaDocumento("prueba.txt", texto); }
    void Pulsa(Tecla tecla, int16_t mayus = 0, int veces = 1) {
        for (int i = 0; i < veces; ++i) ed.picEdit_KeyDown(tecla, mayus);
    }
    void Teclea(std::string_view texto) {
        for (char c : texto) ed.picEdit_KeyPress(static_cast<unsigned char>(c));
    }
    std::vector<std::string> Lineas() const {
        std::vector<std::string> v;
        for (int32_t f = 0; f < E().Filas.NumFilas(); ++f) v.push_back(ed.GetTextFila(f));
        return v;
    }
    // Centro de la celda (fila, col) de la pantalla.
    static float X(int col) { return 8 + static_cast<float>(col) * 8 + 2; }
    static float Y(int fila) { return 16 + static_cast<float>(fila) * 16 + 8; }
    // Texto de tantas líneas numeradas: "l0", "l1"...
    static std::string Numeradas(int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += (i ? "\r\nl" : "l") + std::to_string(i);
        return t;
    }
};

}  // namespace calquin

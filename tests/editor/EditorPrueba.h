// Base de las pruebas del modelo del editor: un editor sobre una vista falsa y ayudas de uso.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "VistaFalsa.h"
#include "editor/Editor.h"

namespace calquin {

class EditorPrueba : public ::testing::Test {
protected:
    VistaFalsa vista;
    Editor ed{vista};

    EditorPrueba() { ed.CargaDocumento("SinNombre.txt", ""); }

    const EstadoEditor& E() const { return ed.Estado(); }
    std::vector<std::string> Lineas() const {
        std::vector<std::string> v;
        for (int32_t f = 0; f < E().Filas.NumFilas(); ++f) v.push_back(ed.GetTextFila(f));
        return v;
    }
    Posicion Cursor() const { return E().Cursor(); }
    void Carga(std::string_view texto) { ed.CargaDocumento("prueba.txt", texto); }
    void Cursor(int32_t fila, int16_t col) { ed.MueveCursor(fila, col); }
    void Teclea(std::string_view texto) {
        for (char c : texto) {
            if (c == '\n') ed.EjecutaComando(ComandoEdicion::NuevaLinea);
            else ed.EjecutaComando(ComandoEdicion::Escribir, static_cast<unsigned char>(c));
        }
    }
    void Orden(ComandoEdicion c) { ed.EjecutaComando(c); }
    // Selección de ancla a extremo móvil, con el cursor en el extremo móvil.
    void Selecciona(Posicion ancla, Posicion movil) { ed.SeleccionaRango(ancla, movil); }
    int Deshaz(int veces = 1) {
        int n = 0;
        for (; n < veces && ed.Historial().PuedeDeshacer(); ++n) ed.Deshacer_Click();
        return n;
    }
    int Rehaz(int veces = 1) {
        int n = 0;
        for (; n < veces && ed.Historial().PuedeRehacer(); ++n) ed.Rehacer_Click();
        return n;
    }
};

}  // namespace calquin

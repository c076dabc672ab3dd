// Vista falsa para las pruebas del modelo: apunta lo que se le pide y contesta lo preparado.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/VistaEditor.h"

namespace calquin {

// Lets tests run the editor model without a window. What the model sends is read back from the
// public fields afterwards: single values keep the last call, vectors grow in call order. Answers
// must be set before the action that asks for them; the two queues lose one answer per question
// and fall back to a default once empty, while the optional answers stay and serve again. The
// clipboard plays both parts, since the model can write it and read it back.
class VistaFalsa : public VistaEditor {
public:
    struct MensajeVisto {
        std::string Texto, Titulo;
        IconoMensaje Icono;
        bool EsPregunta;
    };
    struct EstadoOrden {
        bool Habilitada = false;
        std::string Ayuda;
    };

    // Lo apuntado.
    int Repintados = 0;
    std::vector<TrazoCursor> Cursores;
    std::string TextoEstado;
    std::string Titulo;
    int32_t MaximoVertical = 0, ValorVertical = 0, ValorHorizontal = 0;
    std::map<OrdenEditor, EstadoOrden> Ordenes;
    std::vector<MensajeVisto> Mensajes;
    std::vector<PunteroRaton> Punteros;
    std::vector<std::string> Impresos;
    // Empty until MuestraBarras is first called, which tells a view that was not asked from one
    // told to hide the bars.
    std::optional<bool> BarrasVisibles;
    float TamFuente = 0;
    std::vector<std::string> NombresPropuestos;  // el que recibe cada diálogo de guardar
    std::vector<std::string> PreguntasEncima;    // antes de guardar encima del archivo
    std::vector<std::string> Avisos;             // los de la barra de estado

    // Lo preparado.
    std::optional<std::string> Portapapeles;
    std::deque<RespuestaMensaje> Respuestas;  // vacío: contesta Sí
    std::deque<RespuestaGuardarEncima> RespuestasEncima;  // vacío: la de omisión, otro nombre
    // Left unset, the dialogs return nullopt. A value is not used up: a second dialog gets the
    // same name.
    std::optional<std::string> ArchivoAbrir, ArchivoGuardar;
    std::optional<bool> Impresion;
    // Any text here makes Imprime return it and leave Impresos untouched, so Impresos holds just
    // the successful prints.
    std::string ErrorImpresion;
    MedidaTexto MedidaA{8, 16};  // de la letra "A" en cualquier tamaño

    void Repinta() override { ++Repintados; }
    void PintaCursor(const TrazoCursor& trazo) override { Cursores.push_back(trazo); }
    void PonTextoEstado(std::string_view texto) override { TextoEstado = texto; }
    void PonTitulo(std::string_view titulo) override { Titulo = titulo; }
    void PonBarraVertical(int32_t maximo, int32_t valor) override {
        MaximoVertical = maximo;
        ValorVertical = valor;
    }
    void PonBarraHorizontal(int32_t valor) override { ValorHorizontal = valor; }
    void MuestraBarras(bool visibles) override { BarrasVisibles = visibles; }
    void PonTamFuente(float tamFuente) override { TamFuente = tamFuente; }
    MedidaTexto MideTexto(std::string_view texto) override {
        // The width counts bytes, line breaks included: "abc" measures 3 × 8 = 24 wide and 16 high
        // with the initial MedidaA.
        return {MedidaA.Ancho * static_cast<float>(texto.size()), MedidaA.Alto};
    }
    void HabilitaOrden(OrdenEditor orden, bool habilitada, std::string_view ayuda) override {
        auto& o = Ordenes[orden];
        o.Habilitada = habilitada;
        // An empty help text keeps the earlier one, so a call that just switches the order does
        // not erase what Ayuda returns.
        if (!ayuda.empty()) o.Ayuda = ayuda;
    }
    void Avisa(std::string_view texto) override { Avisos.emplace_back(texto); }
    void Mensaje(std::string_view texto, std::string_view titulo, IconoMensaje icono) override {
        Mensajes.push_back({std::string(texto), std::string(titulo), icono, false});
    }
    RespuestaMensaje PreguntaSiNoCancelar(std::string_view texto, std::string_view titulo,
                                          IconoMensaje icono) override {
        // Questions share the list with plain messages, so a test sees their relative order;
        // EsPregunta tells them apart.
        Mensajes.push_back({std::string(texto), std::string(titulo), icono, true});
        if (Respuestas.empty()) return RespuestaMensaje::Si;
        auto r = Respuestas.front();
        Respuestas.pop_front();
        return r;
    }
    RespuestaGuardarEncima PreguntaGuardarEncima(std::string_view texto, std::string_view) override {
        PreguntasEncima.emplace_back(texto);
        if (RespuestasEncima.empty()) return RespuestaGuardarEncima::GuardarComo;
        auto r = RespuestasEncima.front();
        RespuestasEncima.pop_front();
        return r;
    }
    void VaciaPortapapeles() override { Portapapeles.reset(); }
    void PonPortapapeles(std::string_view texto) override { Portapapeles = std::string(texto); }
    // No text and empty text both read as ""; PortapapelesTieneTexto separates them, being true
    // for the empty text.
    std::string LeePortapapeles() override { return Portapapeles.value_or(""); }
    bool PortapapelesTieneTexto() override { return Portapapeles.has_value(); }
    std::optional<std::string> PideArchivoAbrir() override { return ArchivoAbrir; }
    std::optional<std::string> PideArchivoGuardar(std::string_view nombre) override {
        NombresPropuestos.emplace_back(nombre);
        return ArchivoGuardar;
    }
    std::optional<bool> PideImpresion(bool) override { return Impresion; }
    std::string Imprime(std::string_view texto, float) override {
        if (ErrorImpresion.empty()) Impresos.emplace_back(texto);
        return ErrorImpresion;
    }
    void PonPuntero(PunteroRaton puntero) override { Punteros.push_back(puntero); }

    bool Habilitada(OrdenEditor orden) const {
        auto it = Ordenes.find(orden);
        // An order not yet named by the model counts as disabled. find is needed because
        // operator[] would insert the order and cannot be called in a const method.
        return it != Ordenes.end() && it->second.Habilitada;
    }
    std::string Ayuda(OrdenEditor orden) const {
        auto it = Ordenes.find(orden);
        return it != Ordenes.end() ? it->second.Ayuda : std::string{};
    }
};

}  // namespace calquin

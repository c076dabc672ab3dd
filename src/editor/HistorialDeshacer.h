// Historial de deshacer y rehacer: 32 pasos en una sola secuencia con cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/AccionEdicion.h"

namespace calquin {

// Cómo deben verse las órdenes Deshacer y Rehacer.
struct EstadoDeshacer {
    bool PuedeDeshacer = false;
    bool PuedeRehacer = false;
    std::string AyudaDeshacer;  // Windows-1252
    std::string AyudaRehacer;
    friend bool operator==(const EstadoDeshacer&, const EstadoDeshacer&) = default;
};

// Un paso nuevo tras deshacer no tira los pasos deshechos: entra debajo de ellos seguido de
// su inversa, y rehacer primero revierte el paso nuevo y luego vuelve a aplicar los demás.
class HistorialDeshacer {
public:
    static constexpr int16_t kMaxLim = 31;

    // Guarda un paso, fusionándolo con el del cursor cuando corresponde.
    void RegistraAccion(AccionEdicion accion);
    void Limpia();

    bool PuedeDeshacer() const { return TopeDeshacer >= 0; }
    bool PuedeRehacer() const { return TopeDeshacer < LimDeshacer; }
    // El paso que se revierte al deshacer; luego Retrocede.
    const AccionEdicion& PasoDeshacer() const { return Paso(TopeDeshacer); }
    void Retrocede();
    // Avanza y devuelve el paso que hay que aplicar.
    const AccionEdicion& Avanza();

    EstadoDeshacer Estado() const;

    int16_t Tope() const { return TopeDeshacer; }
    int16_t Lim() const { return LimDeshacer; }
    const AccionEdicion& Paso(int16_t i) const { return PilaDeshacer[static_cast<std::size_t>(i)]; }

private:
    void HuecoDeshacer();
    void AgregaSimple(AccionEdicion accion);
    bool AgregaEscritura(const AccionEdicion& n);
    bool AgregaRetroceso(const AccionEdicion& n);
    bool AgregaSupresion(const AccionEdicion& n);
    bool AgregaQuitaTab(const AccionEdicion& n);
    void ReescribeTope(const AccionEdicion& t);
    AccionEdicion& Cima() { return PilaDeshacer[static_cast<std::size_t>(TopeDeshacer)]; }

    std::vector<AccionEdicion> PilaDeshacer;
    int16_t TopeDeshacer = -1;
    int16_t LimDeshacer = -1;
    // Tras deshacer o rehacer, el hueco de encima puede no ser la inversa del tope.
    bool ultimaFueDeshacer_ = false;
};

}  // namespace calquin

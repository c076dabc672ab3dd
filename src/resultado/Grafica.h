// Lo que el panel dibuja de una ecuación: trazos, marcas de los ejes y avisos, en coordenadas del mundo.
#pragma once

#include <string>
#include <vector>

namespace calquin {

struct Punto {
    double x = 0, y = 0;
};

// Una poligonal: nunca cruza un polo ni un hueco del dominio; lo que se corta es otro trazo.
struct Trazo {
    std::vector<Punto> puntos;
};

// Marca de un eje: su valor y el rótulo ya escrito (Windows-1252, con '-' como signo).
struct Marca {
    double valor = 0;
    std::string texto;
};

// La parte del plano que se ve y los píxeles que ocupa.
struct VentanaGrafica {
    double xmin = -10, xmax = 10, ymin = -10, ymax = 10;
    int anchoPx = 800, altoPx = 600;
};

// Un punto notable de la curva marcado en la gráfica, con su rótulo corto («máx», Windows-1252; vacío si no lleva).
struct PuntoMarcado {
    Punto punto;
    std::string nombre;
};

struct Grafica {
    std::vector<Trazo> curva, derivada, tangente, normal;
    std::vector<PuntoMarcado> marcados;
    std::vector<Marca> marcasX, marcasY;
    std::string aviso;  // vacío si no hay nada que advertir (p. ej. ningún punto real en la ventana)
    // Cómo las nombra la leyenda, con las variables de la ecuación (Windows-1252).
    std::string nombreCurva = "curva", nombreDerivada = "dy/dx";
};

}  // namespace calquin

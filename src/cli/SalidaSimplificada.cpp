#include "cli/SalidaSimplificada.h"

#include "editor/Codificacion.h"
#include "resultado/SimplificadaDelDocumento.h"

namespace calquin {

bool SoloSimplificada(const OpcionesResultado& p) {
    return p.Simplificar && !p.Latex && !p.Comprobar && !p.En && !p.Estudio;
}

int EscribeSimplificada(const OpcionesDerivar& o, const TextoDerivacion& t, const std::string& lugar, std::FILE* salida,
                        std::FILE* errores) {
    // Sin la ecuación: el aviso de números redondeados es del panel, la herramienta no lo escribe.
    SimplificadaDelDocumento s = SimplificaDelDocumento("", t.Derivada, t.Formateada, o.Ajustes,
                                                        std::chrono::steady_clock::now() + kPlazoSimplificar);
    if (!s.texto) {
        // El motivo sale del límite que cortó, no de un plazo que quizá no se gastó.
        std::string motivo = s.motivo.empty() ? "no se pudo leer la forma simplificada" : Utf8DeAnsi(s.motivo);
        std::string e = lugar + "no se pudo simplificar: " + motivo + "; se escribe la derivada sin simplificar\n";
        std::fwrite(e.data(), 1, e.size(), errores);
    }
    std::string linea = Utf8DeAnsi(s.texto ? *s.texto : t.Formateada) + "\n";
    std::fwrite(linea.data(), 1, linea.size(), salida);
    return 0;
}

}  // namespace calquin

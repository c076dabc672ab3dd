#include "cli/ProgramaDerivar.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/ExplicarDerivar.h"
#include "cli/CalculoDerivar.h"
#include "cli/FuenteBytes.h"
#include "cli/GraficaDerivar.h"
#include "cli/ModuloSimplificador.h"
#include "editor/CeldaTexto.h"
#include "editor/Codificacion.h"
#include "editor/CodificacionGuion.h"
#include "editor/CortadorLineas.h"
#include "editor/DerivadorDocumentos.h"
#include "editor/Documento.h"
#include "editor/PistaError.h"
#include "editor/RazonSistema.h"
#include "editor/TextoDerivacion.h"
#include "cli/RespuestaDerivar.h"
#include "cli/SalidaResultado.h"
#include "resultado/SimplificadorDerivadas.h"

namespace calquin {

namespace {

// Lo que se escribe en la salida: el primer fallo se recuerda para decirlo al final.
class Destino {
public:
    explicit Destino(std::FILE* f) : f_(f) {}
    void Escribe(std::string_view utf8) {
        if (error_ != 0 || utf8.empty()) return;
        if (std::fwrite(utf8.data(), 1, utf8.size(), f_) != utf8.size()) error_ = errno != 0 ? errno : EIO;
    }
    // Vacía lo pendiente; 0 si todo llegó, también lo que otros escribieron en el archivo.
    int Termina() {
        errno = 0;
        if (error_ == 0 && (std::fflush(f_) != 0 || std::ferror(f_))) error_ = errno != 0 ? errno : EIO;
        return error_;
    }
    std::FILE* Archivo() const { return f_; }
    bool Fallo() const { return error_ != 0; }

private:
    std::FILE* f_;
    int error_ = 0;
};

void Escribe(std::FILE* f, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), f); }

// «ARCHIVO:lín:col: mensaje», contando desde 1. fila es la línea de la ecuación con
// --lineas (-1 si no); un error sin lugar en el texto se sitúa sólo en esa línea.
std::string Posicion(const std::string& ruta, const InformeError& e, int64_t fila) {
    std::string p = ruta + ":";
    if (e.ErrLin >= 0)
        p += std::to_string(std::max<int64_t>(fila, 0) + e.ErrLin + 1) + ":" + std::to_string(e.ErrCol + 1) + ":";
    else if (fila >= 0)
        p += std::to_string(fila + 1) + ":";
    return p + " " + Utf8DeAnsi(e.ErrDesc) + "\n";
}

// El error y, en su propia línea con el mismo lugar, la pista que lo explica si la hay.
std::string PosicionYPista(const std::string& ruta, const InformeError& e, int64_t fila, std::string_view documento) {
    std::string texto = Posicion(ruta, e, fila);
    if (const std::string pista = PistaError(documento, e); !pista.empty()) {
        InformeError lugar = e;
        lugar.ErrDesc = "pista: " + pista;
        texto += Posicion(ruta, lugar, fila);
    }
    return texto;
}

// Una línea que el editor habría cortado no se deriva: el resultado sería el de otra ecuación.
std::string LineaLarga(const std::string& ruta, int64_t fila, int64_t caracteres) {
    return ruta + ":" + std::to_string(fila + 1) + ": la línea tiene " + std::to_string(caracteres) +
           " caracteres y el editor sólo admite " + std::to_string(kMaxCeldas) + "\n";
}

// Las piezas que el editor añadiría, sin el salto inicial y con LF.
std::string Lineas(const std::vector<std::string>& piezas) {
    std::string texto;
    for (const std::string& pieza : piezas) texto += pieza;
    if (texto.starts_with("\r\n")) texto.erase(0, 2);
    std::string salida;
    salida.reserve(texto.size() + 1);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
        salida += texto[i];
    }
    return Utf8DeAnsi(salida) + "\n";
}

bool EsEcuacion(std::string_view linea) {
    auto p = linea.find_first_not_of(" \t");
    return p != std::string_view::npos && linea[p] != '\'';
}

// La línea decodificada, y cuántos caracteres tenía si no cabía entera (0 si cabía).
struct LineaDecodificada {
    std::string texto;
    int64_t largoCortada = 0;
};

LineaDecodificada Decodifica(const LineaCruda& l, bool utf8, bool primera) {
    CambiosLectura c;
    LineaDecodificada d{DecodificaLinea(l, utf8, primera, c)};
    if (c.LineasLargas > 0) d.largoCortada = kMaxCeldas + c.CaracteresQuitados;
    return d;
}

std::size_t Hilos(const OpcionesDerivar& o) {
    if (o.Hilos) return static_cast<std::size_t>(*o.Hilos);
    return std::max(1u, std::thread::hardware_concurrency());
}

// Ocho bytes de una vez: casi todo lo que entra y sale es ASCII.
bool EsAscii(std::string_view texto) {
    constexpr uint64_t kAltos = 0x8080808080808080ull;
    std::size_t i = 0;
    uint64_t juntos = 0;
    for (; i + 8 <= texto.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, texto.data() + i, 8);
        juntos |= v;
    }
    for (; i < texto.size(); ++i) juntos |= static_cast<unsigned char>(texto[i]);
    return (juntos & kAltos) == 0;
}

// La línea en UTF-8 al final de salida; casi todas son ASCII y se copian tal cual.
void AñadeUtf8DeAnsi(std::string& salida, std::string_view ansi) {
    if (EsAscii(ansi))
        salida += ansi;
    else
        salida += Utf8DeAnsi(ansi);
}

// Una línea ASCII entera y que cabe se decodifica en sí misma, con o sin UTF-8: se copia en
// texto, que guarda su memoria de una línea a otra. Si no, como Decodifica.
LineaDecodificada& DecodificaEn(const LineaCruda& l, bool utf8, bool primera, LineaDecodificada& d) {
    const bool entera = static_cast<std::size_t>(l.LargoBytes) == l.Bytes.size();
    if (entera && l.Bytes.size() <= static_cast<std::size_t>(kMaxCeldas) && EsAscii(l.Bytes)) {
        d.texto.assign(l.Bytes);
        d.largoCortada = 0;
        return d;
    }
    d = Decodifica(l, utf8, primera);
    return d;
}

// Las ecuaciones de --lineas no dependen unas de otras y el núcleo no comparte estado
// entre objetos: cada hilo deriva con su derivador las que va tomando, y el resultado sale
// en su orden. Derivadores y resultados pasan de un lote al siguiente.
void DerivaEnParalelo(std::span<const std::string> ecuaciones, const AjustesDerivacion& ajustes,
                      std::size_t hilosPedidos, std::deque<DerivadorDocumentos>& derivadores,
                      std::vector<TextoDerivacion>& hechas) {
    if (hechas.size() < ecuaciones.size()) hechas.resize(ecuaciones.size());
    // Pocas ecuaciones no compensan arrancar hilos.
    const std::size_t hilos = std::max<std::size_t>(1, std::min(hilosPedidos, ecuaciones.size() / 16));
    while (derivadores.size() < hilos) derivadores.emplace_back();
    std::atomic<std::size_t> siguiente{0};
    auto trabaja = [&](DerivadorDocumentos& derivador) {
        for (std::size_t i; (i = siguiente++) < ecuaciones.size();)
            derivador.DerivaFormateada(ecuaciones[i], ajustes, hechas[i]);
    };
    std::vector<std::thread> grupo;
    for (std::size_t h = 1; h < hilos; ++h) grupo.emplace_back(trabaja, std::ref(derivadores[h]));
    trabaja(derivadores[0]);
    for (auto& t : grupo) t.join();
}

// El documento entero, como lo tendría el editor tras abrir el archivo: las líneas que
// caben. Si lo que no cabe es parte de la ecuación, no se deriva.
int DerivaEntero(const OpcionesDerivar& o, const std::string& ruta, FuenteBytes& fuente, Destino& salida,
                 std::FILE* errores) {
    // Las vacías no se entregan: un archivo de millones de ellas no cuesta nada.
    CortadorLineas cortador(std::numeric_limits<int64_t>::max(), false);
    LoteLineas lineas, nuevas;
    int64_t primeraDeMas = -1;
    auto recoge = [&] {
        for (std::size_t i = 0; i < nuevas.Tamaño(); ++i) {
            const LineaCruda l = nuevas[i];
            if (l.Numero < kMaxFilasPartir)
                lineas.Añade(l);
            else if (primeraDeMas < 0 && EsEcuacion(l.Bytes))
                primeraDeMas = l.Numero;
        }
        nuevas.Vacia();
    };
    for (std::string_view trozo; !(trozo = fuente.Lee()).empty();) {
        cortador.Añade(trozo, nuevas);
        recoge();
    }
    if (!fuente.Error().empty()) {
        Escribe(errores, "calquin-derivar: " + fuente.Error() + "\n");
        return kSalidaErrorUso;
    }
    cortador.Termina(nuevas);
    recoge();

    const bool utf8 = cortador.EsUtf8();
    int64_t total = std::min<int64_t>(cortador.Lineas(), kMaxFilasPartir);
    // El salto que acaba la última línea no abre otra: un error al final (un guion de sólo
    // comentarios) se sitúa en la última línea escrita, no en una que el archivo no tiene.
    if (total > 1 && total == cortador.Lineas() &&
        (lineas.Tamaño() == 0 || lineas[lineas.Tamaño() - 1].Numero != total - 1))
        --total;
    std::string texto;
    for (int64_t fila = 0, k = 0; fila < total; ++fila) {
        if (fila > 0) texto += "\r\n";
        if (k >= static_cast<int64_t>(lineas.Tamaño()) || lineas[static_cast<std::size_t>(k)].Numero != fila) continue;
        LineaDecodificada d = Decodifica(lineas[static_cast<std::size_t>(k++)], utf8, fila == 0);
        if (d.largoCortada > 0 && EsEcuacion(d.texto)) {
            Escribe(errores, LineaLarga(ruta, fila, d.largoCortada));
            return kSalidaErrorDerivacion;
        }
        texto += d.texto;
    }
    if (primeraDeMas >= 0) {
        Escribe(errores, ruta + ":" + std::to_string(primeraDeMas + 1) + ": el guion pasa de " +
                             std::to_string(kMaxFilasPartir) + " líneas, las que admite el editor\n");
        return kSalidaErrorDerivacion;
    }
    const Documento doc = Documento::TextoAFilas(texto, 0);
    std::optional<int16_t> colsVista;
    if (o.Ancho) colsVista = static_cast<int16_t>(*o.Ancho - 1);
    TextoDerivacion t = DerivaDocumento(doc.GetTexto(), o.Ajustes, o.PasoAPaso, colsVista);
    if (t.Error.ErrNumber != 0) {
        Escribe(errores, PosicionYPista(ruta, t.Error, -1, doc.GetTexto()));
        return kSalidaErrorDerivacion;
    }
    int codigo = kSalidaBien;
    if (o.Respuesta) codigo = EscribeVeredicto(doc.GetTexto(), o, ruta, salida.Archivo(), errores);
    else if (o.Resultado.Activas()) codigo = EscribeResultado(doc.GetTexto(), o, ruta, -1, salida.Archivo(), errores, &t);
    else if (o.Explicar) {
        std::string explicacion;
        EscribeExplicacion(doc.GetTexto(), o, explicacion);
        salida.Escribe(explicacion);
    }
    else salida.Escribe(Lineas(t.Piezas));
    if (o.ExportarSolucion) {
        if (std::string e = ExportaSolucion(*o.ExportarSolucion, doc.GetTexto(), o); !e.empty()) {
            Escribe(errores, "calquin-derivar: --exportar-solucion: " + e + "\n");
            return kSalidaErrorUso;
        }
    }
    if (o.Grafica) {
        if (std::string e = EscribeGrafica(*o.Grafica, doc.GetTexto(), o.Ajustes, o.Resultado); !e.empty()) {
            Escribe(errores, "calquin-derivar: --grafica: " + e + "\n");
            return kSalidaErrorUso;
        }
    }
    return codigo;
}

// --lineas lee por lotes: en memoria sólo las líneas del lote y sus resultados.
int DerivaPorLineas(const OpcionesDerivar& o, const std::string& ruta, FuenteBytes& fuente, Destino& salida,
                    std::FILE* errores) {
    // Un archivo se decide entero, como en el editor; de una tubería sólo se sabe lo leído.
    const std::optional<bool> utf8Entero = fuente.Utf8Entero();
    const std::size_t hilos = Hilos(o);
    // Con un hilo, lotes cortos: las líneas y los resultados del lote siguen en la caché
    // cuando se derivan y se escriben. Con varios, largos: se arrancan menos hilos. Lo leído
    // se corta por porciones para que un lote no crezca hasta el trozo entero.
    const std::size_t kLote = hilos == 1 ? 256 : 4096;
    constexpr std::size_t kPorcion = 4096;
    CortadorLineas cortador(std::numeric_limits<int64_t>::max(), false);
    LoteLineas lote;
    int codigo = kSalidaBien;
    std::deque<DerivadorDocumentos> derivadores;  // no se mueven: los calculadores se apuntan a sí mismos
    std::vector<TextoDerivacion> hechas;
    TextoDerivacion una;  // con un hilo no hace falta guardar las del lote
    std::string texto;
    struct Ecuacion {
        int64_t fila;
        int64_t largoCortada;
    };
    // Las listas del lote y sus cadenas pasan al siguiente: cada línea no pide memoria.
    std::vector<Ecuacion> filas;
    std::vector<std::string> ecuaciones;
    LineaDecodificada linea;
    std::size_t explicadas = 0;

    auto deriva = [&] {
        filas.clear();
        for (std::size_t i = 0; i < lote.Tamaño(); ++i) {
            const LineaCruda l = lote[i];
            // Los blancos y el apóstrofo son ASCII: una línea así no lo es en ninguna codificación.
            if (!EsEcuacion(l.Bytes)) continue;
            const int64_t fila = l.Numero;
            const LineaDecodificada& d = DecodificaEn(l, utf8Entero.value_or(l.Utf8), fila == 0, linea);
            if (!EsEcuacion(d.texto)) continue;
            if (ecuaciones.size() <= filas.size()) ecuaciones.emplace_back();
            std::string& ecuacion = ecuaciones[filas.size()];
            if (d.largoCortada > 0) ecuacion.clear();
            else ecuacion.assign(d.texto);
            filas.push_back({fila, d.largoCortada});
        }
        // Todo el lote sale de una vez.
        texto.clear();
        auto vuelca = [&] {
            salida.Escribe(texto);
            texto.clear();
        };
        auto sale = [&](std::size_t i, const TextoDerivacion& t) {
            // Con la salida y los errores en la misma terminal, cada error sigue a su línea.
            if (filas[i].largoCortada > 0) {
                vuelca();
                Escribe(errores, LineaLarga(ruta, filas[i].fila, filas[i].largoCortada));
                codigo = kSalidaErrorDerivacion;
                texto += '\n';
                return;
            }
            if (t.Error.ErrNumber != 0) {
                vuelca();
                Escribe(errores, PosicionYPista(ruta, t.Error, filas[i].fila, ecuaciones[i]));
                codigo = kSalidaErrorDerivacion;
            }
            // Una explicación por ecuación que se deriva, separadas por una línea en blanco.
            if (o.Explicar) {
                if (t.Error.ErrNumber != 0) return;
                if (explicadas++ > 0) texto += '\n';
                EscribeExplicacion(ecuaciones[i], o, texto);
                return;
            }
            // Una línea por ecuación, vacía si falló, para que la salida quede alineada.
            if (o.Resultado.Activas() && t.Error.ErrNumber == 0) {
                // Lo de antes sale antes: EscribeResultado escribe en el archivo.
                vuelca();
                codigo = PeorSalida(codigo, EscribeResultado(ecuaciones[i], o, ruta, static_cast<int32_t>(filas[i].fila),
                                                           salida.Archivo(), errores, &t));
            } else {
                AñadeUtf8DeAnsi(texto, t.Formateada);
                texto += '\n';
            }
        };
        if (hilos == 1) {
            // Con un hilo, cada ecuación sale en cuanto se deriva: su resultado aún está en la caché.
            if (derivadores.empty()) derivadores.emplace_back();
            for (std::size_t i = 0; i < filas.size(); ++i) {
                if (filas[i].largoCortada == 0) derivadores[0].DerivaFormateada(ecuaciones[i], o.Ajustes, una);
                sale(i, una);
            }
        } else {
            DerivaEnParalelo(std::span<const std::string>(ecuaciones.data(), filas.size()), o.Ajustes, hilos,
                             derivadores, hechas);
            for (std::size_t i = 0; i < filas.size(); ++i) sale(i, hechas[i]);
        }
        vuelca();
        lote.Vacia();
    };

    for (std::string_view trozo; !salida.Fallo() && !(trozo = fuente.Lee()).empty();) {
        while (!trozo.empty()) {
            const std::string_view porcion = trozo.substr(0, kPorcion);
            trozo.remove_prefix(porcion.size());
            cortador.Añade(porcion, lote);
            if (lote.Tamaño() >= kLote) deriva();
        }
    }
    if (!fuente.Error().empty()) {
        deriva();
        Escribe(errores, "calquin-derivar: " + fuente.Error() + "\n");
        return kSalidaErrorUso;
    }
    cortador.Termina(lote);
    deriva();
    return codigo;
}

}  // namespace

const char* AyudaDerivar() {
    return "Uso: calquin-derivar [opciones] [ARCHIVO...]\n"
           "Deriva la ecuación de cada guion y escribe las líneas que añade \"Derivar\":\n"
           "'Derivada hallada: y 'dy/dx = ... Sin ARCHIVO, o con -, lee la entrada estándar.\n"
           "\n"
           "Opciones:\n"
           "  --dep NOMBRE     variable dependiente (y)\n"
           "  --ind NOMBRE     variable independiente (x)\n"
           "  --decimales N    redondea a N decimales (0 a 300) en vez de escribir fracciones,\n"
           "                   también en --en y --calc; lo que así quedaría sin ninguna de sus\n"
           "                   cifras guarda las N primeras: 0.0004 con 2 es 4E-04\n"
           "  --ancho N        parte el resultado como una vista de N columnas (no con --lineas)\n"
           "  --paso-a-paso    escribe todos los pasos en vez del resultado\n"
           "  --orden N        la derivada de orden N (1 a 4; 1 es dy/dx): 'Derivada segunda\n"
           "                   hallada: y 'd2y/dx2 = ...; en una implícita, en x e y con dy/dx\n"
           "                   sustituida\n"
           "  --respuesta EXPR juzga EXPR como respuesta para dy/dx (con --orden, para la de\n"
           "                   ese orden) y escribe el veredicto: «Correcta», «Correcta, pero se\n"
           "                   puede simplificar: ...» o «Incorrecta: ...» con el error (signo,\n"
           "                   factor constante, derivada interior, punto donde no coincide)\n"
           "  --lineas         cada línea que no esté vacía ni sea comentario es una ecuación;\n"
           "                   escribe sólo su derivada, una por línea (vacía si falla)\n"
           "  --hilos N        con --lineas, reparte las ecuaciones entre N hilos (por omisión,\n"
           "                   uno por núcleo)\n"
           "  --calc EXPR      escribe la forma simplificada de EXPR (como una línea del\n"
           "                   editor, de 256 caracteres como mucho)\n"
           "  --grafica ARCHIVO\n"
           "                   dibuja además la curva (y la derivada si es explícita) en\n"
           "                   ARCHIVO, .png o .svg, como la gráfica de la ventana: con los\n"
           "                   puntos del estudio (los de --estudio si se pide) y, con --en,\n"
           "                   la tangente y la normal en el punto\n"
           "  --explicar[=NIVEL]\n"
           "                   escribe la solución explicada: un paso por línea con el nombre\n"
           "                   de su regla («N. regla: antes = después») y al final dy/dx; el\n"
           "                   NIVEL es breve (por omisión) o detallada (cada aplicación)\n"
           "  --exportar-solucion ARCHIVO.html\n"
           "                   escribe además la solución en una página HTML sin archivos\n"
           "                   aparte: pasos, fórmulas en MathML, comprobación y gráfica\n"
           "  --simplificar    escribe la derivada simplificada: fracciones reducidas y factores\n"
           "                   comunes del numerador y el denominador cancelados\n"
           "  --latex          escribe la derivada en LaTeX (con --simplificar, la simplificada)\n"
           "  --en x=A[,y=B]   escribe dy/dx y la recta tangente en ese punto; en una ecuación\n"
           "                   implícita sin y, en un punto de la curva con esa x; A y B son\n"
           "                   números o expresiones sin variables (Pi/4, -1.5)\n"
           "  --comprobar      compara la derivada con la que se calcula numéricamente de la\n"
           "                   ecuación, con cota de error, en varios puntos y escribe el veredicto\n"
           "  --estudio A,B    estudia la curva de una ecuación explícita en [A, B]: una línea\n"
           "                   por máximo, mínimo, punto de silla, punto de inflexión o punto\n"
           "                   no derivable, p. ej. «máximo: x = -1, y = 2»\n"
           "  --parametros a=2,b=0.5\n"
           "                   da valor a los nombres que no son las variables (y = a*Sen(b*x))\n"
           "                   para --en, --comprobar, --estudio y --grafica\n"
           "  --ejercicios N   escribe N ecuaciones para derivar (1 a 200), una por línea, lista\n"
           "                   para --lineas; cada una ya derivada y comprobada\n"
           "  --semilla S      con --ejercicios, la semilla: la misma da las mismas ecuaciones (0)\n"
           "  --tipo T         con --ejercicios: potencia, producto, cociente, cadena, implicita\n"
           "                   o mixto (mixto)\n"
           "  --exportar-hoja ARCHIVO.html\n"
           "                   con --ejercicios, escribe además la hoja: los enunciados y, tras un\n"
           "                   salto de página, las soluciones\n"
           "  --help           muestra esta ayuda\n"
           "  --version        muestra la versión\n"
           "  --               lo que sigue son archivos, aunque empiecen por -\n"
           "\n"
           "Como en el editor, una línea admite 256 caracteres y un guion 4096 líneas; con\n"
           "--lineas no hay límite de líneas y la entrada se lee poco a poco. Con --lineas,\n"
           "lo que pidan --simplificar, --latex, --en, --comprobar y --estudio sale en la\n"
           "línea de cada ecuación, separado por tabuladores (los puntos del estudio,\n"
           "separados por «; »).\n"
           "\n"
           "Salida: 0 bien, 1 error de sintaxis o de derivación (ARCHIVO:lín:col: mensaje,\n"
           "y a veces otra línea ARCHIVO:lín:col: pista: ...),\n"
           "2 opción no válida o archivo que no se puede leer, 3 la comprobación no coincide,\n"
           "4 no se pudo comprobar en ningún punto. Con --respuesta: 0 «Correcta», 3\n"
           "«Incorrecta», 1 la respuesta no se entiende (--respuesta:columna: mensaje),\n"
           "4 no se pudo juzgar.\n";
}

int EjecutaDerivar(const OpcionesDerivar& o, std::FILE* salidaArchivo, std::FILE* errores) {
    Destino salida(salidaArchivo);
    int codigo = kSalidaBien;
    // La derivada segunda se escribe simplificada, como en el editor.
    if (o.Ajustes.Orden != 1) RegistraSimplificadorDerivadas();
    if (o.Ayuda) {
        salida.Escribe(AyudaDerivar());
    } else if (o.Version) {
        salida.Escribe("Calquin " CALQUIN_VERSION "\n");
    } else if (o.Hoja.Activa()) {
        codigo = EscribeHoja(o.Hoja, salida.Archivo(), errores);
    } else if (o.Calc) {
        const SalidaCalculo c = Calcula(*o.Calc, o.Ajustes);
        Escribe(errores, c.errores);
        salida.Escribe(c.salida);
        codigo = c.codigo;
    } else if (o.Resultado.Simplificar && !SimplificadorDisponible()) {
        // Escribir la derivada sin simplificar sería dar por hecho lo que no se hizo.
        codigo = kSalidaErrorUso;
    } else {
        for (const std::string& ruta : o.Archivos) {
            FuenteBytes fuente;
            if (std::string e = fuente.Abre(ruta); !e.empty()) {
                Escribe(errores, "calquin-derivar: " + e + "\n");
                codigo = kSalidaErrorUso;
                continue;
            }
            codigo = PeorSalida(codigo, o.Lineas ? DerivaPorLineas(o, ruta, fuente, salida, errores)
                                               : DerivaEntero(o, ruta, fuente, salida, errores));
            if (salida.Fallo()) break;
        }
    }
    if (int error = salida.Termina(); error != 0) {
        Escribe(errores, "calquin-derivar: no se puede escribir la salida: " + Utf8DeAnsi(RazonSistema(error)) + "\n");
        return kSalidaErrorUso;
    }
    return codigo;
}

}  // namespace calquin

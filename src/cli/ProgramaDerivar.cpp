#include "cli/ProgramaDerivar.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/GraficaDerivar.h"
#include "editor/ArchivoGuion.h"
#include "editor/Codificacion.h"
#include "editor/CodificacionGuion.h"
#include "editor/Documento.h"
#include "editor/TextoDerivacion.h"
#include "cli/SalidaResultado.h"
#include "symbolic/CalcSimbolic.h"

namespace calquin {

namespace {

void Escribe(std::FILE* f, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), f); }

// Lo que el documento del editor tendría tras abrir el archivo.
struct Entrada {
    Documento doc;
    std::string error;  // UTF-8
};

Entrada Lee(const std::string& ruta) {
    GuionLeido guion;
    if (ruta == "-") {
        std::string bytes;
        char bloque[65536];
        std::size_t n;
        while ((n = std::fread(bloque, 1, sizeof bloque, stdin)) > 0) bytes.append(bloque, n);
        if (std::ferror(stdin)) return {{}, "no se puede leer la entrada estándar: " + std::string(std::strerror(errno))};
        guion = DecodificaGuion(bytes);
    } else if (auto r = LeeArchivoGuion(ruta, guion); !r) {
        return {{}, Utf8DeAnsi(r.mensaje)};
    }
    return {Documento::TextoAFilas(guion.texto, 0), {}};
}

// «ARCHIVO:lín:col: mensaje», contando desde 1. fila es la línea de la ecuación con
// --lineas (-1 si no); un error sin lugar en el texto se sitúa sólo en esa línea.
std::string Posicion(const std::string& ruta, const InformeError& e, int32_t fila) {
    std::string p = ruta + ":";
    if (e.ErrLin >= 0)
        p += std::to_string(std::max(fila, 0) + e.ErrLin + 1) + ":" + std::to_string(e.ErrCol + 1) + ":";
    else if (fila >= 0)
        p += std::to_string(fila + 1) + ":";
    return p + " " + Utf8DeAnsi(e.ErrDesc) + "\n";
}

// Las piezas que el editor añadiría, sin el salto inicial y con LF.
std::string Lineas(const std::vector<std::string>& piezas) {
    std::string texto;
    for (std::size_t i = 1; i < piezas.size(); ++i) texto += piezas[i];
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

// Las ecuaciones de --lineas no dependen unas de otras y el núcleo no comparte estado
// entre objetos: cada hilo deriva las que va tomando, y el resultado sale en su orden.
std::vector<TextoDerivacion> DerivaEnParalelo(const Documento& doc, const std::vector<int32_t>& filas,
                                              const AjustesDerivacion& ajustes) {
    std::vector<TextoDerivacion> hechas(filas.size());
    std::atomic<std::size_t> siguiente{0};
    auto trabaja = [&] {
        for (std::size_t i; (i = siguiente++) < filas.size();)
            hechas[i] = DerivaDocumento(doc.GetTextFila(filas[i]), ajustes, false, std::nullopt);
    };
    // Pocas ecuaciones no compensan arrancar hilos.
    std::size_t hilos = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), filas.size() / 16);
    std::vector<std::thread> grupo;
    for (std::size_t h = 1; h < hilos; ++h) grupo.emplace_back(trabaja);
    trabaja();
    for (auto& t : grupo) t.join();
    return hechas;
}

int Deriva(const OpcionesDerivar& o, const std::string& ruta, const Documento& doc, std::FILE* salida,
           std::FILE* errores) {
    std::optional<int16_t> colsVista;
    if (o.Ancho) colsVista = static_cast<int16_t>(*o.Ancho - 1);
    if (!o.Lineas) {
        TextoDerivacion t = DerivaDocumento(doc.GetTexto(), o.Ajustes, o.PasoAPaso, colsVista);
        if (t.Error.ErrNumber != 0) {
            Escribe(errores, Posicion(ruta, t.Error, -1));
            return kSalidaErrorDerivacion;
        }
        int codigo = kSalidaBien;
        if (o.Resultado.Activas()) codigo = EscribeResultado(doc.GetTexto(), o, ruta, -1, salida, errores);
        else Escribe(salida, Lineas(t.Piezas));
        if (o.Grafica) {
            if (std::string e = EscribeGrafica(*o.Grafica, doc.GetTexto(), o.Ajustes); !e.empty()) {
                Escribe(errores, "calquin-derivar: --grafica: " + e + "\n");
                return kSalidaErrorUso;
            }
        }
        return codigo;
    }
    std::vector<int32_t> filas;
    for (int32_t fila = 0; fila < doc.NumFilas(); ++fila)
        if (EsEcuacion(doc.GetTextFila(fila))) filas.push_back(fila);
    std::vector<TextoDerivacion> hechas = DerivaEnParalelo(doc, filas, o.Ajustes);

    int codigo = kSalidaBien;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const TextoDerivacion& t = hechas[i];
        if (t.Error.ErrNumber != 0) {
            Escribe(errores, Posicion(ruta, t.Error, filas[i]));
            codigo = kSalidaErrorDerivacion;
        }
        // Una línea por ecuación, vacía si falló, para que la salida quede alineada.
        if (o.Resultado.Activas() && t.Error.ErrNumber == 0)
            codigo = std::max(codigo, EscribeResultado(doc.GetTextFila(filas[i]), o, ruta, filas[i], salida, errores));
        else
            Escribe(salida, Utf8DeAnsi(t.Formateada) + "\n");
    }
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
           "  --decimales N    redondea a N decimales (0 a 300) en vez de escribir fracciones\n"
           "  --ancho N        parte el resultado como una vista de N columnas (no con --lineas)\n"
           "  --paso-a-paso    escribe todos los pasos en vez del resultado\n"
           "  --lineas         cada línea que no esté vacía ni sea comentario es una ecuación;\n"
           "                   escribe sólo su derivada, una por línea (vacía si falla)\n"
           "  --calc EXPR      escribe la forma simplificada de EXPR\n"
           "  --grafica ARCHIVO\n"
           "                   dibuja además la curva (y la derivada si es explícita) en\n"
           "                   ARCHIVO, .png o .svg, como la gráfica de la ventana\n"
           "  --simplificar    escribe la derivada simplificada: fracciones reducidas y factores\n"
           "                   comunes del numerador y el denominador cancelados\n"
           "  --latex          escribe la derivada en LaTeX (con --simplificar, la simplificada)\n"
           "  --en x=A[,y=B]   escribe dy/dx y la recta tangente en ese punto; en una ecuación\n"
           "                   implícita sin y, en un punto de la curva con esa x\n"
           "  --comprobar      compara la derivada con un cociente de diferencias de la ecuación\n"
           "                   en varios puntos y escribe el veredicto\n"
           "                   Con --lineas, lo que pidan estas cuatro opciones sale en la línea\n"
           "                   de cada ecuación, separado por tabuladores.\n"
           "  --help           muestra esta ayuda\n"
           "  --version        muestra la versión\n"
           "\n"
           "Salida: 0 bien, 1 error de sintaxis o de derivación (ARCHIVO:lín:col: mensaje),\n"
           "2 opción no válida o archivo que no se puede leer, 3 la comprobación no coincide.\n";
}

int EjecutaDerivar(const OpcionesDerivar& o, std::FILE* salida, std::FILE* errores) {
    if (o.Ayuda) {
        Escribe(salida, AyudaDerivar());
        return kSalidaBien;
    }
    if (o.Version) {
        Escribe(salida, "Calquin " CALQUIN_VERSION "\n");
        return kSalidaBien;
    }
    if (o.Calc) {
        CalcSimbolic calc;
        std::string r = calc.Calc(AnsiDeUtf8(*o.Calc));
        if (calc.ErrNumber() != 0) {
            Escribe(errores, "calquin-derivar: --calc: " + Utf8DeAnsi(calc.ErrDesc()) + "\n");
            return kSalidaErrorDerivacion;
        }
        Escribe(salida, Utf8DeAnsi(r) + "\n");
        return kSalidaBien;
    }
    int codigo = kSalidaBien;
    for (const std::string& ruta : o.Archivos) {
        Entrada e = Lee(ruta);
        if (!e.error.empty()) {
            Escribe(errores, "calquin-derivar: " + e.error + "\n");
            codigo = kSalidaErrorUso;
            continue;
        }
        codigo = std::max(codigo, Deriva(o, ruta, e.doc, salida, errores));
    }
    return codigo;
}

}  // namespace calquin

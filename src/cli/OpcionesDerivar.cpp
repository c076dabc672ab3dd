/*
 * Turns the command line into a complete OpcionesDerivar or into one error message. A single pass
 * stores the values, checking on the spot those that can be judged alone and handing the result,
 * sheet and explanation options to their own functions. Names and combinations are checked after
 * the loop, so the order in which options are written does not matter. The first failure found
 * ends the reading.
 */
#include "cli/OpcionesDerivar.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli/ExplicarDerivar.h"
#include "cli/GraficaDerivar.h"
#include "cli/RespuestaDerivar.h"
#include "derivative/ReglasDerivada.h"
#include "derivative/TextoExpresion.h"
#include "editor/Codificacion.h"
#include "base/NombreVariable.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

// Las comprobaciones del diálogo de configuración, en su orden, frente a los ajustes por
// omisión que había antes.
std::string ValidaNombres(AjustesDerivacion& a, std::string_view depUtf8, std::string_view indUtf8) {
    // The names are validated and stored in ANSI, while the command line arrives in UTF-8.
    std::string dep = AnsiDeUtf8(depUtf8);
    std::string ind = AnsiDeUtf8(indUtf8);
    // Built from the names a still holds, not from the new ones; a is changed only when both have
    // passed.
    std::string interna = NombreDiferencial(a.VarDep, a.VarInd);
    auto mensaje = [](std::string_view opcion, FalloNombre f) {
        std::string m(opcion);
        switch (f) {
            case FalloNombre::NoEsIdentificador: return m + "Identificador no válido";
            case FalloNombre::Interna: return m + "Variable restringida para uso interno";
            case FalloNombre::IgualALaOtra: return m + "Las variables dependiente e independiente deben ser distintas";
            case FalloNombre::Ninguno: break;
        }
        return std::string();
    };
    if (const FalloNombre f = ValidaNombreVariable(dep, interna, ind); f != FalloNombre::Ninguno)
        return mensaje("--dep: ", f);
    // The third argument is empty because the previous check has already compared the two names
    // with each other.
    if (const FalloNombre f = ValidaNombreVariable(ind, interna, {}); f != FalloNombre::Ninguno)
        return mensaje("--ind: ", f);
    a.VarDep = dep;
    a.VarInd = ind;
    return {};
}

// Número del usuario entre 0 y 300, redondeado con las mitades al par como el diálogo.
std::optional<int16_t> LeeDecimales(std::string_view texto) {
    // Un "-" delante no se admite ni con cero: signbit lo distingue.
    auto valor = ValorLiteral(texto, {.signo = SignoNumero::MasYMenos, .puntoFinal = true});
    // The limit applies before rounding: 300.4 is refused although it would round to 300. Under
    // the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    if (!valor || std::signbit(*valor) || *valor > 300) return std::nullopt;
    return static_cast<int16_t>(std::nearbyint(*valor));
}

// Entero entre 1 y maximo, escrito sólo con cifras.
std::optional<int> LeeEntero(std::string_view texto, int maximo) {
    // Five digits at most keep stoi from overflowing, since the largest value is 99999. Leading
    // zeros count towards the length: "00012" is 12, but "000012" is refused.
    if (texto.empty() || texto.size() > 5 ||
        !std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = std::stoi(std::string(texto));
    if (n < 1 || n > maximo) return std::nullopt;
    return n;
}

// A failed reading is recognised by its empty Opciones; the message goes with it.
LecturaOpciones Error(std::string mensaje) { return {std::nullopt, std::move(mensaje)}; }

}  // namespace

LecturaOpciones LeeOpciones(const std::vector<std::string>& argumentos) {
    OpcionesDerivar o;
    // They start from the default names, so giving just one of --dep and --ind still checks it
    // against the other.
    std::string dep = o.Ajustes.VarDep, ind = o.Ajustes.VarInd;
    std::optional<int16_t> decimales;
    bool soloArchivos = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        // A copy, because the part from "=" onwards is cut off below.
        std::string arg = argumentos[i];
        // Todo lo que empieza por "-" es una opción, conocida o no: un archivo así va tras "--".
        if (soloArchivos || arg == "-" || !arg.starts_with('-')) {
            o.Archivos.push_back(arg);
            continue;
        }
        if (arg == "--") {
            soloArchivos = true;
            continue;
        }
        std::optional<std::string> valor;
        // Only the first "=" separates, so --calc=a=b leaves "a=b" as the value. "--dep=" gives an
        // empty value, which is not the same as having none.
        if (auto igual = arg.find('='); igual != std::string::npos) {
            valor = arg.substr(igual + 1);
            arg.resize(igual);
        }
        auto conValor = arg == "--dep" || arg == "--ind" || arg == "--decimales" || arg == "--ancho" ||
                        arg == "--calc" || arg == "--grafica" || arg == "--hilos" || arg == "--orden" ||
                        arg == "--respuesta" || arg == "--exportar-solucion" || OpcionResultadoConValor(arg) ||
                        OpcionHojaConValor(arg);
        if (conValor && !valor) {
            if (i + 1 >= argumentos.size()) return Error(arg + ": falta el valor");
            // The next argument is taken whatever it looks like, even if it starts with "-", and
            // advancing i keeps it from being read again as an option or a file.
            valor = argumentos[++i];
        } else if (!conValor && valor && arg != "--explicar") {
            // --explicar is the exception because its value is optional, and it is accepted only
            // after "=": in "--explicar detallada" the second word is taken as a file.
            return Error(arg + ": no admite valor");
        }
        // Three answers are possible: nullopt means the option belongs to another group and the
        // chain goes on, an empty string means it was accepted, and any other text is the error.
        if (auto e = AplicaOpcionResultado(o.Resultado, arg, valor)) {
            if (!e->empty()) return Error(*e);
        } else if (auto h = AplicaOpcionHoja(o.Hoja, arg, valor)) {
            if (!h->empty()) return Error(*h);
        } else if (arg == "--dep") dep = *valor;
        else if (arg == "--ind") ind = *valor;
        else if (arg == "--decimales") {
            decimales = LeeDecimales(*valor);
            if (!decimales) return Error("--decimales: Se esperaba un número entre 0 y 300");
        } else if (arg == "--ancho") {
            // LeeEntero returns nullopt for a bad number, which would look like an option not
            // given, so it is checked at once.
            o.Ancho = LeeEntero(*valor, 32767);
            if (!o.Ancho) return Error("--ancho: se esperaba un número de columnas entre 1 y 32767");
        } else if (arg == "--hilos") {
            o.Hilos = LeeEntero(*valor, 1024);
            if (!o.Hilos) return Error("--hilos: se esperaba un número de hilos entre 1 y 1024");
        } else if (arg == "--orden") {
            auto n = LeeEntero(*valor, 4);
            if (!n) return Error("--orden: el orden de la derivada debe ser 1, 2, 3 o 4");
            o.Ajustes.Orden = static_cast<int16_t>(*n);
        } else if (arg == "--respuesta") {
            if (std::string e = ValidaRespuesta(*valor); !e.empty()) return Error("--respuesta: " + e);
            o.Respuesta = *valor;
        } else if (arg == "--calc") o.Calc = *valor;
        else if (arg == "--grafica") {
            if (!EsArchivoGrafica(*valor)) return Error("--grafica: el nombre del archivo debe acabar en .png o en .svg");
            o.Grafica = *valor;
        }
        else if (arg == "--explicar" || arg == "--exportar-solucion") {
            if (std::string e = AplicaExplicar(o, arg, valor); !e.empty()) return Error(e);
        }
        else if (arg == "--paso-a-paso") o.PasoAPaso = true;
        else if (arg == "--lineas" || arg == "--líneas") o.Lineas = true;
        else if (arg == "--help") o.Ayuda = true;
        else if (arg == "--version") o.Version = true;
        else return Error("opción desconocida «" + arg + "»");
    }
    // Done after the loop because each name is checked against the final value of the other.
    if (std::string e = ValidaNombres(o.Ajustes, dep, ind); !e.empty()) return Error(e);
    if (decimales) {
        // Asking for decimals also turns off fractions in the output; without --decimales both
        // settings keep their default values.
        o.Ajustes.OutFracc = false;
        o.Ajustes.CifRedExt = *decimales;
    }
    if (o.Lineas && o.PasoAPaso) return Error("--lineas y --paso-a-paso no se pueden usar juntas");
    if (std::string e = ValidaOpcionesOrden(o); !e.empty()) return Error(e);
    // It receives Ajustes, so it has to come after the names, the decimals and the order have been
    // stored there.
    if (std::string e = ValidaOpcionesResultado(o.Resultado, o.Ajustes); !e.empty()) return Error(e);
    if (o.Resultado.Activas() && (o.PasoAPaso || o.Calc))
        return Error("--simplificar, --latex, --en y --comprobar no van con --paso-a-paso ni con --calc");
    // These checks need the list of files as the user wrote it. They must stay before the default
    // "-" is added, or --calc and --ejercicios would be refused every time.
    if (o.Calc && !o.Archivos.empty()) return Error("--calc no lee archivos");
    if (o.Grafica && (o.Lineas || o.Calc)) return Error("--grafica dibuja la ecuación de un guion; no va con --lineas ni con --calc");
    if (o.Grafica && o.Archivos.size() > 1) return Error("--grafica dibuja un solo guion");
    // Besides checking, this call converts the sheet's texts into the number, seed and type that
    // EscribeHoja uses.
    if (std::string e = ValidaOpcionesHoja(o.Hoja); !e.empty()) return Error(e);
    if (o.Hoja.Activa() && (!o.Archivos.empty() || o.Calc || o.Resultado.Activas() || o.Lineas || o.PasoAPaso || o.Grafica))
        return Error("--ejercicios genera ecuaciones: no lee archivos ni va con otras opciones de derivar");
    if (std::string e = ValidaExplicar(o); !e.empty()) return Error(e);
    // With no file named, standard input is read; from here on Archivos has at least one element.
    if (o.Archivos.empty()) o.Archivos.push_back("-");
    return {std::move(o), {}};
}

}  // namespace calquin

#include "cli/CalculoDerivar.h"

#include "cli/ProgramaDerivar.h"
#include "editor/CeldaTexto.h"
#include "editor/Codificacion.h"
#include "editor/PistaError.h"
#include "format/FormatNum.h"
#include "symbolic/CalcSimbolic.h"
#include "syntax/SintaxExp.h"

namespace calquin {

SalidaCalculo Calcula(std::string_view expresion, const AjustesDerivacion& ajustes) {
    const std::string ansi = AnsiDeUtf8(expresion);
    // Lo que no cabría en una línea del editor tampoco se calcula aquí: una ecuación no
    // podría tenerlo, y el trabajo y la salida crecerían sin medida.
    if (ansi.size() > static_cast<std::size_t>(kMaxCeldas))
        return {kSalidaErrorDerivacion, {},
                "calquin-derivar: --calc: la expresión tiene " + std::to_string(ansi.size()) +
                    " caracteres y una línea del editor sólo admite " + std::to_string(kMaxCeldas) + "\n"};
    CalcSimbolic calc;
    std::string r = calc.Calc(ansi);
    if (calc.ErrNumber() != 0) {
        std::string errores = "calquin-derivar: --calc: " + Utf8DeAnsi(calc.ErrDesc()) + "\n";
        // El calculador no dice dónde: la pista se busca con el lugar que da la sintaxis, o
        // en toda la expresión.
        InformeError error{calc.ErrNumber(), 0, 0, static_cast<int32_t>(ansi.size()), calc.ErrDesc()};
        if (SintaxExp sintaxis; !sintaxis.SintaxExpr(ansi)) error = sintaxis.Informe();
        if (error.ErrNumber == kErrDesbordamiento) error.ErrLin = -1;
        if (const std::string pista = PistaError(ansi, error); !pista.empty())
            errores += "calquin-derivar: --calc: pista: " + Utf8DeAnsi(pista) + "\n";
        return {kSalidaErrorDerivacion, {}, errores};
    }
    if (!ajustes.OutFracc) {
        FormatNum formato;
        formato.OutFracc(false);
        formato.CifRed(ajustes.CifRedExt);
        r = formato.FCoef(r);
    }
    return {kSalidaBien, Utf8DeAnsi(r) + "\n", {}};
}

}  // namespace calquin

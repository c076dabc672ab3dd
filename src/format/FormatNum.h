// Formato de los números de un texto de expresión: redondeados o como fracciones exactas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/AnaLex.h"

namespace calquin {

class FormatNum {
public:
    FormatNum();

    bool OutFracc() const { return outFracc_; }
    void OutFracc(bool valor) { outFracc_ = valor; }

    // Fuera de 0..300 se ignora y queda el valor anterior.
    int16_t CifRed() const { return cifRed_; }
    void CifRed(int16_t valor);

    // El texto con cada número reescrito; blancos y comentarios desaparecen, los saltos
    // de línea y todo lo demás se copian tal cual.
    std::string FCoef(std::string_view texto);
    // Lo mismo en salida, que se vacía antes y guarda su memoria; texto no debe ser salida.
    void FCoef(std::string_view texto, std::string& salida);

    // Redondeo a "cifras" decimales, mitades lejos del cero.
    static double RedN(double valor, int16_t cifras);

    // El texto de valor redondeado a "cifras" decimales. Bajo 10^-cifras el redondeo no
    // guardaría ninguna de sus cifras (0.0004 sería 0, 0.006 sería 0.01): salen sus primeras
    // "cifras" cifras significativas (al menos una) en forma exponencial, 4E-04 o 6E-03.
    static std::string TextoRedondeado(double valor, int16_t cifras);

    // El valor como entero o como "(p/q)", por fracciones continuas.
    static std::string CFr(double valor);

private:
    // Números de token propios del analizador.
    static constexpr int16_t kFinTexto = 1;
    static constexpr int16_t kNumero = 2;
    static constexpr int16_t kPor = 3;

    struct Pieza {
        int16_t token;
        std::string lex;
    };

    std::string TextoDe(double valor) const;
    // Sin blancos, comentarios, cadenas ni números con decimales o exponente, leer el texto
    // por piezas y volver a juntarlas da el mismo texto.
    static bool SinNadaQueCambiar(std::string_view texto);
    // Con decimales: si piezas[desde] empieza un cociente de números (a/b/c...) en el que
    // alguno cambiaría al redondearlo, deja en hasta su último número.
    bool CocienteDeNumeros(const std::vector<Pieza>& piezas, std::size_t desde, std::size_t& hasta) const;
    static double ValorCociente(const std::vector<Pieza>& piezas, std::size_t desde, std::size_t hasta);

    AnaLex lex_;
    std::vector<Pieza> piezas_;  // de paso: FCoef no se llama a sí mismo
    bool outFracc_ = false;
    int16_t cifRed_ = 5;
};

}  // namespace calquin

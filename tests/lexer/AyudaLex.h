// Ayudas de las pruebas del analizador: avisos registrados, un analizador configurado y su lista de tokens.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lexer/AnaLex.h"
#include "lexer/Aviso.h"

namespace calquin::prueba {

// Instala un manejador que guarda (título, texto) de cada aviso y repone el anterior al salir.
class AvisosRegistrados {
public:
    AvisosRegistrados() {
        anterior_ = InstalaAviso([this](std::string_view t, std::string_view m) { vistos.emplace_back(t, m); });
    }
    ~AvisosRegistrados() { InstalaAviso(std::move(anterior_)); }
    AvisosRegistrados(const AvisosRegistrados&) = delete;
    AvisosRegistrados& operator=(const AvisosRegistrados&) = delete;

    std::vector<std::pair<std::string, std::string>> vistos;

private:
    ManejadorAviso anterior_;
};

// Números de clase distintos entre sí y de los índices propios, para que una clase
// confundida con otra se note.
enum Clase : int16_t { kCom = 1, kCad, kNum, kId, kPC, kOpr, kFL, kFA, kDesc };
enum Propio : int16_t { kSin = 20, kCos, kE, kAño, kMenor = 30, kMenorIgual, kMayor, kMas, kMenos, kPor, kPotencia, kPunto, kAbre, kCierra, kIgual, kComa };

inline AnaLex Configurado() {
    AnaLex lex;
    lex.IndCom(kCom);
    lex.IndCad(kCad);
    lex.IndNum(kNum);
    lex.IndId(kId);
    lex.IndPC(kPC);
    lex.IndOpr(kOpr);
    lex.IndFL(kFL);
    lex.IndFA(kFA);
    lex.IndDesc(kDesc);
    lex.AñadePC(kSin, "Sin");
    lex.AñadePC(kCos, "cos");
    lex.AñadePC(kE, "e");
    lex.AñadePC(kAño, "A\xD1O");
    const std::pair<int16_t, const char*> operadores[] = {
        {kMenor, "<"}, {kMenorIgual, "<="}, {kMayor, ">"},  {kMas, "+"},    {kMenos, "-"},    {kPor, "*"},
        {kPotencia, "**"}, {kPunto, "\xB7"}, {kAbre, "("}, {kCierra, ")"}, {kIgual, "="}, {kComa, ","}};
    for (auto [indice, texto] : operadores) lex.AñadeOpr(indice, texto);
    return lex;
}

using Token = std::pair<int, std::string>;  // índice y lexema

// Tokens del texto hasta el fin (sin incluirlo), con un tope que delata un bucle sin fin.
inline std::vector<Token> Tokens(AnaLex& lex, std::string_view texto) {
    lex.Buffer(texto);
    std::vector<Token> tokens;
    for (std::size_t tope = texto.size() + 2; tope > 0; --tope) {
        int16_t indice = lex.SgtToken();
        if (lex.IndCls() == lex.IndFA()) break;
        tokens.emplace_back(indice, lex.Lex());
    }
    return tokens;
}

}  // namespace calquin::prueba

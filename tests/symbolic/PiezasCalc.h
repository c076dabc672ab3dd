// Las piezas internas del calculador montadas como él las monta, con texto a la entrada y a
// la salida, para probarlas sueltas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lexer/AnaLex.h"
#include "symbolic/Aritmetica.h"
#include "symbolic/Limites.h"
#include "symbolic/TokensCalc.h"
#include "symbolic/Valores.h"

struct PiezasCalc {
    static calquin::AnaLex Configurado() {
        calquin::AnaLex lexer;
        calquin::ConfiguraAnalizador(lexer);
        return lexer;
    }

    calquin::AnaLex lexer = Configurado();
    calquin::ControlProfundidad profundidad;
    calquin::ConfigCalc config;
    calquin::Valores valores{profundidad};
    calquin::Aritmetica arit{valores, config, profundidad};

    calquin::Val V(std::string_view texto) { return valores.Interna(texto); }
    std::string T(calquin::Val v) const { return std::string(valores.Texto(v)); }
    template <class Lista>
    std::vector<std::string> Textos(const Lista& vals) const {
        std::vector<std::string> t;
        for (calquin::Val v : vals) t.push_back(T(v));
        return t;
    }
};

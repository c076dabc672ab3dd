// Las piezas internas del calculador montadas como él las monta, para probarlas sueltas.
#pragma once

#include "lexer/AnaLex.h"
#include "symbolic/Aritmetica.h"
#include "symbolic/ComparaTexto.h"
#include "symbolic/Limites.h"
#include "symbolic/ModeloTexto.h"
#include "symbolic/TokensCalc.h"

struct PiezasCalc {
    calquin::AnaLex lexer;
    calquin::ControlProfundidad profundidad;
    calquin::ConfigCalc config;
    calquin::ModeloTexto modelo{lexer};
    calquin::ComparaTexto compara{modelo, profundidad};
    calquin::Aritmetica arit{modelo, compara, config, profundidad};

    PiezasCalc() { calquin::ConfiguraAnalizador(lexer); }
};

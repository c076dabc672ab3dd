// Las piezas internas del calculador montadas como él las monta, para probarlas sueltas.
#pragma once

#include "lexer/AnaLex.h"
#include "antiguo/Aritmetica.h"
#include "antiguo/ComparaTexto.h"
#include "antiguo/Limites.h"
#include "antiguo/ModeloTexto.h"
#include "symbolic/TokensCalc.h"

struct PiezasCalc {
    calquin::AnaLex lexer;
    calquin::antiguo::ControlProfundidad profundidad;
    calquin::antiguo::ConfigCalc config;
    calquin::antiguo::ModeloTexto modelo{lexer};
    calquin::antiguo::ComparaTexto compara{modelo, profundidad};
    calquin::antiguo::Aritmetica arit{modelo, compara, config, profundidad};

    PiezasCalc() { calquin::ConfiguraAnalizador(lexer); }
};

#include "lexer/AnaLex.h"

#include <algorithm>

#include "lexer/Ansi.h"
#include "lexer/Aviso.h"
#include "lexer/Caracteres.h"

namespace calquin {

namespace {

bool EsBlanco(unsigned char c) { return c == ' ' || c == '\t'; }
bool EsDigito(unsigned char c) { return c >= '0' && c <= '9'; }

bool SintaxisIdentificador(std::string_view s) {
    if (s.empty() || !EsLetra(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return EsAlfaNum(c) || c == '_'; });
}

bool CaracterDeOperador(unsigned char c) {
    if (c == AnaLex::kComentario || c == AnaLex::kComillas || c == AnaLex::kContinuacion) return false;
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126) ||
           c == 183;
}

std::string Entrecomillado(std::string_view inicio, std::string_view texto, std::string_view fin) {
    std::string m(inicio);
    m += '"';
    m += texto;
    m += '"';
    m += fin;
    return m;
}

}  // namespace

void AnaLex::Buffer(std::string_view texto) {
    texto_.assign(texto);
    estado_.ptr = 0;
    estado_.lin = 0;
    estado_.col = 0;
    tope_ = 0;
    cuantos_ = 0;
}

void AnaLex::PuntoDec(std::string_view valor) {
    if (valor != "." && valor != ",") {
        Avisa(".AnaLex.PuntoDec", "El separador decimal sólo puede ser el punto o la coma."_ansi);
        return;
    }
    puntoDec_ = valor[0];
}

bool AnaLex::Existe(const std::vector<Entrada>& lista, std::string_view texto) {
    auto it = std::lower_bound(lista.begin(), lista.end(), texto,
                               [](const Entrada& e, std::string_view t) { return std::string_view(e.texto) < t; });
    return it != lista.end() && it->texto == texto;
}

void AnaLex::Inserta(std::vector<Entrada>& lista, int16_t indice, std::string texto) {
    auto it = std::upper_bound(lista.begin(), lista.end(), texto,
                               [](const std::string& t, const Entrada& e) { return t < e.texto; });
    lista.insert(it, Entrada{std::move(texto), indice});
}

void AnaLex::AñadePC(int16_t indice, std::string_view palabra) {
    std::string minus(palabra);
    std::transform(minus.begin(), minus.end(), minus.begin(), Minuscula);
    if (!SintaxisIdentificador(minus)) {
        Avisa(".AnaLex.AñadePC"_ansi,
              Entrecomillado("La palabra clave ", minus, " no posee la sintaxis de los identificadores."));
        return;
    }
    if (Existe(palabras_, minus)) {
        Avisa(".AnaLex.AñadePC"_ansi,
              Entrecomillado("La palabra clave ", minus, " ya existe en la lista de palabras clave."));
        return;
    }
    Inserta(palabras_, indice, std::move(minus));
}

void AnaLex::AñadeOpr(int16_t indice, std::string_view operador) {
    bool valido = !operador.empty() && std::all_of(operador.begin(), operador.end(), [](char c) {
        return CaracterDeOperador(static_cast<unsigned char>(c));
    });
    if (!valido) {
        Avisa(".AnaLex.AñadeOpr"_ansi,
              Entrecomillado("El Operador ", operador, " no posee la sintaxis de los operadores."));
        return;
    }
    if (Existe(operadores_, operador)) {
        Avisa(".AnaLex.AñadeOpr"_ansi,
              Entrecomillado("El Operador ", operador, " ya existe en la lista de operadores."));
        return;
    }
    Inserta(operadores_, indice, std::string(operador));
}

void AnaLex::Empuja() {
    pila_[static_cast<std::size_t>(tope_)] = estado_;
    tope_ = (tope_ + 1) % kProfundidadPila;
    if (cuantos_ < kProfundidadPila) ++cuantos_;
}

void AnaLex::Restaura() {
    if (cuantos_ == 0) {
        Avisa(".AnaLex", "No hay estados en la pila del analizador léxico."_ansi);
        return;
    }
    tope_ = (tope_ + kProfundidadPila - 1) % kProfundidadPila;
    --cuantos_;
    estado_ = std::move(pila_[static_cast<std::size_t>(tope_)]);
}

bool AnaLex::EsContinuacion(int32_t i) const {
    return i > 0 && HayCaracter(i + 1) && Car(i) == kContinuacion && EsBlanco(Car(i - 1)) && Car(i + 1) == '\r';
}

void AnaLex::SaltaBlancos() {
    auto& e = estado_;
    auto finDeLinea = [&] {
        ++e.ptr;
        if (HayCaracter(e.ptr) && Car(e.ptr) == '\n') ++e.ptr;
        e.col = 0;
        ++e.lin;
    };
    while (HayCaracter(e.ptr)) {
        unsigned char c = Car(e.ptr);
        if (EsBlanco(c)) {
            ++e.ptr;
            ++e.col;
        } else if (c == '\r') {
            if (!ignFL_) return;
            finDeLinea();
        } else if (c == kComentario) {
            if (!ignCom_) return;
            while (HayCaracter(e.ptr) && Car(e.ptr) != '\r') {
                ++e.ptr;
                ++e.col;
            }
        } else if (EsContinuacion(e.ptr)) {
            ++e.ptr;
            finDeLinea();
        } else {
            return;
        }
    }
}

void AnaLex::Acepta(int32_t largo, int16_t clase, int16_t indice) {
    estado_.lex.assign(texto_, static_cast<std::size_t>(estado_.ptr), static_cast<std::size_t>(largo));
    estado_.ptr += largo;
    estado_.col += largo;
    estado_.indCls = clase;
    estado_.ultInd = indice;
}

bool AnaLex::LeeCadena() {
    int32_t i = estado_.ptr + 1;
    std::string contenido;
    while (HayCaracter(i)) {
        unsigned char c = Car(i);
        if (c == '\r') return false;
        if (c == kComillas) {
            if (HayCaracter(i + 1) && Car(i + 1) == kComillas) {
                contenido += static_cast<char>(kComillas);
                i += 2;
                continue;
            }
            Acepta(i + 1 - estado_.ptr, indCad_, indCad_);
            estado_.lexCad = std::move(contenido);
            return true;
        }
        contenido += static_cast<char>(c);
        ++i;
    }
    return false;
}

int32_t AnaLex::LargoNumero() const {
    int estado = 0;
    int32_t aceptado = 0;
    const auto sep = static_cast<unsigned char>(puntoDec_);
    for (int32_t i = estado_.ptr; HayCaracter(i); ++i) {
        unsigned char c = Car(i);
        bool digito = EsDigito(c);
        bool exponente = c == 'D' || c == 'E' || c == 'd' || c == 'e';
        bool signo = c == '+' || c == '-';
        int sigue = -1;
        switch (estado) {
            case 0: sigue = digito ? 1 : (c == sep ? 2 : -1); break;
            case 1: sigue = digito ? 1 : (c == sep ? 2 : (exponente ? 4 : -1)); break;
            case 2: sigue = digito ? 3 : -1; break;
            case 3: sigue = digito ? 3 : (exponente ? 4 : -1); break;
            case 4: sigue = digito ? 6 : (signo ? 5 : -1); break;
            case 5: sigue = digito ? 6 : -1; break;
            case 6: sigue = digito ? 6 : -1; break;
        }
        if (sigue < 0) break;
        if (digito) aceptado = i + 1 - estado_.ptr;
        estado = sigue;
    }
    return aceptado;
}

int32_t AnaLex::LargoOperador(std::string_view operador) const {
    int32_t i = estado_.ptr;
    for (std::size_t k = 0; k < operador.size(); ++k) {
        if (k > 0)
            while (HayCaracter(i) && EsBlanco(Car(i))) ++i;
        if (!HayCaracter(i) || Car(i) != static_cast<unsigned char>(operador[k])) return 0;
        ++i;
    }
    return i - estado_.ptr;
}

int16_t AnaLex::SgtToken() {
    antInd_ = estado_.ultInd;
    Empuja();
    SaltaBlancos();
    auto& e = estado_;

    if (!HayCaracter(e.ptr)) {
        e.lex.clear();
        e.indCls = e.ultInd = indFA_;
        return e.ultInd;
    }
    unsigned char c = Car(e.ptr);
    if (!ignFL_ && c == '\r') {
        int32_t largo = HayCaracter(e.ptr + 1) && Car(e.ptr + 1) == '\n' ? 2 : 1;
        Acepta(largo, indFL_, indFL_);
        e.col = 0;
        ++e.lin;
        return e.ultInd;
    }
    if (!ignCom_ && c == kComentario) {
        int32_t fin = e.ptr;
        while (HayCaracter(fin) && Car(fin) != '\r') ++fin;
        Acepta(fin - e.ptr, indCom_, indCom_);
        return e.ultInd;
    }
    if (c == kComillas && LeeCadena()) return e.ultInd;
    if (int32_t largo = LargoNumero(); largo > 0) {
        Acepta(largo, indNum_, indNum_);
        return e.ultInd;
    }
    if (EsLetra(c)) {
        int32_t fin = e.ptr + 1;
        while (HayCaracter(fin) && (EsAlfaNum(Car(fin)) || Car(fin) == '_')) ++fin;
        std::string minus = texto_.substr(static_cast<std::size_t>(e.ptr), static_cast<std::size_t>(fin - e.ptr));
        std::transform(minus.begin(), minus.end(), minus.begin(), Minuscula);
        auto it = std::lower_bound(palabras_.begin(), palabras_.end(), minus,
                                   [](const Entrada& p, const std::string& t) { return p.texto < t; });
        if (it != palabras_.end() && it->texto == minus)
            Acepta(fin - e.ptr, indPC_, it->indice);
        else
            Acepta(fin - e.ptr, indId_, indId_);
        return e.ultInd;
    }
    int32_t mejor = 0;
    int16_t indice = 0;
    for (const auto& op : operadores_) {
        int32_t largo = LargoOperador(op.texto);
        if (largo > mejor) {
            mejor = largo;
            indice = op.indice;
        }
    }
    if (mejor > 0) {
        Acepta(mejor, indOpr_, indice);
        return e.ultInd;
    }
    Acepta(1, indDesc_, indDesc_);
    return e.ultInd;
}

bool AnaLex::VieneToken(int16_t indice) {
    bool viene = SgtToken() == indice;
    Restaura();
    return viene;
}

bool AnaLex::VieneIndCls(int16_t clase) {
    SgtToken();
    bool viene = estado_.indCls == clase;
    Restaura();
    return viene;
}

bool AnaLex::AvanzaToken(int16_t indice) {
    if (SgtToken() == indice) return true;
    Restaura();
    return false;
}

}  // namespace calquin

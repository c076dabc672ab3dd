#include "lexer/AnaLex.h"

#include <algorithm>
#include <cstring>

#include "base/Ansi.h"
#include "lexer/Aviso.h"
#include "base/Caracteres.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

constexpr bool EsBlanco(unsigned char c) { return c == ' ' || c == '\t'; }
constexpr bool EsDigito(unsigned char c) { return c >= '0' && c <= '9'; }

// Tipo de cada byte, para decidir de un vistazo qué reconocedor probar.
enum class TipoCar : uint8_t { Otro, Blanco, Retorno, Apostrofo, Comilla, Digito, Letra, Guion, Fin };

constexpr std::array<TipoCar, 256> kTipos = [] {
    std::array<TipoCar, 256> t{};
    for (int c = 0; c < 256; ++c) {
        auto u = static_cast<unsigned char>(c);
        if (EsLetra(u)) t[u] = TipoCar::Letra;
        else if (EsDigito(u)) t[u] = TipoCar::Digito;
    }
    // These assignments come after the loop so that they override whatever letter or digit type
    // the byte received there.
    t[' '] = t['\t'] = TipoCar::Blanco;
    t['\r'] = TipoCar::Retorno;
    t[static_cast<unsigned char>(AnaLex::kComentario)] = TipoCar::Apostrofo;
    t[static_cast<unsigned char>(AnaLex::kComillas)] = TipoCar::Comilla;
    t[static_cast<unsigned char>(AnaLex::kContinuacion)] = TipoCar::Guion;
    return t;
}();

// La continuación "_" es también carácter de identificador.
static_assert(AnaLex::kContinuacion == '_');
constexpr std::array<bool, 256> kSigueIdentificador = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = SigueIdentificador(static_cast<char>(c));
    return t;
}();

constexpr std::array<unsigned char, 256> kMinusculas = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(Minuscula(static_cast<char>(c)));
    return t;
}();

unsigned char MinusculaDe(char c) { return kMinusculas[static_cast<unsigned char>(c)]; }

// Los ocho primeros caracteres en minúsculas, el primero en el byte alto y ceros detrás:
// el orden de los números es el de los textos.
uint64_t ClaveDe(std::string_view s) {
    // "Pi" gives 0x7069000000000000: the zero padding places a short word before longer ones that
    // begin with it. Texts that agree in their first eight characters share a key, so an equal key
    // alone does not prove a match.
    uint64_t clave = 0;
    for (std::size_t k = 0; k < 8; ++k) clave = clave << 8 | (k < s.size() ? MinusculaDe(s[k]) : 0u);
    return clave;
}

bool CaracterDeOperador(unsigned char c) {
    // These three start comments, strings and line continuations, so they are kept out of
    // operators although the ranges below include them. Blanks are outside the ranges too, which
    // lets LargoOperador skip them in the text without ambiguity.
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

// Contenido de un literal completo: sin sus comillas y con cada par de comillas reducido a una.
void ContenidoCadena(std::string_view literal, std::string& contenido) {
    contenido.clear();
    // For the literal "a""b" the loop adds a, then one quote while skipping its twin, then b, and
    // stops before the closing quote. An empty literal leaves contenido empty.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        contenido += literal[i];
        if (literal[i] == AnaLex::kComillas) ++i;
    }
}

}  // namespace

void AnaLex::Buffer(std::string_view texto) {
    // Lex y LexCad conservan su valor aunque el texto del que salieron se reemplace.
    EstadoLex& e = estados_[static_cast<std::size_t>(actual_)];
    // Directo del texto: sin componer antes Lex, que la carga deja sin valor.
    if (e.largoLex >= 0)
        lexPrevio_.assign(texto_, static_cast<std::size_t>(e.ptr - e.largoLex), static_cast<std::size_t>(e.largoLex));
    if (e.cad.inicio >= 0) lexCadPrevio_ = LexCad();
    e.largoLex = -1;
    e.cad = Tramo{};
    e.ptr = e.lin = e.col = 0;
    lexCompuesto_ = cadCompuesta_ = Tramo{-2, 0};
    guardados_ = 0;
    texto_.assign(texto);
}

void AnaLex::PuntoDec(std::string_view valor) {
    // An empty value is rejected here as well, so valor[0] below exists; after a rejection the
    // current separator stays in force.
    if (valor != "." && valor != ",") {
        Avisa(".AnaLex.PuntoDec", "El separador decimal sólo puede ser el punto o la coma."_ansi);
        return;
    }
    puntoDec_ = valor[0];
}

bool AnaLex::Existe(const std::vector<Entrada>& lista, std::string_view texto) {
    // Needs the list in the byte order that Inserta keeps. Keywords are stored in lowercase, so
    // the caller must pass them already lowered.
    auto it = std::lower_bound(lista.begin(), lista.end(), texto,
                               [](const Entrada& e, std::string_view t) { return std::string_view(e.texto) < t; });
    return it != lista.end() && it->texto == texto;
}

void AnaLex::Inserta(std::vector<Entrada>& lista, int16_t indice, std::string texto) {
    auto it = std::upper_bound(lista.begin(), lista.end(), texto,
                               [](const std::string& t, const Entrada& e) { return t < e.texto; });
    // The key has to be taken before texto is moved into the entry.
    const uint64_t clave = ClaveDe(texto);
    lista.insert(it, Entrada{std::move(texto), indice, clave});
}

const std::shared_ptr<const AnaLex::Tablas>& AnaLex::TablasVacias() {
    // This static keeps its own reference to the empty tables, so an analyser still using them
    // sees a count above one and copies them on its first registration. The const object itself is
    // therefore not written to.
    static const std::shared_ptr<const Tablas> vacias = std::make_shared<const Tablas>();
    return vacias;
}

AnaLex::Tablas& AnaLex::TablasPropias() {
    // Any other holder, whether a copy of the analyser or the shared empty tables, forces a
    // private copy. The copy is created as a non-const Tablas, which is what makes the const_cast
    // below valid.
    if (tablas_.use_count() > 1) tablas_ = std::make_shared<Tablas>(*tablas_);
    // Sólo este analizador las tiene: cambiarlas no toca las de nadie.
    return const_cast<Tablas&>(*tablas_);
}

void AnaLex::AñadePC(int16_t indice, std::string_view palabra) {
    std::string minus(palabra);
    std::transform(minus.begin(), minus.end(), minus.begin(), Minuscula);
    if (!EsNombreValido(minus)) {
        Avisa(".AnaLex.AñadePC"_ansi,
              Entrecomillado("La palabra clave ", minus, " no posee la sintaxis de los identificadores."));
        return;
    }
    if (Existe(tablas_->palabras, minus)) {
        Avisa(".AnaLex.AñadePC"_ansi,
              Entrecomillado("La palabra clave ", minus, " ya existe en la lista de palabras clave."));
        return;
    }
    // Requested only once the word is accepted, so a rejected registration does not separate this
    // analyser from the shared tables.
    Tablas& t = TablasPropias();
    // Must precede the move of minus in the next statement. SgtToken looks a word up only if this
    // bit is set: registering "pi" sets bit 2 in the entry for p.
    t.largosPC[static_cast<unsigned char>(minus[0])] |= BitDeLargo(minus.size());
    Inserta(t.palabras, indice, std::move(minus));
    t.Prepara();
}

void AnaLex::AñadeOpr(int16_t indice, std::string_view operador) {
    // An empty operator is refused because the tables are grouped by first character.
    bool valido = !operador.empty() && std::all_of(operador.begin(), operador.end(), [](char c) {
        return CaracterDeOperador(static_cast<unsigned char>(c));
    });
    if (!valido) {
        Avisa(".AnaLex.AñadeOpr"_ansi,
              Entrecomillado("El Operador ", operador, " no posee la sintaxis de los operadores."));
        return;
    }
    if (Existe(tablas_->operadores, operador)) {
        Avisa(".AnaLex.AñadeOpr"_ansi,
              Entrecomillado("El Operador ", operador, " ya existe en la lista de operadores."));
        return;
    }
    Tablas& t = TablasPropias();
    Inserta(t.operadores, indice, std::string(operador));
    t.Prepara();
}

// Se rehacen en cada alta: las listas son cortas y se registran una vez por configuración,
// no por analizador, pues las copias comparten las tablas.
void AnaLex::Tablas::Prepara() {
    Agrupa(palabras, pcConInicial);
    Agrupa(operadores, oprConInicial);
    // Con un único operador de un carácter para una inicial no hay que comparar nada.
    for (std::size_t c = 0; c < oprUnico.size(); ++c) {
        const auto [desde, hasta] = oprConInicial[c];
        oprUnico[c] = hasta == desde + 1 && operadores[desde].texto.size() == 1 ? operadores[desde].indice : kSinUnico;
    }
}

void AnaLex::Agrupa(const std::vector<Entrada>& lista, TramosPorInicial& tramos) {
    tramos.fill({});
    for (std::size_t k = 0; k < lista.size(); ++k) {
        auto& rango = tramos[static_cast<unsigned char>(lista[k].texto[0])];
        // An end of 0 marks an initial not seen yet, since a used range ends at k + 1 or later.
        // Sorting keeps equal initials together: in "*", "+", "<", "<=" the range for < is [2, 4).
        if (rango.second == 0) rango.first = static_cast<uint16_t>(k);
        rango.second = static_cast<uint16_t>(k + 1);
    }
}

const std::string& AnaLex::Lex() const {
    const EstadoLex& e = Actual();
    if (e.largoLex < 0) return lexPrevio_;
    const Tramo t{e.ptr - e.largoLex, e.largoLex};
    // The string is rebuilt only when the current token's span differs from the cached one. The
    // returned reference is to shared storage, so its content changes when Lex is next called on
    // another token.
    if (!(t == lexCompuesto_)) {
        lex_.assign(texto_.data() + t.inicio, static_cast<std::size_t>(t.largo));
        lexCompuesto_ = t;
    }
    return lex_;
}

int32_t AnaLex::LargoLex() const {
    const EstadoLex& e = Actual();
    return e.largoLex < 0 ? static_cast<int32_t>(lexPrevio_.size()) : e.largoLex;
}

const std::string& AnaLex::LexCad() const {
    // SgtToken carries this span from state to state, so LexCad keeps giving the last string
    // literal while later tokens are read, and Restaura brings back the earlier one.
    const Tramo t = Actual().cad;
    if (t.inicio < 0) return lexCadPrevio_;
    if (!(t == cadCompuesta_)) {
        ContenidoCadena(std::string_view(texto_.data() + t.inicio, static_cast<std::size_t>(t.largo)), lexCad_);
        cadCompuesta_ = t;
    }
    return lexCad_;
}

void AnaLex::Restaura() {
    if (guardados_ == 0) {
        Avisa(".AnaLex", "No hay estados en la pila del analizador léxico."_ansi);
        return;
    }
    // The ring has kProfundidadPila + 1 slots, so the slot before 0 is number 16. Only the ring
    // position moves: antInd_ is outside it and keeps the value set by the last SgtToken.
    actual_ = actual_ == 0 ? kProfundidadPila : actual_ - 1;
    --guardados_;
}

int32_t AnaLex::FinDeComentario(int32_t desde) const {
    const char* inicio = texto_.data() + desde;
    const void* cr = std::memchr(inicio, '\r', texto_.size() - static_cast<std::size_t>(desde));
    // The comment ends before the '\r', which remains to be skipped or returned as a token of its
    // own. Without one it runs to the end of the text.
    return cr ? desde + static_cast<int32_t>(static_cast<const char*>(cr) - inicio) : Largo();
}

bool AnaLex::EsContinuacion(int32_t i) const {
    // The underscore needs a blank before it and the '\r' right after it; at the very start of the
    // text, or followed by a blank, it is not a continuation.
    return i > 0 && i + 1 < Largo() && Car(i) == kContinuacion && EsBlanco(Car(i - 1)) && Car(i + 1) == '\r';
}

AnaLex::Posicion AnaLex::SaltaBlancos(Posicion p) const {
    const int32_t largo = Largo();
    auto finDeLinea = [&] {
        // Takes "\r\n" as a single line end, so lin grows by one for the pair.
        ++p.ptr;
        if (p.ptr < largo && Car(p.ptr) == '\n') ++p.ptr;
        p.col = 0;
        ++p.lin;
    };
    while (p.ptr < largo) {
        switch (kTipos[Car(p.ptr)]) {
            case TipoCar::Blanco:
                ++p.ptr;
                ++p.col;
                break;
            case TipoCar::Retorno:
                if (!ignFL_) return p;
                finDeLinea();
                break;
            case TipoCar::Apostrofo: {
                if (!ignCom_) return p;
                int32_t fin = FinDeComentario(p.ptr);
                // The column must be advanced before ptr moves, because the difference is the
                // comment's length.
                p.col += fin - p.ptr;
                p.ptr = fin;
                break;
            }
            case TipoCar::Guion:
                // A continuation joins lines even when ignFL_ is false. In "x _\r\n  y", starting
                // after x, the underscore and both line-end bytes are passed, lin becomes 1 and y
                // is found at column 2.
                if (!EsContinuacion(p.ptr)) return p;
                ++p.ptr;
                finDeLinea();
                break;
            default:
                return p;
        }
    }
    return p;
}

int32_t AnaLex::LargoCadena(int32_t desde) const {
    for (int32_t i = desde + 1; i < Largo(); ++i) {
        unsigned char c = Car(i);
        // A string cannot cross a line end; 0 tells SgtToken that the quote does not open a
        // complete literal.
        if (c == '\r') return 0;
        if (c != kComillas) continue;
        // A doubled quote is content, so both characters are passed. The length returned below
        // counts the outer quotes: "a""b" gives 6 and an empty literal 2.
        if (i + 1 < Largo() && Car(i + 1) == kComillas) {
            ++i;
            continue;
        }
        return i + 1 - desde;
    }
    return 0;
}

int32_t AnaLex::LargoNumero(int32_t desde) const {
    return static_cast<int32_t>(LargoLiteralNumero(texto_, static_cast<std::size_t>(desde), puntoDec_));
}

bool AnaLex::BuscaPalabra(std::string_view id, int16_t& indice) const {
    const unsigned char inicial = MinusculaDe(id[0]);
    // Búsqueda binaria por la clave de ocho caracteres; los empates se comparan enteros.
    const uint64_t clave = ClaveDe(id);
    const auto& palabras = tablas_->palabras;
    const auto [desde, hasta] = tablas_->pcConInicial[inicial];
    const auto ultimo = palabras.begin() + hasta;
    // Within one initial the entries are sorted by text, and therefore by key, as the binary
    // search requires.
    auto it = std::lower_bound(palabras.begin() + desde, ultimo, clave,
                               [](const Entrada& e, uint64_t c) { return e.clave < c; });
    for (; it != ultimo && it->clave == clave; ++it) {
        // Keywords such as "continue" and "continued" share a key, so the length is checked first
        // and then only what follows the eighth character, which for short words is nothing.
        // indice is written only on a match.
        if (it->texto.size() != id.size()) continue;
        const std::size_t resto = std::min<std::size_t>(8, id.size());
        if (std::equal(id.begin() + resto, id.end(), it->texto.begin() + resto,
                       [](char a, char b) { return MinusculaDe(a) == static_cast<unsigned char>(b); })) {
            indice = it->indice;
            return true;
        }
    }
    return false;
}

int32_t AnaLex::LargoOperador(std::string_view operador, int32_t desde) const {
    // El primer carácter ya coincide: el operador se eligió por su inicial.
    int32_t i = desde + 1;
    // Blanks and tabs may separate the characters of an operator: "<=" matches "< =" with length
    // 3, and the whole stretch becomes the token. A line end between them breaks the match.
    for (std::size_t k = 1; k < operador.size(); ++k) {
        while (i < Largo() && EsBlanco(Car(i))) ++i;
        if (i >= Largo() || Car(i) != static_cast<unsigned char>(operador[k])) return 0;
        ++i;
    }
    return i - desde;
}

int32_t AnaLex::MejorOperador(int32_t desde, int16_t& indice) const {
    const auto [primero, ultimo] = tablas_->oprConInicial[Car(desde)];
    int32_t mejor = 0;
    for (auto k = primero; k < ultimo; ++k) {
        const Entrada& op = tablas_->operadores[k];
        int32_t largo = op.texto.size() == 1 ? 1 : LargoOperador(op.texto, desde);
        // The operator that consumes the most text wins. With "<" and "<=" registered, "< ="
        // yields 1 and then 3, so "<=" is chosen, while "<5" leaves "<" with length 1.
        if (largo > mejor) {
            mejor = largo;
            indice = op.indice;
        }
    }
    return mejor;
}

// Un nombre que empieza en desde: palabra clave con su índice o identificador.
inline int32_t AnaLex::LeeNombre(int32_t desde, int16_t& clase, int16_t& indice) const {
    const auto* texto = reinterpret_cast<const unsigned char*>(texto_.data());
    const int32_t total = Largo();
    int32_t fin = desde + 1;
    while (fin < total && kSigueIdentificador[texto[fin]]) ++fin;
    const int32_t largo = fin - desde;
    // Casi ningún identificador tiene el largo de una palabra clave de su inicial: el filtro
    // va aquí para ahorrarse la búsqueda.
    const bool puedeSerClave =
        tablas_->largosPC[kMinusculas[texto[desde]]] & BitDeLargo(static_cast<std::size_t>(largo));
    if (puedeSerClave && BuscaPalabra(std::string_view(texto_.data() + desde, static_cast<std::size_t>(largo)), indice))
        clase = indPC_;
    else
        clase = indice = indId_;
    return largo;
}

// Lo corriente va aquí: blancos sueltos y un identificador, una palabra clave, un número o
// un operador único de su inicial. Lo demás (fines, comentarios, continuaciones, cadenas,
// operadores de varios caracteres) lo rehace el camino completo desde el mismo estado.
int16_t AnaLex::SgtToken() {
    const Tablas& tablas = *tablas_;
    const EstadoLex& previo = Actual();
    const auto* texto = reinterpret_cast<const unsigned char*>(texto_.data());
    const int32_t total = Largo();
    int32_t ptr = previo.ptr;
    while (ptr < total && kTipos[texto[ptr]] == TipoCar::Blanco) ++ptr;
    if (ptr >= total) return SgtTokenCompleto();
    const unsigned char c = texto[ptr];
    const TipoCar tipo = kTipos[c];
    int32_t largo;
    int16_t clase, indice;
    if (tipo == TipoCar::Letra) {
        largo = LeeNombre(ptr, clase, indice);
    } else if (tipo == TipoCar::Digito) {
        largo = LargoNumero(ptr);
        clase = indice = indNum_;
    } else if (const int32_t unico = tablas.oprUnico[c];
               tipo == TipoCar::Otro && unico != kSinUnico && c != static_cast<unsigned char>(puntoDec_)) {
        largo = 1;
        clase = indOpr_;
        indice = static_cast<int16_t>(unico);
    } else {
        return SgtTokenCompleto();
    }
    antInd_ = previo.ultInd;
    const Tramo cad = previo.cad;
    const int32_t lin = previo.lin;
    const int32_t col = previo.col + (ptr - previo.ptr) + largo;
    return Apila(ptr + largo, largo, cad, indice, clase, lin, col);
}

int16_t AnaLex::SgtTokenCompleto() {
    const Tablas& tablas = *tablas_;
    // El token se calcula en variables locales y se escribe de una vez en el hueco
    // siguiente del anillo, que así guarda el estado anterior sin copiarlo.
    const EstadoLex& previo = Actual();
    antInd_ = previo.ultInd;
    int32_t ptr = previo.ptr, lin = previo.lin, col = previo.col;
    const auto* texto = reinterpret_cast<const unsigned char*>(texto_.data());
    const int32_t total = Largo();
    Tramo cad = previo.cad;

    // Lo corriente es un blanco suelto entre tokens; lo demás va por el camino completo.
    TipoCar tipo = TipoCar::Fin;
    while (ptr < total && (tipo = kTipos[texto[ptr]]) == TipoCar::Blanco) {
        ++ptr;
        ++col;
    }
    if (ptr >= total) {
        tipo = TipoCar::Fin;
    } else if (tipo == TipoCar::Retorno || tipo == TipoCar::Apostrofo || tipo == TipoCar::Guion) {
        const Posicion q = SaltaBlancos(Posicion{ptr, lin, col});
        ptr = q.ptr;
        lin = q.lin;
        col = q.col;
        tipo = ptr < total ? kTipos[texto[ptr]] : TipoCar::Fin;
    }

    int32_t largo = 0;
    int16_t clase = indFA_;
    int16_t indice = indFA_;
    bool finDeLinea = false;
    // Tras los blancos, un retorno sólo queda si IgnFL es falso y un apóstrofo sólo si
    // IgnCom es falso. Sólo las palabras clave y los operadores tienen índice propio.
    // Operadores y lo que no se reconoce: un carácter suelto tras todo lo demás.
    auto operador = [&] {
        const unsigned char c = texto[ptr];
        if (c == static_cast<unsigned char>(puntoDec_) && (largo = LargoNumero(ptr)) > 0) {
            clase = indice = indNum_;
        } else if (const int32_t unico = tablas.oprUnico[c]; unico != kSinUnico) {
            largo = 1;
            clase = indOpr_;
            indice = static_cast<int16_t>(unico);
        } else if (tablas.oprConInicial[c].first < tablas.oprConInicial[c].second &&
                   (largo = MejorOperador(ptr, indice)) > 0) {
            clase = indOpr_;
        } else {
            largo = 1;
            clase = indice = indDesc_;
        }
    };
    // Del más corriente al menos: saltos que se predicen mejor que una tabla de saltos.
    if (tipo == TipoCar::Letra) {
        largo = LeeNombre(ptr, clase, indice);
    } else if (tipo == TipoCar::Otro) {
        operador();
    } else if (tipo == TipoCar::Digito) {
        largo = LargoNumero(ptr);
        clase = indice = indNum_;
    } else if (tipo == TipoCar::Fin) {
    } else if (tipo == TipoCar::Retorno) {
        largo = ptr + 1 < total && texto[ptr + 1] == '\n' ? 2 : 1;
        clase = indice = indFL_;
        finDeLinea = true;
    } else if (tipo == TipoCar::Apostrofo) {
        largo = FinDeComentario(ptr) - ptr;
        clase = indice = indCom_;
    } else if (tipo == TipoCar::Comilla && (largo = LargoCadena(ptr)) > 0) {
        clase = indice = indCad_;
        cad = Tramo{ptr, largo};
    } else {
        operador();
    }

    return Apila(ptr + largo, largo, cad, indice, clase, finDeLinea ? lin + 1 : lin, finDeLinea ? 0 : col + largo);
}

bool AnaLex::VieneToken(int16_t indice) {
    bool viene = SgtToken() == indice;
    // SgtToken has just saved a state, so there is one to return to. When the ring was already
    // full, this peek costs the oldest saved state, leaving 15 to go back to.
    Restaura();
    return viene;
}

bool AnaLex::VieneIndCls(int16_t clase) {
    SgtToken();
    // The class has to be read before Restaura makes the earlier token current again.
    bool viene = Actual().indCls == clase;
    Restaura();
    return viene;
}

bool AnaLex::AvanzaToken(int16_t indice) {
    // On a match the token stays consumed and can still be undone with Restaura; on a mismatch the
    // position returns to where it was.
    if (SgtToken() == indice) return true;
    Restaura();
    return false;
}

}  // namespace calquin

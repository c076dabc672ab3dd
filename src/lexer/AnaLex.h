// Analizador léxico configurable sobre texto de un byte (Windows-1252).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calquin {

// Cada dueño elige los números de clase y registra sus palabras clave y operadores.
// Las propiedades son pares de lectura y escritura con el mismo nombre.
class AnaLex {
public:
    AnaLex() = default;

    bool IgnFL() const { return ignFL_; }
    void IgnFL(bool valor) { ignFL_ = valor; }
    bool IgnCom() const { return ignCom_; }
    void IgnCom(bool valor) { ignCom_ = valor; }

    // Carga un texto: posición, línea y columna a 0 y pila vacía.
    const std::string& Buffer() const { return texto_; }
    void Buffer(std::string_view texto);

    int32_t PtrBuffer() const { return Actual().ptr; }
    int32_t Lin() const { return Actual().lin; }
    // 32 bits a propósito: con 16 una línea larga desbordaría la columna.
    int32_t Col() const { return Actual().col; }
    const std::string& Lex() const;
    // Lex().size() sin componer la cadena.
    int32_t LargoLex() const;
    // Lex sin componerlo: vale hasta el siguiente Buffer. En línea: el comprobador la pide
    // en cada token.
    std::string_view LexVista() const {
        const EstadoLex& e = Actual();
        if (e.largoLex < 0) return lexPrevio_;
        return {texto_.data() + (e.ptr - e.largoLex), static_cast<std::size_t>(e.largoLex)};
    }
    const std::string& LexCad() const;

    // Sólo "." o ","; otro valor se rechaza con un aviso.
    std::string PuntoDec() const { return std::string(1, puntoDec_); }
    void PuntoDec(std::string_view valor);

    int16_t IndCom() const { return indCom_; }
    void IndCom(int16_t v) { indCom_ = v; }
    int16_t IndCad() const { return indCad_; }
    void IndCad(int16_t v) { indCad_ = v; }
    int16_t IndNum() const { return indNum_; }
    void IndNum(int16_t v) { indNum_ = v; }
    int16_t IndId() const { return indId_; }
    void IndId(int16_t v) { indId_ = v; }
    int16_t IndPC() const { return indPC_; }
    void IndPC(int16_t v) { indPC_ = v; }
    int16_t IndOpr() const { return indOpr_; }
    void IndOpr(int16_t v) { indOpr_ = v; }
    int16_t IndFL() const { return indFL_; }
    void IndFL(int16_t v) { indFL_ = v; }
    int16_t IndFA() const { return indFA_; }
    void IndFA(int16_t v) { indFA_ = v; }
    int16_t IndDesc() const { return indDesc_; }
    void IndDesc(int16_t v) { indDesc_ = v; }

    int16_t IndCls() const { return Actual().indCls; }
    int16_t UltInd() const { return Actual().ultInd; }
    int16_t AntInd() const { return antInd_; }

    void AñadePC(int16_t indice, std::string_view palabra);
    void AñadeOpr(int16_t indice, std::string_view operador);

    int16_t SgtToken();
    void Restaura();
    bool VieneToken(int16_t indice);
    bool VieneIndCls(int16_t clase);
    bool AvanzaToken(int16_t indice);

    static constexpr char kComentario = '\'';
    static constexpr char kComillas = '"';
    static constexpr char kContinuacion = '_';
    static constexpr int kProfundidadPila = 16;

private:
    // Tramo del texto cargado; inicio -1 señala el valor de antes de la última carga.
    struct Tramo {
        int32_t inicio = -1;
        int32_t largo = 0;
        bool operator==(const Tramo&) const = default;
    };
    // Lex y la última cadena se guardan como tramos del texto: guardar un estado no
    // copia cadenas. Lex termina siempre en ptr.
    struct EstadoLex {
        int32_t ptr = 0;
        int32_t largoLex = -1;  // -1: Lex de antes de la última carga
        Tramo cad;              // literal completo, con sus comillas
        int16_t ultInd = 0;
        int16_t indCls = 0;
        int32_t lin = 0;
        int32_t col = 0;
    };
    struct Posicion {
        int32_t ptr, lin, col;
    };
    struct Entrada {
        std::string texto;
        int16_t indice;
        uint64_t clave;  // ocho primeros caracteres en minúsculas, para buscar deprisa
    };
    // Por carácter inicial, tramo [desde, hasta) de una lista ordenada que empieza por él.
    using TramosPorInicial = std::array<std::pair<uint16_t, uint16_t>, 256>;

    const EstadoLex& Actual() const { return estados_[static_cast<std::size_t>(actual_)]; }
    int32_t Largo() const { return static_cast<int32_t>(texto_.size()); }
    unsigned char Car(int32_t i) const { return static_cast<unsigned char>(texto_[static_cast<std::size_t>(i)]); }
    Posicion SaltaBlancos(Posicion p) const;
    bool EsContinuacion(int32_t i) const;
    int32_t FinDeComentario(int32_t desde) const;
    int32_t LargoCadena(int32_t desde) const;
    int32_t LargoNumero(int32_t desde) const;
    // Quien llama ya comprobó que alguna palabra clave de esa inicial tiene ese largo.
    bool BuscaPalabra(std::string_view id, int16_t& indice) const;
    int16_t SgtTokenCompleto();
    int32_t LeeNombre(int32_t desde, int16_t& clase, int16_t& indice) const;
    // El token va al hueco siguiente del anillo, que as� guarda el estado anterior sin
    // copiarlo; campo a campo, para que no pase por la pila.
    int16_t Apila(int32_t ptr, int32_t largo, Tramo cad, int16_t indice, int16_t clase, int32_t lin, int32_t col) {
        actual_ = actual_ == kProfundidadPila ? 0 : actual_ + 1;
        guardados_ = std::min(guardados_ + 1, kProfundidadPila);
        EstadoLex& e = estados_[static_cast<std::size_t>(actual_)];
        e.ptr = ptr;
        e.largoLex = largo;
        e.cad = cad;
        e.ultInd = indice;
        e.indCls = clase;
        e.lin = lin;
        e.col = col;
        return indice;
    }
    int32_t LargoOperador(std::string_view operador, int32_t desde) const;
    int32_t MejorOperador(int32_t desde, int16_t& indice) const;
    static constexpr int32_t kSinUnico = -1 << 16;  // fuera de los valores de un índice
    static constexpr std::array<int32_t, 256> SinOperadores() {
        std::array<int32_t, 256> t{};
        t.fill(kSinUnico);
        return t;
    }
    static uint64_t BitDeLargo(std::size_t largo) { return uint64_t{1} << (largo < 63 ? largo : 63); }
    static void Inserta(std::vector<Entrada>& lista, int16_t indice, std::string texto);
    static void Agrupa(const std::vector<Entrada>& lista, TramosPorInicial& tramos);
    static bool Existe(const std::vector<Entrada>& lista, std::string_view texto);

    // Palabras clave y operadores con sus índices de búsqueda, siempre al día. Las copias de
    // un analizador las comparten sin cambiarlas; quien registra algo se hace con las suyas.
    struct Tablas {
        std::vector<Entrada> palabras;
        std::vector<Entrada> operadores;
        TramosPorInicial pcConInicial{};
        // Por inicial, un bit por cada largo de palabra clave (los de 63 o más comparten el último).
        std::array<uint64_t, 256> largosPC{};
        TramosPorInicial oprConInicial{};
        // Índice del único operador, de un carácter, con esa inicial, o kSinUnico: el token sale
        // sin leer la lista.
        std::array<int32_t, 256> oprUnico = SinOperadores();
        void Prepara();
    };
    static const std::shared_ptr<const Tablas>& TablasVacias();
    Tablas& TablasPropias();

    std::string texto_;
    // Anillo con el estado actual y los 16 anteriores: avanzar escribe el siguiente hueco
    // y retroceder sólo mueve el índice.
    std::array<EstadoLex, kProfundidadPila + 1> estados_{};
    int actual_ = 0;
    int guardados_ = 0;  // estados anteriores que Restaura puede recuperar
    // Lex y LexCad se componen al pedirlos: la mayoría de los tokens no los necesita.
    mutable std::string lex_;
    mutable std::string lexCad_;
    mutable Tramo lexCompuesto_{-2, 0};
    mutable Tramo cadCompuesta_{-2, 0};
    std::string lexPrevio_;  // Lex y LexCad de antes de la última carga
    std::string lexCadPrevio_;
    int16_t antInd_ = 0;
    char puntoDec_ = '.';
    bool ignFL_ = false;
    bool ignCom_ = true;
    int16_t indCom_ = 0, indCad_ = 0, indNum_ = 0, indId_ = 0, indPC_ = 0, indOpr_ = 0, indFL_ = 0,
            indFA_ = 0, indDesc_ = 0;
    std::shared_ptr<const Tablas> tablas_ = TablasVacias();
};

}  // namespace calquin

// Analizador léxico configurable sobre texto de un byte (Windows-1252).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

    int32_t PtrBuffer() const { return estado_.ptr; }
    int32_t Lin() const { return estado_.lin; }
    int32_t Col() const { return estado_.col; }
    const std::string& Lex() const { return estado_.lex; }
    const std::string& LexCad() const { return estado_.lexCad; }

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

    int16_t IndCls() const { return estado_.indCls; }
    int16_t UltInd() const { return estado_.ultInd; }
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
    struct EstadoLex {
        int32_t ptr = 0;
        std::string lex;
        std::string lexCad;
        int16_t ultInd = 0;
        int16_t indCls = 0;
        int32_t lin = 0;
        int32_t col = 0;
    };
    struct Entrada {
        std::string texto;
        int16_t indice;
    };

    // Pila circular de los 16 estados más recientes.
    void Empuja();
    bool HayCaracter(int32_t i) const { return i < static_cast<int32_t>(texto_.size()); }
    unsigned char Car(int32_t i) const { return static_cast<unsigned char>(texto_[static_cast<std::size_t>(i)]); }
    void SaltaBlancos();
    bool EsContinuacion(int32_t i) const;
    bool LeeCadena();
    int32_t LargoNumero() const;
    int32_t LargoOperador(std::string_view operador) const;
    void Acepta(int32_t largo, int16_t clase, int16_t indice);
    static void Inserta(std::vector<Entrada>& lista, int16_t indice, std::string texto);
    static bool Existe(const std::vector<Entrada>& lista, std::string_view texto);

    std::string texto_;
    EstadoLex estado_;
    int16_t antInd_ = 0;
    char puntoDec_ = '.';
    bool ignFL_ = false;
    bool ignCom_ = true;
    int16_t indCom_ = 0, indCad_ = 0, indNum_ = 0, indId_ = 0, indPC_ = 0, indOpr_ = 0, indFL_ = 0,
            indFA_ = 0, indDesc_ = 0;
    std::vector<Entrada> palabras_;
    std::vector<Entrada> operadores_;
    std::array<EstadoLex, kProfundidadPila> pila_{};
    int tope_ = 0;     // índice del próximo hueco
    int cuantos_ = 0;  // estados guardados
};

}  // namespace calquin

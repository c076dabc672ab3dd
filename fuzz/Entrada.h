// Lectura de los bytes de una entrada de libFuzzer como una sucesión de decisiones y textos.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class Entrada {
public:
    Entrada(const uint8_t* datos, std::size_t largo) : datos_(datos), largo_(largo) {}

    bool Vacia() const { return pos_ >= largo_; }
    // Un byte de decisión; 0 cuando se acaban, para que toda entrada termine.
    uint8_t Byte() { return pos_ < largo_ ? datos_[pos_++] : 0; }
    int Entre(int a, int b) { return a + Byte() % (b - a + 1); }
    // Texto hasta el siguiente byte 0 (o hasta el final), como mucho maximo bytes.
    std::string Texto(std::size_t maximo) {
        std::string t;
        while (pos_ < largo_ && t.size() < maximo) {
            char c = static_cast<char>(datos_[pos_++]);
            if (c == '\0') break;
            t += c;
        }
        return t;
    }
    std::string_view Resto() const {
        return pos_ < largo_ ? std::string_view(reinterpret_cast<const char*>(datos_) + pos_, largo_ - pos_)
                             : std::string_view();
    }

private:
    const uint8_t* datos_;
    std::size_t largo_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz

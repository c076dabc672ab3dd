// Corta un flujo de bytes en líneas guardando de cada una sólo lo que el documento puede mostrar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CeldaTexto.h"
#include "editor/CodificacionGuion.h"

namespace calquin {

// 256 caracteres de hasta cuatro bytes, y la marca UTF-8 que puede llevar la primera línea.
inline constexpr std::size_t kBytesLineaCruda = 4 * kMaxCeldas + 3;

struct LineaCruda {
    std::string_view Bytes;  // el principio de la línea, como mucho kBytesLineaCruda
    int64_t LargoBytes = 0;  // la línea entera
    int64_t LargoCars = 0;   // bytes que no continúan un carácter: los caracteres si es UTF-8
    bool Utf8 = false;       // todo lo leído hasta el final de esta línea es UTF-8 con algo no ASCII
    int64_t Numero = 0;      // desde 0, en todo el flujo
};

// Líneas ya cortadas, con sus bytes juntos en un solo búfer: millones de líneas vacías no
// piden memoria una a una.
class LoteLineas {
public:
    std::size_t Tamaño() const { return marcas_.size(); }
    bool Vacio() const { return marcas_.empty(); }
    LineaCruda operator[](std::size_t i) const {
        const Marca& m = marcas_[i];
        return {std::string_view(datos_).substr(m.Desde, m.Largo), m.LargoBytes, m.LargoCars, m.Utf8, m.Numero};
    }
    void Añade(const LineaCruda& linea);
    void Vacia() {
        datos_.clear();
        marcas_.clear();
    }

private:
    struct Marca {
        std::size_t Desde, Largo;
        int64_t LargoBytes, LargoCars;
        bool Utf8;
        int64_t Numero;
    };
    std::string datos_;
    std::vector<Marca> marcas_;
};

// Comprobación de UTF-8 por trozos, cortados por cualquier sitio.
class ValidadorUtf8 {
public:
    void Añade(std::string_view bytes);
    // Una secuencia a medias al final tampoco es UTF-8.
    void Termina() { valido_ = valido_ && pendientes_ == 0; pendientes_ = 0; }
    bool Valido() const { return valido_ && pendientes_ == 0; }
    // Nada inválido hasta aquí, aunque el último carácter esté a medias.
    bool SinFallo() const { return valido_; }
    bool NoAscii() const { return noAscii_; }

private:
    bool valido_ = true, noAscii_ = false;
    int pendientes_ = 0;  // bytes de continuación que faltan, en [bajo_, alto_]
    unsigned char bajo_ = 0x80, alto_ = 0xBF;
};

class CortadorLineas {
public:
    // Entrega las primeras maxLineas líneas; de las demás sólo cuenta cuántas hay. Sin
    // entregaVacias, las líneas vacías no se entregan (ni cuentan para maxLineas): así quien
    // sólo busca ecuaciones no paga nada por millones de ellas.
    explicit CortadorLineas(int64_t maxLineas = std::numeric_limits<int64_t>::max(), bool entregaVacias = true);

    // Pone al final de lote las líneas que acaban en estos bytes.
    void Añade(std::string_view bytes, LoteLineas& lote);
    // Fin del flujo: la línea en curso también cuenta, aunque esté vacía.
    void Termina(LoteLineas& lote);

    // Todo lo leído es UTF-8 válido con algún carácter no ASCII.
    bool EsUtf8() const { return utf8_.Valido() && utf8_.NoAscii(); }
    SaltoLinea Salto() const { return salto_; }
    bool HaySalto() const { return saltoVisto_; }
    bool SoloAscii() const { return utf8_.Valido() && !utf8_.NoAscii(); }
    // La última línea acabada no tenía nada, entregada o no: el flujo acababa en un salto.
    bool UltimaVacia() const { return ultimaVacia_; }
    // Hubo saltos de más de una clase.
    bool SaltosMezclados() const { return mezclados_; }
    int64_t LineasDeMas() const { return deMas_; }
    int64_t Lineas() const { return numero_; }  // acabadas, entregadas o no

private:
    void Trozo(const char* p, std::size_t n);
    void AcabaLinea(LoteLineas& lote);
    void PonSalto(SaltoLinea s);

    int64_t maxLineas_;
    bool entregaVacias_;
    int64_t numero_ = 0, entregadas_ = 0, deMas_ = 0;
    std::string bytes_;  // de la línea en curso
    int64_t largoBytes_ = 0, largoCars_ = 0;
    bool crPendiente_ = false;  // el trozo anterior acabó en CR: un LF al principio va con él
    bool saltoVisto_ = false, mezclados_ = false;
    bool conBytes_ = false, ultimaVacia_ = false;
    SaltoLinea salto_ = SaltoLinea::CrLf;
    ValidadorUtf8 utf8_;
};

// El texto de un byte de la línea, cortado a 256 caracteres; suma a cambios lo que se pierde.
// En la primera línea de un archivo UTF-8 se quita la marca EF BB BF.
std::string DecodificaLinea(const LineaCruda& linea, bool utf8, bool primera, CambiosLectura& cambios);

}  // namespace calquin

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
    std::string Bytes;       // el principio de la línea, como mucho kBytesLineaCruda
    int64_t LargoBytes = 0;  // la línea entera
    int64_t LargoCars = 0;   // bytes que no continúan un carácter: los caracteres si es UTF-8
    bool Utf8 = false;       // todo lo leído hasta el final de esta línea es UTF-8 con algo no ASCII
};

class CortadorLineas {
public:
    // Entrega las primeras maxLineas líneas; de las demás sólo cuenta cuántas hay.
    explicit CortadorLineas(int64_t maxLineas = std::numeric_limits<int64_t>::max());

    // Pone al final de listas las líneas que acaban en estos bytes.
    void Añade(std::string_view bytes, std::vector<LineaCruda>& listas);
    // Fin del flujo: la línea en curso también cuenta, aunque esté vacía.
    void Termina(std::vector<LineaCruda>& listas);

    // Todo lo leído es UTF-8 válido con algún carácter no ASCII.
    bool EsUtf8() const { return valido_ && pendientes_ == 0 && noAscii_; }
    SaltoLinea Salto() const { return salto_; }
    int64_t LineasDeMas() const { return deMas_; }

private:
    void Trozo(const unsigned char* p, std::size_t n);
    void Valida(const unsigned char* p, std::size_t n);
    void AcabaLinea(std::vector<LineaCruda>& listas);
    void PonSalto(SaltoLinea s);

    int64_t maxLineas_;
    int64_t entregadas_ = 0, deMas_ = 0;
    LineaCruda actual_;
    bool crPendiente_ = false;  // el trozo anterior acabó en CR: un LF al principio va con él
    bool saltoVisto_ = false;
    SaltoLinea salto_ = SaltoLinea::CrLf;
    // Estado de la comprobación UTF-8: bytes de continuación que faltan y su intervalo.
    bool valido_ = true, noAscii_ = false;
    int pendientes_ = 0;
    unsigned char bajo_ = 0x80, alto_ = 0xBF;
};

// El texto de un byte de la línea, cortado a 256 caracteres; suma a cambios lo que se pierde.
// En la primera línea de un archivo UTF-8 se quita la marca EF BB BF.
std::string DecodificaLinea(const LineaCruda& linea, bool utf8, bool primera, CambiosLectura& cambios);

}  // namespace calquin

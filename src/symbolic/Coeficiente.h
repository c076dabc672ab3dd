// Cuentas con los coeficientes numéricos: enteros exactos de cualquier tamaño; los números
// con coma o exponente, en double como siempre.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace calquin {

// "-" opcional y sólo cifras: un entero que se lleva exacto.
bool EsEnteroExacto(std::string_view texto);

// Un entero escrito sin ceros delante ("007" da "7", "000" da "0"): la parte final de cifras.
std::string_view EnteroSinCeros(std::string_view cifras);

// a + b como texto de número. Dos enteros dan el entero exacto; si no, la suma en double
// con sus 15 cifras (desbordamiento si no cabe).
std::string SumaCoeficientes(std::string_view a, std::string_view b, char puntoDec);

// Producto de coeficientes uno tras otro: exacto mientras todos sean enteros; el primero que
// no lo sea pasa la cuenta a double.
class ProductoCoeficientes {
public:
    explicit ProductoCoeficientes(char puntoDec);
    ~ProductoCoeficientes();
    ProductoCoeficientes(const ProductoCoeficientes&) = delete;
    ProductoCoeficientes& operator=(const ProductoCoeficientes&) = delete;

    void Multiplica(std::string_view coef);
    std::string Texto() const;

private:
    struct Entero;
    // Exacto en 128 bits mientras quepa; después en un entero de GMP; al fin, en double.
    enum class Forma : uint8_t { Chico, Grande, Doble };
    void PasaAGrande();
    void PasaADoble();

    Forma forma_ = Forma::Chico;
    __extension__ __int128 chico_ = 1;
    std::unique_ptr<Entero> grande_;
    double valor_ = 1;
    char puntoDec_;
};

// base^exp de dos enteros sin signo, exacto, cuando el resultado tiene como mucho
// kBitsPotencia bits; si no, vacío y la cuenta sigue en double.
inline constexpr double kBitsPotencia = 1e6;
std::string PotenciaEntera(std::string_view base, std::string_view exp);

}  // namespace calquin

/*
 * Applies a mathematical function to whole arrays of doubles, four at a time through libmvec when
 * the processor has AVX2 and FMA, and one by one otherwise. Each public function makes that choice
 * at run time. For the functions looked up by Funcion, the vector result then goes through an
 * adjustment that turns overflows, poles and logarithms outside their domain into NaN; sine with
 * cosine, exponentials and powers are stored as the library returns them.
 */
#include "resultado/FuncionesEnLote.h"

#include <immintrin.h>

#include <cmath>
#include <limits>

namespace calquin {

namespace {

// Enables these instructions only in the marked functions, so the file can be built for a plain
// x86-64 target. Calling one without checking ConAvx2 first could execute an illegal instruction.
#define CALQUIN_AVX2 __attribute__((target("avx2,fma")))

// Nombres de libmvec (glibc) según el convenio de vectores de x86-64: cuatro doubles por llamada.
extern "C" {
CALQUIN_AVX2 __m256d _ZGVdN4v_sin(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_cos(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_tan(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_exp(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_log(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_log10(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_atan(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_sinh(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_cosh(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4v_tanh(__m256d);
CALQUIN_AVX2 __m256d _ZGVdN4vv_pow(__m256d, __m256d);
}

// The processor is queried once, on the first call. Both features are required because the
// attribute above lets the compiler use either.
bool ConAvx2() {
    static const bool si = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return si;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tras la función de biblioteca, lo que EvaluaFuncion hace con su resultado.
enum class Ajuste {
    Nada,
    Finito,         // infinito es desborde: NaN
    Inversa,        // 1/v, y NaN si no es finito
    LogPositivo,    // NaN si u <= 0
};

using Vectorial = __m256d (*)(__m256d);

// u is the original argument and v the function's result. The logarithm is judged by u, so ln(0)
// gives NaN and not minus infinity; a NaN in u fails the comparison and simply passes through in
// v.
CALQUIN_AVX2 __m256d Ajusta(Ajuste a, __m256d u, __m256d v) {
    const __m256d nan = _mm256_set1_pd(kNaN);
    const __m256d infinito = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    switch (a) {
        case Ajuste::Nada: return v;
        case Ajuste::LogPositivo:
            return _mm256_blendv_pd(v, nan, _mm256_cmp_pd(u, _mm256_setzero_pd(), _CMP_LE_OQ));
        // Falls through on purpose: the cosecant of 0 is 1/0, infinite, and the finite check turns
        // it into NaN.
        case Ajuste::Inversa: v = _mm256_div_pd(_mm256_set1_pd(1.0), v); [[fallthrough]];
        case Ajuste::Finito: {
            // |v| < infinito es falso para infinito y NaN.
            __m256d absoluto = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
            return _mm256_blendv_pd(nan, v, _mm256_cmp_pd(absoluto, infinito, _CMP_LT_OQ));
        }
    }
    return v;
}

// Each block is loaded before its result is stored, so salida may be the same array as u.
CALQUIN_AVX2 void Recorre(Vectorial f, Ajuste a, const double* u, std::size_t n, double* salida) {
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        __m256d x = _mm256_loadu_pd(u + j);
        _mm256_storeu_pd(salida + j, Ajusta(a, x, f(x)));
    }
    // With n = 10 two blocks are done and two values remain. They are padded with zeros in a local
    // array, which avoids touching memory past the end and gives them the same vector function and
    // adjustment; the results of the padding are discarded.
    if (j < n) {
        double resto[4] = {0, 0, 0, 0};
        for (std::size_t k = j; k < n; ++k) resto[k - j] = u[k];
        __m256d x = _mm256_loadu_pd(resto);
        _mm256_storeu_pd(resto, Ajusta(a, x, f(x)));
        for (std::size_t k = j; k < n; ++k) salida[k] = resto[k - j];
    }
}

struct Vectorizada {
    Vectorial f;
    Ajuste ajuste;
};

// Las que tienen versión vectorial, con lo que EvaluaFuncion añade; las demás, punto a punto.
bool BuscaVectorial(Funcion f, Vectorizada& v) {
    switch (f) {
        case Funcion::Sin: v = {_ZGVdN4v_sin, Ajuste::Nada}; return true;
        case Funcion::Cos: v = {_ZGVdN4v_cos, Ajuste::Nada}; return true;
        case Funcion::Tg: v = {_ZGVdN4v_tan, Ajuste::Finito}; return true;
        case Funcion::Sec: v = {_ZGVdN4v_cos, Ajuste::Inversa}; return true;
        case Funcion::Cosec: v = {_ZGVdN4v_sin, Ajuste::Inversa}; return true;
        case Funcion::Ctg: v = {_ZGVdN4v_tan, Ajuste::Inversa}; return true;
        case Funcion::Ln: v = {_ZGVdN4v_log, Ajuste::LogPositivo}; return true;
        case Funcion::Log: v = {_ZGVdN4v_log10, Ajuste::LogPositivo}; return true;
        case Funcion::ArcTg: v = {_ZGVdN4v_atan, Ajuste::Nada}; return true;
        case Funcion::SinH: v = {_ZGVdN4v_sinh, Ajuste::Finito}; return true;
        case Funcion::CosH: v = {_ZGVdN4v_cosh, Ajuste::Finito}; return true;
        case Funcion::TgH: v = {_ZGVdN4v_tanh, Ajuste::Nada}; return true;
        case Funcion::CosecH: v = {_ZGVdN4v_sinh, Ajuste::Inversa}; return true;
        case Funcion::CtgH: v = {_ZGVdN4v_tanh, Ajuste::Inversa}; return true;
        default: return false;
    }
}

// The last n % 4 values use the scalar exponential, with no padding.
CALQUIN_AVX2 void ExponencialAvx2(const double* u, double factor, std::size_t n, double* salida) {
    const __m256d k = _mm256_set1_pd(factor);
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) _mm256_storeu_pd(salida + j, _ZGVdN4v_exp(_mm256_mul_pd(k, _mm256_loadu_pd(u + j))));
    for (; j < n; ++j) salida[j] = std::exp(factor * u[j]);
}

// A null b means the same exponent for every element; otherwise exponente is ignored.
CALQUIN_AVX2 void PotenciaAvx2(const double* a, const double* b, double exponente, std::size_t n, double* salida) {
    const __m256d e = _mm256_set1_pd(exponente);
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        __m256d x = _mm256_loadu_pd(a + j);
        _mm256_storeu_pd(salida + j, _ZGVdN4vv_pow(x, b ? _mm256_loadu_pd(b + j) : e));
    }
    for (; j < n; ++j) salida[j] = std::pow(a[j], b ? b[j] : exponente);
}

}  // namespace

void FuncionEnLote(Funcion f, const double* u, std::size_t n, double* salida) {
    Vectorizada v;
    // The processor check comes first, and v is used only if both conditions hold.
    if (ConAvx2() && BuscaVectorial(f, v)) {
        Recorre(v.f, v.ajuste, u, n, salida);
        return;
    }
    for (std::size_t j = 0; j < n; ++j) salida[j] = EvaluaFuncion(f, u[j]);
}

void SenoCosenoEnLote(const double* u, std::size_t n, double* seno, double* coseno) {
    if (ConAvx2()) {
        // Two full passes read u, so seno must not overlap it: the cosine would be computed from
        // sines.
        Recorre(_ZGVdN4v_sin, Ajuste::Nada, u, n, seno);
        Recorre(_ZGVdN4v_cos, Ajuste::Nada, u, n, coseno);
        return;
    }
    for (std::size_t j = 0; j < n; ++j) sincos(u[j], seno + j, coseno + j);
}

void ExponencialEnLote(const double* u, double factor, std::size_t n, double* salida) {
    if (ConAvx2()) {
        ExponencialAvx2(u, factor, n, salida);
        return;
    }
    for (std::size_t j = 0; j < n; ++j) salida[j] = std::exp(factor * u[j]);
}

void PotenciaEnLote(const double* a, const double* b, double exponente, std::size_t n, double* salida) {
    if (ConAvx2()) {
        PotenciaAvx2(a, b, exponente, n, salida);
        return;
    }
    for (std::size_t j = 0; j < n; ++j) salida[j] = std::pow(a[j], b ? b[j] : exponente);
}

}  // namespace calquin

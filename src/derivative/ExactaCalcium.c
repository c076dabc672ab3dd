/*
 * Runs a short postfix program over a stack of exact Calcium numbers and reports whether the
 * constant it describes is defined, has no value, or cannot be settled. Operands are pushed, and
 * each operation overwrites its first operand in place, after a domain test where it needs one.
 * The tests go through DeVerdad, which keeps an undecided answer apart from a proven failure, and
 * the first result other than BIEN ends the loop. The stack and the Calcium context live for a
 * single call, so values are cleared before the context that owns them.
 */
#include "derivative/ExactaCalcium.h"

#include <calcium/ca.h>
#include <stdlib.h>
#include <string.h>

/* Orden en que se imponen: lo que seguro no vale manda. */
enum { BIEN = 0, NO_SE_SABE = 1, SIN_VALOR = 2 };

/* An undecided predicate must not count as a failure. Divide asks is_zero with esperado 0: T_FALSE
   gives BIEN, T_TRUE gives SIN_VALOR. */
static int DeVerdad(truth_t t, int esperado) {
    if (t == T_UNKNOWN) return NO_SE_SABE;
    return (t == T_TRUE) == esperado ? BIEN : SIN_VALOR;
}

/* Relies on the numeric order of the enum: a proven SIN_VALOR (2) outranks NO_SE_SABE (1), since
   one failed condition settles the matter. */
static int Peor(int a, int b) { return a > b ? a : b; }

/* El decimal escrito, exacto: cifras por una potencia de diez. */
static int Numero(ca_t r, const char* t, ca_ctx_t ctx) {
    /* Room for 400 digits and the terminator. The point is dropped and counted in exponente:
       "12.50" becomes 1250 with exponent -2. */
    char cifras[401];
    size_t n = 0;
    long exponente = 0;
    int tras = 0;
    const char* p = t;
    for (; *p && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
        if (*p == '.') {
            tras = 1;
            continue;
        }
        if (n >= sizeof cifras - 1) return NO_SE_SABE;
        cifras[n++] = *p;
        if (tras) --exponente;
    }
    cifras[n] = '\0';
    if (n == 0) return NO_SE_SABE;
    if (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd') {
        /* At most five characters, sign included, so strtol cannot overflow. "1.5E3" has digits 15
           and exponent -1 + 3 = 2, that is 1500. */
        if (strlen(p + 1) > 5) return NO_SE_SABE;
        exponente += strtol(p + 1, NULL, 10);
    } else if (*p) {
        return NO_SE_SABE;
    }
    /* Bounds the size of the power of ten. The early returns up to here come before any init, so
       they have nothing to clear. */
    if (exponente > 400 || exponente < -400) return NO_SE_SABE;
    fmpz_t m;
    fmpz_init(m);
    fmpz_set_str(m, cifras, 10);
    ca_set_fmpz(r, m, ctx);
    fmpz_clear(m);
    ca_t diez;
    ca_init(diez, ctx);
    ca_set_ui(diez, 10, ctx);
    /* A negative exponent gives an exact fraction, so no rounding enters the value. */
    ca_pow_si(diez, diez, exponente, ctx);
    ca_mul(r, r, diez, ctx);
    ca_clear(diez, ctx);
    return BIEN;
}

/* BIEN only when f proves the relation between u and the integer c; the temporary is cleared
   whatever the answer. */
static int Compara(const ca_t u, slong c, truth_t (*f)(const ca_t, const ca_t, ca_ctx_t), ca_ctx_t ctx) {
    ca_t k;
    ca_init(k, ctx);
    ca_set_si(k, c, ctx);
    int e = DeVerdad(f(u, k, ctx), 1);
    ca_clear(k, ctx);
    return e;
}

static int Mayor(const ca_t u, slong c, int igual, ca_ctx_t ctx) {
    return Compara(u, c, igual ? ca_check_ge : ca_check_gt, ctx);
}

static int Menor(const ca_t u, slong c, int igual, ca_ctx_t ctx) {
    return Compara(u, c, igual ? ca_check_le : ca_check_lt, ctx);
}

/* Compares |u| with 1 through a temporary, so u keeps its value; the operations that only check a
   domain depend on that. */
static int Modulo(const ca_t u, int mayor, int igual, ca_ctx_t ctx) {
    ca_t m;
    ca_init(m, ctx);
    ca_abs(m, u, ctx);
    int e = mayor ? Mayor(m, 1, igual, ctx) : Menor(m, 1, igual, ctx);
    ca_clear(m, ctx);
    return e;
}

/* r may be the same variable as a or b. It is written only once the divisor is proven nonzero. */
static int Divide(ca_t r, const ca_t a, const ca_t b, ca_ctx_t ctx) {
    int e = DeVerdad(ca_check_is_zero(b, ctx), 0);
    if (e == BIEN) ca_div(r, a, b, ctx);
    return e;
}

/* a^b: exponente racional con denominador impar (o entero) vale con base negativa, como raíz
   real; 0 elevado a algo no positivo no vale; si no, la base tiene que ser positiva. */
static int Potencia(ca_t r, const ca_t b, ca_ctx_t ctx) {
    fmpq_t q;
    fmpq_init(q);
    /* Starts as unknown, so an undecided zero or sign test below falls through with the right
       answer. */
    int e = NO_SE_SABE;
    if (ca_check_is_rational(b, ctx) == T_TRUE && ca_get_fmpq(q, b, ctx)) {
        truth_t cero = ca_check_is_zero(r, ctx);
        if (cero == T_TRUE) {
            /* 0^(1/2) is 0, while 0^0 and 0^(-1) have no value. */
            e = fmpq_sgn(q) > 0 ? BIEN : SIN_VALOR;
            if (e == BIEN) ca_zero(r, ctx);
        } else if (cero == T_FALSE) {
            ca_t z;
            ca_init(z, ctx);
            ca_zero(z, ctx);
            truth_t negativo = ca_check_lt(r, z, ctx);
            ca_clear(z, ctx);
            if (negativo == T_FALSE) {
                /* The base is already known to be nonzero, so not being negative makes it
                   positive. */
                ca_pow_fmpq(r, r, q, ctx);
                e = BIEN;
            } else if (negativo == T_TRUE && fmpz_is_odd(fmpq_denref(q))) {
                /* Works on the opposite and restores the sign for odd numerators: (-8)^(1/3) goes
                   8, 2, -2, and (-8)^(2/3) goes 8, 4 and stays 4. Raising the negative base
                   directly would give the complex principal value. */
                ca_neg(r, r, ctx);
                ca_pow_fmpq(r, r, q, ctx);
                if (fmpz_is_odd(fmpq_numref(q))) ca_neg(r, r, ctx);
                e = BIEN;
            } else if (negativo == T_TRUE) {
                /* An even denominator asks for an even root of a negative number, as in
                   (-4)^(1/2). */
                e = SIN_VALOR;
            }
        }
    } else {
        /* Also reached when the exponent cannot be proven rational; the base must then be proven
           positive. */
        e = Mayor(r, 0, 0, ctx);
        if (e == BIEN) ca_pow(r, r, b, ctx);
    }
    fmpq_clear(q);
    return e;
}

/* Con u en r. */
static int Funcion(int op, ca_t r, ca_ctx_t ctx) {
    /* s and c are scratch for all cases. Cases leave through break, not return, so that both are
       cleared at the end. */
    int e = BIEN;
    ca_t s, c;
    ca_init(s, ctx);
    ca_init(c, ctx);
    switch (op) {
        case CALQUIN_EXACTA_INVERSA:
            ca_one(s, ctx);
            e = Divide(r, s, r, ctx);
            break;
        case CALQUIN_EXACTA_SENO: ca_sin(r, r, ctx); break;
        case CALQUIN_EXACTA_COSENO: ca_cos(r, r, ctx); break;
        case CALQUIN_EXACTA_TANGENTE:
        case CALQUIN_EXACTA_COTANGENTE:
        case CALQUIN_EXACTA_SECANTE:
        case CALQUIN_EXACTA_COSECANTE: {
            /* One joint evaluation serves the four quotients, and Divide detects the pole: the
               tangent has no value where c is zero. */
            ca_sin_cos(s, c, r, ctx);
            ca_t uno;
            ca_init(uno, ctx);
            ca_one(uno, ctx);
            if (op == CALQUIN_EXACTA_TANGENTE) e = Divide(r, s, c, ctx);
            else if (op == CALQUIN_EXACTA_COTANGENTE) e = Divide(r, c, s, ctx);
            else if (op == CALQUIN_EXACTA_SECANTE) e = Divide(r, uno, c, ctx);
            else e = Divide(r, uno, s, ctx);
            ca_clear(uno, ctx);
            break;
        }
        case CALQUIN_EXACTA_LOGARITMO:
            e = Mayor(r, 0, 0, ctx);
            if (e == BIEN) ca_log(r, r, ctx);
            break;
        case CALQUIN_EXACTA_RAIZ:
            e = Mayor(r, 0, 1, ctx);
            if (e == BIEN) ca_sqrt(r, r, ctx);
            break;
        case CALQUIN_EXACTA_ARCOSENO:
        case CALQUIN_EXACTA_ARCOCOSENO:
            e = Modulo(r, 0, 1, ctx);
            if (e == BIEN) {
                if (op == CALQUIN_EXACTA_ARCOSENO) ca_asin(r, r, ctx);
                else ca_acos(r, r, ctx);
            }
            break;
        case CALQUIN_EXACTA_ARCOTANGENTE: ca_atan(r, r, ctx); break;
        case CALQUIN_EXACTA_SENOH:
        case CALQUIN_EXACTA_COSENOH:
        case CALQUIN_EXACTA_TANGENTEH:
            /* The three are built from e^u and e^-u. At u = 0 both are 1, giving 0, 1 and 0/2 = 0. */
            ca_exp(s, r, ctx);
            ca_inv(c, s, ctx);
            if (op == CALQUIN_EXACTA_SENOH) {
                ca_sub(r, s, c, ctx);
                ca_div_ui(r, r, 2, ctx);
            } else if (op == CALQUIN_EXACTA_COSENOH) {
                ca_add(r, s, c, ctx);
                ca_div_ui(r, r, 2, ctx);
            } else {
                ca_t d;
                ca_init(d, ctx);
                ca_sub(r, s, c, ctx);
                ca_add(d, s, c, ctx);
                /* For real u the divisor is a sum of two positive numbers, so no zero test is
                   needed. */
                ca_div(r, r, d, ctx);
                ca_clear(d, ctx);
            }
            break;
        case CALQUIN_EXACTA_ARCOSENOH:
        case CALQUIN_EXACTA_ARCOCOSENOH:
            /* Only the cosine has a domain to check; u^2 + 1 is positive for any real u. */
            if (op == CALQUIN_EXACTA_ARCOCOSENOH) e = Mayor(r, 1, 1, ctx);
            if (e != BIEN) break;
            /* ln(u + raíz(u^2 ± 1)) */
            ca_mul(s, r, r, ctx);
            if (op == CALQUIN_EXACTA_ARCOSENOH) ca_add_ui(s, s, 1, ctx);
            else ca_sub_ui(s, s, 1, ctx);
            ca_sqrt(s, s, ctx);
            ca_add(r, r, s, ctx);
            ca_log(r, r, ctx);
            break;
        case CALQUIN_EXACTA_ARCOTANGENTEH:
            /* Strict, because at u = 1 or -1 one of the two factors below is zero. With u = 1/2
               they are 3/2 and 1/2, and the result is ln(3)/2. */
            e = Modulo(r, 0, 0, ctx);
            if (e != BIEN) break;
            /* ln((1 + u)/(1 - u))/2 */
            ca_add_ui(s, r, 1, ctx);
            ca_ui_sub(c, 1, r, ctx);
            ca_div(r, s, c, ctx);
            ca_log(r, r, ctx);
            ca_div_ui(r, r, 2, ctx);
            break;
        case CALQUIN_EXACTA_VALOR_ABSOLUTO: ca_abs(r, r, ctx); break;
        case CALQUIN_EXACTA_PIDE_MODULO_MAYOR_IGUAL_UNO: e = Modulo(r, 1, 1, ctx); break;
        case CALQUIN_EXACTA_PIDE_MODULO_MAYOR_UNO: e = Modulo(r, 1, 0, ctx); break;
        case CALQUIN_EXACTA_PIDE_ENTRE_CERO_Y_UNO: e = Peor(Mayor(r, 0, 0, ctx), Menor(r, 1, 1, ctx)); break;
        default: e = NO_SE_SABE; break;
    }
    ca_clear(s, ctx);
    ca_clear(c, ctx);
    return e;
}

int calquin_exacta_decide(const calquin_paso_exacto* pasos, size_t n, const char* const* textos) {
    if (n == 0 || n > 256) return CALQUIN_EXACTA_NO_SE_SABE;
    ca_ctx_t ctx;
    ca_ctx_init(ctx);
    /* Cotas de trabajo por debajo de las de omisión: una parte de un guion es pequeña. */
    ca_ctx_set_option(ctx, CA_OPT_PREC_LIMIT, 1024);
    ca_ctx_set_option(ctx, CA_OPT_QQBAR_DEG_LIMIT, 40);
    ca_ctx_set_option(ctx, CA_OPT_POW_LIMIT, 1000);
    /* Each instruction pushes at most one value, so n slots are enough. */
    ca_ptr pila = (ca_ptr)flint_malloc(n * sizeof(ca_struct));
    size_t alto = 0;
    int e = BIEN;
    for (size_t i = 0; i < n && e == BIEN; ++i) {
        const int op = pasos[i].op;
        /* Depends on the binary operations being contiguous in the header's enum, from SUMA to
           POTENCIA. */
        const int binaria = op >= CALQUIN_EXACTA_SUMA && op <= CALQUIN_EXACTA_POTENCIA;
        if (op == CALQUIN_EXACTA_NUMERO || op == CALQUIN_EXACTA_PI || op == CALQUIN_EXACTA_E) {
            /* Initialized and counted before Numero can fail, so the final cleanup covers the
               slot. dato must be a valid index into textos; it is not checked here. */
            ca_init(pila + alto, ctx);
            ++alto;
            if (op == CALQUIN_EXACTA_NUMERO) e = Numero(pila + alto - 1, textos[pasos[i].dato], ctx);
            else if (op == CALQUIN_EXACTA_PI) ca_pi(pila + alto - 1, ctx);
            else {
                ca_one(pila + alto - 1, ctx);
                ca_exp(pila + alto - 1, pila + alto - 1, ctx);
            }
            continue;
        }
        if (alto < (size_t)(binaria ? 2 : 1)) {
            e = NO_SE_SABE;
            break;
        }
        ca_ptr a = pila + alto - 1;
        if (!binaria) {
            if (op == CALQUIN_EXACTA_NEGATIVO) ca_neg(a, a, ctx);
            else e = Funcion(op, a, ctx);
            continue;
        }
        /* The result replaces the lower operand and the upper one is released, even if the
           operation failed: 5, 3, SUMA leaves just 8. */
        ca_ptr x = pila + alto - 2;
        switch (op) {
            case CALQUIN_EXACTA_SUMA: ca_add(x, x, a, ctx); break;
            case CALQUIN_EXACTA_RESTA: ca_sub(x, x, a, ctx); break;
            case CALQUIN_EXACTA_PRODUCTO: ca_mul(x, x, a, ctx); break;
            case CALQUIN_EXACTA_COCIENTE: e = Divide(x, x, a, ctx); break;
            default: e = Potencia(x, a, ctx); break;
        }
        ca_clear(a, ctx);
        --alto;
    }
    /* A well-formed program ends with exactly one value. */
    if (e == BIEN && alto != 1) e = NO_SE_SABE;
    /* Un resultado que Calcium no sabe representar como número (infinito, indefinido) no vale. */
    if (e == BIEN && ca_is_special(pila, ctx)) e = NO_SE_SABE;
    for (size_t i = 0; i < alto; ++i) ca_clear(pila + i, ctx);
    flint_free(pila);
    ca_ctx_clear(ctx);
    return e == BIEN ? CALQUIN_EXACTA_DEFINIDA : e == SIN_VALOR ? CALQUIN_EXACTA_SIN_VALOR : CALQUIN_EXACTA_NO_SE_SABE;
}

void calquin_exacta_limpia_hilo(void) { flint_cleanup(); }

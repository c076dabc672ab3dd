/* La cuenta exacta de una constante con Calcium, en C: sus cabeceras no compilan como C++. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Instrucciones de una máquina de pila; las funciones del lenguaje llegan ya traducidas. */
enum {
    CALQUIN_EXACTA_NUMERO,   /* dato: índice del texto del decimal */
    CALQUIN_EXACTA_PI,
    CALQUIN_EXACTA_E,
    CALQUIN_EXACTA_NEGATIVO,
    CALQUIN_EXACTA_SUMA,
    CALQUIN_EXACTA_RESTA,
    CALQUIN_EXACTA_PRODUCTO,
    CALQUIN_EXACTA_COCIENTE, /* sin valor si el divisor es 0 */
    CALQUIN_EXACTA_POTENCIA,
    CALQUIN_EXACTA_INVERSA,  /* 1/u, sin valor en 0 */
    CALQUIN_EXACTA_SENO,
    CALQUIN_EXACTA_COSENO,
    CALQUIN_EXACTA_TANGENTE, /* las cuatro, sin valor en sus polos */
    CALQUIN_EXACTA_COTANGENTE,
    CALQUIN_EXACTA_SECANTE,
    CALQUIN_EXACTA_COSECANTE,
    CALQUIN_EXACTA_LOGARITMO, /* u > 0 */
    CALQUIN_EXACTA_RAIZ,      /* u >= 0 */
    CALQUIN_EXACTA_ARCOSENO,  /* |u| <= 1 */
    CALQUIN_EXACTA_ARCOCOSENO,
    CALQUIN_EXACTA_ARCOTANGENTE,
    CALQUIN_EXACTA_SENOH,
    CALQUIN_EXACTA_COSENOH,
    CALQUIN_EXACTA_TANGENTEH,
    CALQUIN_EXACTA_ARCOSENOH,
    CALQUIN_EXACTA_ARCOCOSENOH, /* u >= 1 */
    CALQUIN_EXACTA_ARCOTANGENTEH, /* |u| < 1 */
    CALQUIN_EXACTA_VALOR_ABSOLUTO,
    /* Dominios que sólo se comprueban: el valor queda como estaba. */
    CALQUIN_EXACTA_PIDE_MODULO_MAYOR_IGUAL_UNO,
    CALQUIN_EXACTA_PIDE_MODULO_MAYOR_UNO,
    CALQUIN_EXACTA_PIDE_ENTRE_CERO_Y_UNO /* 0 < u <= 1 */
};

enum { CALQUIN_EXACTA_DEFINIDA, CALQUIN_EXACTA_SIN_VALOR, CALQUIN_EXACTA_NO_SE_SABE };

typedef struct {
    int op;
    int dato;
} calquin_paso_exacto;

/* Uno de los tres resultados de arriba. */
int calquin_exacta_decide(const calquin_paso_exacto* pasos, size_t n, const char* const* textos);

/* Libera lo que FLINT guarda en el hilo que llama. */
void calquin_exacta_limpia_hilo(void);

#ifdef __cplusplus
}
#endif

#!/usr/bin/env python3
"""Contraste de las derivadas de orden superior de calquin-derivar con sympy (sólo referencia).

Las mismas ecuaciones aleatorias que contraste.py. Explícitas: la derivada N-ésima de f.
Implícitas: la derivada total, orden a orden, d/dx h + d/dy h * (-F_x/F_y), que vale como
función de x e y (no sólo sobre la curva), así que se compara en puntos cualesquiera.
Uso: derivadas_superiores.py [--n N] [--semilla S] [--orden 2] [--prog RUTA]
Termina con 1 si hubo alguna discrepancia o caída, 0 si no.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import contraste as c  # noqa: E402
    import sympy as sp  # noqa: E402
except ImportError:
    # Sin sympy no hay referencia: la prueba se da por saltada (código 77 de ctest).
    print('sympy no está instalado: se salta el contraste')
    sys.exit(77)

# Lo que el simplificador puede escribir además de las 26 funciones.
c.FUNCIONES.update({'raíz': sp.sqrt, 'raiz': sp.sqrt, 'abs': sp.Abs})
c.CRUDAS.update({'raíz': sp.sqrt, 'raiz': sp.sqrt, 'abs': sp.Abs})


def preciso(e, x, y):
    try:
        v = complex(sp.N(e.subs({c.X: sp.Rational(repr(x)), c.Y: sp.Rational(repr(y))}), 150))
    except (TypeError, ValueError, ZeroDivisionError, OverflowError):
        return None
    return v


def referencia(ec, orden):
    izq, der = ec.split('=')
    partes = []
    if izq.strip() == 'y':
        f = c.lee(der, partes)
        if not f.has(c.Y):
            return f, sp.diff(f, c.X, orden), False, partes
        partes = []
    F = c.lee(izq, partes) - c.lee(der, partes)
    g = -sp.diff(F, c.X) / sp.diff(F, c.Y)
    h = g
    for _ in range(orden - 1):
        h = sp.diff(h, c.X) + sp.diff(h, c.Y) * g
    return F, h, True, partes


def principal():
    ap = argparse.ArgumentParser()
    ap.add_argument('--n', type=int, default=300)
    ap.add_argument('--semilla', type=int, default=1)
    ap.add_argument('--orden', type=int, default=2)
    ap.add_argument('--prog', default='build/src/cli/calquin-derivar')
    ap.add_argument('--tol', type=float, default=1e-6)
    a = ap.parse_args()
    rnd = random.Random(a.semilla)

    ecs, refs = [], []
    intentos = 0
    while len(ecs) < a.n and intentos < 50 * a.n:
        intentos += 1
        ec = c.ecuacion(rnd)
        try:
            F, d, impl, partes = referencia(ec, a.orden)
        except (c.ErrorLectura, ZeroDivisionError, ValueError, TypeError):
            continue
        pts = c.puntos(rnd, F, d, impl, partes, cuantos=3)
        if not pts:
            continue
        ecs.append(ec)
        refs.append((d, impl, pts))

    malas = comparadas = sin_resultado = implicitas = 0
    for ini in range(0, len(ecs), 50):
        trozo = ecs[ini:ini + 50]
        salidas, err = c.ejecuta(a.prog, ['--orden', str(a.orden)], trozo, limite=300)
        if salidas is None:
            salidas = [c.uno_a_uno(a.prog, ['--orden', str(a.orden)], ec)[0] for ec in trozo]
        for k, ec in enumerate(trozo):
            d, impl, pts = refs[ini + k]
            sal = salidas[k]
            if sal is None:
                malas += 1
                print('CAÍDA o CUELGUE: %s' % ec)
                continue
            if not sal.strip():
                sin_resultado += 1
                continue
            try:
                dprog = c.lee(sal)
            except c.ErrorLectura as ex:
                malas += 1
                print('ILEGIBLE (%s): %s -> %s' % (ex, ec, sal))
                continue
            comparadas += 1
            implicitas += impl
            for x, y, esperado in pts:
                v = c.valor(dprog, x, y)
                if v is not None and not c.iguales(v.real, esperado, a.tol):
                    # Con cancelaciones enormes (CosH(90)^2 - SinH(90)^2) 30 cifras no bastan:
                    # antes de dar una discrepancia se repite con 150.
                    v, esperado = preciso(dprog, x, y), preciso(d, x, y)
                    esperado = esperado.real if esperado is not None else float('nan')
                if v is None or not c.iguales(v.real, esperado, a.tol) or \
                        abs(v.imag) > a.tol * max(1, abs(esperado)):
                    malas += 1
                    print('%s -> %s | en x=%g y=%g: programa %s, esperado %.12g' % (ec, sal, x, y, v, esperado))
                    break
    print('== orden %d: %d ecuaciones (%d implícitas comparadas), %d comparadas, %d sin resultado, '
          '%d discrepancias' % (a.orden, len(ecs), implicitas, comparadas, sin_resultado, malas), flush=True)
    return 1 if malas else 0


if __name__ == '__main__':
    sys.exit(principal())

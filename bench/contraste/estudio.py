#!/usr/bin/env python3
"""Contraste del estudio de la curva de calquin-derivar (--estudio) con sympy y mpmath (sólo referencia).

Familias aleatorias con semilla: polinomios, racionales con denominador sin raíces reales,
polinomio por campana y sumas de senos y cosenos. La referencia halla los ceros de f' y f''
en el intervalo (exactos para polinomios y racionales; para las otras, cambios de signo en
una rejilla fina afinados con 40 cifras) y los clasifica por el signo a cada lado. Se comparan
tipo y x (tolerancia relativa 1e-9, absoluta 1e-9 cerca de 0).
Uso: estudio.py [--n N] [--semilla S] [--prog RUTA]
Termina con 1 si hubo alguna discrepancia.
"""
import argparse
import random
import subprocess
import sys

try:
    import mpmath as mp
    import sympy as sp
except ImportError:
    print('sympy no está instalado: se salta el contraste')
    sys.exit(77)

X = sp.Symbol('x', real=True)
mp.mp.dps = 40


def poli(r, grado):
    return sum(r.randint(-5, 5) * X**k for k in range(grado + 1)) + X**grado


def familia(r):
    tipo = r.randrange(4)
    if tipo == 0:
        return poli(r, r.randint(2, 6))
    if tipo == 1:
        return poli(r, r.randint(1, 3)) / (X**2 + r.randint(1, 6))
    if tipo == 2:
        return poli(r, r.randint(1, 3)) * sp.exp(-X**2 / r.randint(2, 8))
    return (r.randint(1, 4) * sp.sin(r.randint(1, 3) * X) + r.randint(-3, 3) * sp.cos(r.randint(1, 4) * X)
            + sp.Rational(r.randint(-9, 9), 10) * X)


def texto(f):
    t = sp.sstr(f).replace('**', '^').replace('sin', 'Sen').replace('cos', 'Cos').replace('exp', 'e^')
    return 'y = ' + t


def ceros(g, a, b):
    """Ceros de g en (a, b) con el signo a su izquierda y a su derecha."""
    num = sp.numer(sp.together(g))
    zs = []
    if num.is_polynomial(X):
        for z in sp.Poly(num, X).real_roots():
            v = float(sp.N(z, 30))
            if a < v < b:
                zs.append(mp.mpf(str(sp.N(z, 40))))
    else:
        fg = sp.lambdify(X, g, 'mpmath')
        n = 6000
        xs = [mp.mpf(a) + (mp.mpf(b) - a) * i / n for i in range(n + 1)]
        vs = [fg(x) for x in xs]
        for i in range(n):
            if vs[i] == 0:
                zs.append(xs[i])
            elif vs[i] * vs[i + 1] < 0:
                try:
                    zs.append(mp.findroot(fg, (xs[i], xs[i + 1]), solver='anderson'))
                except ValueError:
                    # Una raíz donde g apenas cruza: la bisección no pide tolerancia en g.
                    zs.append(mp.findroot(fg, (xs[i], xs[i + 1]), solver='bisect', verify=False))
    fg = sp.lambdify(X, g, 'mpmath')
    salida = []
    for z in sorted(set(zs)):
        d = mp.mpf('1e-12') * max(1, abs(z))
        salida.append((z, mp.sign(fg(z - d)), mp.sign(fg(z + d))))
    return salida


def referencia(f, a, b):
    d1, d2 = sp.diff(f, X), sp.diff(f, X, 2)
    puntos = []
    for z, i, d in ceros(d1, a, b):
        if i < 0 < d:
            puntos.append(('mínimo', z))
        elif i > 0 > d:
            puntos.append(('máximo', z))
        elif i == d and i != 0:
            puntos.append(('punto de silla', z))
    for z, i, d in ceros(d2, a, b):
        if i * d < 0:
            puntos.append(('punto de inflexión', z))
    return sorted(puntos, key=lambda p: (float(p[1]), p[0]))


def principal():
    p = argparse.ArgumentParser()
    p.add_argument('--n', type=int, default=200)
    p.add_argument('--semilla', type=int, default=1)
    p.add_argument('--prog', default='build/src/cli/calquin-derivar')
    o = p.parse_args()
    r = random.Random(o.semilla)
    casos = []
    for _ in range(o.n):
        f = familia(r)
        a = r.choice([-10, -5, -3, -2.5])
        b = r.choice([2, 3.5, 5, 10])
        casos.append((f, a, b))
    fallos = puntos = 0
    for f, a, b in casos:
        ec = texto(f)
        salida = subprocess.run([o.prog, '--estudio', f'{a},{b}'], input=ec + '\n', capture_output=True,
                                text=True).stdout
        hallados = []
        for linea in salida.splitlines():
            if ': x = ' not in linea:
                continue
            tipo, resto = linea.split(': x = ')
            hallados.append((tipo, mp.mpf(resto.split(',')[0].replace('E', 'e'))))
        esperados = referencia(f, a, b)
        # Donde el programa dice silla también dice inflexión: la referencia, igual.
        for t, z in list(esperados):
            if t == 'punto de silla' and not any(u == 'punto de inflexión' and abs(w - z) < 1e-9 for u, w in esperados):
                esperados.append(('punto de inflexión', z))
        esperados.sort(key=lambda q: (float(q[1]), q[0]))
        puntos += len(esperados)
        hallados.sort(key=lambda q: (float(q[1]), q[0]))
        bien = len(esperados) == len(hallados) and all(
            t == u and abs(z - w) <= 1e-9 * max(1, abs(z)) for (t, z), (u, w) in zip(esperados, hallados))
        if not bien:
            fallos += 1
            print(f'DISCREPANCIA {ec} en [{a}, {b}]')
            print('  programa: ', [(t, mp.nstr(z, 12)) for t, z in hallados], salida.strip().splitlines()[-1:])
            print('  referencia:', [(t, mp.nstr(z, 12)) for t, z in esperados])
    print(f'{len(casos)} curvas, {puntos} puntos de referencia, {fallos} discrepancias')
    return 1 if fallos else 0


if __name__ == '__main__':
    sys.exit(principal())

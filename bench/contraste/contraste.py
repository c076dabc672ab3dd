#!/usr/bin/env python3
"""Contraste numérico de calquin-derivar con sympy (sólo como referencia, nunca enlazado).

Genera ecuaciones aleatorias con semilla, pide al programa sus derivadas en varios modos y
las compara en puntos aleatorios con la derivada que calcula sympy.
Uso: contraste.py [--n N] [--semilla S] [--prog RUTA] [--modos m1,m2,...]
"""
import argparse
import math
import random
import re
import subprocess
import sys
import tempfile

import sympy as sp

X, Y = sp.symbols('x y')

# Las 26 funciones del lenguaje y su equivalente en sympy. ArcCtg toma valores en (0, Pi),
# como el programa; la derivada no cambia, pero así los valores coinciden también.
FUNCIONES = {
    'log': lambda u: sp.log(u, 10), 'ln': sp.log,
    'sin': sp.sin, 'cos': sp.cos, 'tg': sp.tan, 'sec': sp.sec, 'cosec': sp.csc, 'ctg': sp.cot,
    'arcsin': sp.asin, 'arccos': sp.acos, 'arctg': sp.atan, 'arcsec': sp.asec,
    'arccosec': sp.acsc, 'arcctg': lambda u: sp.pi / 2 - sp.atan(u),
    'sinh': sp.sinh, 'cosh': sp.cosh, 'tgh': sp.tanh, 'sech': sp.sech, 'cosech': sp.csch,
    'ctgh': sp.coth, 'arcsinh': sp.asinh, 'arccosh': sp.acosh, 'arctgh': sp.atanh,
    'arcsech': sp.asech, 'arccosech': sp.acsch, 'arcctgh': sp.acoth,
    # Las formas simplificadas también escriben raíces y valores absolutos.
    'raíz': sp.sqrt, 'raiz': sp.sqrt, 'abs': sp.Abs,
}
NOMBRES = ['Log', 'Ln', 'Sin', 'Cos', 'Tg', 'Sec', 'Cosec', 'Ctg', 'ArcSin', 'ArcCos', 'ArcTg',
           'ArcSec', 'ArcCosec', 'ArcCtg', 'SinH', 'CosH', 'TgH', 'SecH', 'CosecH', 'CtgH',
           'ArcSinH', 'ArcCosH', 'ArcTgH', 'ArcSecH', 'ArcCosecH', 'ArcCtgH']


# ---------- Lectura del texto del programa (misma gramática: «a^b^c» es (a^b)^c) ----------

TOKEN = re.compile(r'\s*(?:(\d+(?:\.\d*)?(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?)|'
                   r'([A-Za-z_áéíóúñÁÉÍÓÚÑ][A-Za-z0-9_áéíóúñÁÉÍÓÚÑ]*)|(.))')


# La misma función sin evaluar: sympy simplifica al construir (SecH(ArcCosH(x)) pasa a 1/x)
# y se perdería que el argumento intermedio sale de su dominio real.
CRUDAS = dict((n, getattr(sp, c)) for n, c in [
    ('log', 'log'), ('ln', 'log'), ('sin', 'sin'), ('cos', 'cos'), ('tg', 'tan'), ('sec', 'sec'),
    ('cosec', 'csc'), ('ctg', 'cot'), ('arcsin', 'asin'), ('arccos', 'acos'), ('arctg', 'atan'),
    ('arcsec', 'asec'), ('arccosec', 'acsc'), ('arcctg', 'atan'), ('sinh', 'sinh'),
    ('cosh', 'cosh'), ('tgh', 'tanh'), ('sech', 'sech'), ('cosech', 'csch'), ('ctgh', 'coth'),
    ('arcsinh', 'asinh'), ('arccosh', 'acosh'), ('arctgh', 'atanh'), ('arcsech', 'asech'),
    ('arccosech', 'acsch'), ('arcctgh', 'acoth')])
CRUDAS.update({'raíz': lambda u, evaluate=False: sp.Pow(u, sp.Rational(1, 2), evaluate=evaluate),
               'raiz': lambda u, evaluate=False: sp.Pow(u, sp.Rational(1, 2), evaluate=evaluate),
               'abs': lambda u, evaluate=False: sp.Abs(u, evaluate=evaluate)})


class ErrorLectura(Exception):
    pass


def tokens(texto):
    res = []
    pos = 0
    texto = texto.strip()
    while pos < len(texto):
        m = TOKEN.match(texto, pos)
        if not m or m.end() == pos:
            break
        pos = m.end()
        if m.group(1):
            res.append(('num', m.group(1)))
        elif m.group(2):
            res.append(('id', m.group(2)))
        elif m.group(3).strip():
            res.append(('op', m.group(3)))
    res.append(('fin', ''))
    return res


class Lector:
    def __init__(self, texto):
        self.t = tokens(texto)
        self.i = 0
        self.partes = []

    def ver(self):
        return self.t[self.i]

    def toma(self):
        tk = self.t[self.i]
        self.i += 1
        return tk

    def espera(self, op):
        if self.toma() != ('op', op):
            raise ErrorLectura('se esperaba ' + op)

    def expresion(self):
        r = self.termino()
        while self.ver() in (('op', '+'), ('op', '-')):
            op = self.toma()[1]
            b = self.termino()
            r = r + b if op == '+' else r - b
        return r

    def termino(self):
        r = self.factor()
        while self.ver() in (('op', '*'), ('op', '·'), ('op', '/')):
            op = self.toma()[1]
            b = self.factor()
            r = r / b if op == '/' else r * b
        return r

    def signos(self):
        s = 1
        while self.ver() in (('op', '+'), ('op', '-')):
            if self.toma()[1] == '-':
                s = -s
        return s

    def factor(self):
        s = self.signos()
        r = self.primario()
        while self.ver() == ('op', '^'):
            self.toma()
            se = self.signos()
            e = self.primario()
            r = sp.Pow(r, -e if se < 0 else e, evaluate=False)
            self.partes.append(r)
        return -r if s < 0 else r

    def primario(self):
        cl, lx = self.toma()
        if (cl, lx) == ('op', '('):
            r = self.expresion()
            self.espera(')')
            return r
        if cl == 'num':
            return sp.Rational(lx) if re.fullmatch(r'\d+', lx) else sp.Float(lx, 30)
        if cl == 'id':
            bajo = lx.lower()
            if bajo in FUNCIONES:
                self.espera('(')
                a = self.expresion()
                self.espera(')')
                self.partes.append(CRUDAS[bajo](a, evaluate=False))
                return FUNCIONES[bajo](a)
            if bajo == 'pi':
                return sp.pi
            if bajo == 'e':
                return sp.E
            if bajo == 'x':
                return X
            if bajo == 'y':
                return Y
        raise ErrorLectura('token inesperado %r' % lx)


def lee(texto, partes=None):
    lector = Lector(texto)
    r = lector.expresion()
    if lector.ver()[0] != 'fin':
        raise ErrorLectura('sobra texto')
    if partes is not None:
        partes.extend(lector.partes)
    return r


# ---------- Generador de ecuaciones aleatorias ----------

def numero(rnd):
    k = rnd.random()
    if k < 0.45:
        return str(rnd.randint(1, 9))
    if k < 0.75:
        return '%d.%d' % (rnd.randint(0, 9), rnd.randint(1, 99))
    if k < 0.85:
        return '%d.%de%s%d' % (rnd.randint(1, 9), rnd.randint(0, 9), rnd.choice(['', '-', '+']),
                               rnd.randint(0, 2))
    return rnd.choice(['Pi', 'e', 'PI', 'E'])


def exponente(rnd):
    k = rnd.random()
    if k < 0.4:
        return str(rnd.randint(2, 4))
    if k < 0.6:
        return '-' + str(rnd.randint(1, 3))
    if k < 0.8:
        return '(%s%d/%d)' % (rnd.choice(['', '-']), rnd.randint(1, 5), rnd.randint(2, 4))
    if k < 0.9:
        return rnd.choice(['0.5', '-1.5', '1.5e0', '2.5'])
    return rnd.choice(['x', '(x+1)', 'y', '-x'])


def expr(rnd, prof, vars_):
    if prof <= 0 or rnd.random() < 0.2:
        if rnd.random() < 0.65:
            return rnd.choice(vars_)
        return numero(rnd)
    k = rnd.random()
    if k < 0.22:
        return '%s(%s)' % (rnd.choice(NOMBRES), expr(rnd, prof - 1, vars_))
    if k < 0.37:
        return '%s %s %s' % (expr(rnd, prof - 1, vars_), rnd.choice('+-'), expr(rnd, prof - 1, vars_))
    if k < 0.55:
        return '%s*%s' % (atomo(rnd, prof - 1, vars_), atomo(rnd, prof - 1, vars_))
    if k < 0.68:
        # cadenas de cocientes: a/b/c es (a/b)/c
        partes = [atomo(rnd, prof - 1, vars_) for _ in range(rnd.randint(2, 3))]
        return '/'.join(partes)
    if k < 0.83:
        return '%s^%s' % (atomo(rnd, prof - 1, vars_), exponente(rnd))
    if k < 0.9:
        return '-' + atomo(rnd, prof - 1, vars_)
    return '(%s)' % expr(rnd, prof - 1, vars_)


def atomo(rnd, prof, vars_):
    e = expr(rnd, prof, vars_)
    if re.fullmatch(r'[A-Za-z]+(\([^()]*\))?|\d+(\.\d+)?', e):
        return e
    return '(' + e + ')'


def ecuacion(rnd):
    prof = rnd.randint(1, 4)
    if rnd.random() < 0.55:
        return 'y = ' + expr(rnd, prof, ['x'])
    izq = expr(rnd, prof, ['x', 'y'])
    der = expr(rnd, rnd.randint(0, 2), ['x', 'y'])
    if 'y' not in izq + der:
        izq = izq + ' + y'
    return izq + ' = ' + der


# ---------- Referencia y comparación ----------

def referencia(ec):
    izq, der = ec.split('=')
    partes = []
    if izq.strip() == 'y':
        f = lee(der, partes)
        if not f.has(Y):
            return f, sp.diff(f, X), False, partes
        partes = []
    F = lee(izq, partes) - lee(der, partes)
    return F, -sp.diff(F, X) / sp.diff(F, Y), True, partes


def valor(e, x, y):
    try:
        v = complex(sp.N(e.subs({X: x, Y: y}), 30))
    except (TypeError, ValueError, ZeroDivisionError, OverflowError):
        return None
    if not (math.isfinite(v.real) and math.isfinite(v.imag)):
        return None
    return v


def es_real(v):
    return v is not None and abs(v.imag) <= 1e-12 * max(1.0, abs(v.real))


def puntos(rnd, F, dref, implicita, partes, cuantos=4):
    res = []
    for _ in range(40):
        if len(res) >= cuantos:
            break
        escala = rnd.choice([0.9, 3.0])
        x = round(rnd.uniform(-escala, escala), 4)
        y = round(rnd.uniform(-escala, escala), 4) if implicita else 0.0
        fv = valor(F, x, y)
        dv = valor(dref, x, y)
        # Cada función y potencia intermedia ha de ser real: fuera de su dominio real sympy
        # sigue por la rama compleja y el programa, con razón, no.
        if es_real(fv) and es_real(dv) and abs(dv.real) < 1e8 and \
                all(es_real(valor(p, x, y)) for p in partes):
            res.append((x, y, dv.real))
    return res


def iguales(a, b, tol):
    return abs(a - b) <= tol * max(1.0, abs(a), abs(b))


def ejecuta(prog, opciones, ecs, limite=120):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False, encoding='utf-8') as f:
        f.write('\n'.join(ecs) + '\n')
        nombre = f.name
    try:
        p = subprocess.run([prog, '--lineas'] + opciones + [nombre], capture_output=True,
                           timeout=limite, encoding='utf-8')
    except subprocess.TimeoutExpired:
        return None, 'cuelgue'
    lineas = p.stdout.split('\n')
    if p.returncode < 0:
        return None, 'caída (señal %d)' % -p.returncode
    return lineas[:len(ecs)] + [''] * (len(ecs) - len(lineas)), p.stderr


def uno_a_uno(prog, opciones, ec):
    # Repetición aislada para saber qué ecuación del lote cuelga o tumba el programa.
    r, err = ejecuta(prog, opciones, [ec], limite=10)
    return r[0] if r else None, err


MODOS = {
    'lineas': ([], 1e-7),
    'decimales6': (['--decimales', '6'], 2e-3),
    'simplificar': (['--simplificar'], 1e-7),
    'comprobar': (['--comprobar'], 1e-7),
    'en': (None, 2e-5),
}


def principal():
    ap = argparse.ArgumentParser()
    ap.add_argument('--n', type=int, default=500)
    ap.add_argument('--semilla', type=int, default=1)
    ap.add_argument('--prog', default='build/src/cli/calquin-derivar')
    ap.add_argument('--modos', default=','.join(MODOS))
    ap.add_argument('--lote', type=int, default=100)
    a = ap.parse_args()
    rnd = random.Random(a.semilla)

    ecs, refs = [], []
    while len(ecs) < a.n:
        ec = ecuacion(rnd)
        try:
            F, d, impl, partes = referencia(ec)
        except (ErrorLectura, ZeroDivisionError, ValueError, TypeError):
            continue
        pts = puntos(rnd, F, d, impl, partes)
        if not pts:
            continue
        ecs.append(ec)
        refs.append((F, d, impl, pts))

    fallos = 0
    for modo in a.modos.split(','):
        opciones, tol = MODOS[modo]
        vistas = comparadas = sin_resultado = malas = sin_veredicto = 0
        for ini in range(0, len(ecs), a.lote):
            trozo = ecs[ini:ini + a.lote]
            if modo == 'en':
                salidas = []
                for k, ec in enumerate(trozo):
                    x0 = refs[ini + k][3][0][0]
                    r, err = ejecuta(a.prog, ['--en', 'x=%g' % x0], [ec], limite=10)
                    salidas.append(r[0] if r else None)
            else:
                salidas, err = ejecuta(a.prog, opciones, trozo)
                if salidas is None:
                    salidas = [uno_a_uno(a.prog, opciones, ec)[0] for ec in trozo]
                if modo == 'comprobar':
                    # --comprobar sólo escribe el veredicto: la derivada se pide aparte
                    derivs, _ = ejecuta(a.prog, [], trozo)
                    salidas = [None if s is None else (derivs[k] if derivs else '') + '\t' + s
                               for k, s in enumerate(salidas)]
            for k, ec in enumerate(trozo):
                F, d, impl, pts = refs[ini + k]
                vistas += 1
                sal = salidas[k]
                if sal is None:
                    malas += 1
                    print('[%s] CAÍDA o CUELGUE: %s' % (modo, ec))
                    continue
                campos = sal.split('\t')
                if modo == 'en':
                    m = re.match(r'dy/dx = (\S+) en \((\S+), (\S+)\)', sal)
                    if not m:
                        sin_resultado += 1
                        print('[en] sin resultado: %s' % ec)
                        continue
                    v, x0, y0 = (float(m.group(i)) for i in (1, 2, 3))
                    if impl:
                        # y0 viene con 6 cifras: se afina sobre la curva antes de comparar
                        try:
                            y0 = float(sp.nsolve(F.subs(X, x0), Y, y0))
                        except Exception:
                            pass
                    esperado = valor(d, x0, y0)
                    if not es_real(esperado):
                        continue
                    comparadas += 1
                    t = tol if not impl else 1e-4
                    if not iguales(v, esperado.real, t):
                        malas += 1
                        print('[en] %s | programa %s | esperado %.9g en (%g, %g)'
                              % (ec, sal, esperado.real, x0, y0))
                    continue
                texto = campos[0]
                if not texto.strip():
                    sin_resultado += 1
                    print('[%s] sin resultado: %s' % (modo, ec))
                    continue
                try:
                    dprog = lee(texto)
                except ErrorLectura as ex:
                    malas += 1
                    print('[%s] ILEGIBLE (%s): %s -> %s' % (modo, ex, ec, texto))
                    continue
                comparadas += 1
                mal = None
                for x, y, esperado in pts:
                    v = valor(dprog, x, y)
                    if v is None or not iguales(v.real, esperado, tol) or \
                            abs(v.imag) > tol * max(1, abs(esperado)):
                        mal = (x, y, v, esperado)
                        break
                if modo == 'comprobar':
                    veredicto = campos[1] if len(campos) > 1 else ''
                    aprobada = veredicto.startswith('Comprobada')
                    if veredicto.startswith('No se pudo'):
                        sin_veredicto += 1
                        print('[comprobar] sin veredicto: %s -> %s' % (ec, texto))
                    elif mal is None and not aprobada:
                        malas += 1
                        print('[comprobar] VEREDICTO %r con derivada correcta: %s -> %s'
                              % (veredicto, ec, texto))
                    elif mal is not None and aprobada:
                        malas += 1
                        print('[comprobar] APROBADA una derivada errónea: %s -> %s' % (ec, texto))
                    continue
                if mal:
                    malas += 1
                    x, y, v, esperado = mal
                    print('[%s] %s -> %s | en x=%g y=%g: programa %s, esperado %.12g'
                          % (modo, ec, texto, x, y, v, esperado))
        fallos += malas
        print('== modo %s: %d ecuaciones, %d comparadas, %d sin resultado, %d discrepancias%s'
              % (modo, vistas, comparadas, sin_resultado, malas,
                 ', %d sin veredicto' % sin_veredicto if modo == 'comprobar' else ''), flush=True)
    return 1 if fallos else 0


if __name__ == '__main__':
    sys.exit(principal())

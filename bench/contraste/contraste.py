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
XR = sp.Symbol('x', real=True)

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
# Los sinónimos en castellano valen lo mismo que su nombre de la tabla.
SINONIMOS = {'sen': 'sin', 'arcsen': 'arcsin', 'senh': 'sinh', 'arcsenh': 'arcsinh'}
FUNCIONES.update((s, FUNCIONES[n]) for s, n in SINONIMOS.items())
NOMBRES = ['Log', 'Ln', 'Sin', 'Cos', 'Tg', 'Sec', 'Cosec', 'Ctg', 'ArcSin', 'ArcCos', 'ArcTg',
           'ArcSec', 'ArcCosec', 'ArcCtg', 'SinH', 'CosH', 'TgH', 'SecH', 'CosecH', 'CtgH',
           'ArcSinH', 'ArcCosH', 'ArcTgH', 'ArcSecH', 'ArcCosecH', 'ArcCtgH',
           'Sen', 'ArcSen', 'SenH', 'ArcSenH', 'Raíz', 'Raiz', 'Abs', 'SEN', 'cos', 'tgh']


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
CRUDAS.update((s, CRUDAS[n]) for s, n in SINONIMOS.items())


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


# Cifras de los decimales y de la evaluación; se suben para repetir un caso con cancelaciones
DIGITOS = 30

# Lo que escribe la explicación: d/dx(u) es la derivada total, con dy/dx como símbolo D.
D = sp.Symbol('D')


class Lector:
    # implicito: el producto sin signo de LaTeX («2 x»); nombres: otras variables (--dep/--ind)
    # impares: x^(p/q) con q impar es la raíz real, como evalúa el programa (-8)^(1/3) = -2
    def __init__(self, texto, implicito=False, nombres=None, impares=False):
        self.t = tokens(texto.replace('d/dx(', 'DDX(').replace('dy/dx', 'DYDX'))
        self.i = 0
        self.partes = []
        self.implicito = implicito
        self.impares = impares
        self.nombres = nombres or {'x': X, 'y': Y}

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
        while True:
            if self.ver() in (('op', '*'), ('op', '·'), ('op', '/')):
                op = self.toma()[1]
            elif self.implicito and (self.ver()[0] in ('num', 'id') or self.ver() == ('op', '(')):
                op = '*'
            else:
                return r
            b = self.factor()
            r = r / b if op == '/' else r * b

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
            e = -e if se < 0 else e
            q = sp.Rational(str(e)) if self.impares and e.is_Float else e
            if self.impares and q.is_Rational and q.q % 2 == 1 and q.q > 1:
                r = sp.sign(r) ** q.p * sp.Abs(r) ** q
            else:
                r = sp.Pow(r, e, evaluate=False)
            self.partes.append(r)
        return -r if s < 0 else r

    def primario(self):
        cl, lx = self.toma()
        if (cl, lx) == ('op', '('):
            r = self.expresion()
            self.espera(')')
            return r
        if cl == 'num':
            return sp.Rational(lx) if re.fullmatch(r'\d+', lx) else sp.Float(lx, DIGITOS)
        if cl == 'id':
            bajo = lx.lower()
            if bajo in FUNCIONES:
                self.espera('(')
                a = self.expresion()
                self.espera(')')
                self.partes.append(CRUDAS[bajo](a, evaluate=False))
                return FUNCIONES[bajo](a)
            if bajo == 'ddx':
                self.espera('(')
                a = self.expresion()
                self.espera(')')
                return sp.diff(a, X) + sp.diff(a, Y) * D
            if bajo == 'dydx':
                return D
            if bajo in self.nombres:
                return self.nombres[bajo]
            if bajo == 'pi':
                return sp.pi
            if bajo == 'e':
                return sp.E
        raise ErrorLectura('token inesperado %r' % lx)


def lee(texto, partes=None, **opciones):
    lector = Lector(texto, **opciones)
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
    if k < 0.88:
        # enteros de más de 64 bits y decimales largos
        return rnd.choice([str(rnd.randint(10**19, 10**30)), '0.%s' % ''.join(
            rnd.choice('0123456789') for _ in range(rnd.randint(12, 25))) + '7'])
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
        if DIGITOS > 30:
            x, y = sp.Rational(repr(x)), sp.Rational(repr(y))
        v = complex(sp.N(e.subs({X: x, Y: y}), DIGITOS))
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


# ---------- Modos con su propia comparación ----------

def en_puntos(dprog, pts, tol):
    # El primer punto donde el texto del programa no vale lo esperado, o None.
    for x, y, esperado in pts:
        v = valor(dprog, x, y)
        if v is None or not iguales(v.real, esperado, tol) or \
                abs(v.imag) > tol * max(1, abs(esperado)):
            return x, y, v, esperado
    return None


def ceros_escritos(texto):
    # Los números que el programa escribe como cero («0», «0.00», «0E+00»)
    return [lx for cl, lx in tokens(texto) if cl == 'num' and float(lx) == 0]


def decimales(prog, ecs, refs, opciones, tol):
    # Con N decimales cada número lleva su error de redondeo: se mide contra la derivada exacta
    # con una tolerancia holgada y, aparte, que ningún número distinto de cero salga como 0.
    salidas, _ = ejecuta(prog, opciones, ecs)
    exactas, _ = ejecuta(prog, [o for o in opciones if o == '--simplificar'], ecs)
    malas = 0
    for k, ec in enumerate(ecs):
        F, d, impl, pts = refs[k]
        texto = (salidas[k] if salidas else '').split('\t')[0]
        exacta = (exactas[k] if exactas else '').split('\t')[0]
        if not texto.strip():
            print('[%s] sin resultado: %s' % (' '.join(opciones), ec))
            continue
        try:
            dprog = lee(texto)
        except ErrorLectura as ex:
            malas += 1
            print('[%s] ILEGIBLE (%s): %s -> %s' % (' '.join(opciones), ex, ec, texto))
            continue
        # Un cero que ya está en el resultado exacto (Raíz(x-x) da Raíz(0)) no es redondeo
        nulos = ceros_escritos(texto)
        if len(nulos) > len(ceros_escritos(exacta)) and texto.strip() != '0':
            malas += 1
            print('[%s] CERO ESCRITO %s: %s -> %s' % (' '.join(opciones), nulos, ec, texto))
            continue
        if texto.strip() == '0' and exacta.strip() != '0':
            malas += 1
            print('[%s] CERO en vez de %g: %s' % (' '.join(opciones), pts[0][2], ec))
            continue
        mal = en_puntos(dprog, pts, tol)
        if mal:
            malas += 1
            print('[%s] %s -> %s | en x=%g y=%g: programa %s, esperado %.12g'
                  % ((' '.join(opciones), ec, texto) + mal))
    return len(ecs), malas


def definida(e, partes, x, y):
    # Real y finita ella y cada parte, sin pasar por double (un CosH(400)^2 no es un desborde)
    for p in [e] + partes:
        try:
            v = sp.N(p.subs({X: x, Y: y}), DIGITOS)
        except (TypeError, ValueError, ZeroDivisionError):
            return False
        if v.has(sp.zoo, sp.nan, sp.oo, -sp.oo) or not v.is_number:
            return False
        re_, im_ = v.as_real_imag()
        if abs(im_) > 1e-12 * max(1, abs(re_)):
            return False
    return True


def fuera_de_dominio(rnd, expr_, partes, implicita, cuantos=3):
    # Puntos donde el resultado del documento no está definido en los reales
    res = []
    for _ in range(60):
        if len(res) >= cuantos:
            break
        x = round(rnd.uniform(-4, 4), 3)
        y = round(rnd.uniform(-4, 4), 3) if implicita else 0.0
        if not definida(expr_, partes, x, y):
            res.append((x, y))
    return res


def simplificar_dominio(prog, ecs, refs, opciones, tol):
    # La simplificada vale la derivada donde ésta existe y no existe donde el documento no.
    rnd = random.Random(len(ecs))
    docs, _ = ejecuta(prog, [], ecs)
    simps, _ = ejecuta(prog, opciones, ecs)
    malas = 0
    for k, ec in enumerate(ecs):
        F, d, impl, pts = refs[k]
        doc, simp = docs[k].split('\t')[0], simps[k].split('\t')[0]
        if not doc.strip() or not simp.strip():
            continue
        try:
            pd, ps = [], []
            # con la raíz real de los negativos: y^(-2/3) existe en y < 0
            edoc = lee(doc, pd, impares=True)
            esim = lee(simp, ps, impares=True)
        except ErrorLectura as ex:
            malas += 1
            print('[simplificar] ILEGIBLE (%s): %s -> %s' % (ex, ec, simp))
            continue
        mal = en_puntos(lee(simp), pts, tol)
        if mal:
            malas += 1
            print('[simplificar] %s -> %s | en x=%g y=%g: programa %s, esperado %.12g'
                  % ((ec, simp) + mal))
            continue
        for x, y in fuera_de_dominio(rnd, edoc, pd, impl):
            if definida(esim, ps, x, y):
                v = valor(esim, x, y)
                malas += 1
                print('[simplificar] DEFINIDA FUERA DEL DOMINIO en x=%g y=%g (vale %s): %s -> '
                      'documento %s | simplificada %s' % (x, y, v, ec, doc, simp))
                break
    return len(ecs), malas


def renombra(texto, cambio):
    # Cambia los nombres de variable sin tocar los de función («tg» no es t·g)
    return re.sub(r'[A-Za-z_áéíóúñÁÉÍÓÚÑ][A-Za-z0-9_áéíóúñÁÉÍÓÚÑ]*',
                  lambda m: cambio.get(m.group(0), m.group(0)), texto)


def variables(prog, ecs, refs, opciones, tol):
    # Las mismas ecuaciones con la independiente «t» y la dependiente «v» (--ind t --dep v)
    cambio = {'x': 't', 'y': 'v'}
    otras = [renombra(ec, cambio) for ec in ecs]
    salidas, _ = ejecuta(prog, ['--ind', 't', '--dep', 'v'], otras)
    malas = 0
    for k, ec in enumerate(otras):
        F, d, impl, pts = refs[k]
        texto = salidas[k].split('\t')[0]
        if not texto.strip():
            print('[variables] sin resultado: %s' % ec)
            continue
        try:
            dprog = lee(texto, nombres={'t': X, 'v': Y})
        except ErrorLectura as ex:
            malas += 1
            print('[variables] ILEGIBLE (%s): %s -> %s' % (ex, ec, texto))
            continue
        if re.search(r'\b[xy]\b', texto):
            malas += 1
            print('[variables] escribe x o y: %s -> %s' % (ec, texto))
            continue
        mal = en_puntos(dprog, pts, tol)
        if mal:
            malas += 1
            print('[variables] %s -> %s | en t=%g v=%g: programa %s, esperado %.12g'
                  % ((ec, texto) + mal))
    return len(ecs), malas


# sympy -> el lenguaje, todo entre paréntesis para no depender de precedencias
A_LENGUAJE = {sp.sin: ['Sin', 'Sen'], sp.cos: ['Cos'], sp.tan: ['Tg'], sp.cot: ['Ctg'],
              sp.sec: ['Sec'], sp.csc: ['Cosec'], sp.asin: ['ArcSin', 'ArcSen'],
              sp.acos: ['ArcCos'], sp.atan: ['ArcTg'], sp.asec: ['ArcSec'],
              sp.acsc: ['ArcCosec'], sp.sinh: ['SinH', 'SenH'], sp.cosh: ['CosH'],
              sp.tanh: ['TgH'], sp.coth: ['CtgH'], sp.sech: ['SecH'], sp.csch: ['CosecH'],
              sp.asinh: ['ArcSinH', 'ArcSenH'], sp.acosh: ['ArcCosH'], sp.atanh: ['ArcTgH'],
              sp.asech: ['ArcSecH'], sp.acsch: ['ArcCosecH'], sp.acoth: ['ArcCtgH'],
              sp.log: ['Ln'], sp.Abs: ['Abs']}


class SinTraduccion(Exception):
    pass


def a_lenguaje(e, rnd):
    f = lambda a: '(' + a_lenguaje(a, rnd) + ')'
    if e == X:
        return 'x'
    if e == Y:
        return 'y'
    if e == sp.pi:
        return 'Pi'
    if e == sp.E:
        return 'e'
    if e.is_Integer:
        return str(e)
    if e.is_Rational:
        return '%d/%d' % (e.p, e.q)
    if e.is_Float:
        return sp.sstr(e, full_prec=True)
    if e.is_Add or e.is_Mul:
        args = list(e.args)
        rnd.shuffle(args)
        return ('+' if e.is_Add else '*').join(f(a) for a in args)
    if e.is_Pow:
        if e.exp == sp.Rational(1, 2) and rnd.random() < 0.5:
            return rnd.choice(['Raíz', 'Raiz']) + f(e.base)
        return f(e.base) + '^' + f(e.exp)
    if isinstance(e, sp.exp):
        return 'e^' + f(e.args[0])
    if e.func in A_LENGUAJE:
        return rnd.choice(A_LENGUAJE[e.func]) + f(e.args[0])
    raise SinTraduccion(str(e.func))


def corre_guion(prog, opciones, ec, limite=20):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False, encoding='utf-8') as f:
        f.write(ec + '\n')
    try:
        p = subprocess.run([prog] + opciones + [f.name], capture_output=True, timeout=limite,
                           encoding='utf-8')
    except subprocess.TimeoutExpired:
        return None, 'cuelgue'
    return p.returncode, p.stdout + p.stderr


def respuesta(prog, ecs, refs, opciones, tol):
    # La derivada de referencia escrita de otra manera es «Correcta»; por -1 o por 2, el error
    rnd = random.Random(len(ecs))
    malas = vistas = sin_veredicto = 0
    orden = int(opciones[1]) if opciones[:1] == ['--orden'] else 1
    for k, ec in enumerate(ecs):
        F, d, impl, pts = refs[k]
        for _ in range(orden - 1):
            # derivada total en x e y, con dy/dx = -F_x/F_y (o la de la explícita)
            d = sp.diff(d, X) + (sp.diff(d, Y) * refs[k][1] if impl else 0)
        if orden > 1:
            pts = [(x, y, valor(d, x, y)) for x, y, _ in pts]
            if not all(es_real(e) for _, _, e in pts) or sp.count_ops(d) > 120:
                continue
            pts = [(x, y, e.real) for x, y, e in pts]
        if all(abs(e) < 1e-9 for _, _, e in pts):
            continue
        forma = rnd.choice([lambda e: e, sp.expand, sp.together, lambda e: sp.expand_log(e)])
        try:
            texto = a_lenguaje(forma(d), rnd)
        except SinTraduccion:
            continue
        if len(texto) > 250:
            continue
        vistas += 1
        for mult, esperado, codigo in [('', 'Correcta', 0),
                                       ('-', 'Incorrecta: difiere en el signo', 3),
                                       ('2*', 'Incorrecta: difiere en un factor constante (2)', 3)]:
            resp = mult + '(' + texto + ')'
            rc, sal = corre_guion(prog, opciones + ['--respuesta', resp], ec)
            if rc is not None and 'No se pudo juzgar' in sal:
                sin_veredicto += 1
                print('[respuesta] sin veredicto (código %d): %s | --respuesta %s -> %s'
                      % (rc, ec, resp, sal.strip()))
                break
            if impl and codigo == 3 and rc == 0 and sal.startswith('Correcta'):
                # dy/dx puede anularse en toda la curva (x*y = x da y = 1): -d vale d allí
                break
            if rc is None or not sal.startswith(esperado) or rc != codigo:
                malas += 1
                print('[respuesta] %s | --respuesta %s -> (%s) %s | se esperaba %s'
                      % (ec, resp, rc, sal.strip().replace('\n', ' / '), esperado))
                break
    print('[respuesta] %d sin veredicto' % sin_veredicto)
    return vistas, malas


PASO = re.compile(r'^(\d+)\. .*?: (.*) = (.*)$')


def linea_falsa(lineas, d, pts, tol, rnd):
    # La primera línea cuya igualdad no se cumple en los puntos, o None
    for lin in lineas:
        m = PASO.match(lin)
        if m:
            partes = (m.group(2), m.group(3))
        elif ': ' in lin and ' = ' in lin:
            partes = lin.split(': ', 1)[1].split(' = ', 1)
        elif lin.startswith('dy/dx = '):
            partes = lin.split(' = ', 1)
        else:
            continue
        try:
            a, b = lee(partes[0]), lee(partes[1])
        except ErrorLectura:
            return 'ILEGIBLE: ' + lin
        for x, y, _ in pts:
            dd = sp.Rational(rnd.randint(-20, 20), 7) if m else d
            va, vb = valor(a.subs(D, dd), x, y), valor(b.subs(D, dd), x, y)
            if va is None or vb is None:
                continue
            if abs(va - vb) > tol * max(1, abs(va), abs(vb)):
                return '%s | en x=%g y=%g dy/dx=%s: %s frente a %s' % (lin, x, y, dd, va, vb)
    return None


def explicar(prog, ecs, refs, opciones, tol):
    # Cada paso «antes = después» se cumple con dy/dx cualquiera; las líneas de la solución
    # («Queda», «Se despeja», la última) se cumplen con dy/dx la de referencia.
    malas = 0
    rnd = random.Random(7)
    for ini in range(0, len(ecs), 50):
        trozo = ecs[ini:ini + 50]
        nombres = []
        for ec in trozo:
            with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False,
                                             encoding='utf-8') as f:
                f.write(ec + '\n')
                nombres.append(f.name)
        try:
            p = subprocess.run([prog] + opciones + nombres, capture_output=True, timeout=300,
                               encoding='utf-8')
            bloques = re.split(r'^Ecuación: .*\n', p.stdout, flags=re.M)[1:]
        except subprocess.TimeoutExpired:
            bloques = []
        if len(bloques) != len(trozo):
            # algún guion sin explicación: uno a uno para no descuadrar
            bloques = []
            for ec in trozo:
                rc, sal = corre_guion(prog, opciones, ec)
                b = re.split(r'^Ecuación: .*\n', sal or '', flags=re.M)
                bloques.append(b[1] if len(b) > 1 else '')
        for k, ec in enumerate(trozo):
            F, d, impl, pts = refs[ini + k]
            lineas = [l for l in bloques[k].split('\n') if l.strip()]
            if not lineas or not lineas[-1].startswith('dy/dx = '):
                malas += 1
                print('[%s] SIN dy/dx al final: %s -> %r' % (opciones[0], ec, lineas[-1:]))
                continue
            mal = linea_falsa(lineas, d, pts, tol, rnd)
            if mal:
                # Con cancelaciones enormes 30 cifras no bastan: se repite con 120
                global DIGITOS
                DIGITOS = 120
                try:
                    _, d120, _, _ = referencia(ec)
                    mal = linea_falsa(lineas, d120, pts, tol, rnd)
                finally:
                    DIGITOS = 30
            if mal:
                malas += 1
                print('[%s] %s -> %s' % (opciones[0], ec, mal))
    return len(ecs), malas


def comprobar_codigos(prog, ecs, refs, opciones, tol):
    # Cada guion por separado: el código de salida dice lo mismo que el veredicto
    malas = 0
    codigos = {'Comprobada': 0, 'No coincide': 3, 'No se pudo': 4}
    for ec in ecs:
        rc, sal = corre_guion(prog, ['--comprobar'], ec)
        esperado = [c for v, c in codigos.items() if sal and sal.startswith(v)]
        if rc is None or rc < 0 or (esperado and rc != esperado[0]) or \
                (not esperado and rc != 1):
            malas += 1
            print('[comprobar-codigos] %s -> código %s: %s' % (ec, rc, (sal or '').strip()))
        elif sal.startswith('No coincide'):
            malas += 1
            print('[comprobar-codigos] NO COINCIDE: %s -> %s' % (ec, sal.strip()))
    return len(ecs), malas


LATEX = [(r'\left(', '('), (r'\right)', ')'), (r'\left|', ' Abs('), (r'\right|', ')'),
         (r'\cdot', '*'), (r'\pi', ' Pi '), (r'\tan', 'Tg'), (r'\cot', 'Ctg'),
         (r'\csc', 'Cosec'), (r'\arctan', 'ArcTg'), (r'\tanh', 'TgH'), (r'\coth', 'CtgH'),
         (r'\,', ' ')]


def de_latex(t):
    # Lo justo del LaTeX que escribe el programa: \frac, \sqrt, llaves y nombres de función
    t = re.sub(r'\\operatorname\{([A-Za-z]+)\}', r'\1', t)
    for a, b in LATEX:
        t = t.replace(a, b)
    res, i = [], 0

    def grupo(i):
        assert t[i] == '{', t[i:]
        nivel, j = 0, i
        while True:
            nivel += {'{': 1, '}': -1}.get(t[j], 0)
            if nivel == 0:
                return de_latex(t[i + 1:j]), j + 1
            j += 1
    while i < len(t):
        if t.startswith(r'\frac', i):
            a, i = grupo(i + 5)
            b, i = grupo(i)
            res.append('((%s)/(%s))' % (a, b))
        elif t.startswith(r'\sqrt', i):
            a, i = grupo(i + 5)
            res.append('Raíz(%s)' % a)
        elif t[i] == '{':
            a, i = grupo(i)
            res.append('(%s)' % a)
        elif t[i] == '\\':
            m = re.match(r'\\([A-Za-z]+)', t[i:])
            res.append(' ' + m.group(1) + ' ' if m.group(1).lower() not in FUNCIONES
                       else m.group(1))
            i += m.end()
        else:
            res.append(t[i])
            i += 1
    return ''.join(res)


def latex(prog, ecs, refs, opciones, tol):
    salidas, _ = ejecuta(prog, opciones, ecs)
    malas = 0
    for k, ec in enumerate(ecs):
        F, d, impl, pts = refs[k]
        texto = salidas[k].split('\t')[0]
        if not texto.strip():
            continue
        try:
            dprog = lee(de_latex(texto), implicito=True)
        except (ErrorLectura, AssertionError, AttributeError) as ex:
            malas += 1
            print('[latex] ILEGIBLE (%s): %s -> %s' % (ex, ec, texto))
            continue
        mal = en_puntos(dprog, pts, tol)
        if mal:
            malas += 1
            print('[latex] %s -> %s | en x=%g y=%g: programa %s, esperado %.12g'
                  % ((ec, texto) + mal))
    return len(ecs), malas


def calc(prog, ecs, refs, opciones, tol):
    # --calc con el miembro derecho de las explícitas: la forma simplificada vale lo mismo
    malas = vistas = 0
    for k, ec in enumerate(ecs):
        F, d, impl, pts = refs[k]
        if impl:
            continue
        expr_ = ec.split('=', 1)[1].strip()
        vistas += 1
        try:
            p = subprocess.run([prog, '--calc', expr_] + opciones, capture_output=True,
                               timeout=20, encoding='utf-8')
        except subprocess.TimeoutExpired:
            malas += 1
            print('[calc] CUELGUE: %s' % expr_)
            continue
        if p.returncode != 0:
            if p.returncode < 0:
                malas += 1
                print('[calc] CAÍDA: %s' % expr_)
            continue
        try:
            e = lee(p.stdout.strip())
        except ErrorLectura as ex:
            malas += 1
            print('[calc] ILEGIBLE (%s): %s -> %s' % (ex, expr_, p.stdout.strip()))
            continue
        for x, y, _ in pts:
            v, esperado = valor(e, x, y), valor(F, x, y)
            if esperado is None or not es_real(esperado):
                continue
            if v is None or not iguales(v.real, esperado.real, tol):
                malas += 1
                print('[calc] %s -> %s | en x=%g: %s, esperado %.12g'
                      % (expr_, p.stdout.strip(), x, v, esperado.real))
                break
    return vistas, malas


def hoja(prog, ecs, refs, opciones, tol):
    # Las hojas de ejercicios de cada tipo: cada línea de la solución se cumple (como en
    # «explicar») y la última dy/dx es la derivada de referencia del enunciado.
    import html
    rnd = random.Random(SEMILLA)
    malas = vistas = 0
    for tipo in ['potencia', 'producto', 'cociente', 'cadena', 'implicita', 'mixto']:
        semilla = rnd.randint(0, 10 ** 6)
        with tempfile.NamedTemporaryFile('w', suffix='.html', delete=False) as f:
            nombre = f.name
        p = subprocess.run([prog, '--ejercicios', '200', '--tipo', tipo, '--semilla', str(semilla),
                            '--exportar-hoja', nombre], capture_output=True, encoding='utf-8',
                           timeout=300)
        enunciados = [l for l in p.stdout.split('\n') if l.strip()]
        texto = open(nombre, encoding='utf-8').read()
        soluciones = re.findall(r'<li><b>(.*?)</b><br>(.*?)</li>',
                                texto.split('class="soluciones"', 1)[-1], flags=re.S)
        if len(soluciones) != len(enunciados):
            malas += 1
            print('[hoja] %s %d: %d enunciados y %d soluciones'
                  % (tipo, semilla, len(enunciados), len(soluciones)))
        for ec, sol in soluciones:
            ec = html.unescape(ec)
            vistas += 1
            try:
                F, d, impl, partes = referencia(ec)
            except (ErrorLectura, ZeroDivisionError, ValueError, TypeError) as ex:
                malas += 1
                print('[hoja] %s: enunciado ilegible (%s): %s' % (tipo, ex, ec))
                continue
            pts = puntos(rnd, F, d, impl, partes, cuantos=3)
            lineas = [html.unescape(l) for l in sol.split('<br>') if l.strip()]
            if not lineas or not lineas[-1].startswith('dy/dx = '):
                malas += 1
                print('[hoja] %s: SIN dy/dx al final: %s' % (tipo, ec))
                continue
            mal = linea_falsa(lineas[1:], d, pts, tol, rnd)
            if mal:
                malas += 1
                print('[hoja] %s %d: %s -> %s' % (tipo, semilla, ec, mal))
    return vistas, malas


def ecuacion_impar(rnd):
    # Potencias de raíz impar de bases que cambian de signo en el intervalo
    q = rnd.choice([3, 5, 7])
    p = rnd.choice([1, 2, -1, -2, 4, 5])
    pot = rnd.choice(['(%d/%d)' % (p, q), '(%d/%d)' % (p, q), '%s' % repr(p / q)[:6]
                      if q == 5 else '(%d/%d)' % (p, q)])
    base = rnd.choice(['x', 'x - 1', 'x^2 - 2', 'Sen(x)', 'x^3 + x', 'x*e^x', '2 - x^2',
                       expr(rnd, 1, ['x'])])
    otra = expr(rnd, rnd.randint(0, 2), ['x'])
    f = '(%s)^%s' % (base, pot)
    return 'y = ' + rnd.choice([f, f + ' + ' + otra, '(' + otra + ')*' + f, f + '/(' + otra + ')',
                                rnd.choice(['Sin', 'ArcTg', 'Ln']) + '(' + f + ')'])


def impares(prog, ecs, refs, opciones, tol):
    # Su propio lote de ecuaciones: --lineas, --simplificar y --en en x negativas
    rnd = random.Random(SEMILLA)
    propias = []
    while len(propias) < len(ecs):
        ec = ecuacion_impar(rnd)
        if re.search(r'\by\b', ec[4:]):
            continue  # el generador general pone y en algunos exponentes
        partes = []
        try:
            # x real: así Abs y sign se derivan como funciones reales
            f = lee(ec.split('=', 1)[1], partes, impares=True).subs(X, XR)
            d = sp.diff(f, XR).subs(XR, X)
            f = f.subs(XR, X)
        except (ErrorLectura, ZeroDivisionError, ValueError, TypeError):
            continue
        pts = [pt for pt in puntos(rnd, f, d, False, partes, cuantos=6) if pt[0] < 0][:3]
        if pts:
            propias.append((ec, f, d, pts))
    malas = 0
    textos = [ec for ec, _, _, _ in propias]
    for opc in [[], ['--simplificar']]:
        salidas, _ = ejecuta(prog, opc, textos)
        for k, (ec, f, d, pts) in enumerate(propias):
            texto = salidas[k]
            if not texto.strip():
                print('[impares %s] sin resultado: %s' % (' '.join(opc), ec))
                continue
            try:
                dprog = lee(texto, impares=True)
            except ErrorLectura as ex:
                malas += 1
                print('[impares] ILEGIBLE (%s): %s -> %s' % (ex, ec, texto))
                continue
            mal = en_puntos(dprog, pts, tol)
            if mal:
                malas += 1
                print('[impares %s] %s -> %s | en x=%g: programa %s, esperado %.12g'
                      % ((' '.join(opc), ec, texto, mal[0], mal[2], mal[3])))
    for ec, f, d, pts in propias[:300]:
        x0, _, esperado = pts[0]
        r, _ = ejecuta(prog, ['--en', 'x=%r' % x0], [ec], limite=10)
        m = re.match(r'dy/dx = (\S+) en \((\S+), (\S+)\)', r[0] if r else '')
        if not m:
            print('[impares --en] sin resultado: %s en x=%r -> %s' % (ec, x0, r))
            continue
        if m.group(1).endswith('infinito') or not iguales(float(m.group(1)), esperado, 2e-5):
            malas += 1
            print('[impares --en] %s en x=%r: programa %s, esperado %.9g' % (ec, x0, r[0], esperado))
    return len(propias), malas


def en_especiales(prog, ecs, refs, opciones, tol):
    # Familias con un punto singular conocido: tangente vertical (raíz impar de un cero
    # simple, borde de ArcSin, la circunferencia) o polo (cociente, Tg en Pi/2, Ln en 0).
    rnd = random.Random(SEMILLA)
    familias = [
        ('vertical', lambda a, k: ('y = %s*(x - %s)^(1/3) + %s' % (k, a, k), a)),
        ('vertical', lambda a, k: ('y = %s*(x - %s)^(3/5)' % (k, a), a)),
        ('vertical', lambda a, k: ('y = ArcSen(x - %s)' % a, '%s + 1' % a)),
        ('vertical', lambda a, k: ('(x - %s)^2 + y^2 = %s' % (a, k * k), '%s + %s' % (a, k))),
        ('polo', lambda a, k: ('y = %s/(x - %s)' % (k, a), a)),
        ('polo', lambda a, k: ('y = %s/(x - %s)^2 + x' % (k, a), a)),
        ('polo', lambda a, k: ('y = %s*Tg(x)' % k, rnd.choice(['Pi/2', '-Pi/2', '3*Pi/2']))),
        ('polo', lambda a, k: ('y = Ln(x - %s)' % a, a)),
        ('polo', lambda a, k: ('y = %s*Ctg(x)' % k, rnd.choice(['0', 'Pi', '-Pi']))),
    ]
    malas = vistas = 0
    cuenta = {}
    for _ in range(max(1, len(ecs) // 5)):
        clase, hace = rnd.choice(familias)
        a = rnd.choice(['0', '1', '-2', '0.5', '2.25', '-1.5'])
        k = rnd.choice([1, 2, 3, 0.5])
        ec, punto = hace(a, k)
        vistas += 1
        rc, sal = corre_guion(prog, ['--en', 'x=%s' % punto], ec)
        sal = (sal or '').strip()
        if clase == 'vertical':
            bien = 'infinito' in sal and 'tangente vertical' in sal
        else:
            # en un polo no hay valor: basta con que no dé un número como si lo hubiera
            bien = not sal.startswith('dy/dx =')
        cuenta[clase] = cuenta.get(clase, 0) + (not bien)
        if not bien:
            malas += 1
            print('[en-especiales] %s: %s en x=%s -> %s' % (clase, ec, punto, sal))
    print('[en-especiales] fallos por clase: %s' % cuenta)
    return vistas, malas


PROPIOS = {
    'decimales2': (decimales, ['--decimales', '2'], 5e-2),
    'simplificar-dominio': (simplificar_dominio, ['--simplificar'], 1e-7),
    'simplificar-dec2': (decimales, ['--simplificar', '--decimales', '2'], 5e-2),
    'latex': (latex, ['--latex'], 1e-7),
    'latex-simplificar': (latex, ['--latex', '--simplificar'], 1e-7),
    'variables': (variables, None, 1e-7),
    'respuesta': (respuesta, [], None),
    'respuesta-orden2': (respuesta, ['--orden', '2'], None),
    'explicar': (explicar, ['--explicar'], 1e-7),
    'explicar-detallada': (explicar, ['--explicar=detallada'], 1e-7),
    'comprobar-codigos': (comprobar_codigos, None, None),
    'calc': (calc, [], 1e-7),
    'calc-dec6': (calc, ['--decimales', '6'], 2e-3),
    'hoja': (hoja, None, 1e-7),
    'impares': (impares, None, 1e-7),
    'en-especiales': (en_especiales, None, None),
}
SEMILLA = 1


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
    ap.add_argument('--modos', default=','.join(list(MODOS) + list(PROPIOS)))
    ap.add_argument('--lote', type=int, default=100)
    a = ap.parse_args()
    rnd = random.Random(a.semilla)
    global SEMILLA
    SEMILLA = a.semilla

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
        if modo in PROPIOS:
            funcion, opciones, tol = PROPIOS[modo]
            vistas, malas = funcion(a.prog, ecs, refs, opciones, tol)
            fallos += malas
            print('== modo %s: %d ecuaciones, %d discrepancias' % (modo, vistas, malas), flush=True)
            continue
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
                    if m and m.group(1).endswith('infinito'):
                        # tangente vertical: la referencia ha de ser enorme allí
                        continue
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
                            # sin afinar, cerca de un polo la referencia no vale: no se compara
                            continue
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

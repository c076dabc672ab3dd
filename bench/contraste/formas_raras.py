#!/usr/bin/env python3
"""Ecuaciones y expresiones al azar con las formas raras del lenguaje, para comparar las salidas
de dos versiones del programa: nombres en mayúsculas y minúsculas, decimales con exponente, sumas
largas, productos de sumas, cocientes anidados, potencias de potencias, signos tras * / ^,
funciones de números, Pi y e, y expresiones que fallan (división por cero, demasiado hondas,
paréntesis sin cerrar).

Uso: formas_raras.py N SEMILLA [--expresiones] [--dep NOMBRE] [--ind NOMBRE]
La misma llamada da siempre el mismo texto.
"""
import random

FUNCIONES = ['Log', 'Ln', 'Sin', 'Cos', 'Tg', 'Sec', 'Cosec', 'Ctg', 'ArcSin', 'ArcCos', 'ArcTg',
             'ArcSec', 'ArcCosec', 'ArcCtg', 'SinH', 'CosH', 'TgH', 'SecH', 'CosecH', 'CtgH',
             'ArcSinH', 'ArcCosH', 'ArcTgH', 'ArcSecH', 'ArcCosecH', 'ArcCtgH', 'Sen', 'SEN',
             'cos', 'tgh', 'Raíz', 'Raiz', 'Abs', 'LN', 'ln', 'sin']
NUMEROS = ['0', '1', '2', '3', '7', '10', '0.5', '.5', '5.', '2E-5', '1.5e3', '1e+2', '3.0E0',
           '0.000001', '2.50', '1E-300', '9E+300', '123456789012345678901234567890', '0.1', '1.25',
           '6.02E23', '1e0', '2e-1', '0', '100']
CONSTANTES = ['Pi', 'PI', 'pi', 'E', 'e']


class Generador:
    def __init__(self, semilla, dep='y', ind='x'):
        self.r = random.Random(semilla)
        self.dep, self.ind = dep, ind
        # Variantes de mayúsculas: los términos semejantes se comparan sin distinguirlas.
        self.libres = ['a', 'A', 'b', 'B', 'k', 'K', 'z_1', 'Z_1', 'm']

    def var_ind(self):
        v = self.ind
        return v.upper() if self.r.random() < 0.15 else v

    def var_dep(self):
        v = self.dep
        return v.upper() if self.r.random() < 0.15 else v

    def hoja(self, con_dep):
        r = self.r.random()
        if r < 0.4:
            return self.var_ind()
        if r < 0.5 and con_dep:
            return self.var_dep()
        if r < 0.7:
            return self.r.choice(NUMEROS)
        if r < 0.8:
            return self.r.choice(CONSTANTES)
        return self.r.choice(self.libres)

    def atomo(self, prof, con_dep):
        e = self.expr(prof, con_dep)
        if all(c.isalnum() or c in '._' for c in e):
            return e
        return '(' + e + ')'

    def exponente(self, prof, con_dep):
        return self.r.choice(['2', '3', '-2', '-1', '(1/2)', '(-1/3)', '(2*(1/2))', '0.5', '-0.5',
                              '1.5e0', '2E-1', '0', '1', '(3/2)', '-(1/2)', self.var_ind(),
                              '(' + self.expr(max(prof - 1, 0), con_dep) + ')'])

    def expr(self, prof, con_dep=False):
        if prof <= 0:
            return self.hoja(con_dep)
        r = self.r.random()
        s = lambda: self.expr(prof - 1, con_dep)
        a = lambda: self.atomo(prof - 1, con_dep)
        formas = [
            lambda: self.r.choice(FUNCIONES) + '(' + s() + ')',
            lambda: s() + self.r.choice([' + ', ' - ', '+', '-']) + s(),
            # suma larga con términos semejantes y nombres en mayúsculas y minúsculas
            lambda: ' + '.join(self.r.choice(['', '2*', '-3*', '0.5*', '1E1*', 'a*', 'A*'])
                               + self.r.choice([self.var_ind(), self.var_ind() + '^2', 'a', 'A',
                                                'a*' + self.var_ind(), 'A*' + self.var_ind().upper(),
                                                self.r.choice(NUMEROS)])
                               for _ in range(self.r.randint(4, 25))),
            lambda: '*'.join('(' + s() + self.r.choice(['+', '-']) + self.hoja(con_dep) + ')'
                             for _ in range(self.r.randint(2, 4))),
            lambda: '(%s/%s)/(%s/%s)' % (a(), a(), a(), a()),
            lambda: '%s/(%s/(%s/%s))' % (a(), a(), a(), a()),
            lambda: '/'.join(a() for _ in range(self.r.randint(2, 4))),
            lambda: '(%s^%s)^%s' % (a(), self.exponente(prof, con_dep), self.exponente(prof, con_dep)),
            lambda: '(1+%s^2)^(2*(1/2))' % a(),
            lambda: '(%s^2)^(1/2)' % a(),
            lambda: '%s^%s^%s' % (a(), self.exponente(prof, con_dep), self.exponente(prof, con_dep)),
            lambda: a() + self.r.choice(['*-', '/-', '^-', '*+', '*--', '/+', '^+']) + a(),
            lambda: self.r.choice(['2*-', '-', '--', '+']) + a(),
            lambda: '%s(%s)' % (self.r.choice(FUNCIONES), self.r.choice(NUMEROS + CONSTANTES + ['Pi/6', 'Pi/4', '2*Pi', '-1', 'e^2'])),
            lambda: a() + '^' + self.exponente(prof, con_dep),
            lambda: a() + '*' + a(),
            lambda: '(' + s() + ')',
        ]
        return self.r.choice(formas)()

    def ecuacion(self):
        prof = self.r.randint(1, 3)
        r = self.r.random()
        if r < 0.5:
            return '%s = %s' % (self.var_dep(), self.expr(prof))
        if r < 0.6:
            return '%s = %s' % (self.expr(prof), self.var_dep())
        izq = self.expr(prof, True)
        der = self.expr(self.r.randint(0, 2), True)
        if self.dep.lower() not in (izq + der).lower():
            izq += ' + ' + self.var_dep() + self.r.choice(['', '^2', '^3', '*' + self.var_ind()])
        return izq + ' = ' + der

    def expresion(self):
        r = self.r.random()
        if r < 0.08:
            return self.fallida()
        return self.expr(self.r.randint(1, 4), self.r.random() < 0.3)

    def fallida(self):
        r = self.r.randint(0, 9)
        e = self.expr(1)
        if r == 0:
            return '%s/0' % self.atomo(1, False)
        if r == 1:
            return '%s/(%s-%s)' % (e, self.ind, self.ind)
        if r == 2:
            n = self.r.choice([50, 100, 128, 200, 400])
            return '(' * n + self.ind + ')' * n
        if r == 3:
            return '(' + e
        if r == 4:
            return e + ')'
        if r == 5:
            return self.r.choice(['Ln(0)', 'Log(0)', '0^-1', '0^(-1/2)', 'ArcSin(2)', 'Ln(-1)', '1/0.0'])
        if r == 6:
            return 'x^^2' if self.r.random() < 0.5 else '2**' + e
        if r == 7:
            return '+'.join([e] * 60)
        if r == 8:
            return 'Sin(' * 60 + 'x' + ')' * 60
        return self.r.choice(['', ' ', '()', 'x=', '=x', 'Sin', 'Sin()', '1..2', '1e', '2E+', '$x'])


def ecuaciones(n, semilla, dep='y', ind='x'):
    g = Generador(semilla, dep, ind)
    return [g.ecuacion() for _ in range(n)]


def expresiones(n, semilla):
    g = Generador(semilla)
    return [g.expresion() for _ in range(n)]


if __name__ == '__main__':
    import argparse
    ap = argparse.ArgumentParser()
    ap.add_argument('n', type=int)
    ap.add_argument('semilla', type=int)
    ap.add_argument('--expresiones', action='store_true')
    ap.add_argument('--dep', default='y')
    ap.add_argument('--ind', default='x')
    a = ap.parse_args()
    for e in expresiones(a.n, a.semilla) if a.expresiones else ecuaciones(a.n, a.semilla, a.dep, a.ind):
        print(e)

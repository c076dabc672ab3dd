#!/usr/bin/env python3
"""Veredictos de calquin-derivar --respuesta sobre ecuaciones aleatorias (las de contraste.py).

Para cada ecuación se pide la derivada simplificada y se dan cuatro respuestas: esa misma
(debe salir «Correcta»), con el signo cambiado, por 3, y más 1 (deben salir «Incorrecta»).
Donde la derivada vale 0 en toda la curva, el signo y el factor no son errores: esas salen
aparte. Cuenta cada veredicto, los que no llegan en 1 s y, lo que importa, los veredictos
falsos: una respuesta buena dada por mala o una mala dada por buena.
Uso: veredictos.py [--n N] [--semilla S] [--prog RUTA]. Termina con 1 si hubo alguno falso.
"""
import argparse
import collections
import os
import random
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contraste as c  # noqa: E402


def ejecuta(prog, argumentos, ecuacion):
    t0 = time.time()
    p = subprocess.run([prog] + argumentos, input=ecuacion + '\n', capture_output=True, text=True)
    return p.returncode, p.stdout.strip(), p.stderr.strip(), time.time() - t0


def principal():
    ap = argparse.ArgumentParser()
    ap.add_argument('--n', type=int, default=500)
    ap.add_argument('--semilla', type=int, default=11)
    ap.add_argument('--prog', default='build/src/cli/calquin-derivar')
    a = ap.parse_args()
    rnd = random.Random(a.semilla)
    cuenta = collections.Counter()
    falsos, lentos, vistas = [], [], 0
    while vistas < a.n:
        ec = c.ecuacion(rnd)
        codigo, d, _, _ = ejecuta(a.prog, ['--simplificar'], ec)
        # Las que no se derivan, las constantes y las que no caben en una línea, fuera.
        if codigo != 0 or not d or d == '0' or len(d) > 200:
            continue
        vistas += 1
        for clase, respuesta in [('buena', d), ('signo', '-(' + d + ')'), ('factor', '3*(' + d + ')'),
                                 ('mas1', '(' + d + ')+1')]:
            codigo, salida, error, t = ejecuta(a.prog, ['--respuesta', respuesta], ec)
            if t > 1.0:
                lentos.append((t, ec, respuesta))
            veredicto = salida if salida else 'sin veredicto'
            # El tipo de veredicto, sin los números: «Incorrecta: difiere en el signo»...
            cuenta[(clase, re.split(r'[0-9(]| en x| u\'', veredicto)[0].strip(' :'))] += 1
            buena = veredicto.startswith('Correcta')
            if (clase == 'buena' and veredicto.startswith('Incorrecta')) or (clase == 'mas1' and buena):
                falsos.append((clase, ec, respuesta, veredicto))
    for clave in sorted(cuenta):
        print('%-7s %-40s %d' % (clave[0], clave[1], cuenta[clave]))
    print('== %d ecuaciones; %d veredictos falsos; %d pasan de 1 s' % (vistas, len(falsos), len(lentos)))
    for f in falsos[:20]:
        print('FALSO', f)
    for l in lentos[:20]:
        print('LENTO', l)
    return 1 if falsos else 0


if __name__ == '__main__':
    sys.exit(principal())

#!/usr/bin/env python3
"""Tamaño de la derivada simplificada de calquin-derivar frente a simplify() de SymPy.

Uso: tamano_simplificada.py RUTA/calquin-derivar [--detalle] [--azar N] [--semilla S] [--procesos P]
Necesita python3-sympy (Debian). El tamaño cuenta operadores (también el menos unario) y
llamadas a función sobre el texto en el lenguaje del guion, igual para las dos.
El corpus: las ecuaciones del contraste de las pruebas, las de aquí y N al azar (400 por
omisión) con toda la gramática del lenguaje, Raíz y Abs incluidas (el generador de
bench/contraste). Da mediana, percentil 90 y máximo del cociente y las diez peores.
"""
import importlib
import multiprocessing
import os
import random
import re
import signal
import statistics
import subprocess
import sys

import sympy

ECUACIONES_EXTRA = [
    "y = x^2 + 3*x - 4", "y = (x+1)^5", "y = (2*x-3)^4*(x+1)", "y = x^3/(x^2+1)", "y = (x^2-1)/(x^2+1)",
    "y = 1/(x-1) + 1/(x+1)", "y = (x+1)/(x-1)", "y = x/(1-x)^2", "y = (3*x^2+2)^(1/2)", "y = x*(x^2+1)^0.5",
    "y = (x^2+1)^(1/3)", "y = x^(2/3)", "y = 1/x^2 - 2/x", "y = (x-2)^2*(x+3)^3", "y = x^4 - 4*x^3 + 6*x^2",
    "y = Sin(x)^2", "y = Sin(x)*Cos(x)", "y = Tg(x)^2", "y = Sin(2*x)/Cos(x)", "y = x*Sin(x) + Cos(x)",
    "y = Sin(x)/(1+Cos(x))", "y = Cos(x)^3", "y = Sec(x)*Tg(x)", "y = e^(2*x)", "y = x*e^x",
    "y = x^2*e^(-x)", "y = e^x/(1+e^x)", "y = Ln(x^2+1)", "y = Ln(x)/x", "y = x*Ln(x) - x",
    "y = Ln(Sin(x))", "y = ArcTg(x^2)", "y = ArcSin(2*x)", "y = x*ArcTg(x)", "y = e^(Sin(x))",
    "y = 2^x", "y = x^x", "y = (Ln(x))^2", "y = SinH(x)*CosH(x)", "y = TgH(2*x)",
    "x^2 + y^2 = 25", "x^2 - y^2 = 1", "x^2/4 + y^2/9 = 1", "x*y = 6", "x^3 + y^3 = 6*x*y",
    "y^2 = 4*x", "x^2 + x*y + y^2 = 7", "Sin(x*y) = x", "e^(x*y) = x + y", "Ln(x*y) = x - y",
    "x*Cos(y) = y*Sin(x)", "(x^2+y^2)^2 = 2*(x^2-y^2)", "y*e^x = x*e^y", "x/y + y/x = 3", "Tg(x+y) = x",
    "x^2*y + y^3 = 2", "2*x*y - y^2 = x^3", "y^3 - 3*y = x", "ArcTg(x*y) = y", "x^0.5 + y^0.5 = 4",
]

FUNCIONES = {
    "Log": "log10", "Ln": "log", "Sin": "sin", "Cos": "cos", "Tg": "tan", "Sec": "sec", "Cosec": "csc",
    "Ctg": "cot", "ArcSin": "asin", "ArcCos": "acos", "ArcTg": "atan", "ArcSec": "asec", "ArcCosec": "acsc",
    "ArcCtg": "acot", "SinH": "sinh", "CosH": "cosh", "TgH": "tanh", "SecH": "sech", "CosecH": "csch",
    "CtgH": "coth", "ArcSinH": "asinh", "ArcCosH": "acosh", "ArcTgH": "atanh", "ArcSecH": "asech",
    "ArcCosecH": "acsch", "ArcCtgH": "acoth", "Abs": "Abs", "Raíz": "sqrt", "Raiz": "sqrt",
    "Sen": "sin", "ArcSen": "asin", "SenH": "sinh", "ArcSenH": "asinh",
}


def ecuaciones_contraste(raiz):
    texto = open(raiz + "/tests/derivative/EcuacionesContraste.h", encoding="utf-8").read()
    return re.findall(r'^\s*"([^"]+)",', texto, re.M)


def tamano(texto):
    """Operadores y llamadas a función, como TamanoExpresion del simplificador."""
    texto = texto.replace("**", "^").replace(" ", "")
    n = 0
    for i, c in enumerate(texto):
        if c in "+-*/^":
            if c in "+-" and i >= 2 and texto[i - 1] in "eE" and texto[i - 2].isdigit():
                continue
            n += 1
        elif c == "(" and i > 0 and (texto[i - 1].isalnum() or texto[i - 1] == "_"):
            n += 1
    return n


def a_sympy(texto):
    simbolos = {"x": sympy.Symbol("x"), "y": sympy.Symbol("y"), "e": sympy.E, "Pi": sympy.pi, "pi": sympy.pi,
                "log10": lambda u: sympy.log(u, 10)}
    for nombre, f in FUNCIONES.items():
        if f != "log10":
            simbolos[nombre] = getattr(sympy, f)
    simbolos["Log"] = simbolos["log10"]
    python = texto.replace("^", "**")
    python = re.sub(r"(\d+\.\d*|\.\d+|\d+)([eE][-+]?\d+)?", lambda m: "Rational('" + m.group(0) + "')", python)
    simbolos["Rational"] = sympy.Rational
    return eval(python, {"__builtins__": {}}, simbolos)


class Tarda(Exception):
    pass


def alarma(*_):
    raise Tarda()


def al_azar(n, semilla):
    """Ecuaciones del generador del contraste numérico, con Raíz y Abs además de sus 26 funciones."""
    carpeta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contraste")
    if carpeta not in sys.path:
        sys.path.insert(0, carpeta)
    import contraste
    # Cada llamada con el generador recién cargado: la lista de nombres se amplía abajo.
    contraste = importlib.reload(contraste)
    contraste.NOMBRES = contraste.NOMBRES + ["Raíz", "Abs", "Raíz", "Abs"]
    rnd = random.Random(semilla)
    return [contraste.ecuacion(rnd) for _ in range(n)]


def deriva(programa, ecuaciones, *opciones):
    r = subprocess.run([programa, "--lineas", *opciones], input="\n".join(ecuaciones) + "\n",
                       capture_output=True, text=True)
    return r.stdout.split("\n")[: len(ecuaciones)]


def percentil(valores, p):
    v = sorted(valores)
    return v[min(len(v) - 1, int(round(p * (len(v) - 1))))]


def simplifica_sympy(doc):
    """Texto de simplify() del documento, o None si tarda más de 20 s o SymPy no lo lee."""
    signal.signal(signal.SIGALRM, alarma)
    try:
        signal.alarm(20)
        s = str(sympy.simplify(a_sympy(doc)))
        signal.alarm(0)
        return s
    except Exception:  # Tarda, o una forma que SymPy no sabe tratar
        signal.alarm(0)
        return None


def opcion(nombre, omision):
    return int(sys.argv[sys.argv.index(nombre) + 1]) if nombre in sys.argv else omision


def main():
    programa = sys.argv[1]
    detalle = "--detalle" in sys.argv
    raiz = __file__.rsplit("/bench/", 1)[0]
    ecuaciones = ecuaciones_contraste(raiz) + ECUACIONES_EXTRA + al_azar(opcion("--azar", 400), opcion("--semilla", 1))
    documento = deriva(programa, ecuaciones)
    simplificada = deriva(programa, ecuaciones, "--simplificar")
    validas = [(e, d, s) for e, d, s in zip(ecuaciones, documento, simplificada) if d]
    with multiprocessing.Pool(opcion("--procesos", 4)) as pool:
        de_sympy = pool.map(simplifica_sympy, [d for _, d, _ in validas], chunksize=4)
    filas, tardan = [], 0
    for (ecuacion, doc, simp), s in zip(validas, de_sympy):
        if s is None:
            tardan += 1
            continue
        t_sympy, t_simp, t_doc = tamano(s), tamano(simp), tamano(doc)
        filas.append(((t_simp + 1) / (t_sympy + 1), (t_doc + 1) / (t_sympy + 1), t_simp, t_sympy, ecuacion, simp, s))
        if detalle:
            print(f"{t_simp:4d} {t_sympy:4d} {t_doc:4d}  {ecuacion}\n      {simp}\n      {s}")
    razones = [f[0] for f in filas]
    razones_doc = [f[1] for f in filas]
    mayores = sum(1 for r in razones if r > 1)
    print(f"ecuaciones: {len(razones)} (SymPy tardó más de 20 s o no pudo en {tardan})")
    print("tamaño / tamaño de SymPy simplify() (cada tamaño + 1):")
    print(f"  simplificada:            mediana {statistics.median(razones):.2f}  percentil 90 {percentil(razones, 0.9):.2f}"
          f"  máximo {max(razones):.2f}  mayores que SymPy {100 * mayores / len(razones):.0f}%")
    print(f"  resultado del documento: mediana {statistics.median(razones_doc):.2f}  percentil 90 "
          f"{percentil(razones_doc, 0.9):.2f}  máximo {max(razones_doc):.2f}")
    print("las diez peores (cociente, tamaño propio, tamaño de SymPy, ecuación, simplificada, SymPy):")
    for f in sorted(filas, key=lambda f: -f[0])[:10]:
        print(f"  {f[0]:.2f} {f[2]:4d} {f[3]:4d}  {f[4]}\n        {f[5]}\n        {f[6]}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Tamaño de la derivada simplificada de calquin-derivar frente a simplify() de SymPy.

Uso: tamano_simplificada.py RUTA/calquin-derivar [--detalle]
Necesita python3-sympy (Debian). El tamaño cuenta operadores (también el menos unario) y
llamadas a función sobre el texto en el lenguaje del guion, igual para las dos.
"""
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


def deriva(programa, ecuaciones, *opciones):
    r = subprocess.run([programa, "--lineas", *opciones], input="\n".join(ecuaciones) + "\n",
                       capture_output=True, text=True)
    return r.stdout.split("\n")[: len(ecuaciones)]


def percentil(valores, p):
    v = sorted(valores)
    return v[min(len(v) - 1, int(round(p * (len(v) - 1))))]


def main():
    programa = sys.argv[1]
    detalle = "--detalle" in sys.argv
    raiz = __file__.rsplit("/bench/", 1)[0]
    ecuaciones = ecuaciones_contraste(raiz) + ECUACIONES_EXTRA
    documento = deriva(programa, ecuaciones)
    simplificada = deriva(programa, ecuaciones, "--simplificar")
    signal.signal(signal.SIGALRM, alarma)
    razones, razones_doc, tardan = [], [], 0
    for ecuacion, doc, simp in zip(ecuaciones, documento, simplificada):
        if not doc:
            continue
        try:
            signal.alarm(20)
            s = sympy.simplify(a_sympy(doc))
            signal.alarm(0)
        except Tarda:
            tardan += 1
            continue
        t_sympy, t_simp, t_doc = tamano(str(s)), tamano(simp), tamano(doc)
        razones.append((t_simp + 1) / (t_sympy + 1))
        razones_doc.append((t_doc + 1) / (t_sympy + 1))
        if detalle:
            print(f"{t_simp:4d} {t_sympy:4d} {t_doc:4d}  {ecuacion}\n      {simp}\n      {s}")
    print(f"ecuaciones: {len(razones)} (SymPy tardó más de 20 s en {tardan})")
    print("tamaño / tamaño de SymPy simplify() (cada tamaño + 1):")
    print(f"  simplificada:           mediana {statistics.median(razones):.2f}  percentil 90 {percentil(razones, 0.9):.2f}")
    print(f"  resultado del documento: mediana {statistics.median(razones_doc):.2f}  percentil 90 {percentil(razones_doc, 0.9):.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Saca de las pruebas los textos entre comillas que parecen ecuaciones o expresiones.

Se ejecutó una vez para formar textos_pruebas.txt; volver a ejecutarlo cambia la lista y,
con ella, el registro (hay que rehacerlo). Uso: extrae_textos.py > textos_pruebas.txt
"""
import pathlib
import re
import sys

RAIZ = pathlib.Path(__file__).resolve().parent.parent
# Una cadena literal de C++, con su prefijo u8 o sufijo _ansi si los lleva.
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"(?:_ansi)?')
# Caracteres que el lenguaje de los guiones usa, más unos pocos que las pruebas de
# entrada mala ponen a propósito.
PERMITIDOS = re.compile(r"^[\w\s+\-*/^().,=<>'·_$#&!?;%@~|\[\]{}]*$")
OPERADOR = re.compile(r"[=+\-*/^(]")
# Prosa: tres palabras seguidas sin operador entre ellas.
PROSA = re.compile(r"[^\W\d_]{2,} +[^\W\d_]{2,} +[^\W\d_]{2,}")


def decodifica(cuerpo):
    """Los escapes de C++ pasan a los de la lista; \\xNN sigue siendo un byte."""
    salida, i = [], 0
    while i < len(cuerpo):
        c = cuerpo[i]
        if c != "\\":
            salida.append(c)
            i += 1
            continue
        s = cuerpo[i + 1]
        if s in "rnt\\":
            salida.append("\\" + s)
            i += 2
        elif s == '"':
            salida.append('"')
            i += 2
        elif s == "x":
            m = re.match(r"[0-9A-Fa-f]{1,2}", cuerpo[i + 2:])
            salida.append("\\x" + m.group(0).upper().rjust(2, "0"))
            i += 2 + len(m.group(0))
        else:
            return None
    return "".join(salida)


def literales(texto):
    # Literales seguidos (sólo blancos entre ellos) forman uno.
    piezas, fin = [], -1
    for m in LITERAL.finditer(texto):
        if piezas and texto[fin:m.start()].strip() == "":
            piezas[-1] += m.group(1)
        else:
            piezas.append(m.group(1))
        fin = m.end()
    return piezas


def parece_matematica(t):
    simple = t.replace("\\r", "\n").replace("\\n", "\n").replace("\\t", "\t")
    simple = re.sub(r"\\x[0-9A-F]{2}", "·", simple)
    if not simple.strip() or len(simple) > 600:
        return False
    if not PERMITIDOS.match(simple) or not OPERADOR.search(simple):
        return False
    # Cabeceras incluidas y opciones de la herramienta.
    if re.fullmatch(r"[\w/]+\.(h|cpp)", simple) or simple.startswith("--"):
        return False
    sin_comentarios = "\n".join(l for l in simple.split("\n") if not l.lstrip().startswith("'"))
    return not PROSA.search(sin_comentarios)


def main():
    vistos = set()
    for ruta in sorted(RAIZ.rglob("*.cpp")) + sorted(RAIZ.rglob("*.h")):
        if ruta.relative_to(RAIZ).parts[0] == "registro":
            continue
        for cuerpo in literales(ruta.read_text(encoding="utf-8")):
            t = decodifica(cuerpo)
            if t is not None and parece_matematica(t):
                vistos.add(t)
    print("# Ecuaciones y expresiones que aparecían en las pruebas, una por línea (UTF-8).")
    print("# Escapes: \\r \\n \\t \\\\ y \\xNN (un byte de Windows-1252). Formada con extrae_textos.py.")
    for t in sorted(vistos):
        print(t)


if __name__ == "__main__":
    sys.exit(main())

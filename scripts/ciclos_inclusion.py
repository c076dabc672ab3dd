#!/usr/bin/env python3
"""Grafo de inclusiones entre las carpetas de src/: falla si alguna carpeta se incluye a sí misma
a través de otras (un ciclo), y lo escribe."""
import pathlib
import re
import sys

raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent) / "src"
inclusion = re.compile(r'^\s*#\s*include\s*"([^/"]+)/[^"]+"', re.M)

aristas = {}
ejemplo = {}
for archivo in raiz.rglob("*"):
    if archivo.suffix not in (".h", ".cpp"):
        continue
    origen = archivo.relative_to(raiz).parts[0]
    for destino in inclusion.findall(archivo.read_text(encoding="utf-8", errors="replace")):
        if destino != origen and (raiz / destino).is_dir():
            aristas.setdefault(origen, set()).add(destino)
            ejemplo.setdefault((origen, destino), archivo.relative_to(raiz))

# Componentes fuertemente conexas (Tarjan): cada una de más de una carpeta es un ciclo.
indice, bajo, pila, en_pila, ciclos = {}, {}, [], set(), []

def visita(v):
    indice[v] = bajo[v] = len(indice)
    pila.append(v)
    en_pila.add(v)
    for w in sorted(aristas.get(v, ())):
        if w not in indice:
            visita(w)
            bajo[v] = min(bajo[v], bajo[w])
        elif w in en_pila:
            bajo[v] = min(bajo[v], indice[w])
    if bajo[v] == indice[v]:
        componente = []
        while True:
            w = pila.pop()
            en_pila.discard(w)
            componente.append(w)
            if w == v:
                break
        if len(componente) > 1:
            ciclos.append(sorted(componente))

for carpeta in sorted(set(aristas) | {d for ds in aristas.values() for d in ds}):
    if carpeta not in indice:
        visita(carpeta)

for ciclo in ciclos:
    print("ciclo de inclusiones entre", ", ".join(ciclo))
    for a in ciclo:
        for b in ciclo:
            if (a, b) in ejemplo:
                print(f"  {a} -> {b} (p. ej. {ejemplo[(a, b)]})")
sys.exit(1 if ciclos else 0)

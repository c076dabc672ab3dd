#!/usr/bin/env python3
"""Compara dos CSV de medicion_ginac (--csv) ecuación a ecuación: antes y después de un cambio.

Uso: bench/ginac/compara.py ANTES.csv DESPUES.csv [MODELOS]
Da el cociente después/antes de la media de Calquin, el de cada modelo (los MODELOS que más
cambian, 10 por omisión) y las reservas por ecuación. GiNaC es la vara: si su tiempo también
cambia mucho entre los dos archivos, la máquina iba a otro ritmo.
"""
import csv
import statistics
import sys


def lee(ruta):
    with open(ruta, newline="", encoding="utf-8") as f:
        return {(int(r["modelo"]), int(r["desplazamiento"])): r for r in csv.DictReader(f)}


def media(filas, campo):
    return statistics.fmean(float(r[campo]) for r in filas)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    antes, despues = lee(sys.argv[1]), lee(sys.argv[2])
    cuantos = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    comunes = sorted(antes.keys() & despues.keys())
    if not comunes:
        sys.exit("compara.py: los archivos no tienen ecuaciones en común")
    a = [antes[k] for k in comunes]
    d = [despues[k] for k in comunes]
    for lado in ("calquin", "ginac"):
        ma, md = media(a, "us_" + lado), media(d, "us_" + lado)
        ra, rd = media(a, "reservas_" + lado), media(d, "reservas_" + lado)
        print(f"{lado:8} µs/ec. {ma:9.2f} -> {md:9.2f} ({md / ma:.3f})   reservas/ec. {ra:8.1f} -> {rd:8.1f}")

    modelos = {}
    for k in comunes:
        modelos.setdefault(k[0], []).append(k)
    filas = []
    for m, claves in modelos.items():
        ma = statistics.fmean(float(antes[k]["us_calquin"]) for k in claves)
        md = statistics.fmean(float(despues[k]["us_calquin"]) for k in claves)
        filas.append((md / ma, ma, md, despues[claves[0]]["ecuacion"]))
    filas.sort()
    print(f"\nModelos que más cambian en Calquin (después/antes, µs antes, µs después; variante de ejemplo):")
    vistos = filas[:cuantos] + [f for f in filas[-cuantos:] if f not in filas[:cuantos]]
    for c, ma, md, e in vistos:
        print(f"{c:7.3f} {ma:9.1f} {md:9.1f}  {e}")


if __name__ == "__main__":
    main()

#!/bin/sh
# --simplificar en procesos enteros, un hilo: frente a la derivación sola de calquin-derivar y
# frente a GiNaC derivando y pasando cada derivada por normal(), en turnos.
# Uso: bench/ginac/mide_simplificada.sh [CARPETA_DE_CONSTRUCCION] [TURNOS]
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build}
turnos=${2:-11}

[ -f "$build/build.ninja" ] || cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! ninja -C "$build" -j6 calquin-derivar calquin_simplificador_modulo carga_ginac derivar_ginac >/dev/null; then
  echo "mide_simplificada.sh: no se pudo construir; ¿falta libginac-dev? (scripts/dependencias.sh)" >&2
  exit 2
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/ginac/carga_ginac" "$dir/calquin.txt" "$dir/ginac.txt"

python3 - "$turnos" "$dir" "$build/src/cli/calquin-derivar" "$build/bench/ginac/derivar_ginac" <<'PY'
import os, statistics, subprocess, sys, time

turnos, dir, calquin, ginac = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
carga = os.path.join(dir, "calquin.txt")
lados = {
    "derivar": ([calquin, "--lineas", carga, "--hilos", "1"], None),
    "simplificar": ([calquin, "--lineas", "--simplificar", carga, "--hilos", "1"], None),
    "ginac_normal": ([ginac, "--normal"], os.path.join(dir, "ginac.txt")),
}

def corre(orden, entrada):
    with open(entrada or os.devnull, "rb") as e, open(os.devnull, "wb") as s:
        t0 = time.perf_counter()
        r = subprocess.run(orden, stdin=e, stdout=s, stderr=subprocess.DEVNULL)
        t = time.perf_counter() - t0
    if r.returncode != 0:
        sys.exit(f"mide_simplificada.sh: {orden[0]} terminó con {r.returncode}")
    return t

tiempos = {k: [] for k in lados}
cociente_ginac, cociente_derivar = [], []
for _ in range(turnos):
    t = {k: corre(*v) for k, v in lados.items()}
    for k in lados:
        tiempos[k].append(t[k])
    cociente_ginac.append(t["simplificar"] / t["ginac_normal"])
    cociente_derivar.append(t["simplificar"] / t["derivar"])
m = statistics.median
n = sum(1 for _ in open(carga))
print(f"{n} ecuaciones, {turnos} turnos; segundos de reloj (mínimo / mediana / máximo)")
for k, v in tiempos.items():
    print(f"  {k:13s} {min(v):.3f} / {m(v):.3f} / {max(v):.3f}")
print(f"--simplificar / GiNaC normal(): mediana de los turnos {m(cociente_ginac):.2f}")
print(f"--simplificar / derivar:        mediana de los turnos {m(cociente_derivar):.2f}")
PY

#!/bin/sh
# Procesos enteros: calquin-derivar --lineas con un hilo frente al programa de GiNaC, en pares.
# Uso: bench/ginac/mide.sh [CARPETA_DE_CONSTRUCCION] [PARES]
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build}
pares=${2:-11}

[ -f "$build/build.ninja" ] || cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! ninja -C "$build" -j8 calquin-derivar carga_ginac derivar_ginac >/dev/null; then
  echo "mide.sh: no se pudo construir; ¿falta libginac-dev? (scripts/dependencias.sh)" >&2
  exit 2
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/ginac/carga_ginac" "$dir/calquin.txt" "$dir/ginac.txt"

# Turnos A B A B ...: el cociente de cada par no lo mueve que la máquina cambie de ritmo.
python3 - "$pares" "$dir" "$build/src/cli/calquin-derivar" "$build/bench/ginac/derivar_ginac" <<'PY'
import os, statistics, subprocess, sys, time

pares, dir, calquin, ginac = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
a = [calquin, "--lineas", os.path.join(dir, "calquin.txt"), "--hilos", "1"]

def corre(orden, entrada):
    with open(entrada or os.devnull, "rb") as e, open(os.devnull, "wb") as s:
        t0 = time.perf_counter()
        r = subprocess.run(orden, stdin=e, stdout=s)
        t = time.perf_counter() - t0
    if r.returncode != 0:
        sys.exit(f"mide.sh: {orden[0]} terminó con {r.returncode}")
    return t

# Las dos escriben una línea por ecuación: si no, no se compara lo mismo.
ca = subprocess.run(a, capture_output=True, check=True).stdout.count(b"\n")
with open(os.path.join(dir, "ginac.txt"), "rb") as e:
    cg = subprocess.run([ginac], stdin=e, capture_output=True, check=True).stdout.count(b"\n")
if ca != cg:
    sys.exit(f"mide.sh: Calquin escribe {ca} líneas y GiNaC {cg}")

ta, tg, cocientes = [], [], []
for _ in range(pares):
    x = corre(a, None)
    y = corre([ginac], os.path.join(dir, "ginac.txt"))
    ta.append(x); tg.append(y); cocientes.append(x / y)
m = statistics.median
print(f"{ca} ecuaciones, {pares} pares; segundos de reloj (mínimo / mediana / máximo)")
print(f"Calquin  {min(ta):.3f} / {m(ta):.3f} / {max(ta):.3f}")
print(f"GiNaC    {min(tg):.3f} / {m(tg):.3f} / {max(tg):.3f}")
print(f"Calquin/GiNaC, mediana de los pares: {m(cocientes):.3f} ({min(cocientes):.3f} a {max(cocientes):.3f})")
PY

#!/bin/sh
# Procesos enteros: calquin-derivar --lineas con un hilo frente al programa de GiNaC, en pares.
# Uso: bench/ginac/mide.sh [CARPETA_DE_CONSTRUCCION] [PARES] [VECES]
# VECES repite la carga en el archivo (con 20, el arranque pesa poco); NUCLEO=N fija un núcleo.
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build}
pares=${2:-11}
veces=${3:-1}

[ -f "$build/build.ninja" ] || cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! ninja -C "$build" -j8 calquin-derivar carga_ginac derivar_ginac >/dev/null; then
  echo "mide.sh: no se pudo construir; ¿falta libginac-dev? (scripts/dependencias.sh)" >&2
  exit 2
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/ginac/carga_ginac" "$dir/uno_calquin.txt" "$dir/uno_ginac.txt"
for lado in calquin ginac; do
  i=0
  while [ "$i" -lt "$veces" ]; do cat "$dir/uno_$lado.txt"; i=$((i + 1)); done >"$dir/$lado.txt"
done

# Turnos A B, B A, ...: ni la máquina que cambia de ritmo ni ir primero mueven el cociente.
python3 - "$pares" "$dir" "$build/src/cli/calquin-derivar" "$build/bench/ginac/derivar_ginac" <<'PY'
import os, statistics, subprocess, sys, time

pares, dir, calquin, ginac = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
if "NUCLEO" in os.environ:
    os.sched_setaffinity(0, {int(os.environ["NUCLEO"])})  # los hijos lo heredan
lados = {
    "Calquin": ([calquin, "--lineas", os.path.join(dir, "calquin.txt"), "--hilos", "1"], None),
    "GiNaC": ([ginac], os.path.join(dir, "ginac.txt")),
}
escrito = os.path.join(dir, "salida.txt")

# Cpu (usuario + sistema, del núcleo) y reloj; cada uno escribe en un archivo, como en uso real:
# una tubería cobra de más las escrituras pequeñas.
def corre(orden, entrada):
    with open(entrada or os.devnull, "rb") as e, open(escrito, "wb") as s:
        t0 = time.perf_counter()
        p = subprocess.Popen(orden, stdin=e, stdout=s)
        _, estado, uso = os.wait4(p.pid, 0)
        t = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(estado) != 0:
        sys.exit(f"mide.sh: {orden[0]} terminó con {estado}")
    with open(escrito, "rb") as s:
        lineas = s.read().count(b"\n")
    return uso.ru_utime + uso.ru_stime, t, lineas

# Las dos escriben una línea por ecuación: si no, no se compara lo mismo.
cuenta = {k: corre(*v)[2] for k, v in lados.items()}
if cuenta["Calquin"] != cuenta["GiNaC"]:
    sys.exit(f"mide.sh: Calquin escribe {cuenta['Calquin']} líneas y GiNaC {cuenta['GiNaC']}")

t = {k: [] for k in lados}
for par in range(pares):
    for k in (lados if par % 2 == 0 else reversed(list(lados))):
        t[k].append(corre(*lados[k]))
m = statistics.median
print(f"{cuenta['Calquin']} ecuaciones, {pares} pares; segundos (mínimo / mediana / máximo)")
for i, tipo in ((0, "cpu"), (1, "reloj")):
    for k in lados:
        v = [x[i] for x in t[k]]
        print(f"{k:8} {tipo:5} {min(v):.3f} / {m(v):.3f} / {max(v):.3f}")
for i, tipo in ((0, "cpu"), (1, "reloj")):
    q = [a[i] / b[i] for a, b in zip(t["Calquin"], t["GiNaC"])]
    print(f"Calquin/GiNaC, {tipo}, mediana de los pares: {m(q):.3f} ({min(q):.3f} a {max(q):.3f})")
PY

#!/bin/sh
# Construye los objetivos de libFuzzer con clang y pasa cada uno un tiempo acotado sobre su
# corpus inicial. Termina con error si alguno encuentra un fallo; lo hallado queda en
# build-fuzz/hallazgos para convertirlo en prueba.
#   CALQUIN_FUZZ_SEGUNDOS: segundos por objetivo (60 si no se dice).
set -eu
cd "$(dirname "$0")/.."
segundos="${CALQUIN_FUZZ_SEGUNDOS:-60}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALQUIN_FUZZ=ON \
  -DCALQUIN_UI=OFF -DCALQUIN_TESTS=OFF -DCALQUIN_BENCH=OFF
cmake --build build-fuzz

mkdir -p build-fuzz/hallazgos
fallos=""
for objetivo in build-fuzz/fuzz/fuzz_*; do
  nombre="${objetivo##*/fuzz_}"
  # El corpus de trabajo se copia: el del repositorio sólo crece a mano.
  trabajo="build-fuzz/corpus/$nombre"
  mkdir -p "$trabajo"
  cp fuzz/corpus/"$nombre"/* "$trabajo"/ 2>/dev/null || true
  echo "== fuzz_$nombre: $segundos s"
  if ! "$objetivo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -dict=fuzz/"$nombre".dict -artifact_prefix=build-fuzz/hallazgos/"$nombre"- \
      -print_final_stats=1 "$trabajo" > build-fuzz/"$nombre".log 2>&1; then
    tail -40 build-fuzz/"$nombre".log
    fallos="$fallos $nombre"
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" build-fuzz/"$nombre".log || true
  fi
done
if [ -n "$fallos" ]; then
  echo "Fallos encontrados por:$fallos (ver build-fuzz/hallazgos)"
  exit 1
fi

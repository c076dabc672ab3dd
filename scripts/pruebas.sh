#!/bin/sh
# Instala lo que falte, construye y pasa todas las pruebas: una vez normal, otra con
# AddressSanitizer y UBSan, y las que usan hilos con ThreadSanitizer. Termina con error si
# alguna prueba falla. Al final pasa cada objetivo de fuzzing un tiempo acotado.
set -eu
cd "$(dirname "$0")/.."
sh scripts/dependencias.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALQUIN_SANITIZE=ON -DCALQUIN_BENCH=OFF
cmake --build build-san
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp"
(cd build-san && ctest --output-on-failure -j "$(nproc)")

# Lo que corre en varios hilos (la herramienta con --lineas) bajo ThreadSanitizer; sin la
# ventana, porque las bibliotecas de Qt no llevan la instrumentación y darían falsos avisos.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALQUIN_TSAN=ON -DCALQUIN_UI=OFF -DCALQUIN_BENCH=OFF
cmake --build build-tsan
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
(cd build-tsan && ctest --output-on-failure -j "$(nproc)")

# Cada objetivo de libFuzzer un minuto (CALQUIN_FUZZ_SEGUNDOS): cualquier hallazgo es un fallo.
sh scripts/fuzz.sh

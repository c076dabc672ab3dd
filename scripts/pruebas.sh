#!/bin/sh
# Instala lo que falte, construye y pasa todas las pruebas: una vez normal y otra con
# AddressSanitizer y UBSan. Termina con error si alguna prueba falla.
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

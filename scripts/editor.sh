#!/bin/sh
# Instala lo que falte, construye Calquin y abre el editor.
set -eu
cd "$(dirname "$0")/.."
sh scripts/dependencias.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
if [ -x build/src/app/calquin ]; then
  exec build/src/app/calquin "$@"
else
  echo "Construido. El editor todavía no existe; la biblioteca y las pruebas están en build/."
fi

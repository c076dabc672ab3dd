#!/bin/sh
# Instalada en una carpeta cualquiera, calquin-derivar encuentra su módulo de dibujo y no enlaza Qt.
# Uso: instalada.sh CMAKE CARPETA_DE_CONSTRUCCION
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" --install "$2" --prefix "$dir/usr" >/dev/null
programa=$(find "$dir/usr" -type f -name calquin-derivar)
printf 'y = x^2\n' > "$dir/g.txt"
"$programa" --grafica "$dir/g.png" "$dir/g.txt" >/dev/null
test -s "$dir/g.png"
if ldd "$programa" | grep -q Qt; then
  echo "calquin-derivar instalado enlaza Qt" >&2
  exit 1
fi

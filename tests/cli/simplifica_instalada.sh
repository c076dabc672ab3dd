#!/bin/sh
# Instalada en una carpeta cualquiera, calquin-derivar simplifica con su módulo y no carga FLINT al arrancar.
# Uso: simplifica_instalada.sh CMAKE CARPETA_DE_CONSTRUCCION
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" --install "$2" --prefix "$dir/usr" >/dev/null
programa=$(find "$dir/usr" -type f -name calquin-derivar)
printf 'y = (x^2-1)/(x-1)\n' > "$dir/g.txt"
salida=$("$programa" --simplificar "$dir/g.txt" 2>"$dir/errores")
if [ "$salida" != "1" ] || [ -s "$dir/errores" ]; then
  echo "calquin-derivar instalado no simplifica: «$salida» $(cat "$dir/errores")" >&2
  exit 1
fi
if ldd "$programa" | grep -q flint; then
  echo "calquin-derivar instalado enlaza FLINT al arrancar" >&2
  exit 1
fi

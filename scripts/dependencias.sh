#!/bin/sh
# Instala los paquetes de Debian que falten para construir y probar Calquin.
# libginac-dev sólo lo usa la comparación de bench/ginac; sin él todo lo demás se construye.
# gzip comprime las páginas de manual y groff-base las comprueba en la prueba del paquete.
set -eu

paquetes="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6 qt6-svg-dev libgl-dev fonts-liberation
xvfb xauth poppler-utils libflint-dev libgmp-dev libflint-arb-dev libcalcium-dev libantic-dev
libmpfr-dev libxml2-utils clang libclang-rt-14-dev python3 libginac-dev gzip groff-base"

faltan=""
for p in $paquetes; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan="$faltan $p"
done
[ -z "$faltan" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Instalando:$faltan"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $faltan

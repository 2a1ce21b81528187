#!/usr/bin/env bash
# Installs the Debian packages Gondar needs to build, run and test, only when some are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsqlite3-dev libgtest-dev libgmock-dev nlohmann-json3-dev
    fonts-liberation xvfb xauth qt6-translations-l10n
    libzint-dev poppler-utils zbar-tools
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Gondar: faltam pacotes (${missing[*]}). Rode este comando como root, ou instale-os com:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Gondar: instalando ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

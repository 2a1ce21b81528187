#!/usr/bin/env bash
# Installs the Debian packages Gondar needs to build, run and test, only when some are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache lld
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    libsqlite3-dev libgtest-dev libgmock-dev nlohmann-json3-dev
    fonts-liberation xvfb xauth qt6-translations-l10n
    libzint-dev libdeflate-dev poppler-utils zbar-tools
    python3 locales
    libgsf-1-dev python3-xlrd gnumeric
    libxml2-utils
    libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
    libpq-dev postgresql
    libzip-dev
    # scripts/package.sh and the checks of what it makes
    dpkg-dev librsvg2-bin desktop-file-utils lintian
)

# The tests check number and date texts under the Brazilian and the American locale.
wanted_locales=(pt_BR.UTF-8 en_US.UTF-8)
generate_locales() {
    local missing_locale=0
    for l in "${wanted_locales[@]}"; do
        locale -a 2>/dev/null | grep -qi "^${l/UTF-8/utf8}$" || missing_locale=1
    done
    [ "$missing_locale" -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || { echo "Gondar: locales ${wanted_locales[*]} não gerados (rode como root)" >&2; return 0; }
    for l in "${wanted_locales[@]}"; do
        sed -i -E "s/^# *(${l} UTF-8)/\1/" /etc/locale.gen
        grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" >> /etc/locale.gen
    done
    locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
install_missing() {
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Gondar: faltam pacotes (${missing[*]}). Rode este comando como root, ou instale-os com:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Gondar: instalando ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing
generate_locales

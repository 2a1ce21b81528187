#!/usr/bin/env bash
# Writes one PNG of each tab page of the window (tbNFe.png, tbCNPJ.png, tbCPF.png) into OUTDIR (default
# screenshots/): builds Gondar if needed, makes a sample workspace in a temporary folder (the executable, and an
# xml.db imported from tests/fixtures/screens/), and runs the program once, maximised, on a virtual X display
# with a window manager.
#   -s WIDTHxHEIGHT  size of the virtual screen (default 1366x768)
#   -p               also the batch DANFe print of the sample files: disabled.png (the window while the files
#                    load) and preview.png (the whole screen with the preview open)
set -euo pipefail
cd "$(dirname "$0")/.."
size="1366x768"
preview=""
while getopts "s:p" option; do
    case "$option" in
    s) size="$OPTARG" ;;
    p) preview=1 ;;
    *) echo "uso: $0 [-s LARGURAxALTURA] [-p] [PASTA]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "screenshots: tamanho inválido: $size" >&2; exit 2; }
out="${1:-screenshots}"
dir="${GONDAR_BUILD_DIR:-build}"

# The virtual display, its window manager and the sqlite3 shell, when missing (the build's own packages come
# from deps.sh).
missing=()
for p in xvfb xauth openbox sqlite3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "screenshots: faltam pacotes (${missing[*]}); instale-os com: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

bash scripts/deps.sh
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${GONDAR_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$dir" --target Gondar gondar-cli >/dev/null

workspace="$(mktemp -d)"
trap 'rm -rf "$workspace"' EXIT
cp "$dir/app/Gondar" "$workspace/"
mkdir -p "$workspace/xmls"
cp tests/fixtures/screens/*.xml "$workspace/xmls/"
"$dir/cli/gondar-cli" import --workspace "$workspace" --inf-cpl >/dev/null
sqlite3 "$workspace/xml.db" < tests/fixtures/screens/conference.sql

mkdir -p "$out"
out="$(cd "$out" && pwd)"
shots=(tbNFe tbCNPJ tbCPF)
[ -n "$preview" ] && shots+=(disabled preview)
for shot in "${shots[@]}"; do rm -f "$out/$shot.png"; done
# The window manager maximises the window and frames the preview, as on a desktop.
GONDAR_SCREENSHOT_DIR="$out" GONDAR_SCREENSHOT_PREVIEW="$preview" QT_QPA_PLATFORM=xcb timeout 180 \
    xvfb-run -a -s "-screen 0 ${size}x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0"' "$workspace/Gondar"
for shot in "${shots[@]}"; do
    [ -s "$out/$shot.png" ] || { echo "screenshots: $out/$shot.png was not written" >&2; exit 1; }
    echo "$out/$shot.png"
done

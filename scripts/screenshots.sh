#!/usr/bin/env bash
# Writes one PNG of each tab page of the window (tbNFe.png, tbCNPJ.png, tbCPF.png) into OUTDIR (default
# screenshots/): builds Gondar if needed, makes a sample workspace in a temporary folder (the executable, and an
# xml.db imported from tests/fixtures/screens/), and runs the program once on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots}"
dir="${GONDAR_BUILD_DIR:-build}"

# The virtual display and the sqlite3 shell, when missing (the build's own packages come from deps.sh).
missing=()
for p in xvfb xauth sqlite3; do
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
rm -f "$out"/tb{NFe,CNPJ,CPF}.png
GONDAR_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb timeout 120 \
    xvfb-run -a -s "-screen 0 1366x768x24" "$workspace/Gondar"
for page in tbNFe tbCNPJ tbCPF; do
    [ -s "$out/$page.png" ] || { echo "screenshots: $out/$page.png was not written" >&2; exit 1; }
done
echo "$out/tbNFe.png $out/tbCNPJ.png $out/tbCPF.png"

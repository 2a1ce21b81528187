#!/usr/bin/env bash
# Writes the Debian package gondar_<version>_amd64.deb and the portable archive
# gondar-<version>-linux-x86_64.tar.gz into OUTDIR, from the build in build/ (or $GONDAR_BUILD_DIR), building the
# window and gondar-cli first when needed. With --no-build the binaries are taken as the build left them (the test
# suite packages the binaries it has just tested, without a second build).
#   bash scripts/package.sh [--no-build] OUTDIR
set -euo pipefail
umask 022

build=1
if [ "${1:-}" = "--no-build" ]; then
    build=0
    shift
fi
if [ $# -ne 1 ]; then
    echo "uso: bash scripts/package.sh [--no-build] PASTA_DE_SAIDA" >&2
    exit 2
fi
mkdir -p "$1"
outdir=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
source_dir=$PWD
dir="${GONDAR_BUILD_DIR:-build}"

if [ "$build" -eq 1 ]; then
    bash scripts/deps.sh
    [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${GONDAR_BUILD_TYPE:-Release}" >/dev/null
    cmake --build "$dir" -j "$(nproc)" --target Gondar gondar-cli
fi
for tool in dpkg-deb dpkg-shlibdeps rsvg-convert strip gzip tar; do
    command -v "$tool" >/dev/null || { echo "Gondar: falta o programa $tool (bash scripts/deps.sh o instala)" >&2; exit 1; }
done
window="$dir/app/Gondar"
cli="$dir/cli/gondar-cli"
for binary in "$window" "$cli"; do
    [ -x "$binary" ] || { echo "Gondar: $binary não foi compilado" >&2; exit 1; }
done

# The version of project(Gondar VERSION ...), as the build was configured with it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
[ -n "$version" ] || { echo "Gondar: a versão não está em $dir/CMakeCache.txt" >&2; exit 1; }
architecture=$(dpkg --print-architecture)
maintainer="${GONDAR_MAINTAINER:-Equipe do Gondar <gondar@example.com>}"
# Dates in the package come from the last commit, so that the same sources give the same files.
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"

# dpkg-shlibdeps reads the package list of debian/control and wants the binaries under debian/<package>.
root="$work/debian/gondar"
mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/applications" "$root/usr/share/man/man1" \
    "$root/usr/share/doc/gondar" "$root/usr/share/icons/hicolor/scalable/apps"
printf 'Source: gondar\n\nPackage: gondar\nArchitecture: any\n' >"$work/debian/control"

stripped() { # the binary without its symbols and build notes, as Debian ships binaries
    install -m 0755 "$1" "$2"
    strip --remove-section=.comment --remove-section=.note "$2"
}
stripped "$window" "$root/usr/bin/gondar"
stripped "$cli" "$root/usr/bin/gondar-cli"

install -m 0644 packaging/gondar.desktop "$root/usr/share/applications/gondar.desktop"
install -m 0644 packaging/gondar.svg "$root/usr/share/icons/hicolor/scalable/apps/gondar.svg"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$root/usr/share/icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" packaging/gondar.svg -o "$root/usr/share/icons/hicolor/${size}x${size}/apps/gondar.png"
done
for page in gondar.1 gondar-cli.1; do
    gzip -9n <"packaging/$page" >"$root/usr/share/man/man1/$page.gz"
done
install -m 0644 packaging/copyright "$root/usr/share/doc/gondar/copyright"
{
    printf 'gondar (%s) unstable; urgency=medium\n\n  * Gondar %s.\n\n' "$version" "$version"
    printf ' -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "@$epoch")"
} | gzip -9n >"$root/usr/share/doc/gondar/changelog.gz"
chmod 0644 "$root"/usr/share/man/man1/*.gz "$root"/usr/share/doc/gondar/changelog.gz

# The libraries the binaries link, as the packages that hold them; the fonts the DANFe is laid out in are read
# from their files at run time, so no linker sees them.
libraries=$(cd "$work" && dpkg-shlibdeps -O debian/gondar/usr/bin/gondar debian/gondar/usr/bin/gondar-cli)
libraries=${libraries#shlibs:Depends=}
[ -n "$libraries" ] || { echo "Gondar: dpkg-shlibdeps não deu as dependências" >&2; exit 1; }
installed_size=$(du -sk --apparent-size --exclude=DEBIAN "$root" | cut -f1)
cat >"$root/DEBIAN/control" <<EOF
Package: gondar
Version: $version
Architecture: $architecture
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $libraries, fonts-liberation
Recommends: qt6-translations-l10n
Section: misc
Priority: optional
Description: conference of goods received against Brazilian NF-e invoices
 Gondar reads NF-e XML files (model 55, layout 4.00) into one product table
 and supports the conference of the goods received: the counted quantity of
 each item, typed or scanned, shows at once whether it is over (SOBRA), short
 (FALTA) or exact (SALDO OK). It prints the DANFe, reports divergences as PDF
 or CSV, downloads NF-e XML by access key and looks up CNPJ and CPF data.
 .
 Each user keeps the data in ~/.local/share/Gondar. The package also holds
 gondar-cli, the same work from the command line.
EOF
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -exec touch -h -d "@$epoch" {} +
deb="$outdir/gondar_${version}_${architecture}.deb"
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null

# The portable archive: the window under the name its self-update replaces, beside gondar-cli, in one folder that
# becomes the workspace wherever it is unpacked.
folder="gondar-$version"
portable="$work/$folder"
mkdir -p "$portable"
stripped "$window" "$portable/Gondar"
stripped "$cli" "$portable/gondar-cli"
install -m 0644 packaging/gondar.svg "$portable/gondar.svg"
packages=$(sed -E 's/ \([^)]*\)//g; s/ *\| */|/g; s/, */ /g' <<<"$libraries fonts-liberation" | tr ' ' '\n' | cut -d'|' -f1 | tr '\n' ' ')
cat >"$portable/LEIA-ME.txt" <<EOF
Gondar $version, cópia portátil

Esta pasta é a pasta de trabalho: o banco xml.db, a pasta xmls/, os arquivos Chaves.txt e cnpjs.txt e as
configurações Gondar.ini ficam aqui, ao lado do programa. Deixe-a onde o seu usuário pode gravar (por exemplo,
na sua pasta pessoal) e abra o programa Gondar. O menu Atualizar troca o programa desta pasta pela versão nova.

O programa usa as bibliotecas do sistema. Num Debian ou Ubuntu, instale-as uma vez com:
  sudo apt install ${packages% }

Para removê-lo, apague esta pasta (com ela vão os dados).
EOF
find "$portable" -exec touch -h -d "@$epoch" {} +
archive="$outdir/gondar-$version-linux-$(uname -m).tar.gz"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" -C "$work" -cf - "$folder" | gzip -9n >"$archive"

echo "$deb"
echo "$archive"

#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installed tree elsewhere and runs the
# installed game from another directory without --content: it plays from its own copy of the
# content, and once that copy is gone it says so instead of reaching into the source tree.
# Arguments: CMAKE BUILD_DIR BINDIR DATADIR MANDIR (the GNUInstallDirs of the build).
set -euo pipefail
cmake=$1 build=$2 bindir=$3 datadir=$4 mandir=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "installed-game: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
root=$scratch/moved
game=$root/$bindir/furrow
for file in "$bindir/furrow" "$datadir/furrow/content/scenes/GamePlay.json" "$datadir/furrow/content/assets.json" \
            "$datadir/applications/org.furrow.Furrow.desktop" "$datadir/metainfo/org.furrow.Furrow.metainfo.xml" \
            "$mandir/man6/furrow.6" "$datadir/doc/furrow/copyright" "$datadir/doc/furrow/CREDITS"; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$root/$datadir/icons/hicolor/${size}x${size}/apps/org.furrow.Furrow.png" ] || fail "no ${size} px icon"
done

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$game" validate || fail "the installed validate failed"
"$game" --data-dir="$scratch/data" autoplay --level 1 >"$scratch/autoplay.out" 2>"$scratch/autoplay.err" || fail "level 1 was not completed"
grep -q "^level 1: completed" "$scratch/autoplay.out" || fail "no closing line: $(tail -1 "$scratch/autoplay.out")"
[ -f "$scratch/data/prefs.sqlite" ] || fail "nothing was saved in the data directory"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the run wrote into its working directory"

mv "$root/$datadir/furrow/content" "$scratch/content-aside"
if "$game" validate 2>"$scratch/missing.err"; then fail "validate passed without the installed content"; fi
grep -q "^furrow: no game content beside the executable" "$scratch/missing.err" || fail "$(cat "$scratch/missing.err")"
echo "installed-game: the installed copy plays from $root"

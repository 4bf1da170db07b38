#!/usr/bin/env bash
# Puts the two built-in TrueType faces under the names the GUI opens, with their licences.
# Both are freely licensed faces from Debian: DejaVu Sans Bold stands in for the English
# face, Liberation Sans Bold (metric-compatible with a common sans) for every other language.
# Copies are byte-exact, so a rerun changes nothing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
inc="$root/data/Inc"
licenses="$root/data/licenses"

dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
liberation=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

for f in "$dejavu" "$liberation"; do
    if [[ ! -f "$f" ]]; then
        echo "missing $f: apt-get install fonts-dejavu-core fonts-liberation2" >&2
        exit 1
    fi
done

mkdir -p "$inc" "$licenses"
install -m 644 "$dejavu" "$inc/ARLRDBD.TTF"
install -m 644 "$liberation" "$inc/trebucbd.ttf"
install -m 644 /usr/share/doc/fonts-dejavu-core/copyright "$licenses/fonts-dejavu-core.txt"
install -m 644 /usr/share/doc/fonts-liberation2/copyright "$licenses/fonts-liberation2.txt"

cat > "$licenses/fonts.md" <<'TXT'
# Built-in fonts

| resource | face | Debian package | licence |
|---|---|---|---|
| Inc/ARLRDBD.TTF | DejaVu Sans Bold | fonts-dejavu-core | Bitstream Vera / DejaVu free licence (fonts-dejavu-core.txt) |
| Inc/trebucbd.ttf | Liberation Sans Bold | fonts-liberation2 | SIL Open Font License 1.1 (fonts-liberation2.txt) |

The faces are unmodified copies stored under the file names the game opens.
TXT
echo "fonts written to $inc"

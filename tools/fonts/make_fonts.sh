#!/usr/bin/env bash
# Puts the built-in TrueType face under both names the GUI opens, with its licence. One face
# serves every language, so English and Polish screens read alike: DejaVu Sans Bold, a freely
# licensed face from Debian that holds every letter either language needs.
# Copies are byte-exact, so a rerun changes nothing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
inc="$root/data/Inc"
licenses="$root/data/licenses"

dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

if [[ ! -f "$dejavu" ]]; then
    echo "missing $dejavu: apt-get install fonts-dejavu-core" >&2
    exit 1
fi

mkdir -p "$inc" "$licenses"
install -m 644 "$dejavu" "$inc/ARLRDBD.TTF"
install -m 644 "$dejavu" "$inc/trebucbd.ttf"
install -m 644 /usr/share/doc/fonts-dejavu-core/copyright "$licenses/fonts-dejavu-core.txt"
rm -f "$licenses/fonts-liberation2.txt"

cat > "$licenses/fonts.md" <<'TXT'
# Built-in fonts

| resource | face | Debian package | licence |
|---|---|---|---|
| Inc/ARLRDBD.TTF | DejaVu Sans Bold | fonts-dejavu-core | Bitstream Vera / DejaVu free licence (fonts-dejavu-core.txt) |
| Inc/trebucbd.ttf | DejaVu Sans Bold | fonts-dejavu-core | Bitstream Vera / DejaVu free licence (fonts-dejavu-core.txt) |

The face is an unmodified copy stored under both file names the game opens, so every language
is drawn in the same typeface.
TXT
echo "fonts written to $inc"

#!/usr/bin/env bash
# Nation flags "Media/Nations/NationIm_<id>.png", 60 x 40 as the profiles draw them, from the
# MIT-licensed flag-icons artwork (npm) rasterised with rsvg-convert. NationIm_0.png is the
# United Kingdom's flag, which the profiles show for England, Scotland and Wales.
# Usage: tools/career_data/make_flags.sh   (needs npm and librsvg2-bin)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
version="7.6.0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "flag-icons@$version" >/dev/null && tar xzf "flag-icons-$version.tgz")
svg="$work/package/flags/4x3"
out="$root/data/Media/Nations"
mkdir -p "$out" "$root/data/licenses"

render() { rsvg-convert --width 60 --height 40 --format png "$svg/$1.svg" --output "$2"; }

render gb "$out/NationIm_0.png"
while IFS=$'\t' read -r id name tla adjective flag; do
    [[ "$id" == \#* ]] && continue
    render "$flag" "$out/NationIm_$id.png"
done <"$root/tools/career_data/nations.tsv"

cp "$work/package/LICENSE" "$root/data/licenses/flag-icons.LICENSE"
echo "flags written to $out"

#!/bin/sh
# Writes the car list and the colour list of the install folder, byte for byte reproducible:
#   data/Media/Cars/Cars.ini     name,handling,acceleration,top speed,handle x,handle y of each
#                                sports car of the shop (ratings count up to 5; the handle is the
#                                middle of its 48x26 picture)
#   data/Media/Cars/Colours.ini  car_1..car_12: each team's main livery colour (as the art
#                                generator paints the team cars); then each sports car's colour
# Every line ends with CR LF.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/Media/Cars"
mkdir -p "$out"

crlf() {
    for line in "$@"; do
        printf '%s\r\n' "$line"
    done
}

crlf "; name,handling,acceleration,top speed,handle x,handle y" \
    Shop_Hatchback,1,0,-2,24,13 \
    Shop_Roadster,3,1,-1,24,13 \
    Shop_Saloon,1,1,0,24,13 \
    Shop_MuscleCar,-1,4,2,24,13 \
    Shop_GrandTourer,2,2,2,24,13 \
    Shop_SportsCoupe,3,3,2,24,13 \
    Shop_Supercar,4,4,4,24,13 \
    Shop_Hypercar,5,5,5,24,13 >"$out/Cars.ini"

crlf "; key,colour" \
    car_1,D7261E car_2,B8BEC6 car_3,FF8000 car_4,1B2A56 car_5,0F5A3A car_6,1F4FD1 \
    car_7,1E1E1E car_8,F2C500 car_9,4FA8E0 car_10,5B2A86 car_11,F4F4F4 car_12,0B4F5C \
    Shop_Hatchback,3C78C8 Shop_Roadster,C8322D Shop_Saloon,6E7682 Shop_MuscleCar,E6A01E \
    Shop_GrandTourer,1E5A46 Shop_SportsCoupe,F0F0F0 Shop_Supercar,F5C814 Shop_Hypercar,282832 >"$out/Colours.ini"

#!/bin/sh
# Writes the configuration data of the game, byte for byte reproducible:
#   data/Inc/Settings/Engine.ini    the built-in tuning file (79 lines, 1407 bytes)
#   data/Settings/Engine.ini        the install folder's tuning file (the same keys and values)
#   data/Inc/Settings/Settings.ini  the default settings file (8 lines, 106 bytes)
#   data/Inc/Credits.txt            the credits ticker's text (24 lines)
# Every line ends with CR LF; there are no blanks around "=" and no remarks.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)

crlf() {
    for line in "$@"; do
        printf '%s\r\n' "$line"
    done
}

engine_ini() {
    crlf saveloc=0 udpport=7777 packetsendrate=100 port=0 proxy=0 \
        colpanel=404B5B colbutton=5A6A80 coltext=ECEFF2 col4=0000FF panalpha=0.9 \
        raindrops=500 enginevolume=0.25 handling_standard=2.1 accel_standard=0.110 topspeed_standard=9.0 \
        drift=0.955 fric_tarmac=0.986 fric_rumble=0.983 fric_grass=0.925 fric_gravel=0.915 fric_pitlane=0.975 \
        collisioncheckdist_front=4.5 collisionsize_front=4.0 collisionangle_front=20.0 \
        collisioncheckdist_side=1.0 collisionsize_side=3.5 collisionangle_side=60.0 \
        collisioncheckdist_rear=4.0 collisionsize_rear=3.0 collisionangle_rear=160.0 \
        showcollcircles=0 fuelconsumption=0.0006 tyreweartarmac=0.0006 tyrewearrumble=0.005 \
        tyreweargrass=0.0400 tyreweargravel=0.0500 tyrechangetime=3000 kerschangetime=3500 \
        damage_wall=2.0 damage_cars=0.8 \
        comspeed_easy=2000 comspeed_normal=4000 comspeed_hard=6000 comspeed_extreme=8000 \
        qualifyingtime=240000 seasonlength=20 careerlength=10 limitscroll=0 rainlight=0 sound_f1engine=1 \
        fuelweight=12000 slipstream_min=0.85 slipstream_dist=80 slipstream_gain=0.02 slipstream_angle=25 \
        points_01=25 points_02=18 points_03=15 points_04=12 points_05=10 points_06=8 points_07=6 \
        points_08=4 points_09=2 points_10=1 points_11=0 points_12=0 points_13=0 points_14=0 \
        points_15=0 points_16=0 points_17=0 points_18=0 points_19=0 points_20=0 points_21=0 \
        points_22=0 points_23=0 points_24=0
}

mkdir -p "$root/data/Inc/Settings" "$root/data/Settings"
engine_ini >"$root/data/Inc/Settings/Engine.ini"
engine_ini >"$root/data/Settings/Engine.ini"

crlf screenw=800 screenh=600 fullscreen=1 language=en debug=0 lowdetail=0 freesound=0 saveracereport=0 \
    >"$root/data/Inc/Settings/Settings.ini"

crlf "" \
    "Korvane" \
    "Game design: the Korvane design team" \
    "Programming: the Korvane engine team" \
    "Car handling and computer drivers: the Korvane physics team" \
    "Career mode and seasons: the Korvane design team" \
    "Interface and GUI toolkit: the Korvane interface team" \
    "Tracks and track editor: the Korvane track team" \
    "Artwork: drawn by the Korvane art team with our own generators" \
    "Sound and music: made by the Korvane sound team with our own tools" \
    "Voices: the Korvane sound team (espeak-ng)" \
    "Fonts: DejaVu (DejaVu free licence)" \
    "Translations: the Korvane language team" \
    "Network play and leaderboard: the Korvane online team" \
    "Replays and race reports: the Korvane engine team" \
    "Casino: the Korvane design team" \
    "Testing: the Korvane test drivers" \
    "Thanks to everyone who raced with us (all of you)" \
    "Thank you for playing!" \
    "" \
    "Korvane - made by the Korvane team" \
    "" \
    "" >"$root/data/Inc/Credits.txt"

#!/usr/bin/env python3
"""Writes the starting inputs of the fuzz targets for what comes from other machines into
tests/fuzz/seeds/: one file per kind of message or answer, each as the game or its servers send
it. Run from anywhere; the files are rewritten in place."""
import functools
import struct

import fuzz_inputs
from fuzz_inputs import ints as i32

write = functools.partial(fuzz_inputs.write, "seeds")


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def line(text):
    return text.encode("latin-1") + b"\r\n"


# The game messages, type byte first.
messages = {
    "ping": b"\x01",
    "chat": b"\x03" + line("Ann") + line("gg, well driven"),
    "status": b"\x04\x01",
    "race-setup": b"\x04\x02" + line("01_Bahrain") + i32(150, 2, 0) + f32(0.25) + b"\x01\x01\x00\x01\x05\x01\x01\x00"
    + b"".join(bytes([team]) + i32(key) + line(name) for team, key, name in
               [(3, 40, "COM"), (5, 30, "Bob"), (0, 20, "Ann"), (2, 10, "Hoster")]),
    "car-data": b"\x05\x02\x01\xff\x00" + struct.pack("<h", 271) + f32(1200.5, 830.25, 0.95, 1.5, 9.75, 3.0, -2.5)
    + b"\x00\x00",
    "car-info": b"\x06\x02\x02\x25\x00\x10\x00\x40\x00",
    "weather": b"\x07" + i32(120, 1, 1) + f32(0.5),
    "user-name": b"\x08" + line("Jos\xe9") + b"\x05",
    "player-list": b"\x09\x02" + line("Hoster") + b"\x01\x00" + i32(25) + line("Ann") + b"\x01\x01" + i32(18),
    "finish": b"\x0a\x02" + i32(95210, 1),
    "team-choice": b"\x0b\x05",
    "lights": b"\x0c",
    "ready": b"\x0d\x01",
    "lap-time": b"\x0e\x02" + i32(3, 37958),
}
for name, data in messages.items():
    write("fuzz_online_messages", name + ".bin", data)


# The same messages as a game hears them, for its handlers: the scene's number (fuzz_online_handlers.cpp),
# then each message after its two-byte length.
def heard(scene, *sent):
    return bytes([scene]) + b"".join(struct.pack("<H", len(m)) + m for m in sent)


HOST_LOBBY_NEWCOMER, HOST_GRID, HOST_RACING, CLIENT_LOBBY, CLIENT_RACING = range(5)


def setup(track):
    return messages["race-setup"].replace(line("01_Bahrain"), line(track))


stories = {
    "host-lobby-newcomer-names-itself": heard(
        HOST_LOBBY_NEWCOMER, messages["chat"], b"\x08" + line("Cid") + b"\x05", messages["chat"], messages["ready"],
        messages["team-choice"], messages["ping"]),
    "host-lobby-newcomer-takes-a-name": heard(HOST_LOBBY_NEWCOMER, b"\x08" + line("Bob") + b"\x00", messages["chat"]),
    "host-grid-last-player-ready": heard(HOST_GRID, b"\x04\x04"),
    "host-racing": heard(
        HOST_RACING, messages["car-data"], messages["car-info"], messages["lap-time"], messages["finish"],
        messages["finish"], *[b"\x03" + line("Ann") + line("lap %d" % lap) for lap in range(6)], b"\x04\x01",
        b"\x02", messages["user-name"]),
    "client-lobby-race-setup": heard(
        CLIENT_LOBBY, messages["player-list"], messages["chat"], messages["weather"], messages["race-setup"]),
    "client-lobby-unknown-track": heard(CLIENT_LOBBY, setup("Monaco_Night")),
    "client-lobby-damaged-setup": heard(CLIENT_LOBBY, messages["race-setup"][:30]),
    "client-lobby-chat-past-the-table": heard(
        CLIENT_LOBBY, *[b"\x03" + line("Hoster") + line("line %d" % n) for n in range(52)]),
    "client-racing": heard(
        CLIENT_RACING, messages["lights"], messages["car-data"], messages["car-info"], messages["weather"],
        messages["lap-time"], messages["finish"], b"\x04\x05", messages["player-list"], messages["ping"]),
}
for name, data in stories.items():
    write("fuzz_online_handlers", name + ".bin", data)

# The master server's answers.
write("fuzz_master_listing", "games.txt",
      b"192.0.2.7|Sunday_race|01_Bahrain|5_Laps,Lvl2,FDTCX|3|Lobby\n"
      b"192.0.2.9|Club:secret|Oval|3_Laps,Lvl4|24|Racing\r\n")
write("fuzz_master_listing", "players.txt", b"Ann|Sunday_race\nBob|None\nCid|Club:secret\n")
write("fuzz_master_listing", "refused.txt", b"Refused: a value cannot be listed\n")
write("fuzz_master_listing", "empty.txt", b"")

# The leaderboard server's answers.
write("fuzz_leaderboard_reply", "list.txt",
      b"Ann,37958,Blue,7.5,8.0,9.5,Poland,Bob,38120,Red,6.0,7.5,8.0,Japan,Jos\xe9,40001,Green,5.5,5.5,6.0,Spain,")
write("fuzz_leaderboard_reply", "submitted.txt", b"Time submitted!")
write("fuzz_leaderboard_reply", "too-slow.txt", b"Too slow!")
write("fuzz_leaderboard_reply", "cheat.txt", b"Cheat! Time submitted!")

#!/usr/bin/env python3
"""Writes the inputs kept in tests/fuzz/regressions/: one file per fault a reader once had, each
the smallest damage that showed it. Run from anywhere; the files are rewritten in place."""
import functools
import os
import struct
import zlib

import fuzz_inputs
from fuzz_inputs import ROOT, ints

INT_MAX, INT_MIN = 2**31 - 1, -2**31
write = functools.partial(fuzz_inputs.write, "regressions")


def bmp_header(width, height, bits, body=b""):
    offset = 54 + (1024 if bits == 8 else 0)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset)
    return head + info + body


def png(width, height, rows=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    idat = zlib.compress(rows if rows is not None else b"\0" + b"\xff" * 4 * width)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def vqx_record(code, layer, offset_x, width, charwidth):
    return (ints(code) + layer + b"\n" + ints(1) + png(1, 1) + b"END\n" + ints(1) +
            ints(offset_x, 0, width, 1, charwidth) + b"END\n")


# Pictures: sizes that must be refused from the header, before anything is allocated.
write("fuzz_image", "bmp-header-30000x30000.bmp", bmp_header(30000, 30000, 24))
write("fuzz_image", "bmp-8bit-10752x5925.bmp", bmp_header(10752, 5925, 8, b"\0" * 118))
write("fuzz_image", "png-ihdr-100000x100000.png", png(100000, 100000, b"\0" * 64))

# Fonts: a glyph offset of -2^31 (negated at load) and widths whose sum passes INT_MAX.
write("fuzz_vqx", "glyph-offset-int-min.vqx", vqx_record(ord("K"), b"FACE", INT_MIN, 1, 8))
write("fuzz_vqx", "glyph-widths-past-int-max.vqx",
      b"".join(vqx_record(ord(c), b"FACE", 0, 1, INT_MAX // 2) for c in "KW"))

# Saves: not a database at all, and the shipped one cut in half.
write("fuzz_savedb", "garbage.db", bytes((i * 37 + 11) % 251 for i in range(3000)))
with open(os.path.join(ROOT, "data", "Inc", "KRVN.db"), "rb") as f:
    template = f.read()
write("fuzz_savedb", "truncated.db", template[: len(template) // 2])

# Tracks: every cell and record field at the ends of the int range; and racing, pit and wall
# points so far apart that their distances pass INT_MAX.
CELLS = 30 * 24 * 2
write("fuzz_trk", "int-extremes.trk",
      ints(*([INT_MAX, INT_MIN, INT_MAX, INT_MIN] * CELLS)) +
      ints(1, INT_MAX, INT_MIN, 0, 0) + ints(2, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX) +
      ints(3, 1, INT_MAX, INT_MAX) + ints(3, 2, INT_MIN, INT_MIN))
empty_cells = ints(*([-1, 0, -1, -1] * CELLS))
far = [(INT_MAX, INT_MAX), (INT_MIN, INT_MIN), (0, 0), (INT_MAX, INT_MIN)]
records = b"".join(ints(tag, i + 1, x, y) for tag in (3, 4, 5) for i, (x, y) in enumerate(far))
write("fuzz_trackrules", "points-past-int-max.trk",
      empty_cells + records + ints(2, 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX))


# Replays: a small race made here (there is no shipped replay to start from), kept as the seed,
# and the damages a reader must survive: headers cut short or counting more cars than they
# hold, frames cut mid-record, frames of unknown drivers, lines without an end.
def replay_frame(driver, x, lap, pos, gassing=1, tyre=1):
    return (bytes([driver, 0]) + struct.pack("<ffff", x, x / 2, 90.0, 0.5) + bytes([lap, pos]) +
            struct.pack("<ffff", 50.0, 0.0, 100.0, 0.0) + struct.pack("<bB", gassing, tyre))


def replay(cars, frames, track=b"Track_3"):
    head = track + b"\r\n" + bytes([len(cars)])
    for name, driver, seat, team, controller in cars:
        head += name + b"\r\n" + bytes([driver, seat, team, controller])
    return head + frames


race_cars = [(b"Driver 21", 21, 1, 10, 1), (b"Driver 7", 7, 2, 8, 0), (b"Driver 3", 3, 1, 4, 0)]
race_frames = b"".join(replay_frame(d, float(s), 1 + s // 20, 1 + (d + s) % 3, s % 3 - 1)
                       for d in (21, 7, 3) for s in range(40))
seed = replay(race_cars, race_frames)
folder = os.path.join(ROOT, "tests", "fuzz", "seeds", "fuzz_replay")
os.makedirs(folder, exist_ok=True)
with open(os.path.join(folder, "three-cars.rep"), "wb") as f:
    f.write(seed)
header_len = len(seed) - len(race_frames)
write("fuzz_replay", "header-cut-in-car-record.rep", seed[: header_len - 3])
write("fuzz_replay", "count-past-records.rep", replay(race_cars, b"")[: header_len - 4] + b"\xff")
write("fuzz_replay", "frame-cut-mid-record.rep", seed[: header_len + 38 * 5 + 17])
write("fuzz_replay", "unknown-driver-frames.rep", replay(race_cars, replay_frame(99, 1.0, 1, 1) * 3 + race_frames))
write("fuzz_replay", "track-line-without-end.rep", b"../../" + b"x" * 5000)
write("fuzz_replay", "nan-floats.rep", replay(race_cars[:1], b"\x15\x01" + b"\xff" * 36))

# Skin panels: a date box whose year range spans two thousand million years, which once built
# its year list anew for every year added.
write("fuzz_skin", "date-range-two-thousand-million-years.xml",
      b'<panel name="p"><date name="d" w="9" h="9" start="1" end="2000000000"/></panel>')

# The master server's games list: an address, a zero byte and more, which the address check once
# read only up to the zero byte, so the rest of the field reached the games table uncleaned.
write("fuzz_master_listing", "address-then-zero-byte.txt", b"192.0.2.7\0\xff\x1b|Ann|Oval|3_Laps|2|Lobby\n")

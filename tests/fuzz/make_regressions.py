#!/usr/bin/env python3
"""Writes the inputs kept in tests/fuzz/regressions/: one file per fault a reader once had, each
the smallest damage that showed it. Run from anywhere; the files are rewritten in place."""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "fuzz", "regressions")
INT_MAX, INT_MIN = 2**31 - 1, -2**31


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def ints(*values):
    return b"".join(struct.pack("<i", v) for v in values)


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

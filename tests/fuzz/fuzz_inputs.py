"""What the writers of the fuzz targets' kept inputs share: where a target's files go, and the
little-endian 32-bit integers the game's files and messages are made of."""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write(kind, target, name, data):
    """Writes data as tests/fuzz/<kind>/<target>/<name>."""
    folder = os.path.join(ROOT, "tests", "fuzz", kind, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def ints(*values):
    return b"".join(struct.pack("<i", v) for v in values)

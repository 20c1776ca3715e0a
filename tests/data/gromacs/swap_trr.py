#!/usr/bin/env python3
"""Writes a byte-swapped copy of a GROMACS .trr file: every integer and real of every
frame in the other byte order (the version text as it stands), so a big-endian file
written by GROMACS becomes the same trajectory in little-endian order.

swap_trr.py IN OUT
"""
import struct
import sys

src, dst = sys.argv[1], sys.argv[2]
data = open(src, "rb").read()
out = bytearray()
pos = 0


def swap(count, size):
    """Copies `count` values of `size` bytes from the input position, each reversed."""
    global pos
    for _ in range(count):
        out.extend(data[pos:pos + size][::-1])
        pos += size


while pos < len(data):
    magic = struct.unpack(">i", data[pos:pos + 4])[0]
    order = ">" if magic == 1993 else "<"
    ints = struct.unpack(order + "3i", data[pos:pos + 12])
    assert ints == (1993, 13, 12) and data[pos + 12:pos + 24] == b"GMX_trn_file", f"no frame at {pos}"
    swap(3, 4)
    out.extend(data[pos:pos + 12])
    pos += 12
    header = struct.unpack(order + "13i", data[pos:pos + 52])
    ir, e, box, vir, pres, top, sym, x, v, f, natoms, step, nre = header
    swap(13, 4)
    real = box // 9 if box else next(s for s in (x, v, f) if s) // (3 * natoms)
    swap(2, real)  # t and lambda
    swap((box + vir + pres + x + v + f) // real, real)

open(dst, "wb").write(bytes(out))

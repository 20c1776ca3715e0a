#!/usr/bin/env python3
"""Writes the shipped display schemes data/Schemes3/*.bin and their list schemdat.txt.

Run from the repository root:  python3 datagen/make_schemes.py
Deterministic: the same bytes every run. Padding bytes are written as zeros.

Public sources of the tables below:
- Element colours: the Jmol default CPK colour table (jmol.sourceforge.net/jscolors),
  elements 1..105; the dummy atom (0) is drawn pink.
- Covalent radii: B. Cordero et al., "Covalent radii revisited", Dalton Trans. 2008,
  2832-2838 (C sp3, Mn/Fe/Co low spin); elements without a value get 1.60 A.
- Van der Waals radii: A. Bondi, J. Phys. Chem. 68 (1964) 441, completed for the
  main-group elements Bondi lacks by M. Mantina et al., J. Phys. Chem. A 113 (2009)
  5806; elements without a value in either get 2.00 A.
"""
import os
import struct

BUILD = 818
NATOMS = 106

JMOL = """FF1493 FFFFFF D9FFFF CC80FF C2FF00 FFB5B5 909090 3050F8 FF0D0D 90E050 B3E3F5
AB5CF2 8AFF00 BFA6A6 F0C8A0 FF8000 FFFF30 1FF01F 80D1E3 8F40D4 3DFF00 E6E6E6 BFC2C7
A6A6AB 8A99C7 9C7AC7 E06633 F090A0 50D050 C88033 7D80B0 C28F8F 668F8F BD80E3 FFA100
A62929 5CB8D1 702EB0 00FF00 94FFFF 94E0E0 73C2C9 54B5B5 3B9E9E 248F8F 0A7D8C 006985
C0C0C0 FFD98F A67573 668080 9E63B5 D47A00 940094 429EB0 57178F 00C900 70D4FF FFFFC7
D9FFC7 C7FFC7 A3FFC7 8FFFC7 61FFC7 45FFC7 30FFC7 1FFFC7 00FF9C 00E675 00D452 00BF38
00AB24 4DC2FF 4DA6FF 2194D6 267DAB 266696 175487 D0D0E0 FFD123 B8B8D0 A6544D 575961
9E4FB5 AB5C00 754F45 428296 420066 007D00 70ABFA 00BAFF 00A1FF 008FFF 0080FF 006BFF
545CF2 785CE3 8A4FE3 A136D4 B31FD4 B31FBA B30DA6 BD0D87 C70066 CC0059 D1004F""".split()
assert len(JMOL) == NATOMS

# Cordero 2008, Z = 1..96.
COVALENT = [0.31, 0.28, 1.28, 0.96, 0.84, 0.76, 0.71, 0.66, 0.57, 0.58,
            1.66, 1.41, 1.21, 1.11, 1.07, 1.05, 1.02, 1.06, 2.03, 1.76,
            1.70, 1.60, 1.53, 1.39, 1.39, 1.32, 1.26, 1.24, 1.32, 1.22,
            1.22, 1.20, 1.19, 1.20, 1.20, 1.16, 2.20, 1.95, 1.90, 1.75,
            1.64, 1.54, 1.47, 1.46, 1.42, 1.39, 1.45, 1.44, 1.42, 1.39,
            1.39, 1.38, 1.39, 1.40, 2.44, 2.15, 2.07, 2.04, 2.03, 2.01,
            1.99, 1.98, 1.98, 1.96, 1.94, 1.92, 1.92, 1.89, 1.90, 1.87,
            1.87, 1.75, 1.70, 1.62, 1.51, 1.44, 1.41, 1.36, 1.36, 1.32,
            1.45, 1.46, 1.48, 1.40, 1.50, 1.50, 2.60, 2.21, 2.15, 2.06,
            2.00, 1.96, 1.90, 1.87, 1.80, 1.69]

# Bondi 1964 (B) and Mantina 2009 (M) van der Waals radii by atomic number.
VDW = {1: 1.20, 2: 1.40, 3: 1.82, 4: 1.53, 5: 1.92, 6: 1.70, 7: 1.55, 8: 1.52, 9: 1.47,
       10: 1.54, 11: 2.27, 12: 1.73, 13: 1.84, 14: 2.10, 15: 1.80, 16: 1.80, 17: 1.75,
       18: 1.88, 19: 2.75, 20: 2.31, 28: 1.63, 29: 1.40, 30: 1.39, 31: 1.87, 32: 2.11,
       33: 1.85, 34: 1.90, 35: 1.85, 36: 2.02, 37: 3.03, 38: 2.49, 46: 1.63, 47: 1.72,
       48: 1.58, 49: 1.93, 50: 2.17, 51: 2.06, 52: 2.06, 53: 1.98, 54: 2.16, 55: 3.43,
       56: 2.68, 78: 1.72, 79: 1.66, 80: 1.55, 81: 1.96, 82: 2.02, 83: 2.07, 84: 1.97,
       85: 2.02, 86: 2.20, 87: 3.48, 88: 2.83, 92: 1.86}


def covalent(z):
    if z == 0:
        return 0.5
    return COVALENT[z - 1] if z <= len(COVALENT) else 1.60


def vdw(z):
    return VDW.get(z, 2.00) if z else 1.0


# ---- records (little-endian, padding written as zeros) ----

def d(x):
    return struct.pack('<d', x)


def color3(c):
    return d(c[0]) + d(c[1]) + d(c[2])


def surface(amb, dif, spec, shin, transparent=False, transp=(0.0, 0.0, 0.0)):
    b = color3(amb) + color3(dif) + color3(spec) + d(shin) + bytes([1 if transparent else 0]) + bytes(7) + color3(transp)
    assert len(b) == 112
    return b


def fcolor_of_int(c):  # IntColor: red in bits 16-23
    return ((c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0)


def surface_from_color(c):  # lightened surface of a colour
    f = fcolor_of_int(c)
    return surface(f, f, (0.4, 0.4, 0.4), 2.5)


def wstring(s):
    u = s.encode('utf-16-le')
    return struct.pack('<i', len(u) // 2) + u


def pen(color=0, mode=4, style=0, width=1):
    return struct.pack('<iBBq', color, mode, style, width)


def font(name, size, style, color=0, charset=1, ppi=96):
    height = -round(size * ppi / 72)
    return struct.pack('<qBiq', ppi, charset, color, height) + wstring(name) + struct.pack('<BqB', 0, size, style)


def vector_style(length, rellen, thick, relthick, both, surf, ptr=True):
    b = (d(length) + bytes([1 if rellen else 0]) + bytes(7) + d(thick) + bytes([1 if relthick else 0]) + bytes(7)
         + d(2.5 if ptr else 0.0) + d(4.0 if ptr else 0.0) + surf + bytes([1 if both else 0]) + bytes(7))
    assert len(b) == 168
    return b


def invert_int(c):
    return c ^ 0x00FF00FF


def iso_style():
    b = bytes([2]) + bytes(7)  # triangles
    b += surface_from_color(0xE66450) + surface_from_color(invert_int(0xE66450))
    for c in (0xFF0000, 0xE6E600, 0x00FF00, 0x00C8C8, 0x0000FF):
        b += surface_from_color(c)
    b += struct.pack('<II', 7869540, invert_int(7869540)) + bytes([0]) + bytes(7)
    assert len(b) == 808
    return b


VBLUE = surface((0.1, 0.2, 0.8), (0.1, 0.2, 0.8), (0.3, 0.3, 0.3), 3.0)
VGREEN = surface((0.1, 0.7, 0.2), (0.05, 0.4, 0.05), (0.3, 0.3, 0.3), 3.0)
VDIPOLE = surface((0.1, 0.4, 0.5), (0.1, 0.2, 0.8), (0.3, 0.3, 0.3), 3.0)
ZERO = surface((0, 0, 0), (0, 0, 0), (0, 0, 0), 0.0)
BLUE = surface((0.1, 0.0, 0.8), (0.1, 0.0, 0.8), (1, 1, 1), 10.0)


def scheme(atom_radius, bonds, shadows=False, back=0xFFFFFF, edges=False, hide_atoms=False):
    """atom_radius(z) -> radius; bonds: 5 tuples (style, radius, number)."""
    b = struct.pack('<q', BUILD) + bytes([1, 1 if shadows else 0]) + struct.pack('<I', back)
    for z in range(NATOMS):
        b += surface_from_color(int(JMOL[z], 16)) + d(atom_radius(z)) + bytes([1 if hide_atoms else 0])
    grey = surface_from_color(0xA0A0A0)
    for (style, radius, number) in bonds:
        b += struct.pack('<q', style) + d(radius) + grey + struct.pack('<q', number) + d(0.1)
        b += bytes([0]) + struct.pack('<q', 0) + pen() + pen()
    b += d(1.0) + d(1.0) + d(-1.0)  # main light direction
    b += d(-1.0) + d(1.0) + d(-1.0)  # second light direction
    b += color3((1, 1, 1)) + d(0.7) + d(0.3) + d(1.2)
    b += color3((1, 1, 1)) + d(0.0) + d(0.1) + d(0.3)
    b += struct.pack('<i', 0) + d(1.0)
    b += bytes([1, 0, 0, 1 if edges else 0, 0, 0])
    b += iso_style()
    # Caption style.
    b += font('Courier new', 12, 1) + pen() + BLUE + bytes([1, 1, 0]) + d(0.6) + bytes([1, 0, 0])
    # Shown geometric parameters.
    b += font('Tahoma', 12, 0, color=0) + pen(9868950, 4, 2, 1) + pen(9868950, 4, 0, 2) + struct.pack('<ii', 3, 2)
    b += vector_style(1.4, False, 0.02, False, True, VBLUE)
    b += vector_style(0.9, False, 0.0151, False, False, VBLUE)
    b += vector_style(0.7, True, 0.07, False, True, VDIPOLE)
    b += vector_style(0.2, True, 0.005, True, False, VGREEN)
    b += vector_style(0.9, True, 0.045, False, True, VBLUE)
    for _ in range(3):
        b += vector_style(0.0, False, 0.0, False, False, ZERO, ptr=False)
    b += font('Tahoma', 10, 1)
    b += bytes([0]) + color3((0.8, 1.0, 0.6)) + bytes([1]) + d(1.0) + d(0.22)
    b += bytes([0, 0]) + struct.pack('<i', 0)
    b += bytes([0, 0]) + struct.pack('<i', 0)
    b += bytes([0]) + struct.pack('<i', 0)
    b += bytes([0])
    return b


NOTEXIST, CYL, MULTI, FRAG = 0, 1, 2, 3

SCHEMES = [
    # name, file, bytes
    ('Ball and stick', 'ballstick.bin',
     scheme(lambda z: 0.25 * vdw(z),
            [(CYL, 0.1, 1), (MULTI, 0.07, 2), (MULTI, 0.07, 2), (MULTI, 0.06, 3), (FRAG, 0.03, 1)])),
    ('Sticks', 'sticks.bin',
     scheme(lambda z: 0.15,
            [(CYL, 0.15, 1), (CYL, 0.15, 1), (CYL, 0.15, 1), (CYL, 0.15, 1), (FRAG, 0.05, 1)])),
    ('Space filling', 'spacefill.bin',
     scheme(vdw, [(NOTEXIST, 0.1, 1)] * 4 + [(NOTEXIST, 0.03, 1)], shadows=True)),
    ('Covalent spheres', 'covalent.bin',
     scheme(covalent, [(CYL, 0.1, 1)] * 4 + [(FRAG, 0.03, 1)])),
    ('Wire', 'wire.bin',
     scheme(lambda z: 0.04,
            [(CYL, 0.04, 1), (CYL, 0.04, 1), (MULTI, 0.025, 2), (MULTI, 0.02, 3), (FRAG, 0.015, 1)])),
]
CURRENT = 0


def main():
    out = os.path.join('data', 'Schemes3')
    os.makedirs(out, exist_ok=True)
    lines = []
    for i, (name, fname, data) in enumerate(SCHEMES):
        with open(os.path.join(out, fname), 'wb') as f:
            f.write(data)
        lines.append('"%s"   %s%s\n' % (name, fname, '   *' if i == CURRENT else ''))
    with open(os.path.join(out, 'schemdat.txt'), 'w', newline='') as f:
        f.write(''.join(lines))


if __name__ == '__main__':
    main()

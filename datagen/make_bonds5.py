#!/usr/bin/env python3
"""Writes data/bonds5.bin, the possible-bonds table shipped with the program.

Sources (see README.md):
  * datagen/bond_lengths.csv: standard lengths of the common organic pairs (Allen et
    al. 1987), hydrogen bonds (Steiner 2002, Bondi 1964) and a few small molecules;
  * covalent radii of Cordero et al. 2008 for every other pair of elements 1..96, as
    distributed in the Debian package python3-periodictable (module
    periodictable.covalent_radius; sp3 carbon, low-spin Mn, Fe and Co).
Pairs with an element above 96 (no radius in the source) are left empty, so the
program gives them its default length from its own covalent radii.

Run by hand from the repository root:

    apt-get install -y python3-periodictable
    /usr/bin/python3 datagen/make_bonds5.py

How the distance windows are chosen. Bond perception takes, for a pair of atoms at
distance r, the first record of the pair (in the order triple, double, aromatic,
single, hydrogen bond) whose limit exceeds r; no bond forms below 0.5 A or beyond the
largest limit, and pairs are only searched within 3.2 A. So each bond type owns the
window between the limit of the type before it and its own limit:
  * between two bond types of one pair the limit is the midpoint of their standard
    lengths (C=C 1.33 / aromatic 1.39 / C-C 1.53 give 1.36 and 1.46), unless the table
    gives one;
  * the last real bond type (normally single) reaches to max(1.15 L, L + 0.25) for
    pairs of non-metals (C-C 1.78 A: longer than any ordinary C-C bond, shorter than
    the 1,3 distances of small rings and of bicyclo[1.1.1]pentane) and to
    max(1.2 L, L + 0.3) for pairs with a metal, whose lengths vary more with spin
    state and coordination;
  * a hydrogen bond reaches from the end of the covalent bond to the sum of the van
    der Waals radii of H and the acceptor;
  * every limit is at most 3.2 A, the reach of the perception's pair search.
"""

import csv
import math
import os
import struct
import sys

import periodictable
from periodictable import covalent_radius  # noqa: F401  (adds covalent_radius)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_FILE = os.path.join(ROOT, "data", "bonds5.bin")
TABLE_FILE = os.path.join(ROOT, "datagen", "bond_lengths.csv")

MAX_TYPE = 105
HEADER = 818
MAX_RECORDS = 5
MAX_LIMIT = 3.2

SINGLE, AROMATIC, DOUBLE, TRIPLE, HBOND = 0, 1, 2, 3, 4
TYPE_NAMES = {"single": SINGLE, "aromatic": AROMATIC, "double": DOUBLE, "triple": TRIPLE, "hbond": HBOND}
# Sort key of the records, as the program keeps them: triple, double, aromatic, single, H-bond.
TYPE_ORDER = {SINGLE: 3, AROMATIC: 2, DOUBLE: 1, TRIPLE: 0, HBOND: 4}

METALS = (
    {3, 4, 11, 12, 13}
    | set(range(19, 32))  # K..Ga
    | set(range(37, 51))  # Rb..Sn
    | set(range(55, 85))  # Cs..Po
    | set(range(87, MAX_TYPE + 1))  # Fr..
)

# Default switches: bonds and hydrogen bonds are perceived; a hydrogen bond needs a
# donor-H...acceptor angle of at least 120 degrees and a donor other than carbon;
# bond orders follow the valences with aromatic rings kept aromatic.
SWITCHES = dict(
    CalculateBonds=True,
    CountHBonds=True,
    UseAngleCutoffForBondsCounting=False,
    AngleCutoffMin=math.radians(30.0),
    UseAngleCutoffForHBondsCounting=True,
    AngleCutoffMinHBonds=math.radians(120.0),
    AdjustBondsByValences=True,
    AdjustSettongDoubleBonds=False,
    DoNotComputeHBondsForBigMols=True,
    UseShortContactsMethod=False,
    DoNotIdentifyIntramHBonds=False,
    DoNotIdentifyHBondsForProtonsAttachedToC=True,
)


def atom_type(symbol):
    z = periodictable.elements.symbol(symbol).number
    assert 1 <= z <= MAX_TYPE, symbol
    return z


def read_table():
    """{(z1, z2): {type: (length, limit or None)}} with z1 <= z2."""
    rows = {}
    with open(TABLE_FILE, newline="") as f:
        lines = [ln for ln in f if not ln.startswith("#")]
    for row in csv.DictReader(lines):
        a, b = atom_type(row["element1"]), atom_type(row["element2"])
        key = (min(a, b), max(a, b))
        typ = TYPE_NAMES[row["type"]]
        limit = float(row["limit"]) if row["limit"].strip() else None
        entry = rows.setdefault(key, {})
        assert typ not in entry, (row, "twice")
        entry[typ] = (float(row["length"]), limit)
    return rows


def single_limit(z1, z2, length):
    if z1 in METALS or z2 in METALS:
        return max(1.2 * length, length + 0.3)
    return max(1.15 * length, length + 0.25)


def records_for(z1, z2, table):
    """[(type, standard length, limit)] in stored order, or [] for an empty entry."""
    entry = table.get((z1, z2))
    if entry is None:
        r1 = periodictable.elements[z1].covalent_radius
        r2 = periodictable.elements[z2].covalent_radius
        if r1 is None or r2 is None:
            return []
        entry = {SINGLE: (round(r1 + r2, 4), None)}
    real = sorted((t for t in entry if t != HBOND), key=lambda t: TYPE_ORDER[t])
    records = []
    for k, t in enumerate(real):
        length, limit = entry[t]
        if limit is None:
            if k + 1 < len(real):
                limit = (length + entry[real[k + 1]][0]) / 2
            else:
                limit = single_limit(z1, z2, length)
        records.append((t, length, min(limit, MAX_LIMIT)))
    for a, b in zip(records, records[1:]):
        assert a[1] < b[1] and a[2] < b[2], (z1, z2, records)
    for t, length, limit in records:
        if length < MAX_LIMIT:
            assert length < limit, (z1, z2, t, length, limit)
    if HBOND in entry:
        length, limit = entry[HBOND]
        assert limit is not None and limit <= MAX_LIMIT
        assert not records or records[-1][2] < length < limit, (z1, z2)
        records.append((HBOND, length, limit))
    assert len(records) <= MAX_RECORDS
    return records


def build():
    table = read_table()
    out = bytearray(struct.pack("<i", HEADER))
    filled = 0
    for q in range(0, MAX_TYPE + 1):
        for w in range(q, MAX_TYPE + 1):
            records = records_for(q, w, table) if q >= 1 else []
            out += struct.pack("<H", len(records))
            for typ, length, limit in records:
                out += struct.pack("<B7xdd", typ, length, limit * limit)
            filled += bool(records)
    s = SWITCHES
    out += struct.pack("<???d?d", s["CalculateBonds"], s["CountHBonds"], s["UseAngleCutoffForBondsCounting"],
                       s["AngleCutoffMin"], s["UseAngleCutoffForHBondsCounting"], s["AngleCutoffMinHBonds"])
    out += struct.pack("<??????", s["AdjustBondsByValences"], s["AdjustSettongDoubleBonds"],
                       s["DoNotComputeHBondsForBigMols"], s["UseShortContactsMethod"],
                       s["DoNotIdentifyIntramHBonds"], s["DoNotIdentifyHBondsForProtonsAttachedToC"])
    out += bytes(51)  # reserved: three Booleans, three 64-bit integers, three doubles
    return bytes(out), filled


def main():
    data, filled = build()
    with open(OUT_FILE, "wb") as f:
        f.write(data)
    print(f"wrote {OUT_FILE}: {len(data)} bytes, {filled} filled pair entries", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes data/atomicmasses.txt and its compiled-in copy.

Source: the NIST table "Atomic Weights and Isotopic Compositions" (J. S. Coursey,
D. J. Schwab, R. A. Dragoset, NIST Physics Laboratory), as distributed in the Debian
package python3-periodictable (module periodictable.mass, table `massdata`: isotope
masses of the 1995 atomic mass evaluation, isotopic compositions of the IUPAC 1997
report, atomic weights of 1999/2001).

Run by hand from the repository root with the system Python that has the package:

    apt-get install -y python3-periodictable
    /usr/bin/python3 datagen/make_atomicmasses.py

Output layout (what the program's isotope reader expects):
  * comment lines contain "//";
  * every element block starts after a line of underscores;
  * the element line holds the atomic number, the symbol, the mass number, the isotope
    mass and the abundance (a fraction of 1, always written with a "."), then the
    standard atomic weight far enough to the right (column 60 and later) or in
    square brackets, so that the reader cuts it off;
  * each further line holds the symbol (D for deuterium, blank otherwise), the mass
    number, the isotope mass and the abundance.
Only isotopes with a natural abundance are written. Elements without one (Tc, Pm,
Po..Ac, Np and heavier) get their longest-lived isotope (the mass number NIST gives in
brackets as the atomic weight) with abundance 1, so that every element up to 105 has a
mass. Abundances that do not sum to exactly 1 in the source (only Si) are scaled to
sum to 1 with 12 decimals.
"""

from decimal import Decimal, ROUND_HALF_EVEN
import os
import sys

import periodictable
from periodictable import mass as ptmass

MAX_TYPE = 105
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_FILE = os.path.join(ROOT, "data", "atomicmasses.txt")
BUILTIN_FILE = os.path.join(ROOT, "src", "molecule", "chemdata_isotopes_builtin.cpp")
SEPARATOR = "_" * 78


# Isotopic compositions where the current NIST table (isotopic compositions of the
# IUPAC 2009 evaluation, M. Berglund and M. E. Wieser, Pure Appl. Chem. 83, 397 (2011);
# masses of the 2016 Atomic Mass Evaluation) differs from the older table distributed
# with python3-periodictable in a way that changes isotope patterns visibly.
CURRENT_COMPOSITIONS = {
    17: [(35, "34.968852682(37)", "75.76(10)"), (37, "36.965902602(55)", "24.24(10)")],
}


def split_value(text):
    """'1.0078250321(4)' -> ('1.0078250321', '(4)'); drops the estimate mark '#'."""
    text = text.strip().replace("#", "")
    if "(" in text:
        i = text.index("(")
        return text[:i], text[i:]
    return text, ""


def read_source():
    """{Z: {'weight': str, 'isotopes': [(A, mass_text, abundance_percent_text)]}}"""
    elements = {}
    for line in ptmass.massdata.split("\n"):
        iso, m, p, avg = line.split(",")
        z, sym, a = iso.split("-")
        z, a = int(z), int(a)
        if z < 1 or z > MAX_TYPE:
            continue
        el = elements.setdefault(z, {"symbol": sym, "weight": avg, "isotopes": []})
        if any(x[0] == a for x in el["isotopes"]):
            continue  # the source lists a few isotopes twice
        el["isotopes"].append((a, m, p))
    for z, isotopes in CURRENT_COMPOSITIONS.items():
        elements[z]["isotopes"] = [iso for iso in elements[z]["isotopes"] if iso[0] not in {a for a, _, _ in isotopes}]
        elements[z]["isotopes"] = sorted(elements[z]["isotopes"] + isotopes)
    return elements


def fraction_text(percent_text):
    """'99.9885(70)' -> '0.999885(70)': the point moved two places, digits kept."""
    value, unc = split_value(percent_text)
    frac = Decimal(value).scaleb(-2)
    text = format(frac, "f")
    if "." not in text:
        text += ".0"
    return text + unc


def natural_isotopes(el):
    """[(A, mass_text, abundance_text)] with abundances that sum to exactly 1."""
    nat = [(a, m, p) for a, m, p in el["isotopes"] if p.strip() and Decimal(split_value(p)[0]) > 0]
    if not nat:
        return [], False
    total = sum(Decimal(split_value(p)[0]) for _, _, p in nat)
    if total == Decimal(100):
        return [(a, m, fraction_text(p)) for a, m, p in nat], False
    # Scale to a sum of 1 with 12 decimals; the largest abundance takes the rounding rest.
    q = Decimal("0.000000000001")
    scaled = [(Decimal(split_value(p)[0]) / total).quantize(q, ROUND_HALF_EVEN) for _, _, p in nat]
    main = max(range(len(scaled)), key=lambda i: scaled[i])
    scaled[main] += Decimal(1) - sum(scaled)
    assert sum(scaled) == Decimal(1)
    return [(a, m, format(s, "f")) for (a, m, _), s in zip(nat, scaled)], True


def longest_lived_isotope(el, z):
    weight = el["weight"].strip()
    if not (weight.startswith("[") and weight.endswith("]")):
        raise SystemExit(f"element {z}: no natural abundance and no bracketed mass number")
    a = int(weight[1:-1])
    for ia, m, _ in el["isotopes"]:
        if ia == a:
            return [(a, m, "1.0")]
    raise SystemExit(f"element {z}: isotope {a} missing in the source")


def mass_text(m):
    value, unc = split_value(m)
    if "." not in value:
        raise SystemExit(f"isotope mass without a point: {m}")
    return value + unc


def element_block(z, el):
    isotopes, scaled = natural_isotopes(el)
    synthetic = not isotopes
    if synthetic:
        isotopes = longest_lived_isotope(el, z)
    symbol = periodictable.elements[z].symbol
    lines = [SEPARATOR]
    notes = []
    if scaled:
        notes.append(f"// {symbol}: abundances scaled to sum to 1")
    if synthetic:
        notes.append(f"// {symbol}: no natural abundance; longest-lived isotope {isotopes[0][0]} given abundance 1")
    for k, (a, m, frac) in enumerate(isotopes):
        if k == 0:
            head = f"{z:>3}   {symbol:<3} {a:>3}"
        else:
            isosym = "D" if (z == 1 and a == 2) else ""
            head = f"{'':>3}   {isosym:<3} {a:>3}"
        line = f"{head}    {mass_text(m):<22}{frac:<22}"
        if k == 0:
            # The reader counts columns on the trimmed line: the abundance point must
            # stay left of column 45 and the atomic weight's point (when the weight is
            # not in brackets) must be at column 45 or later.
            weight = el["weight"].strip().replace("#", "")
            lead = len(line) - len(line.lstrip())
            abundance_point = len(line) - 22 + frac.index(".") - lead + 1
            weight_point = len(line) + weight.find(".") - lead + 1
            assert abundance_point < 45, line
            assert weight.startswith("[") or weight_point >= 45, line
            line += weight
        lines.append(line.rstrip())
    return notes + lines


def build_text():
    elements = read_source()
    out = [
        "// Atomic weights and isotopic compositions of the elements 1..105.",
        "// Source: NIST, Atomic Weights and Isotopic Compositions (Coursey, Schwab, Dragoset),",
        "// as distributed in python3-periodictable; written by datagen/make_atomicmasses.py.",
        "// Abundances are fractions of 1; values in parentheses are the uncertainties of",
        "// the last digits. Lines containing a double slash are comments.",
        "//",
        "// Atomic  Symbol  Mass    Relative atomic mass  Isotopic composition  Standard atomic",
        "// number          number                                              weight",
    ]
    for z in range(1, MAX_TYPE + 1):
        if z not in elements:
            raise SystemExit(f"element {z} missing in the source")
        out.extend(element_block(z, elements[z]))
    out.append(SEPARATOR)
    return "\n".join(out) + "\n"


def write_builtin(text):
    assert ")QMNIST\"" not in text
    code = (
        "// The isotope table compiled into the program: the same text as data/atomicmasses.txt,\n"
        "// used when no readable table file is found. Written by datagen/make_atomicmasses.py;\n"
        "// do not edit by hand.\n"
        "#include \"molecule/chemdata_isotopes.h\"\n"
        "\n"
        "namespace qm {\n"
        "\n"
        "std::string_view BuiltInIsotopesDataText() {\n"
        "    static constexpr std::string_view text = R\"QMNIST(" + text + ")QMNIST\";\n"
        "    return text;\n"
        "}\n"
        "\n"
        "}  // namespace qm\n"
    )
    with open(BUILTIN_FILE, "w", newline="\n") as f:
        f.write(code)


def main():
    text = build_text()
    with open(DATA_FILE, "w", newline="\n") as f:
        f.write(text)
    write_builtin(text)
    print(f"wrote {DATA_FILE} and {BUILTIN_FILE}", file=sys.stderr)


if __name__ == "__main__":
    main()

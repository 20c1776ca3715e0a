#!/usr/bin/env python3
"""Outside check of `qmprobe spectrum` with numpy.

Reads the bars of a Gaussian output itself (the three-column "Frequencies --" tables
with "IR Inten" and "Raman Activ" rows, or the "Excited State" lines with energies in eV
and nm and "f="), runs qmprobe on the same file and checks:
- the bars equal the printed numbers;
- the curve equals the numpy sum of y / (1 + (2d/w)^2) (Lorentzian) or
  y * 2^-(2d/w)^2 (Gaussian) over every bar on the printed grid, to 1e-12 of its maximum;
- the peaks are exactly the strict local maxima of the curve.
Usage: check_spectrum.py QMPROBE FILE KIND [qmprobe options...]
Prints "N passed, M failed".
"""
import json
import re
import subprocess
import sys

import numpy as np


def printed_bars(path, kind, unit):
    xs, ys = [], []
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    if kind == "td":
        rx = re.compile(r"Excited State\s+\d+:\s+\S+\s+(-?\d+\.\d+) eV\s+(-?\d+\.\d+) nm\s+f=(-?\d+\.\d+)")
        for line in lines:
            m = rx.search(line)
            if m:
                xs.append(float(m.group(1) if unit == "ev" else m.group(2)))
                ys.append(float(m.group(3)))
        return xs, ys
    row = "IR Inten" if kind == "ir" else "Raman Activ"
    for i, line in enumerate(lines):
        if line.startswith(" Frequencies --") and not line.startswith(" Frequencies ---"):
            freqs = [float(v) for v in line.split("--")[1].split()]
            for k in range(i + 1, i + 12):
                if lines[k].lstrip().startswith(row):
                    vals = [float(v) for v in lines[k].split("--")[1].split()]
                    break
            else:
                raise SystemExit("no %s row after line %d" % (row, i + 1))
            xs += freqs
            ys += vals
    return xs, ys


def main():
    qmprobe, path, kind = sys.argv[1:4]
    opts = sys.argv[4:]
    unit = opts[opts.index("--unit") + 1] if "--unit" in opts else "nm"
    shape = opts[opts.index("--shape") + 1] if "--shape" in opts else "gaussian"
    out = subprocess.run([qmprobe, "spectrum", path, kind] + opts, check=True, capture_output=True, text=True).stdout
    d = json.loads(out)
    passed = failed = 0

    def check(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print("FAILED:", what)

    xs, ys = printed_bars(path, kind, unit)
    bars = np.array(d["bars"], dtype=float)
    check(len(xs) > 0 and bars.shape == (len(xs), 2), "bar count %d, printed %d" % (len(bars), len(xs)))
    if bars.shape == (len(xs), 2):
        check(np.array_equal(bars[:, 0], np.array(xs)), "bar x equal the printed values")
        check(np.array_equal(bars[:, 1], np.array(ys)), "bar y equal the printed values")
    g = d["grid"]
    x = g["start"] + g["step"] * np.arange(g["count"])
    w = d["width"]
    dist = x[:, None] - bars[None, :, 0]
    if shape == "lorentzian":
        ref = (bars[None, :, 1] / (1 + (2 * dist / w) ** 2)).sum(axis=1)
    else:
        ref = (bars[None, :, 1] * np.power(2.0, -(2 * dist / w) ** 2)).sum(axis=1)
    curve = np.array(d["curve"], dtype=float)
    check(curve.shape == ref.shape, "curve length")
    if curve.shape == ref.shape:
        err = np.max(np.abs(curve - ref)) / np.max(np.abs(ref))
        check(err <= 1e-12, "curve differs from numpy by %g of its maximum" % err)
        left = np.concatenate(([True], curve[1:] > curve[:-1]))
        right = np.concatenate((curve[:-1] > curve[1:], [True]))
        idx = np.nonzero(left & right)[0]
        peaks = np.array(d["peaks"], dtype=float).reshape(-1, 2)
        check(len(peaks) == len(idx), "peak count %d, strict maxima %d" % (len(peaks), len(idx)))
        if len(peaks) == len(idx):
            check(np.array_equal(peaks[:, 1], curve[idx]) and np.allclose(peaks[:, 0], x[idx], rtol=0, atol=1e-9),
                  "peaks at the strict maxima")
    print("%d passed, %d failed" % (passed, failed))


if __name__ == "__main__":
    main()

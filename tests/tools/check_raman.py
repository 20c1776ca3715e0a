#!/usr/bin/env python3
"""Outside check of the Raman intensities against numpy.

Usage: check_raman.py QMPROBE RAMAN_OUT IR_OUT

Reads the "Frequencies --" and "Raman Activ --" rows of a Gaussian frequency output,
converts the activities into intensities with numpy (the fourth power of 1e8 taken in
single precision, as the program does), and compares them with `qmprobe raman` at the
default 298.15 K / 10000 cm-1 and at 400 K / 15000 cm-1 within 1e-9 relative. An output
without activities must leave the Raman items disabled.
"""
import json
import subprocess
import sys

import numpy as np


def printed(path):
    freqs, acts = [], []
    with open(path) as f:
        for line in f:
            if line.startswith(" Frequencies --"):
                freqs += [float(w) for w in line.split("--")[1].split()]
            elif line.startswith(" Raman Activ --"):
                acts += [float(w) for w in line.split("--")[1].split()]
    return np.array(freqs), np.array(acts)


def intensities(freq, act, t, laser):
    # 1e8 to the fourth in single precision: the float32 products (equal to float32(1e32)).
    e8 = np.float32(1e8)
    e8pow4 = float(np.float32(np.float32(e8 * e8) * e8) * e8)
    a = act / e8pow4 / 1.66053878e-27
    b = a * 6.62606896e-34
    c = b / 2367066370312.157 / freq
    d = c / (1 - np.exp(freq * (-1.9864455003959037e-23) / 1.3806504e-23 / t))
    return d * (laser - freq) ** 4 * 6.283185307179586 ** 4 / 45 * 1e38


def main():
    qmprobe, raman, ir = sys.argv[1:4]
    freqs, acts = printed(raman)
    failed = 0
    for extra, t, laser in (([], 298.15, 10000.0), (["400", "15000"], 400.0, 15000.0)):
        got = json.loads(subprocess.run([qmprobe, "raman", raman, *extra], check=True, capture_output=True,
                                        text=True).stdout)
        want = intensities(freqs, acts, t, laser)
        have = np.array(got["intensities"])
        if len(have) != len(want) or not got["raman_enabled"]:
            print(f"FAIL: {len(have)} modes (want {len(want)}), enabled {got['raman_enabled']}")
            failed += 1
            continue
        rel = np.abs(have - want) / np.maximum(np.abs(want), 1e-300)
        if rel.max() > 1e-9:
            print(f"FAIL at T={t} laser={laser}: largest relative difference {rel.max()}")
            failed += 1
    got = json.loads(subprocess.run([qmprobe, "raman", ir], check=True, capture_output=True, text=True).stdout)
    if got["raman_enabled"] or not got["ir_enabled"]:
        print("FAIL: the IR-only output enables the Raman items")
        failed += 1
    print("passed" if failed == 0 else f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

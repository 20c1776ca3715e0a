#!/usr/bin/env python3
"""Outside check of `qmprobe fitstats` (the fit-statistics calculator) with scipy.

Random pair sets (fixed seeds; 3 to 200 points, several scales) are fitted by qmprobe and
by scipy.stats.linregress: intercept, slope and rvalue must agree to 1e-12 (relative to
the value's size where it exceeds 1); the deviations are checked with numpy: RMSD and MAD
of the residuals, SD with n - 2, the intervals 1.96 and 2.576 SD / sqrt(n). With B fixed
the intercept is mean(y) - B mean(x).
Usage: check_fitstats.py QMPROBE WORKDIR. Prints "N passed, M failed".
"""
import json
import os
import subprocess
import sys

import numpy as np
from scipy import stats

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402


def close(a, b, tol=1e-12):
    return abs(a - b) <= tol * max(1.0, abs(b))


def fit(qmprobe, path, *extra):
    out = subprocess.run([qmprobe, "fitstats", path, *extra], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    qmprobe, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    rng = np.random.default_rng(20240613)
    for case in range(24):
        n = int(rng.integers(3, 201))
        scale = 10.0 ** int(rng.integers(-3, 4))
        x = rng.uniform(-5, 5, n) * scale
        y = 0.7 * x + rng.normal(0, scale, n) + rng.uniform(-100, 100)
        path = os.path.join(work, f"pairs{case}.txt")
        with open(path, "w") as f:
            for a, b in zip(x, y):
                f.write(f"{a!r} {b!r}\n")
        d = fit(qmprobe, path)
        ref = stats.linregress(x, y)
        check(d["n"] == n, f"case {case}: n {d['n']}")
        check(close(d["a"], ref.intercept), f"case {case}: intercept {d['a']} against {ref.intercept}")
        check(close(d["b"], ref.slope), f"case {case}: slope {d['b']} against {ref.slope}")
        check(close(d["r"], ref.rvalue), f"case {case}: r {d['r']} against {ref.rvalue}")
        e = d["a"] + d["b"] * x - y
        sd = np.sqrt(np.sum(e * e) / (n - 2))
        check(close(d["rmsd_y"], np.sqrt(np.mean(e * e)), 1e-10), f"case {case}: RMSD")
        check(close(d["mad_y"], np.mean(np.abs(e)), 1e-10), f"case {case}: MAD")
        check(close(d["sd_y"], sd, 1e-10), f"case {case}: SD")
        check(close(d["ci95"], 1.96 * sd / np.sqrt(n), 1e-10) and close(d["ci99"], 2.576 * sd / np.sqrt(n), 1e-10),
              f"case {case}: intervals")
        fixed = fit(qmprobe, path, "--fix-b", "0.5")
        check(close(fixed["a"], np.mean(y) - 0.5 * np.mean(x), 1e-10) and fixed["b"] == 0.5,
              f"case {case}: fixed slope")
        check([row[1] for row in fixed["table"]][3:6] == ["-", "-", "-"], f"case {case}: fixed slope rows")
    report()


main()

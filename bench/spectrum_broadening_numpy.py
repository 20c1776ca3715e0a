#!/usr/bin/env python3
"""The broadening of bench_spectrum_broadening with numpy, for comparison.

10,000 random bars over 400..3600 on the window's 3000-point grid at its first width,
Lorentzian and Gaussian, as one broadcast over the 3000 x 10,000 distances. Prints the
median of 5 runs in ms.
"""
import time

import numpy as np

rng = np.random.default_rng(11)
x = rng.uniform(400, 3600, 10000)
y = rng.uniform(0, 100, 10000)
maxbw = (3600 - 400) * 0.15
w = maxbw * 20 / 200
grid = (400 - maxbw) + (3200 + 2 * maxbw) / 3000 * np.arange(3000)
for name, f in (("Lorentzian", lambda d: y / (1 + (2 * d / w) ** 2)),
                ("Gaussian", lambda d: y * np.power(2.0, -(2 * d / w) ** 2))):
    times = []
    for _ in range(5):
        t = time.perf_counter()
        curve = f(grid[:, None] - x[None, :]).sum(axis=1)
        times.append((time.perf_counter() - t) * 1000)
    print("%s: %.1f ms" % (name, sorted(times)[2]))

#!/usr/bin/env python3
"""The eigenvalues of bench_hessian_frequencies's mass-weighted 600 x 600 Hessian with
numpy.linalg.eigh, for comparison: the time of eigh and the largest difference from the
program's eigenvalues (atomic units), both read from the file QM_HESSIAN_DUMP wrote.

    QM_HESSIAN_DUMP=/tmp/h.txt build/bench/bench_hessian_frequencies
    python3 bench/hessian_frequencies_numpy.py /tmp/h.txt
"""
import sys
import time

import numpy as np

with open(sys.argv[1]) as f:
    n = int(f.readline())
    m = np.array([[float(v) for v in f.readline().split()] for _ in range(n)])
    ours = np.array([float(f.readline()) for _ in range(n)])
start = time.perf_counter()
theirs = np.linalg.eigh(m)[0]
elapsed = time.perf_counter() - start
print(f"numpy.linalg.eigh {n} x {n}: {elapsed * 1000:.1f} ms")
print(f"largest eigenvalue difference: {np.max(np.abs(np.sort(ours) - theirs)):.3e} "
      f"(largest eigenvalue {np.max(np.abs(theirs)):.3e})")

#!/usr/bin/python3
# Prints the sums of the absolute MO coefficients that cclib (Debian's python3-cclib,
# 1.6.2) reads from the Gaussian and GAMESS fixtures: the reference values of the
# "abs_sum" checks in tests/orbital_readers (mocoeffs per set, nocoeffs for natural
# orbitals). Run from this folder or give the folder as the argument.
import os
import sys

import numpy as np
from cclib.io import ccread

here = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
files = ["../gaussian/dvb_sp.out", "dvb_sp_no.out", "C_bigbasis.out", "Mo4OCl4-sp.log",
         "gamess_dvb_sp.out", "gamess_dvb_un_sp.out", "gamess_MoOCl4-sp.out"]
for name in files:
    data = ccread(os.path.join(here, name))
    sets = getattr(data, "mocoeffs", None)
    if sets is None:
        sets = [data.nocoeffs]
    print(name, " ".join("%.6f" % float(np.abs(s).sum()) for s in sets))

#!/bin/sh
# Writes the formatted checkpoint of the orbital-loading benchmark once: an RHF single
# point of divinylbenzene (the optimised geometry of the shared samples) with the
# aug-cc-pVTZ basis (690 basis functions), computed by Debian's psi4 and written by its
# fchk() function. Usage: make_dvb_fchk.sh OUT.fchk [THREADS]
set -e
out=$(realpath -m "$1")
threads=${2:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/dvb.in" <<PSI
memory 4 gb
molecule dvb {
0 1
C      0.2355470000   -1.4158380000    0.0122050000
C      1.3137840000   -0.4882010000    0.0153110000
C      1.0870360000    0.8955080000    0.0143460000
C     -0.2355450000    1.4158380000    0.0122040000
C     -1.3137820000    0.4882010000    0.0153080000
C     -1.0870350000   -0.8955080000    0.0143450000
H      2.3436700000   -0.8707370000    0.0161970000
H      1.9439530000    1.5814650000    0.0148330000
H     -2.3436670000    0.8707390000    0.0161930000
H     -1.9439530000   -1.5814650000    0.0148300000
C     -0.5405620000    2.8816170000    0.0037570000
C      0.3485940000    3.8887140000   -0.0240030000
H     -1.6139870000    3.1223590000    0.0181800000
H      0.0213110000    4.9349140000   -0.0296920000
H      1.4319900000    3.7210260000   -0.0411310000
C      0.5405620000   -2.8816170000    0.0037590000
C     -0.3485960000   -3.8887130000   -0.0240030000
H      1.6139860000   -3.1223630000    0.0181850000
H     -0.0213150000   -4.9349130000   -0.0296930000
H     -1.4319930000   -3.7210250000   -0.0411300000
symmetry c1
}
set basis aug-cc-pvtz
set scf_type df
set guess sad
e, wfn = energy('scf', return_wfn=True)
fchk(wfn, 'dvb.fchk')
PSI
(cd "$work" && psi4 -n "$threads" dvb.in dvb.out)
cp "$work/dvb.fchk" "$out"

#!/bin/sh
# Makes psi4_water.fchk with Debian's psi4 (1.3.2): the RHF/cc-pVDZ wave function of the
# water molecule of tests/data/cubes/make_psi4_cubes.sh (same geometry, basis and SCF
# settings), written by psi4's fchk() function. The grid tests evaluate its HOMO on the
# grid of psi4's own cube of that orbital (tests/data/cubes/psi4_water_homo.cube) and
# compare. Run from this folder; psi4's scratch output is removed.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/water.in" <<'IN'
memory 500 mb
molecule h2o {
0 1
O   0.000000   0.000000   0.117790
H   0.000000   0.755453  -0.471161
H   0.000000  -0.755453  -0.471161
units angstrom
symmetry c1
}
set basis cc-pvdz
set scf_type pk
E, wfn = energy('scf', return_wfn=True)
fchk(wfn, 'water.fchk')
IN
here=$(pwd)
(cd "$dir" && OMP_NUM_THREADS=1 psi4 -n 1 -i water.in -o water.out)
cp "$dir/water.fchk" "$here/psi4_water.fchk"
grep -m1 'Total Energy =' "$dir/water.out"

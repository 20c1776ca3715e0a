#!/bin/sh
# Makes the cube fixtures of tests/data/cubes with Debian's psi4 (1.3.2): RHF/cc-pVDZ on
# water, the total density and the HOMO (orbital 5) on a coarse grid (0.6 bohr, 2.5 bohr
# beyond the atoms), so that the files stay small, and the wave function as a formatted
# checkpoint (psi4_water.fchk: the grid tests evaluate its HOMO on psi4's own grid and
# compare). Run from this folder; the files are written here and psi4's scratch output
# is removed.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/water_cubeprop.in" <<'IN'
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
set cubeprop_tasks ['density', 'orbitals']
set cubeprop_orbitals [5]
set cubic_grid_spacing [0.6, 0.6, 0.6]
set cubic_grid_overage [2.5, 2.5, 2.5]
E, wfn = energy('scf', return_wfn=True)
cubeprop(wfn)
fchk(wfn, 'water.fchk')
IN
here=$(pwd)
(cd "$dir" && OMP_NUM_THREADS=1 psi4 -n 1 -i water_cubeprop.in -o water_cubeprop.out)
cp "$dir/Dt.cube" "$here/psi4_water_Dt.cube"
cp "$dir/Psi_a_5_5-A.cube" "$here/psi4_water_homo.cube"
cp "$dir/water.fchk" "$here/psi4_water.fchk"
grep -m1 'Total Energy =' "$dir/water_cubeprop.out"

#!/bin/sh
# Makes the GROMACS fixtures of tests/structfiles and tests/tools/check_gromacs_load.py
# with the real programs (Debian gromacs 2022.5: gmx and gmx_d; python3-mdanalysis 2.4.2
# under /usr/bin/python3 for the frame offsets of the cut samples). Inputs: the shared
# sample runs (SAMPLES, default /work/shared/samples). Run in this folder; the run itself
# happens in a temporary folder.
set -e
S=${SAMPLES:-/work/shared/samples}/structures/gromacs
HERE=$(pwd)
export OMP_NUM_THREADS=1
export GMX_MAXBACKUP=-1
RUN=$(mktemp -d)
trap 'rm -rf "$RUN"' EXIT
cd "$RUN"

# 100 SPC/E waters in a cubic 3.2 nm box.
cat > topol.top <<'EOF'
#include "oplsaa.ff/forcefield.itp"
#include "oplsaa.ff/spce.itp"

[ system ]
SPC/E water

[ molecules ]
EOF
gmx -quiet solvate -cs spc216.gro -box 3.2 3.2 3.2 -maxsol 100 -o water.gro -p topol.top

# 200 steps of NVT dynamics: the .xtc every step, the .trr with x, v and f every 20 steps.
cat > md.mdp <<'EOF'
integrator      = md
dt              = 0.002
nsteps          = 200
nstxout-compressed = 1
compressed-x-precision = 1000
nstxout         = 20
nstvout         = 20
nstfout         = 20
nstenergy       = 20
nstlog          = 100
cutoff-scheme   = Verlet
coulombtype     = PME
rcoulomb        = 1.0
rvdw            = 1.0
tcoupl          = V-rescale
tc-grps         = System
tau_t           = 0.1
ref_t           = 300
pbc             = xyz
gen_vel         = yes
gen_temp        = 300
gen_seed        = 1995
EOF
gmx -quiet grompp -f md.mdp -c water.gro -p topol.top -o water.tpr
gmx -quiet mdrun -nt 1 -pin off -s water.tpr -deffnm run
cp water.gro "$HERE/water.gro"
cp run.xtc "$HERE/water.xtc"
cp run.trr "$HERE/water.trr"

# The same start in double precision, 40 steps: a .trr of three frames with 8-byte reals,
# and its little-endian copy.
gmx_d -quiet mdrun -nt 1 -pin off -s water.tpr -nsteps 40 -deffnm dbl
cp dbl.trr "$HERE/water_double.trr"
/usr/bin/python3 "$HERE/swap_trr.py" dbl.trr "$HERE/water_double_le.trr"

# Trajectories of the first 3, 9 and 10 atoms (uncompressed up to 9 atoms) with their .gro.
printf '[ three ]\n1 2 3\n[ nine ]\n1 2 3 4 5 6 7 8 9\n[ ten ]\n1 2 3 4 5 6 7 8 9 10\n' > atoms.ndx
for n in 3 9 10; do
    group=$(case $n in 3) echo 0;; 9) echo 1;; 10) echo 2;; esac)
    echo $group | gmx -quiet trjconv -f run.xtc -s water.tpr -n atoms.ndx -o "$HERE/water_$n.xtc"
    echo $group | gmx -quiet trjconv -f water.gro -s water.tpr -n atoms.ndx -o "$HERE/water_$n.gro"
done

# The first two frames of the run as one .gro file.
echo 0 | gmx -quiet trjconv -f run.xtc -s water.tpr -e 0.002 -o "$HERE/water_2frames.gro"

# Real runs of the shared samples: Met-enkephalin in its rhombic-dodecahedron box, whole;
# ethanol in water cut at frame boundaries (the first 11 .xtc frames, the first 2 .trr
# frames: the bytes GROMACS wrote, up to the start of the next frame).
cp "$S/enkephalin_water/protein.xtc" "$S/enkephalin_water/protein_start.gro" "$HERE/"
cp "$S/ethanol_water/nvt.gro" "$HERE/ethanol_nvt.gro"
/usr/bin/python3 -W ignore - "$S/ethanol_water" "$HERE" <<'EOF'
import sys
from MDAnalysis.lib.formats.libmdaxdr import TRRFile, XTCFile
src, dst = sys.argv[1], sys.argv[2]
for cls, name, frames in ((XTCFile, "md.xtc", 11), (TRRFile, "md.trr", 2)):
    with cls(f"{src}/{name}") as f:
        end = int(f.offsets[frames])
    with open(f"{src}/{name}", "rb") as f:
        data = f.read(end)
    with open(f"{dst}/ethanol_{name.replace('md.', 'md_cut.')}", "wb") as f:
        f.write(data)
EOF
cd "$HERE"
chmod u+w ./*

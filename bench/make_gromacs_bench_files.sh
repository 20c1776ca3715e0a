#!/bin/sh
# Makes the big GROMACS trajectories of bench_gromacs_trajectories in DIR (default
# $TMPDIR/quillomar_gromacs_bench; delete the folder afterwards, about 1.2 GB): the shared
# sample run of ethanol in water (658 atoms) joined with itself by `gmx trjcat -cat`,
#   big.xtc  about 100 MB (md.xtc, 101 frames, 420 times),
#   big.trr  about 1 GB   (md.trr, 11 frames with x, v and f, 4000 times),
# and its topology nvt.gro. Needs Debian's gromacs.
set -e
S=${SAMPLES:-/work/shared/samples}/structures/gromacs/ethanol_water
DIR=${1:-${TMPDIR:-/tmp}/quillomar_gromacs_bench}
mkdir -p "$DIR"
cd "$DIR"
export GMX_MAXBACKUP=-1
cp "$S/nvt.gro" nvt.gro
chmod u+w nvt.gro
ln -sf "$S/md.xtc" part.xtc
ln -sf "$S/md.trr" part.trr
gmx -quiet trjcat -cat -o big.xtc -f $(for i in $(seq 420); do printf 'part.xtc '; done) > /dev/null 2>&1
gmx -quiet trjcat -cat -o big.trr -f $(for i in $(seq 4000); do printf 'part.trr '; done) > /dev/null 2>&1
rm -f part.xtc part.trr
ls -l "$DIR"

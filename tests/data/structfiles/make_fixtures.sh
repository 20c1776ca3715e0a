#!/bin/sh
# Makes the structure-file fixtures of tests/structfiles with the real programs (Debian
# openbabel 3.1.1, gromacs 2022.5, python3-mdanalysis 2.4.2 under /usr/bin/python3). Inputs: the shared sample
# files (SAMPLES, default /work/shared/samples). Run in this folder.
set -e
S=${SAMPLES:-/work/shared/samples}
export OMP_NUM_THREADS=1

# Uracil as MDL V2000, V3000 and Tripos mol2, and as Tinker XYZ.
obabel "$S/io/uracil_one_ref.xyz" -omol -O uracil.mol
obabel "$S/io/uracil_one_ref.xyz" -omol -x3 -O uracil_v3000.mol
obabel "$S/io/uracil_one_ref.xyz" -omol2 -O uracil.mol2
obabel "$S/io/uracil_one_ref.xyz" -otxyz -O uracil.tnk
# Two structures in one Tinker file.
obabel "$S/io/uracil_one_ref.xyz" "$S/io/dvb_gopt_0.xyz" -otxyz -O two.tnk
# Three records with an energy data item.
obabel "$S/io/uracil_one_ref.xyz" "$S/io/dvb_gopt_0.xyz" "$S/io/example_MEP_trj_ref_firstgeom.xyz" \
    -osdf --property energy=-12.5 -O three.sdf

# A record of more than 99 atoms and 99 bonds (their counts run together in the counts
# line and in the bond lines of V2000): tetracontane, 122 atoms and 121 bonds.
obabel -:"$(printf 'C%.0s' $(seq 40)) tetracontane" -h --gen3d -osdf -O c40.sdf

# A box of 1054 SPC waters and how MDAnalysis counts its atoms and residues.
gmx -quiet solvate -cs spc216.gro -box 3.2 3.2 3.2 -o box.pdb
rm -f ./#box.pdb*
/usr/bin/python3 -W ignore -c '
import MDAnalysis as mda
u = mda.Universe("box.pdb")
print(len(u.atoms), len(u.residues), " ".join(sorted(set(u.residues.resnames))))
' > box_mdanalysis.txt

# Real files copied unchanged.
cp "$S/XTB/basicXTB6.6.1/dvb_sp/xtbtopo.mol" dvb_xtbtopo.mol
mkdir -p dvb_gopt
cp "$S/Turbomole/basicTurbomole7.5/dvb_gopt/gradient" dvb_gopt/gradient
cp "$S/XTB/basicXTB6.6.1/dvb_opt/xtbopt.log" dvb_xtbopt.log
cp "$S/io/example_MEP_trj.xyz" example_MEP_trj.xyz
mkdir -p samples
for f in ethanol.mol caffeine.mol acetate.mol cisplatin.mol aspirin_v3000.mol tetramethylammonium_v3000.mol \
         small_molecules.sdf metal_complexes.sdf ions_peptide_v3000.sdf aspirin.mol2 acetate.mol2 \
         met_enkephalin.mol2 ferrocene.mol2 met_enkephalin.pdb ags_tripeptide.pdb caffeine.pdb \
         urea_crystal.pdb; do
    cp "$S/structures/openbabel/$f" samples/
done
for f in ethanol aspirin met_enkephalin_mm3; do cp "$S/structures/openbabel/$f.txyz" samples/; done
cp "$S/structures/ase/urea.pdb" samples/ase_urea.pdb
cp "$S/structures/ase/Pt111_CO_slab.pdb" samples/ase_Pt111_CO_slab.pdb
# The GROMACS multi-model trajectory, cut after its second model (TER, ENDMDL).
awk '{print} /^ENDMDL/ {if (++n == 2) exit}' "$S/structures/gromacs/ethanol_water/md_frames.pdb" \
    > samples/md_frames_2models.pdb
cp "$S/LICENSE" LICENSE.cclib
chmod -R u+w .

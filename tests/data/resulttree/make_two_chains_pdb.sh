#!/bin/sh
# Makes two_chains.pdb: a Gly-Gly dipeptide and an alanine built by Open Babel (heavy
# atoms, chains A and B) and written by gemmi, which ends each chain with a TER record
# (Open Babel writes none), for the PDB nodes of the result tree: two molecules, three
# residues.
set -e
cd "$(dirname "$0")"
obabel -:"NCC(=O)NCC(=O)O.NC(C)C(=O)O" --gen3d -d -opdb -O /tmp/two_chains_ob.pdb
python3 -c "
import gemmi
st = gemmi.read_structure('/tmp/two_chains_ob.pdb')
st.setup_entities()
open('two_chains.pdb', 'w').write(st.make_minimal_pdb())"
rm -f /tmp/two_chains_ob.pdb

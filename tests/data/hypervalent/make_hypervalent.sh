#!/bin/sh
# Writes the XYZ files of five molecules whose sulfur, phosphorus or nitrogen carries
# terminal oxygens (the structure-writer read-back tests): 3D structures made by Open
# Babel from their SMILES.
#
# Usage (in this folder): ./make_hypervalent.sh
set -eu
make() {
    obabel -:"$2" --gen3d --title "$1" -oxyz -O "$1.xyz"
}
make dmso 'CS(C)=O'
make sulfolane 'C1CCS(=O)(=O)C1'
make trimethyl_phosphate 'COP(=O)(OC)OC'
make nitrobenzene 'c1ccc(cc1)[N+](=O)[O-]'
make methanesulfonamide 'CS(=O)(=O)N'

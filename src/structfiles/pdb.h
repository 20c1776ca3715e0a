#pragma once
// Protein Data Bank texts (kind jftPDB, ".pdb" and ".ent"): the atoms of every ATOM and
// HETATM record with their coordinates, grouped into residues and the residues into
// molecules (chains ended by TER lines), which the result tree offers for selecting parts
// of a large structure. All other records and fields are passed over.
//
// The fixed columns read: record name 1-6, atom name 13-16, residue name 18-20, residue
// number 23-26, x, y, z 31-38, 39-46, 47-54 and the element symbol 77-78. The element is
// the one of columns 77-78 when they name one; otherwise it comes from the atom name: its
// first letter, with the second one only when that is a lower-case letter ("Fe") or,
// in a text written by MOPAC (a line holds "MOPAC, Version:"), any letter ("CA" calcium).
// A coordinate that is no number raises EConvertError. A text without atom records gives
// a job without atoms.
#include <cstdint>
#include <string>
#include <vector>

#include "results/PDBData_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the whole text into `job`: named "PDB data", type jtpdb, the final geometry
// "PDB data" with its residues and molecules (FPDBData), FPDBDataHasModel when a line
// begins with "MODEL ".
void ReadPDB(TJobData& job, const TParserList& list);

// Where an atom stands: its molecule number and its residue counter in that molecule.
struct TMolResRec {
    std::int32_t Mol = 0;
    std::int32_t Res = 0;
};

// The residues and molecules of atoms given in order by their records and residue names.
// A residue ends after an atom when the next atom's molecule number or residue counter
// is greater; a molecule ends where the molecule number grows. A residue is named by the
// name of its first atom, or "All atoms" when it is the only one, or "Group " and its
// number counted from 1. Molecules without residues (a TER line that follows another, or
// no atom) are left out.
TPDBData UpdateMolsReses(const std::vector<TMolResRec>& records, const std::vector<std::string>& resnames);

}  // namespace qm

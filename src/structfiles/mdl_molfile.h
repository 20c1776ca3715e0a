#pragma once
// MDL molfiles (V2000 and V3000) and Tripos mol2 files: one molecule into the job the
// loading dispatch made for the file, with its atoms, coordinates (angstrom, as written)
// and the bonds the file lists with their orders (MDL order 4 and mol2 "ar" aromatic).
// A file in which no atom is found leaves the job empty (the dispatch removes it).
//
// Coordinates, atom numbers and bond orders are converted strictly: a field that is no
// number raises EConvertError, an element word that names no element "Invalid atom name
// (WORD)."; the loading of the file ends with that error. A bond that names an atom
// outside the molecule is left out and marks the job " (possible reading problems)".
#include <cstdint>
#include <vector>

#include "molecule/MolData_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// V2000 (kind jftMDL): atom lines by their 16 words, bond lines by fixed columns. The job
// and its final geometry are named by line 1 of the file; the job node is hidden.
void ReadMDL(TJobData& job, const TParserList& list);
// V3000 (jftMDL3000): the "BEGIN ATOM" and "BEGIN BOND" blocks; named by line 1, the job
// node hidden, no source lines.
void ReadMDL3000(TJobData& job, const TParserList& list);
// V2000 found by its decimal points (jftMDLMol): named "mol file", the final geometry
// "Geometry from file"; bonds perceived when the file lists none.
void ReadMDLMol(TJobData& job, const TParserList& list);
// Tripos mol2 (jftMDLMol2): the "@<TRIPOS>ATOM" and "@<TRIPOS>BOND" sections of the first
// molecule, read by columns; named as ReadMDLMol.
void ReadMDLMol2(TJobData& job, const TParserList& list);

// The end of ReadMDLMol and ReadMDLMol2: the final geometry's bonds as listed, existence,
// correctness, orientation 0, bonds perceived when `bondsread` is false, the names and the
// read-problem suffix.
void FinishMolFileJob(TJobData& job, bool bondsread);

// What the V3000 blocks of lines begline..lastline held.
struct TMDL3000Blocks {
    bool found = false;                // a "BEGIN ATOM" line was found
    std::vector<std::int32_t> lines;   // the atom and bond lines read
    std::int32_t lastline = -1;        // the last atom or bond line read
    bool refusedbonds = false;         // a bond named an atom outside the molecule
};
// Reads the V3000 atom and bond blocks of lines begline..lastline into `mol` (appended).
TMDL3000Blocks ReadMDL3000Blocks(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                 TMolData& mol);

}  // namespace qm

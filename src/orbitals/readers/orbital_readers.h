#pragma once
// The readers of basis sets and molecular-orbital coefficients of every program the
// system reads: Gaussian (output and formatted checkpoint), GAMESS, ORCA, Molden and NBO
// texts. They fill the job's basis (TBasisData) and the orbital sets of a step
// (TOrbitalsMatrixList) from the loaded text; the job readers call them in this order:
//
// - basis first (ReadFCH, ReadFromGamessList, ReadFromGaussList, ReadFromNBOList,
//   ReadFromMoldenList, ReadFromOrcaList), and orbitals only when it came out Existing;
// - then per step the orbital sets (ReadFCH, FindReadGamess, FindReadGauss, ReadMolden,
//   FindReadOrca, FindReadAddGamessQDPT), the list bound to the step
//   (TOrbitalsMatrixList::SetSourceData) and finished by the source's own operation
//   (AssignBasisData, AssignFCHBasisData, AssignMoldenBasisData, then for ORCA
//   AlterCoefsForOrcaFGHFuncs, AssignNBOBasisData).
//
// Lines are 0-based indexes of the line list, columns 1-based. A reader that gives up
// leaves the basis not Existing, or the list as it was or its sets not usable; no reader
// shows a message, except the NBO basis reader for H shells. A number that the source
// must print and does not raises EConvertError (or qm::Exception) out of the reader: the
// step-level hand-offs (orbital_handoffs.h) catch it and mark the job.
#include <cstdint>

#include "orbitals/resultdata_basis.h"
#include "orbitals/resultdata_orbitals.h"
#include "results/parserlist_u.h"

namespace qm {

class TFCHReader;

// ---------------------------------------------------------------------------------------
// Basis sections (basis_read_*.cpp). Each starts with Clear and sets Existing when it
// read a usable basis; an i shell sets FHasIFuncs and leaves the basis not Existing.

// The shell sections of a formatted checkpoint ("Shell types", "Primitive exponents",
// ...): normalised, FOutputType ootGauss, FAssignedGaussInternal true.
void ReadFCH(TBasisData& basis, TFCHReader& reader);
// GAMESS's printout after `begline` ("ATOMIC BASIS SET" at column 6): the shells of the
// symmetry-unique atoms copied to the equivalent ones, occupied counts (from the job's
// electron counts, lowered by an ECP run), FHasEcp.
void ReadFromGamessList(TBasisData& basis, const TParserList& list, std::int32_t begline);
// Gaussian's general-basis printout whose header is `begline` (g03format: the "AO basis
// set in the form of general basis input" form).
void ReadFromGaussList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                       bool g03format);
// An NBO FILE31 shell block from its first shell line `begline`, with the numeric blocks
// after it: raw-primitive coefficients and per-shell component lists.
void ReadFromNBOList(TBasisData& basis, const TParserList& list, std::int32_t begline);
// The [GTO] section of a Molden text whose name line is `begline`.
void ReadFromMoldenList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// ORCA's "BASIS SET INFORMATION" and "BASIS SET IN INPUT FORMAT" in the job's window; the
// job's atom count must equal the printed atom lines.
void ReadFromOrcaList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// ---------------------------------------------------------------------------------------
// Coefficient blocks of one set (orbital_blocks.cpp).

// GAMESS's table whose first AO line is `begline`: newxcount MOs over newycount AOs,
// the parent list's FFormatColCount MO columns per block.
void ReadGamess(TOrbitalsMatrix& set, const TParserList& list, std::int32_t begline, std::int32_t newxcount,
                std::int32_t newycount);
// Gaussian's table whose first AO line is `tabbeg` (five MO columns per block);
// `symbeg` the section's first line or -1; `tabcharadd` the shift of the AO fields.
void ReadGauss(TOrbitalsMatrix& set, const TParserList& list, std::int32_t tabbeg, std::int32_t symbeg,
               std::int32_t newxcount, std::int32_t newycount, std::int32_t tabcharadd);

// ---------------------------------------------------------------------------------------
// The orbital sets of a step.

// The alpha and beta sets of a formatted checkpoint (orbitals_read_fch.cpp).
void ReadFCH(TOrbitalsMatrixList& orbitals, TFCHReader& reader);
// Every GAMESS orbital section of begline..lastline, appended (orbitals_read_gamess.cpp).
void FindReadGamess(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                    std::int32_t lastline);
// Measures a GAMESS table whose first AO line is `begline`: MOs, AOs and its last line.
bool GetGamessSectionXYCount(const TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline, std::int32_t& xcount, std::int32_t& ycount,
                             std::int32_t& tablast);
// The zero-order QDPT natural orbitals of one state block, appended as one set.
void FindReadAddGamessQDPT(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline);
// The first Gaussian coefficient printout of begline..lastline into one or two sets
// (orbitals_read_gauss.cpp).
void FindReadGauss(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                   std::int32_t lastline);
// The [MO] section of a Molden text whose marker line is `begline` (orbitals_read_molden.cpp).
void ReadMolden(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                std::int32_t lastline);
// ORCA's "MOLECULAR ORBITALS" printout of begline..lastline (orbitals_read_orca.cpp).
void FindReadOrca(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                  std::int32_t lastline);

}  // namespace qm

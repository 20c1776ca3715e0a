#pragma once
// The atoms of a GAMESS or Firefly job and the orientation slots they fill.
//
// A job has up to four atom sets, one per orientation slot of the job: the QM atoms
// (all atoms of an ordinary job), the symmetry-unique atoms of an optimisation, the MM
// atoms of a QM/MM run or the fragment sites of an EFP run, and the QM atoms followed by
// the MM or EFP ones. The step readers read one coordinate table per slot.
//
//   job                                  slot 0       slot 1          slot 2        slot 3
//   ordinary                             All atoms
//   optimisation                         All atoms    unique atoms
//   QM/MM or EFP                         QM atoms     MM (EFP) atoms  QM and MM
//   QM/MM or EFP optimisation, unique    QM atoms     unique atoms    MM (EFP)      QM and MM
#include <array>
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// MM and EFP coordinate tables: five layout kinds, each with its header, the column of
// the header and the column of the decimal point that marks a data row.

inline constexpr std::int32_t GamessMMKindsCount = 5;
inline constexpr std::array<std::string_view, GamessMMKindsCount> cGamessMMHeaders{
    "Cartesian Coordinates of Atoms in Bulk Model",            // 0: QM/MM bulk model
    "COORDINATES OF FRAGMENT MULTIPOLE CENTERS",               // 1: EFP fragment centres
    "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES",   // 2: EFP multipoles
    "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES",   // 3: the same, other layout
    "Cartesian Coordinates of Atoms in Bulk Model",            // 4: the bulk model, other layout
};
inline constexpr std::array<std::int32_t, GamessMMKindsCount> cGamessMMHeaderColumns{13, 2, 19, 13, 12};
// mmcoordpointpos: the decimal-point column of a data row of each kind.
inline constexpr std::array<std::int32_t, GamessMMKindsCount> mmcoordpointpos{16, 21, 14, 14, 16};

// The first line of begline..lastline holding one of the five headers at its column (on
// one line the kinds are tried 0..4); `kind` := the kind found. -1 when none.
std::int32_t FindGamessMMHeader(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                std::int32_t& kind);

// The data rows of an MM or EFP table of `kind` whose header is `head`: the first row is
// the first line with a point at the kind's column among the ten after the header; the
// rows end before the first blank line (kind 1) or the first line without that point
// (searched to lastline). False when either is missing.
bool FindGamessMMRows(const TParserList& list, std::int32_t head, std::int32_t kind, std::int32_t lastline,
                      std::int32_t& first, std::int32_t& last);

// True for the kinds whose slots are named after EFP fragments (1, 2 and 3).
inline constexpr bool GamessMMKindIsEFP(std::int32_t kind) noexcept { return kind >= 1 && kind <= 3; }

// ---------------------------------------------------------------------------------------
// The atoms of a job.

// Fills the job's orientation slots from its window begline..lastline (the job's kind,
// ftype, must be known already): slot 0 from the input table ("CHARGE  X  Y  Z" in bohr),
// for an optimisation slot 1 from the first "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)"
// table, and the MM or EFP atoms with the combined slot, FOrientsCount, FHasQMMM and
// FQMMMCoordType. FStandOrientAtomNums of the slots it fills map the slot-0 atoms.
// Never throws: a charge that does not read leaves its slot empty; an MM element symbol
// that names no element gives a dummy atom and marks the job FSignificantReadError.
void WatchGamessAtoms(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// The atom type of an MM or EFP site: a nuclear charge of 1 or more (or of 0 when
// `zerochargecanbeapplied`) is returned as it is, when it is an element (0..105);
// otherwise the label decides: leading "Z" and trailing digits 1 to 8 dropped, a label
// beginning with "BO" (a bond midpoint) is 0, a short label is read as an element symbol
// (boron being a bond midpoint too, 0), a long one by its characters 4-8 against the
// GAMESS element names. 0 when nothing fits. `nuccharge` -1 means "not given".
std::int32_t GetEFPAtomType(std::string_view str, std::int32_t nuccharge, bool zerochargecanbeapplied);

}  // namespace qm

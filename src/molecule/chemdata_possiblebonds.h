#pragma once
// The possible-bonds table: for every pair of atom types, which bond types the two
// atoms may form, the standard length of each and the largest distance at which each
// is still recognised, together with the switches of bond perception. The table is
// read from bonds5.bin at start-up, completed from covalent radii for the pairs the
// file leaves empty, edited by the bond-table dialogs and written back.
//
// The whole table is one plain record of about 1.6 MB. Code that needs a working copy
// (the table dialogs) keeps it on the heap: std::make_unique<TPossibleBondsDataList>().
#include <array>
#include <cstdint>
#include <filesystem>

#include "molecule/chemdata_u.h"

namespace qm {

class TStream;

// Records per pair of atom types.
inline constexpr int MaxPossibleBondTypes = 5;
// What PossibleBond gives when the pair forms no bond at that distance.
inline constexpr std::uint8_t NoPossibleBond = 255;
// The header number of bonds5.bin (written; not checked on reading).
inline constexpr std::int32_t BondsDataFileHeader = 818;
inline constexpr const char* BondsDataFileName = "bonds5.bin";

// One allowed bond of a pair.
struct TPossibleBondTypeData {
    TBondType typ = btSingle;
    // Bytes 1..7 of the record in the file: kept as read, zero for new records.
    std::array<std::uint8_t, 7> filler{};
    // Standard length in angstrom; negative: the pair has no standard length of this type.
    double standardvalue = 0;
    // Squared distance limit (A^2): the bond exists while the squared distance is below it.
    double maxvalue2 = 0;
};

// One pair of atom types.
struct TPossibleBondData {
    std::int32_t typescount = 0;  // records in use, 0..5
    double maxvalue = 0;          // sqrt(maxvalue2): the per-axis quick-reject distance
    double maxvalue2 = 0;         // the largest limit of the records in use
    // The first typescount records, sorted triple, double, aromatic, single, H-bond.
    std::array<TPossibleBondTypeData, MaxPossibleBondTypes> types{};
};

using TPossibleBondsTable = std::array<std::array<TPossibleBondData, AtomTypesCount>, AtomTypesCount>;

// The table and the switches of bond perception (the global PossibleBondsData).
struct TPossibleBondsDataList {
    bool CalculateBonds = false;  // bonds are perceived at all
    bool CountHBonds = false;     // hydrogen bonds are perceived
    bool UseAngleCutoffForBondsCounting = false;
    bool UseAngleCutoffForHBondsCounting = false;
    double AngleCutoffMin = 0;        // radians
    double AngleCutoffMinHBonds = 0;  // radians
    bool AdjustBondsByValences = false;
    bool AdjustSettongDoubleBonds = false;
    bool DoNotComputeHBondsForBigMols = false;
    bool UseShortContactsMethod = false;  // stored for the result window only
    bool DoNotIdentifyIntramHBonds = false;
    bool DoNotIdentifyHBondsForProtonsAttachedToC = false;
    // Bonds[a][b]: symmetric after FinishPossibleBondsData; the upper triangle (a <= b)
    // is the master copy.
    TPossibleBondsTable Bonds{};
    bool fSavedOptionCalculateBonds = false;

    // Brackets operations that must not perceive bonds: saves CalculateBonds and
    // switches it off; Restore puts the saved value back. Saves do not nest.
    void SaveOptionCalculateBonds();
    void RestoreOptionCalculateBonds();
};

// Flags of the entries a table dialog changed: [type1][type2][bond type].
using TTPossibleBondsDataChangeList =
    std::array<std::array<std::array<bool, BondTypesCount>, AtomTypesCount>, AtomTypesCount>;
using PPossibleBondsDataList = TPossibleBondsDataList*;
using PPossibleBondsDataChangeList = TTPossibleBondsDataChangeList*;

// Empty, with every switch off, until LoadAndPrepareBondsData runs.
extern TPossibleBondsDataList PossibleBondsData;

// ---------------------------------------------------------------------------------------
// Lookups (atom types in either order). Types outside 0..105 form no bond.

// The bond type of the first record of the pair, in stored order, whose limit exceeds
// dist2 (a squared distance in A^2); NoPossibleBond (255) when none does.
std::uint8_t PossibleBond(int type1, int type2, double dist2);
// Walks the records of the bond type in stored order: a negative standard length ends
// the walk, any other sets `length` (the last one wins) and makes the result true.
bool StandardBondLength(int type1, int type2, int bondtype, double& length);
// The length found by the form above, else the sum of the two covalent radii.
// Raises "Incorrect atom type" for a type outside 0..105.
double StandardBondLength(int type1, int type2, int bondtype);
// The length for building a bond: 1.5 for bondtype -1 (no bond type), else the
// standard length, or 1.4 when the pair has none.
double FindBondLength(int type1, int type2, int bondtype);
// The default length of a pair: R1 + R2 - 0.3, 0.2 less when both atoms are metal-like
// (main-group column 1 or 2) and 0.2 less again for two atoms of one such element.
// Raises "Incorrect atom type" for a type outside 0..105.
double StandBondLenFromMoldenRad(int type1, int type2);

// ---------------------------------------------------------------------------------------
// Building and finishing. The forms without a list work on PossibleBondsData.

// Appends a record to the entry of the ordered pair (smaller type first) with limit
// length^2 + 0.15. Raises "Incorrect atom type" / "Incorrect bond type" for bad
// arguments and "Too many bond types for one pair of atoms" when the entry is full.
void AddPossibleBond(TPossibleBondsDataList& list, int type1, int type2, int bondtype, double length);
void AddPossibleBond(int type1, int type2, int bondtype, double length);
// AddPossibleBond, then the new record's limit is length^2 exactly.
void AddPossibleBondWithoutExpand(TPossibleBondsDataList& list, int type1, int type2, int bondtype,
                                  double length);
void AddPossibleBondWithoutExpand(int type1, int type2, int bondtype, double length);
// Every empty entry of two real elements (upper triangle, diagonal included) gets one
// single bond of the default length with limit L^2. Pairs with the dummy atom stay empty.
void AddBondsFromCovRadii(TPossibleBondsDataList& list);
void AddBondsFromCovRadii();
// Copies every entry Bonds[j][i], j < i, onto Bonds[i][j].
void DiagExtendBondsData(TPossibleBondsDataList& list);
// Selection sort of the records in use by BondTypesOrder (triple first, H-bond last).
void SortBondsData(TPossibleBondData& entry);
// Sorts, then sets maxvalue2 to the largest record limit (0 without records) and
// maxvalue to its square root.
void FinalizeBondsData(TPossibleBondData& entry);
// AddBondsFromCovRadii, DiagExtendBondsData, FinalizeBondsData on every entry.
// Idempotent; every change of the table ends with it.
void FinishPossibleBondsData(TPossibleBondsDataList& list);
void FinishPossibleBondsData();

// ---------------------------------------------------------------------------------------
// The file bonds5.bin (little-endian; see the format notes in chemdata_possiblebonds_file.cpp).

// Reads the table and switches into `list` as the file holds them (not finished); on
// an error `list` is left partly read.
// A short file raises EReadError; a record count above 5, a bond type above 4 or a
// length that is not a finite number raises qm::Exception("Damaged bonds data file").
void ReadBondsData(TStream& stream, TPossibleBondsDataList& list);
// Writes the table and switches; default entries (see SaveBondsData) are written empty.
void WriteBondsData(TStream& stream, const TPossibleBondsDataList& list);
// Reads a bond file into PossibleBondsData and finishes it. The table is replaced only
// when the whole file was read; otherwise the error is raised (EFOpenError for a file
// that cannot be opened) and the table stays as it was.
void LoadBondsData(const std::filesystem::path& filename);
// The program file bonds5.bin: the user's copy when there is one, else the shipped one.
void LoadBondsData();
// Writes PossibleBondsData to `filename` through a temporary file and a rename; raises
// EFCreateError when the file cannot be written.
void SaveBondsData(const std::filesystem::path& filename);
// Into the user's folder, where LoadBondsData finds it first.
void SaveBondsData();
// Start-up: SetGroups, SetValences, SetPriors, SetVanRadii, then the bond file. A
// user's copy that cannot be read is passed over for the shipped file; when no file can
// be read the table holds the covalent-radius defaults with CalculateBonds on. Either
// fallback shows one warning. True when the first file tried was read.
bool LoadAndPrepareBondsData();

}  // namespace qm

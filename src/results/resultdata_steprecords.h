#pragma once
// The records that group related results of one step geometry: its excited states and
// their spectra (TSpectrumData with TTransDataRec and TTdTransitionRec), its orbital
// energies (TMOEnergies), its periodic cell (TCrystalData) and crystallographic extras
// (TAddCrystalData), and its spin-spin coupling constants (TConnectionData). A job keeps
// the names of its scanned parameters in a TScanParamsData.
//
// The readers fill these records; the tree, the spectrum and orbital windows and the own
// data file read them. Counts of the fixed-size tables (7 spectra, 11 scan parameters)
// are guarded: an add beyond the table is refused and reported by the result.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_crystal.h"
#include "molecule/varigeometry.h"

namespace qm {

class TMolData;
class TAdvMolData;  // molecule/AdvMolData_u.h

// ---------------------------------------------------------------------------------------
// Excited states.

// Named spectra a step can hold.
inline constexpr std::int32_t MaxSpectrumsCount = 7;
// A de-excitation coefficient above this (in absolute value) makes a band suspicious.
inline constexpr double cDeexMaxTransitionVal = 0.07;

// One orbital transition of a band.
struct TTdTransitionRec {
    std::int32_t begorb = 0;     // source orbital number as printed
    bool begorbbeta = false;     // the source orbital is a beta orbital
    std::int32_t finorb = 0;     // target orbital number as printed
    bool finorbbeta = false;
    double transcoef = 0;        // coefficient
    bool IsDeExcitation = false; // the output marks it as a de-excitation

    friend bool operator==(const TTdTransitionRec&, const TTdTransitionRec&) = default;
};

using TTdTransitionsArray = TAnyStandardArray<TTdTransitionRec>;

// One band of one spectrum: its value, its transition vector and its orbital transitions.
// The transition list is owned and absent until a reader creates it; copies are deep.
struct TTransDataRec {
    double val = 0;  // the band's value (oscillator strength, rotatory strength, ...)
    TVect vect;      // the transition vector, when the spectrum HasVects
    std::unique_ptr<TTdTransitionsArray> Transitions;

    TTransDataRec() = default;
    TTransDataRec(const TTransDataRec& other);
    TTransDataRec& operator=(const TTransDataRec& other);
    TTransDataRec(TTransDataRec&&) noexcept = default;
    TTransDataRec& operator=(TTransDataRec&&) noexcept = default;
    ~TTransDataRec() = default;

    // The transition list, created empty when the band has none yet.
    TTdTransitionsArray& EditTransitions();
    // The count of Transitions, 0 without a list.
    std::int32_t GetTransitionsCount() const noexcept;
    double F() const noexcept { return val; }
    // The indexes of the transitions that are not de-excitations, by decreasing absolute
    // coefficient (equal coefficients keep their order); empty without a list.
    TIntArray GetSortedListOfTransitions() const;
    // True with the largest absolute coefficient among the de-excitations; false (value
    // untouched) when there is none.
    bool GetMaxDeexValue(double& value) const;
    // True when the band has a de-excitation; `text` is emptied in every case and
    // `orbstr` is not used.
    bool GetDeexWarning(std::string_view orbstr, std::string& text) const;
};

// One named spectrum: one band record per band of the step.
struct TSpectrumRec {
    std::string Name;
    std::vector<TTransDataRec> Bands;
    bool HasVects = false;   // the bands carry a transition vector
    bool HasFVals = false;   // the bands carry a value
    bool ReadError = false;  // a value of this spectrum did not parse
};

// The energy of one band, as read.
struct TBandEnergyRec {
    double ev = 0;    // electronvolts
    double nm = 0;    // wavelength, nanometres
    double cmm1 = 0;  // wavenumber, cm-1

    friend bool operator==(const TBandEnergyRec&, const TBandEnergyRec&) = default;
};

struct TSpectrumData {
    std::int32_t FBandsCount = 0;
    std::int32_t FSpectrumsCount = 0;
    std::array<TSpectrumRec, MaxSpectrumsCount> FSpectrums;
    std::vector<TBandEnergyRec> Energies;  // one per band
    std::int32_t NumOfSpectrumWithTransitions = 0;

    // Frees the transition lists and empties the bands of every spectrum in use and the
    // energies; both counts 0. Names and flags stay in the slots.
    void Clear();
    // FBandsCount := n; Energies and the bands of every spectrum in use sized to n (new
    // entries zero). A negative n raises "NewCount=".
    void SetBandsCount(std::int32_t n);
    // One more spectrum with FBandsCount bands, Name := name, HasFVals := true. With all
    // seven slots in use nothing is added and the result is false.
    bool AddSpectrum(std::string_view name);
    bool HasSpectrum() const noexcept { return FSpectrumsCount > 0; }
    // The spectrum NumOfSpectrumWithTransitions exists, there are bands and its first
    // band has at least one transition.
    bool HasTransitions() const noexcept;
    // True when the largest absolute de-excitation coefficient over the bands of the
    // spectrum with transitions is above cDeexMaxTransitionVal; `maxabddeex` is then that
    // value with a minus sign (untouched otherwise).
    bool CheckIfHasBadDeescitations(double& maxabddeex) const;

    // The spectrum that carries the transitions, or none when the index names no
    // spectrum in use.
    const TSpectrumRec* SpectrumWithTransitions() const noexcept;
};

// ---------------------------------------------------------------------------------------
// Orbital energies.

struct TMOEnergies {
    std::int32_t AlphaMOsCount = 0;
    std::int32_t AlphaOccMOsCount = 0;
    TDoubleArray AlphaMOs;  // hartree unless the reader says otherwise
    std::int32_t BetaMOsCount = 0;
    std::int32_t SourceBetaOccMOsCount = 0;  // occupied beta orbitals as read
    TDoubleArray BetaMOs;
    bool HasSyms = false;
    std::vector<std::string> AlphaSyms;  // one symmetry label per orbital
    std::vector<std::string> BetaSyms;
    std::int32_t FirstAlphaMONum = 0;  // number of the first orbital listed
    std::int32_t FirstBetaMONum = 0;
    bool IsROHF = false;   // restricted open-shell
    bool IsMCSCF = false;
    std::int32_t SourceBeg = 0;  // lines of the source text of the energies
    std::int32_t SourceLast = 0;
    std::string Name;

    bool IsUOrROHF() const noexcept { return BetaMOsCount > 0 || SourceBetaOccMOsCount > 0; }
    std::int32_t GetRealBetaOccCount() const noexcept {
        return IsUOrROHF() ? SourceBetaOccMOsCount : AlphaOccMOsCount;
    }
};

// ---------------------------------------------------------------------------------------
// Periodic cell.

struct TCrystalData {
    bool fhasabc = false;                         // fcellabc is valid
    TCrystABCParams fcellabc;                     // a, b, c (angstrom), angles (radians)
    bool fCellLatVectsNonStandardForabc = false;  // the vectors are not in the standard setting
    std::int32_t flatticevectscount = 0;          // 0 to 3 lattice vectors given
    TLatticeVects flatticevects;
    TVect fLatticeOrigin;
    std::int32_t fCrystalOrient = 0;              // orientation in which the cell is given
    bool fNoNeedToCutOverl = false;               // overlapping border atoms may stay

    void Assign(const TCrystalData& other) { *this = other; }
    bool HasStand3LatVects() const noexcept { return flatticevectscount == 3; }
    // fhasabc := false; with exactly three lattice vectors the cell parameters are
    // computed from them and fhasabc tells whether the vectors are in the standard
    // setting (otherwise fCellLatVectsNonStandardForabc := true).
    void UpdateABCParamsByLatticeVectors();
    // Three lattice vectors recomputed from fcellabc in the standard setting.
    void CellABCChanged();
    // The matrix whose columns are the lattice vectors, and its inverse (a singular cell
    // raises qm::Exception "Division by zero").
    TRotMatrix GetFracToCartRotMatrix() const;
    TRotMatrix GetCartToFracRotMatrix() const;

    friend bool operator==(const TCrystalData&, const TCrystalData&) = default;
};

// ---------------------------------------------------------------------------------------
// Crystallographic extras.

// Per-atom values of the symmetry-unique atoms.
struct TCIFUnAtomsProps {
    std::unique_ptr<TDoubleWithBoolArray> Occs;       // occupancy with a has-value flag
    std::unique_ptr<TIntWithBoolArray> DisordGroups;  // disorder group with a has-value flag
    std::string DisordGroupsNames;
};

// One geometric parameter listed by a crystallographic file, with its value as text.
struct TStructParamRec {
    TVariInfo vary;
    std::string textvalue;
};

// One symmetry operation: the image of (a, b, c) is
// (addx + multx . (a, b, c), addy + multy . (a, b, c), addz + multz . (a, b, c)).
struct TSymOpRec {
    TVect multx, multy, multz;
    double addx = 0, addy = 0, addz = 0;

    // The image of a fractional point.
    TVect Apply(const TVect& p) const noexcept;

    friend bool operator==(const TSymOpRec&, const TSymOpRec&) = default;
};

// Owned molecules and lists may be absent. Copies are deep except CIFDuplicatedAtoms,
// whose class is completed elsewhere: a copy shares it.
class TAddCrystalData {
public:
    TAddCrystalData();
    ~TAddCrystalData();
    TAddCrystalData(const TAddCrystalData& other);
    TAddCrystalData& operator=(const TAddCrystalData& other);
    TAddCrystalData(TAddCrystalData&&) noexcept;
    TAddCrystalData& operator=(TAddCrystalData&&) noexcept;

    std::unique_ptr<TMolData> CIFUniqueatoms;  // the symmetry-unique atoms
    TCIFUnAtomsProps CIFUnAtomsProps;
    std::shared_ptr<TAdvMolData> CIFDuplicatedAtoms;  // the unique atoms expanded by the symmetry operations
    bool HasStructParams = false;
    std::int32_t StructParamsCount = 0;
    std::vector<TStructParamRec> StructParams;
    std::unique_ptr<TMolData> StructParamsAtoms;  // the atoms the parameters refer to
    std::int32_t symopscount = 0;
    std::vector<TSymOpRec> symops;

    // Frees the molecules and per-atom lists, empties the symmetry operations and the
    // structure parameters (counts 0).
    void Clear();
    // symopscount and symops become copies of the other's.
    void AssignSymops(const TAddCrystalData& other);
    // Appends a symmetry operation.
    void AddSymop(const TSymOpRec& symop);
    // Appends a structure parameter.
    void AddStructParam(const TVariInfo& vary, std::string_view textvalue);
};

// ---------------------------------------------------------------------------------------
// Spin-spin coupling constants.

struct TConnectionData {
    std::int32_t atom1 = 0;  // 0-based
    std::int32_t atom2 = 0;
    double value = 0;

    friend bool operator==(const TConnectionData&, const TConnectionData&) = default;
};

using TConnectionDataArray = TAnyStandardArray<TConnectionData>;

// ---------------------------------------------------------------------------------------
// Scanned parameters of a job.

inline constexpr std::int32_t MaxScanParamsCount = 11;

struct TScanParamRec {
    std::string ParamName;
    std::int32_t ParamNum = 0;
    bool HasVari = false;
    TVariInfo Vari;
};

class TScanParamsData {
public:
    std::int32_t FParamsCount = 0;
    std::array<TScanParamRec, MaxScanParamsCount> FParams;

    // One more parameter: ParamName := name, ParamNum := 0, HasVari := false. With all
    // eleven places used nothing is added and the result is false.
    bool AddParam(std::string_view name);
    void Clear() noexcept { FParamsCount = 0; }
    void Assign(const TScanParamsData& other) { *this = other; }
};

}  // namespace qm

#pragma once
// Molecular-orbital coefficient sets of a step.
//
// TOrbitalsMatrix holds one set of MOs: the coefficient matrix over the AO components of
// the job's basis, one record per AO (atom, shell, component) and one record per MO
// (name, energy, symmetry, occupation). TOrbitalsMatrixList holds all sets of one step
// (canonical alpha and beta, natural, localised, ...) in the order the readers found
// them, together with the atom centres and element numbers they are evaluated on.
//
// This unit holds the model (construction, sizing, copying, clearing, the occupation
// and set-kind queries: resultdata_orbitals.cpp), the binding of the sets to the basis
// and the names of their MOs (resultdata_orbitals_binding.cpp), the reordering of AOs
// and the conversion of spherical AOs into Cartesian ones
// (resultdata_orbitals_arrange.cpp) and the list (resultdata_orbitals_list.cpp).
//
// AO components are kept in the internal order of QuantMech_u.h; the coefficients are
// those printed, over normalised AO components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "orbitals/QuantMech_u.h"
#include "orbitals/orbitals_joblink.h"
#include "orbitals/resultdata_basis.h"

namespace qm {

class TStepGeometry;
class TOrbitalsMatrixList;

// One AO of a set.
struct TAtomOrbitalData {
    std::int32_t shellnum = 0;        // index of the basis shell the AO belongs to
    std::int32_t atomnum = 0;         // 0-based atom
    std::string atomname;             // the atom label as printed
    std::string orbname;              // the AO label as printed, trimmed
    TOrbitalType orbtype;             // the component
    const TBasisShell* basisfunc = nullptr;  // the shell of the basis, not owned

    friend bool operator==(const TAtomOrbitalData&, const TAtomOrbitalData&) = default;
};

// One MO of a set.
struct TMolOrbitalData {
    std::string name;       // display name
    std::string briefname;  // short lower-case name used inside sentences
    std::int32_t orbnum = 0;  // the MO number as printed, 0-based
    bool HasEnergy = false;
    double Energy = 0;      // hartree
    std::string sym;        // symmetry label, empty when none
    bool occupied = false;
    bool HasOccupiedVal = false;
    double OccupiedVal = 0;  // occupation number
    bool HasMixedSpinData = false;
    bool MixedSpinDataBeta = false;

    friend bool operator==(const TMolOrbitalData&, const TMolOrbitalData&) = default;
};

class TOrbitalsMatrix {
public:
    TOrbitalsMatrix() = default;
    // Sets are copied with Assign, which copies what a copy of a set needs.
    TOrbitalsMatrix(const TOrbitalsMatrix&) = delete;
    TOrbitalsMatrix& operator=(const TOrbitalsMatrix&) = delete;
    ~TOrbitalsMatrix() = default;

    // Releases the coefficients and records; counts 0; MatExisting and FOrbTypesSet false.
    void Clear();
    // Clear, then newxcount MOs over newycount AOs: coefficients 0, records empty.
    // Negative counts raise "NewCount=".
    void SetCount(std::int32_t newxcount, std::int32_t newycount);
    // Copies the title, the bindings (basis, centres, step, list), MatExisting, the
    // output type and the spin and kind flags; nothing else.
    void QuickAssignWithoutCoefs(const TOrbitalsMatrix& other);
    // QuickAssignWithoutCoefs, then for every MO its name, brief name, number, energy,
    // symmetry and occupation; every AO record whole; every coefficient.
    void Assign(const TOrbitalsMatrix& other);

    // Coefficient of AO `ao` in MO `mo` (unchecked).
    double& Coef(std::int32_t ao, std::int32_t mo) noexcept {
        return FCoefs[static_cast<std::size_t>(ao) * static_cast<std::size_t>(FXCount) + static_cast<std::size_t>(mo)];
    }
    double Coef(std::int32_t ao, std::int32_t mo) const noexcept {
        return FCoefs[static_cast<std::size_t>(ao) * static_cast<std::size_t>(FXCount) + static_cast<std::size_t>(mo)];
    }

    // Flags the first `count` MOs occupied and the others unoccupied.
    void SetOccupied(std::int32_t count);
    // The leading MOs flagged occupied (the first unflagged one stops the count); when
    // none is flagged, the leading MOs whose occupation value is 0.5 or more.
    std::int32_t GetOccupiedCount() const noexcept;
    // From the last MO down, the 0-based index of the first one whose occupation value
    // lies strictly between 0.5 and 1.5; GetOccupiedCount when there is none.
    std::int32_t GetBetaOccupiedCountForROHF() const noexcept;
    // briefname := name in lower case, for every MO.
    void SetStandBriefNames();
    // Appends " (Occ.=2.00000, A1, E=-0.51234)" to every MO name: the occupation when the
    // job has occupation data ("Occ.=" with the value, else "Occ." or "Unocc."), the
    // symmetry when there is one, the energy when there is one; nothing when none of
    // the three applies.
    void FinalizeNames();
    // Appends " (Occ., E=-0.5123)" or " (Unocc., E=...)" to every MO name: the occupied
    // flag and the energy with four decimals (0.0000 when there is none).
    void AppendOccEnergyToNames();
    // The composition of the given MOs (indexes into this set; others are skipped) as
    // text: a header line and an empty line, then per MO one line naming its largest AO
    // contributions (by squared coefficient, until they exceed 0.9 of the MO's total,
    // none below 0.0005) and an empty line. Atoms are named by the list's element
    // numbers. Nothing for an empty list of MOs.
    void Analyze(const std::vector<std::int32_t>& orbs, std::vector<std::string>& list) const;

    // ---- Binding to the basis (resultdata_orbitals_binding.cpp).

    // Binds the AOs in order to the components of the basis shells (shellnum,
    // basisfunc, and orbtype unless FOrbTypesSet); for a Gaussian-output basis whose
    // spherical flags are not known yet, first takes them from the AOs' components.
    // More or fewer basis components than AOs: MatExisting := false.
    void AssignBasisData();
    // The same for a Molden basis: the shells' spherical flags from the basis's
    // FInternalFuncs, orbtype always set; more basis components than AOs also sets
    // FSignificantReadError.
    void AssignMoldenBasisData();
    // When MatExisting, every AO's atomnum := its shell's AtomNum.
    void AssignAtomNumsFromBasisData();
    // With the basis's per-shell component lists (NBO), the AOs get those components
    // in order; a list total other than the AO count: MatExisting := false.
    void AssignGaussiansOrderFromBasisData();
    // Cartesian F, G and H AOs whose subnum is a position in Gaussian's (Molden's, F
    // only) printed order get the internal subnum.
    void ChangeGaussianFGOrder();
    void ChangeMoldenFGOrder();
    // Every AO's component from its label by FOutputType (and, for Gaussian labels,
    // shellnum from the shell number the label begins with). An ORCA label that names
    // no component marks the job's significant read error.
    void DetermineOrbitalTypesByNames();
    // Some basis shell is spherical and of type D or higher; the overload then clears
    // the four flags and sets those of the spherical D, F, G and H shells present (it
    // leaves them untouched when false).
    bool HasInternalFuncs() const noexcept;
    bool HasInternalFuncs(bool& has5d, bool& has7f, bool& has9g, bool& has11h) const noexcept;

    // ---- Reordering and conversion (resultdata_orbitals_arrange.cpp).

    // Afterwards the AO at position p is the one that stood at newnums[p], with its
    // record and its coefficient row. A list that is not a permutation of the AOs
    // raises "Encountered a problem arranging AO orbitals." and changes nothing.
    void ArrangeAOsInSpecifiedOrder(const std::vector<std::int32_t>& newnums);
    // Within each basis shell (its Cartesian count of AOs), position j takes the AO
    // whose subnum is j. Raises as ArrangeAOsInSpecifiedOrder when the AOs do not fit.
    void ArrangeAOsInGAMESSOrder();
    // Within each basis shell (its Cartesian or spherical count), position j takes the
    // AO whose subnum is j, or, for Cartesian F, G and H shells, Gaussian's component
    // at j (FOrbsGaussOrder, GOrbsGaussOrder, HOrbsGaussOrder). Raises likewise.
    void ArrangeAOsInGaussOrder();
    // This set becomes a copy of `other` in which every spherical shell of the basis is
    // replaced by its Cartesian components; only the MOs in orbitalstocopy get their
    // records and coefficients (the others stay empty). The set keeps pointing at the
    // same basis (the list pairs it with the basis's Cartesian twin).
    void AssignConvertingInternalToCartesianFuncs(const TOrbitalsMatrix& other,
                                                  const std::vector<std::int32_t>& orbitalstocopy);
    void AssignConvertingInternalToCartesianFuncs(const TOrbitalsMatrix& other);
    // New sets made that way (the caller owns them): the given MOs, all MOs, one MO.
    std::unique_ptr<TOrbitalsMatrix> DublicateWithoutInternalFuncs(
        const std::vector<std::int32_t>& orbitalstocopy) const;
    std::unique_ptr<TOrbitalsMatrix> DublicateWithoutInternalFuncs() const;
    std::unique_ptr<TOrbitalsMatrix> DublicateWithoutInternalFuncs(std::int32_t orbitaltocopy) const;

    bool FOrbTypesSet = false;
    std::string FSecName;
    TBasisData* FBasisData = nullptr;   // the job's basis, not owned
    const TVectsArray* FCenters = nullptr;    // the list's atom centres, not owned
    bool MatExisting = false;
    bool FSignificantReadError = false;
    TStepGeometry* FParentGeometry = nullptr;          // not owned
    TOrbitalsMatrixList* FParentMatrixList = nullptr;  // not owned
    std::vector<double> FCoefs;  // FYCount rows (AOs) of FXCount entries (MOs)
    std::vector<TAtomOrbitalData> FAtomOrbitalsData;  // one per AO
    std::vector<TMolOrbitalData> FMolOrbitalsData;    // one per MO
    std::int32_t FXCount = 0;  // MOs
    std::int32_t FYCount = 0;  // AOs
    bool FIsBeta = false;
    bool FIsNormal = false;   // an ordinary SCF set (canonical alpha or beta orbitals)
    bool FIsInitial = false;  // initial-guess orbitals
    std::int32_t FSourceBeg = 0;
    std::int32_t FSourceLast = 0;
    TOrbsOutputType FOutputType = TOrbsOutputType::ootGamess;
    TOrbitalsJobLink* FJobLink = nullptr;  // the step's job, installed by the list, not owned
};

// The message of a failed AO reordering.
inline constexpr const char* cArrangeAOsError = "Encountered a problem arranging AO orbitals.";

// The most orbital sets a step can hold.
inline constexpr std::int32_t MaxOrbMatrixesCount = 200;

class TOrbitalsMatrixList {
public:
    explicit TOrbitalsMatrixList(TStepGeometry* parentgeometry = nullptr, TOrbitalsJobLink* joblink = nullptr)
        : FParentGeometry(parentgeometry), FJobLink(joblink) {}
    TOrbitalsMatrixList(const TOrbitalsMatrixList&) = delete;
    TOrbitalsMatrixList& operator=(const TOrbitalsMatrixList&) = delete;
    ~TOrbitalsMatrixList() = default;

    std::int32_t Count() const noexcept { return FCount; }

    // SetCount(0); OrbExisting := false; centres, atoms and name emptied; an owned basis
    // is released (a shared one stays referenced).
    void Clear();
    // Releases every set, then creates `newcount` empty sets bound to the list. A list
    // holds at most MaxOrbMatrixesCount sets: a larger (or negative) count creates what
    // fits, marks the job's significant read error and returns false.
    bool SetCount(std::int32_t newcount);
    // Appends n empty bound sets; beyond MaxOrbMatrixesCount sets (or for a negative n)
    // it appends what fits, marks the job's significant read error and returns false.
    bool AddCount(std::int32_t n);
    // The set at index (0 <= index < Count() is the caller's duty).
    TOrbitalsMatrix& GetMatrix(std::int32_t index) noexcept { return *FMatrixes[static_cast<std::size_t>(index)]; }
    const TOrbitalsMatrix& GetMatrix(std::int32_t index) const noexcept {
        return *FMatrixes[static_cast<std::size_t>(index)];
    }
    // Binds the list to a step: the step's coordinates become the centres, `atoms` (the
    // element numbers) is copied, the job's basis is shared and `joblink` installed;
    // every set is rebound.
    void SetSourceData(TStepGeometry* parentgeometry, const TVectsArray& coords, const TIntArray& atoms,
                       TBasisData* basisdata, TOrbitalsJobLink* joblink);
    // Finishes sets read from GAMESS, Gaussian and ORCA printouts: unless OrbExisting
    // nothing; every set binds to the basis, gets its occupied MOs from the basis's
    // counts (when the alpha count is above 0) and completes its MO names; then
    // UpdateExisting.
    void AssignBasisData();
    // OrbExisting := some set exists and every set is MatExisting with a basis; a set's
    // significant read error marks the job.
    void UpdateExisting();
    // A copy of another list (title, source lines, flags, centres, atoms and every set).
    // With convertinternaltocartesian and spherical D-H functions in the other list,
    // the sets are converted to Cartesian AOs and the list owns the basis's Cartesian
    // twin; otherwise it shares the other's basis. Every set is rebound to this list.
    void Assign(const TOrbitalsMatrixList& other, bool convertinternaltocartesian = false);
    // Points every set at this list's centres, step, basis, job link and at the list
    // itself; bound AOs are pointed at the shell of the same index of the list's basis.
    void RebindMatrixes();

    // The first set with spherical D-H functions answers (with its four flags); false
    // when no set has them (flags untouched).
    bool HasInternalFuncs(bool& has5d, bool& has7f, bool& has9g, bool& has11h) const noexcept;
    // The highest PrimType of the basis shells; 0 without shells.
    std::int32_t MaxFuncType() const noexcept;
    // The set operations of the same name on every set.
    void ArrangeAOsInGAMESSOrder();
    void ArrangeAOsInGaussOrder();

    // ---- The atoms and the basis as input text (resultdata_orbitals_inputtext.cpp).
    // Coordinates from FCenters (angstrom), elements from FAtoms, the list's own basis
    // (for a list copied with conversion, its Cartesian twin), contraction coefficients
    // over normalised primitives (origcoef); numbers placed by the column of their point.

    // The body of a GAMESS " $DATA" group: one line per atom (GAMESS name in capitals
    // filled to 11 characters, nuclear charge with one decimal, x, y, z with six; the
    // points at columns 28, 36, 50 and 64 for an 11-character name); with printbasis each
    // atom line is followed by the atom's shells (an SP pair as one L shell: " L   3"
    // and lines of three numbers) and an empty line.
    std::vector<std::string> GetGAMESSCoordsAndBasisStrings(bool printbasis) const;
    // A Gaussian general-basis section: per atom "N  0", its shells (" S   3  1.0", an SP
    // pair as " SP  3  1.0") with their primitive lines, and " ****". The flag has no
    // effect: the basis is always written.
    std::vector<std::string> GetGaussBasisStrings(bool printbasis) const;

    // ---- Finishing sets of particular sources (resultdata_orbitals_finish.cpp).

    // Sets of a formatted checkpoint: every set bound to the basis, its atoms taken from
    // the shells and its Cartesian F, G and H AOs brought from Gaussian's order; then
    // UpdateExisting and, when usable, the final MO names ("Molecular orbital N", or
    // "Alpha/Beta molecular orbital N" with two sets, then " (Occ., E=...)").
    void AssignFCHBasisData();
    // Sets of a Molden file: bound with the basis's spherical flags, atoms from the
    // shells, Cartesian F AOs from Molden's order; UpdateExisting; when usable the MO
    // names (a single set with mixed spin data names each MO by its own spin).
    void AssignMoldenBasisData();
    // ORCA's sign convention: the coefficients of spherical F AOs with |m| = 3 and of
    // spherical G and H AOs with |m| = 3 or 4 change sign in every MO. Once per list,
    // after binding.
    void AlterCoefsForOrcaFGHFuncs();
    // Sets of NBO files: when usable, every set bound to the basis with the components
    // of the basis's per-shell lists and its atoms from the shells; then UpdateExisting.
    void AssignNBOBasisData();

    // ---- Queries over the sets (resultdata_orbitals_queries.cpp).

    // The indexes of the last ordinary alpha and the last ordinary beta set (-1 when
    // absent); true when some ordinary set exists.
    bool GetNormalAplhaBetaOrbSectionNums(std::int32_t& alpha, std::int32_t& beta) const noexcept;
    // Some MO of some set has a symmetry label.
    bool HasSymmetries() const noexcept;
    // The leading ordinary sets among the first two (0, 1 or 2; the first set that is not
    // ordinary stops the count).
    std::int32_t GetUsualMatrixesCount() const noexcept;
    // The same, except that a list of exactly one set gives 1.
    std::int32_t GetNormalMatrixesCount() const noexcept;
    // The ordinary sets anywhere in the list.
    std::int32_t GetAllNormalMatrixesCount() const noexcept;
    // Some ordinary set, and the first set (and the second, when there are two) has MOs,
    // at least as many MOs as AOs and MO number 0 first.
    bool HasAllOrbitals() const noexcept;
    // Sets exist, all ordinary, and GetUsualMatrixesCount is below 3.
    bool HasOnlyNormalOrbitals() const noexcept;
    // Sets exist, some ordinary, and fewer than 3 ordinary sets in all.
    bool HasNormalOrbitals() const noexcept;
    // HasNormalOrbitals, unless the first set holds initial-guess orbitals.
    bool CanComputeSumSCFDensity() const noexcept;
    // The occupied MOs of all sets (GetOccupiedCount summed).
    std::int32_t GetAllOccupoedCount() const noexcept;
    // The basis the sets are bound to, or none.
    TBasisData* BasisData() const noexcept { return FBasisData; }
    bool FHasOwnBasisData() const noexcept { return FOwnBasisData != nullptr; }
    // Takes ownership of a basis (a Cartesian copy); the sets are rebound to it.
    void SetOwnBasisData(std::unique_ptr<TBasisData> basisdata);
    // The job link the list reports to, or none.
    TOrbitalsJobLink* JobLink() const noexcept { return FJobLink; }

    std::int32_t FFormatColCount = 0;  // MO columns per GAMESS block
    TStepGeometry* FParentGeometry = nullptr;  // not owned
    TVectsArray FCenters;   // one position per atom, angstrom
    TIntArray FAtoms;       // element number of every atom
    bool OrbExisting = false;
    std::string FName;
    std::int32_t FSourceBeg = 0;
    std::int32_t FSourceLast = 0;
    std::int32_t FirstOrbBeg = -1;
    bool FIsMCSCF = false;
    bool FIsGaussFCH = false;

private:
    // Marks the job's significant read error, when the list has a job.
    void MarkJobReadError() const;

    std::vector<std::unique_ptr<TOrbitalsMatrix>> FMatrixes;  // FCount sets
    std::int32_t FCount = 0;
    TBasisData* FBasisData = nullptr;            // shared with the job unless owned
    std::unique_ptr<TBasisData> FOwnBasisData;   // set when the list owns its basis
    TOrbitalsJobLink* FJobLink = nullptr;        // the step's job, not owned
};

}  // namespace qm

#pragma once
// Molecular-orbital coefficient sets of a step.
//
// TOrbitalsMatrix holds one set of MOs: the coefficient matrix over the AO components of
// the job's basis, one record per AO (atom, shell, component) and one record per MO
// (name, energy, symmetry, occupation). TOrbitalsMatrixList holds all sets of one step
// (canonical alpha and beta, natural, localised, ...) in the order the readers found
// them, together with the atom centres and element numbers they are evaluated on.
//
// This unit holds the model: construction, sizing, copying, clearing, binding to the
// step and the basis, and the occupation and set-kind queries that other parts of the
// program read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "orbitals/QuantMech_u.h"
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

    bool FOrbTypesSet = false;
    std::string FSecName;
    const TBasisData* FBasisData = nullptr;   // the job's basis, not owned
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
};

// The most orbital sets a step can hold.
inline constexpr std::int32_t MaxOrbMatrixesCount = 200;

class TOrbitalsMatrixList {
public:
    explicit TOrbitalsMatrixList(TStepGeometry* parentgeometry = nullptr) : FParentGeometry(parentgeometry) {}
    TOrbitalsMatrixList(const TOrbitalsMatrixList&) = delete;
    TOrbitalsMatrixList& operator=(const TOrbitalsMatrixList&) = delete;
    ~TOrbitalsMatrixList() = default;

    std::int32_t Count() const noexcept { return FCount; }

    // SetCount(0); OrbExisting := false; centres, atoms and name emptied; an owned basis
    // is released (a shared one stays referenced).
    void Clear();
    // Releases every set, then creates `newcount` empty sets bound to the list. A count
    // outside 0..MaxOrbMatrixesCount raises qm::Exception.
    void SetCount(std::int32_t newcount);
    // Appends n empty bound sets; the total must stay within MaxOrbMatrixesCount.
    void AddCount(std::int32_t n);
    // The set at index (0 <= index < Count() is the caller's duty).
    TOrbitalsMatrix& GetMatrix(std::int32_t index) noexcept { return *FMatrixes[static_cast<std::size_t>(index)]; }
    const TOrbitalsMatrix& GetMatrix(std::int32_t index) const noexcept {
        return *FMatrixes[static_cast<std::size_t>(index)];
    }
    // Binds the list to a step: the coordinates become the centres, `atoms` is copied,
    // the basis is shared; every set is rebound.
    void SetSourceData(TStepGeometry* parentgeometry, const TVectsArray& coords, const TIntArray& atoms,
                       const TBasisData* basisdata);
    // A copy of another list (title, source lines, flags, centres, atoms and every set),
    // sharing its basis; every set is rebound to this list.
    void Assign(const TOrbitalsMatrixList& other);
    // Points every set at this list's centres, step, basis and at the list itself.
    void RebindMatrixes();

    // The indexes of the last ordinary alpha and the last ordinary beta set (-1 when
    // absent); true when some ordinary set exists.
    bool GetNormalAplhaBetaOrbSectionNums(std::int32_t& alpha, std::int32_t& beta) const noexcept;
    // Some MO of some set has a symmetry label.
    bool HasSymmetries() const noexcept;
    // The basis the sets are bound to, or none.
    const TBasisData* BasisData() const noexcept { return FBasisData; }
    bool FHasOwnBasisData() const noexcept { return FOwnBasisData != nullptr; }
    // Takes ownership of a basis (a Cartesian copy); the sets are rebound to it.
    void SetOwnBasisData(std::unique_ptr<TBasisData> basisdata);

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
    std::vector<std::unique_ptr<TOrbitalsMatrix>> FMatrixes;  // FCount sets
    std::int32_t FCount = 0;
    const TBasisData* FBasisData = nullptr;     // shared with the job unless owned
    std::unique_ptr<TBasisData> FOwnBasisData;  // set when the list owns its basis
};

}  // namespace qm

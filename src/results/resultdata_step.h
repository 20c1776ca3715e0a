#pragma once
// TStepGeometry: one step of a job (an optimisation, scan, IRC or dynamics point, or the
// single geometry of a single-point job) with everything the output reports for it:
// energies, dipole, SCF cycles, gradients and other per-atom vector sets, per-atom
// property columns, orbital sets and orbital energies, excited states, bonds with
// per-bond values, coordinates in every orientation of the job, periodic cell, cavity
// mesh, solvation spheres, coupling constants and shown vectors.
//
// The inherited position list holds the coordinates currently applied (angstrom), one
// per atom of the job's current atom list. FSourceCoords keeps the coordinates of each
// orientation slot (-1..3; 0 the standard orientation, 1 the input orientation), and
// ApplyOrient copies one of them into the positions.
//
// Memory: a long trajectory holds one step per frame, so the optional records are
// created on first use. For each such record X the const accessor X() returns the record
// or a shared empty one when it is absent (never creating it), and EditX() creates it
// on first call and returns it for writing. Plain flags and values stay inline.
//
// Bonds are kept in the atom numbering of the job's standard orientation (orientation
// 0); see resultdata_stepbonds.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "molecule/chemdata_u.h"
#include "orbitals/offdata_u.h"
#include "orbitals/resultdata_orbitals.h"
#include "results/PDBData_u.h"
#include "results/geometrybase.h"
#include "results/resultdata_steprecords.h"
#include "results/shownvectors_data.h"

namespace qm {

class TJobData;
class TMolData;
class TStlSurface;          // render/stlsurfaces_u.h
class TFileReadDataForQJL;  // molecule/BasicMolDecl_u.h

// Per-atom vector sets a step can hold (gradients, forces, velocities).
inline constexpr std::int32_t MaxGradsCount = 6;
// Per-atom property columns (the last slot is never filled: at most 39 are used).
inline constexpr std::int32_t MaxPropsCount = 40;
// Per-bond value columns.
inline constexpr std::int32_t MaxBondPropsCount = 10;
// Orientation slots -1..3 of FSourceCoords.
inline constexpr std::int32_t StepOrientFirst = -1;
inline constexpr std::int32_t StepOrientLast = 3;

// One bond of a step, in the standard-orientation atom numbering.
struct TStepBondRec {
    std::int32_t atom1 = 0;  // 0-based
    std::int32_t atom2 = 0;
    TBondType bondtype = btSingle;  // 0 single, 1 aromatic, 2 double, 3 triple, 4 hydrogen bond
    bool hide = false;              // not drawn

    friend bool operator==(const TStepBondRec&, const TStepBondRec&) = default;
};

// A per-bond value column (bond orders in column 0 when a reader stores them).
struct TBondPropRec {
    std::string name;
    std::vector<double> values;  // one per bond, in the order of the bonds
};

// A per-atom value column.
struct TAtomPropRec {
    std::string name;
    std::int32_t digitscount = 3;  // decimals shown in tables and labels
    bool isNMR = false;            // NMR shieldings
    bool IsInteger = false;        // whole numbers
    bool IsOniom = false;          // ONIOM layer numbers
    bool isSphRad = false;         // radii of spheres drawn about the atoms
    std::vector<double> values;    // one per atom
    bool ApplyToOtherOrient = false;  // belongs to orientation OrientNum, not the job's first
    std::int32_t OrientNum = 0;
};

// The vector sets of a step.
struct TGradientsData {
    std::int32_t GradsCount = 0;  // sets in use, 0..MaxGradsCount
    std::array<TVectsArray, MaxGradsCount> Grads;
    std::array<std::string, MaxGradsCount> GradNames;
    std::int32_t CurGrad = 0;  // the set shown by default
    bool NameGradsAsVects = false;
    bool ShowGradsAsVectsByDef = false;
};

// The coordinates of a step in one orientation slot.
struct TSourceCoordsRec {
    bool Existing = false;
    TRiAnySimpleArray<TVect> Coords;  // angstrom, in that orientation's atom order
    bool AutoCalculateBonds = false;  // bonds of this orientation are perceived from distances
};

struct TSCFCycleRec {
    bool hasval = false;  // false: the iteration's energy did not parse
    double val = 0;       // hartree

    friend bool operator==(const TSCFCycleRec&, const TSCFCycleRec&) = default;
};

struct TSCFCyclesData {
    std::int32_t CyclesCount = 0;
    std::vector<TSCFCycleRec> Cycles;
};

struct TLambdasRec {
    double lam1 = 0;
    double lam2 = 0;
    double lamsc = 0;
    double lam = 0;
};

// Centres and radii of the solvation-model spheres.
struct TSpheresData {
    std::int32_t SpheresCount = 0;
    TVectsArray SphereCoords;
    TDoubleArray SphereRads;
};

// A step is also the link through which its orbital sets reach its job.
class TStepGeometry : public TGeometry, public TOrbitalsJobLink {
public:
    explicit TStepGeometry(TJobData* parentjob = nullptr);
    ~TStepGeometry() override;
    // A step is bound to its job and its orbital list to the step: steps are neither
    // copied nor moved; the job keeps them by pointer.
    TStepGeometry(const TStepGeometry&) = delete;
    TStepGeometry& operator=(const TStepGeometry&) = delete;

    // ---- Life cycle.

    // Empties what a reader fills: the TGeometry part, the orbital sets, the first
    // GradsCount vector sets (GradsCount stays), bonds, bond columns, property columns,
    // the coordinates of orientations 0..3, the brief bonds, the energy, dipole and
    // duplicated-bond flags, the spectrum, SCF cycles and orbital energies, the coupling
    // constants, the crystallographic extras and the PDB data; FOrientNotApplied := true.
    // Other fields keep their values.
    void Clear();

    // ---- Per-atom property columns.

    std::int32_t PropsCount() const noexcept { return FPropsCount; }
    // A column in use (0 <= index < PropsCount() is the caller's duty).
    TAtomPropRec& Prop(std::int32_t index) noexcept { return FProps[static_cast<std::size_t>(index)]; }
    const TAtomPropRec& Prop(std::int32_t index) const noexcept { return FProps[static_cast<std::size_t>(index)]; }
    // Appends a column named propname with digitscount 3, isNMR false and one value per
    // atom of the job's first orientation (or of the job's atom list when that
    // orientation has no atoms). The other flags of a reused slot stay. Returns the new
    // column's index, or -1 when 39 columns are held already.
    std::int32_t AddProp(std::string_view propname);
    // The same for a column of orientation `orient`: IsInteger and IsOniom := isoniom,
    // ApplyToOtherOrient := true, OrientNum := orient; values sized to that orientation's
    // atom count (or the job's atom list when it has none).
    std::int32_t AddProp(std::string_view propname, std::int32_t orient, bool isoniom);
    // Only when the value count equals the coordinate count of the first orientation or
    // the current position count: AddProp and the values copied. Returns the index or -1.
    std::int32_t AddPropFromArray(std::string_view propname, const TDoubleArray& values);
    // The same for integers: IsInteger := true, IsOniom := isoniom, digitscount 0 unless
    // isoniom.
    std::int32_t AddPropFromIntArray(std::string_view propname, const TIntArray& values, bool isoniom);
    // Empties the values of every used column; count 0 (names and flags stay).
    void ClearProps();
    // True with the index of the first NMR column.
    bool PropsIncludeNMR(std::int32_t& propnum) const noexcept;
    // Some column holds ONIOM layers.
    bool HasDifferentLayers() const noexcept;
    bool HasSummedCharges() const noexcept { return false; }

    // ---- Orientations.

    // The coordinates of slot o (-1..3); an empty record for any other o.
    const TSourceCoordsRec& SourceCoords(std::int32_t o) const noexcept;
    // The record of slot o for writing; raises qm::Exception for o outside -1..3.
    // Whoever writes coordinates through it sets FOrientNotApplied.
    TSourceCoordsRec& EditSourceCoords(std::int32_t o);
    bool HasOrient(std::int32_t o) const noexcept { return SourceCoords(o).Existing; }
    // 0 when orientation 0 exists, else 1.
    std::int32_t FirstOrient() const noexcept { return HasOrient(0) ? 0 : 1; }
    // Slot o sized to n entries (new entries zero); Existing := n > 0; FOrientNotApplied
    // := true. Raises for o outside -1..3 or a negative n.
    void SetSourceCoordsCount(std::int32_t o, std::int32_t n);
    // Slot o becomes a copy of coords and exists, also for an empty array;
    // FOrientNotApplied := true.
    void SetSourceCoords(std::int32_t o, const TVectsArray& coords);
    // Appends one position to slot o (it then exists); FOrientNotApplied := true. Each
    // call reallocates the slot: for a few positions (dummy atoms), not for whole tables.
    void AddSourceCoord(std::int32_t o, const TVect& pos);
    // Copies orientation o into the positions. False when it is applied already or does
    // not exist.
    bool ApplyOrient(std::int32_t o);

    // ---- SCF cycles.

    // CyclesCount := n, Cycles sized to n, FHasSCFCycles := n > 0. A negative n raises.
    void SetScfCyclesCount(std::int32_t n);
    // The cycles become the values, each with hasval true; nothing for null.
    void SetSCFCycles(const TDoubleArray* values);
    // The values appended after the existing cycles; nothing for null.
    void AddSCFCycles(const TDoubleArray* values);
    // One more cycle.
    void AddSCFCycle(bool hasval, double val);

    // ---- Orbital energies.

    // Sizes both energy arrays, refills both symmetry lists with that many empty texts,
    // FHasMOEnergies := either count above 0, HasSyms := false. Negative counts raise.
    void SetMOEnergiesCount(std::int32_t alphacount, std::int32_t betacount);
    // Fills the orbital energies from the step's ordinary orbital sets; nothing when
    // there is none.
    void UpdateMOEnergiesByOrbitals();

    // ---- Energy.

    // The last abstract line holding `str` at column strbeg gives the energy in its
    // characters enpos .. enpos + encharscount - 1. False without such a line (nothing
    // changes); else the success of the conversion, which sets FHasEnergy and FEnergy.
    bool ExtractEnergyFromConspect(std::string_view str, std::int32_t strbeg, std::int32_t enpos,
                                   std::int32_t encharscount);
    // Gives an energy to a geometry whose name carries one: true when it had one already;
    // otherwise takes the number from the name (FHasEnergy tells whether one was found)
    // and returns false. A main geometry that holds no data is left alone (false).
    bool TryExtractEnergyFromName();

    // ---- Vector sets.

    bool HasGrad() const noexcept { return FGradients && FGradients->GradsCount > 0; }
    // One set named "Energy gradient", shown by default.
    void SetUsualGradient();

    // ---- Bonds (resultdata_stepbonds.cpp).

    std::int32_t BondsCount() const noexcept { return static_cast<std::int32_t>(FBonds.size()); }
    TStepBondRec& Bond(std::int32_t index) noexcept { return FBonds[static_cast<std::size_t>(index)]; }
    const TStepBondRec& Bond(std::int32_t index) const noexcept { return FBonds[static_cast<std::size_t>(index)]; }
    std::span<const TStepBondRec> Bonds() const noexcept { return FBonds; }
    std::int32_t BriefBondsCount() const noexcept { return static_cast<std::int32_t>(FBriefBonds.size()); }
    // The index in the bond list of the first record of distinct bond `index`.
    std::int32_t BriefBond(std::int32_t index) const noexcept { return FBriefBonds[static_cast<std::size_t>(index)]; }
    std::span<const std::int32_t> BriefBonds() const noexcept { return FBriefBonds; }
    std::int32_t BondPropsCount() const noexcept { return FBondPropsCount; }
    TBondPropRec& BondProp(std::int32_t index) noexcept { return FBondProps[static_cast<std::size_t>(index)]; }
    const TBondPropRec& BondProp(std::int32_t index) const noexcept {
        return FBondProps[static_cast<std::size_t>(index)];
    }

    // n bonds (new records zero: atoms 0 and 0, single), hide := false on every record.
    // The bond columns are not resized. A negative n raises.
    void SetBondsCount(std::int32_t n);
    bool HasBonds() const noexcept { return !FBonds.empty(); }
    // Appends a bond (the brief list is not touched).
    void AddBond(std::int32_t atom1, std::int32_t atom2, TBondType bondtype);
    // The brief list becomes 0, 1, ..., BondsCount() - 1.
    void DublicateBriefBonds();
    // Appends a column of BondsCount() zeros; false with 10 columns held.
    bool AddBondProp(std::string_view propname);
    // n columns named names[0..n-1], each with BondsCount() values; n must lie in
    // 0..10 and names must hold n entries, else qm::Exception and nothing changes.
    void SetBondPropsCount(std::int32_t n, std::span<const std::string> names);
    void SetBondPropsCount(std::int32_t n);  // n must be 0
    // Perceives the bonds from distances in orientation 0 (or 1 when only that exists).
    void CountBonds(bool showprogress = false);
    // Copies the bonds (and with assignprops the bond columns) of another step of a job
    // with the same standard-orientation atom count.
    void AssignBonds(const TStepGeometry& geometry, bool assignprops);
    // Merges records of the same ordered atom pair into one brief entry typed by the
    // summed order of column 0.
    void RecountGaussBriefBonds();
    // Each bond typed by its order in column 0; then the identity brief list.
    void RecountGamessBondTypes();

    // ---- Optional records: X() reads (an empty record when absent), EditX() creates.

    const TOrbitalsMatrixList& Orbitals() const noexcept;
    // The list is created with this step as its parent and its job link.
    TOrbitalsMatrixList& EditOrbitals();

    // ---- The job as the orbital sets see it (TOrbitalsJobLink); nothing without a job.

    bool JobHasOccupiedData() const override;
    void MarkJobSignificantReadError() override;
    const TGradientsData& Gradients() const noexcept;
    TGradientsData& EditGradients();
    const TSpectrumData& Spectrum() const noexcept;
    TSpectrumData& EditSpectrum();
    const TMOEnergies& MOEnergies() const noexcept;
    TMOEnergies& EditMOEnergies();
    const TCrystalData& CrystalData() const noexcept;
    TCrystalData& EditCrystalData();
    const TAddCrystalData& AddCrystalData() const noexcept;
    TAddCrystalData& EditAddCrystalData();
    const TOffData& OffData() const noexcept;
    TOffData& EditOffData();
    const TSpheresData& SpheresData() const noexcept;
    TSpheresData& EditSpheresData();
    const TShownVectors& ShownVectors() const noexcept;
    TShownVectors& EditShownVectors();

    // ---- Fields.

    bool FShowWithoutScanBordersAfterMainGeom = false;  // listed by itself after the final geometry
    bool existing = false;  // used by the main geometry: it holds data
    bool FHasEnergy = false;
    double FEnergy = 0;  // hartree
    bool FEnergyNotConverged = false;
    bool FHasCycleEnergy = false;
    double FCycleEnergy = 0;
    bool FHasDipole = false;
    TVect FDipole;  // as printed
    double FDipoleVal = 0;
    bool FHasBOMDTimeFS = false;
    double FBOMDTimeFS = 0;  // femtoseconds
    bool FHasBOMDKinPotEnergy = false;
    double FBOMDKinEnergy = 0;
    double FBOMDPotEnergy = 0;
    double FBOMDTotEnergy = 0;
    bool FHasMaxRMSGradient = false;
    double FMaxGradient = 0;
    double FRMSGradient = 0;
    bool FHasLambdas = false;
    TLambdasRec FLambdas;
    bool FHasLambdaDeltaEnergy = false;
    double FDeltaEnergy = 0;
    bool FHasSCFCycles = false;
    TSCFCyclesData FSCFCycles;
    bool FHasMOEnergies = false;
    bool FHasDuplicatedBonds = false;
    bool FOrientNotApplied = false;
    std::int32_t FCurOrient = 0;
    bool FHasCrystalData = false;
    bool FHasOffData = false;
    bool FHasSpheresData = false;
    std::unique_ptr<TConnectionDataArray> FSpinSpinCoupConstants;  // created by the reader that fills it
    std::unique_ptr<TPDBData> FPDBData;                           // set by a PDB reader
    std::shared_ptr<TStlSurface> FstlSurface;                     // a triangle surface read with the step
    std::shared_ptr<TFileReadDataForQJL> FFileDataForQJL;         // the job-list entry of the step

private:
    // The job's atom count for a property column of orientation `orient`.
    std::int32_t PropAtomsCount(std::int32_t orient) const;
    // Appends a column of `atomscount` zero values; -1 when the table is full.
    std::int32_t AppendProp(std::string_view propname, std::int32_t atomscount);
    // Whether a value array fits the step (first orientation or current positions).
    bool PropCountFits(std::int32_t count) const noexcept;

    std::unique_ptr<TOrbitalsMatrixList> forbitals;
    std::unique_ptr<TGradientsData> FGradients;
    std::array<TSourceCoordsRec, StepOrientLast - StepOrientFirst + 1> FSourceCoords;
    std::unique_ptr<TSpectrumData> FSpectrum;
    std::unique_ptr<TMOEnergies> FMOEnergies;
    std::vector<TStepBondRec> FBonds;
    std::vector<std::int32_t> FBriefBonds;
    std::vector<TBondPropRec> FBondProps;  // slots in use and slots kept for reuse
    std::int32_t FBondPropsCount = 0;
    std::vector<TAtomPropRec> FProps;      // slots in use and slots kept for reuse
    std::int32_t FPropsCount = 0;
    std::unique_ptr<TCrystalData> FCrystalData;
    std::unique_ptr<TAddCrystalData> FAddCrystalData;
    std::unique_ptr<TOffData> FOffData;
    std::unique_ptr<TSpheresData> FSpheresData;
    std::unique_ptr<TShownVectors> FShownVectors;
};

}  // namespace qm

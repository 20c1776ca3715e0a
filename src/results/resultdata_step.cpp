// Step geometry: life cycle, optional records, property columns and orientations.
#include "results/resultdata_step.h"

#include <algorithm>
#include <string>

#include "foundation/qm_exception.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step_jobaccess.h"

namespace qm {

namespace {

// Keeps one step's orientation slots, applied positions, property columns and optional records
// consistent. Readers write coordinates into a slot, which marks the positions as out of date, and
// ApplyOrient then copies the wanted slot into them. Property columns take their length from the
// job's atom lists, and FPropsCount, not the size of the vector, tells which column slots are in
// use. Optional records come into being on the first Edit call, while reading an absent one yields
// a shared empty object.
void CheckCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
}

bool OrientInSlots(std::int32_t o) noexcept { return o >= StepOrientFirst && o <= StepOrientLast; }

// Maps -1 to 0, 0 to 1 and 3 to 4. The caller checks the range first, since a lower value would
// wrap to a huge index.
std::size_t SlotOf(std::int32_t o) noexcept { return static_cast<std::size_t>(o - StepOrientFirst); }

// Property columns that can be in use at once.
constexpr std::int32_t kUsablePropsCount = MaxPropsCount - 1;

// One empty object per record type serves all steps. A reference to it does not follow a record
// created later, so fetch it again after an Edit call.
template <class T>
const T& OrEmpty(const std::unique_ptr<T>& p) noexcept {
    static const T empty{};
    return p ? *p : empty;
}

// Later calls return the same object, so the reference holds until the record is reset.
template <class T>
T& Ensure(std::unique_ptr<T>& p) {
    if (!p) p = std::make_unique<T>();
    return *p;
}

}  // namespace

TStepGeometry::TStepGeometry(TJobData* parentjob) : TGeometry(parentjob) {}

TStepGeometry::~TStepGeometry() = default;

void TStepGeometry::Clear() {
    TGeometry::Clear();
    if (forbitals) forbitals->Clear();
    if (FGradients) {
        // GradsCount is a plain field that callers can set, so it is clamped to the array: a value
        // of 9 would still clear only six sets.
        const std::int32_t used = std::clamp(FGradients->GradsCount, 0, MaxGradsCount);
        for (std::int32_t i = 0; i < used; ++i) FGradients->Grads[static_cast<std::size_t>(i)].Clear();
    }
    SetBondsCount(0);
    SetBondPropsCount(0);
    ClearProps();
    // Starts at 0 rather than StepOrientFirst, so slot -1 keeps its coordinates.
    for (std::int32_t o = 0; o <= StepOrientLast; ++o) SetSourceCoordsCount(o, 0);
    FBriefBonds.clear();
    // clear() alone would keep the memory, which adds up over the many steps of a trajectory.
    FBriefBonds.shrink_to_fit();
    FOrientNotApplied = true;
    FHasEnergy = false;
    FHasDuplicatedBonds = false;
    FHasDipole = false;
    if (FSpectrum) FSpectrum->Clear();
    SetScfCyclesCount(0);
    FHasMOEnergies = false;
    // The record may be absent and the lines inside dereference it; the flag above is reset either
    // way.
    if (FMOEnergies) {
        SetMOEnergiesCount(0, 0);
        FMOEnergies->FirstAlphaMONum = 0;
        FMOEnergies->FirstBetaMONum = 0;
        FMOEnergies->IsMCSCF = false;
    }
    // These three are freed, not emptied in place like the spectrum, so references to them
    // obtained earlier are invalid after Clear.
    FSpinSpinCoupConstants.reset();
    FAddCrystalData.reset();
    FPDBData.reset();
}

// ---------------------------------------------------------------------------------------
// Optional records

const TOrbitalsMatrixList& TStepGeometry::Orbitals() const noexcept {
    static const TOrbitalsMatrixList empty;
    return forbitals ? *forbitals : empty;
}

TOrbitalsMatrixList& TStepGeometry::EditOrbitals() {
    // Ensure does not fit here, because it passes no constructor arguments and the list needs its
    // step.
    if (!forbitals) forbitals = std::make_unique<TOrbitalsMatrixList>(this, this);
    return *forbitals;
}

bool TStepGeometry::JobHasOccupiedData() const {
    const TJobData* job = ParentJob();
    return job != nullptr && job->FHasOccupiedData;
}

void TStepGeometry::MarkJobSignificantReadError() {
    if (TJobData* job = ParentJob()) job->FSignificantReadError = true;
}

const TGradientsData& TStepGeometry::Gradients() const noexcept { return OrEmpty(FGradients); }
TGradientsData& TStepGeometry::EditGradients() { return Ensure(FGradients); }
const TSpectrumData& TStepGeometry::Spectrum() const noexcept { return OrEmpty(FSpectrum); }
TSpectrumData& TStepGeometry::EditSpectrum() { return Ensure(FSpectrum); }
const TMOEnergies& TStepGeometry::MOEnergies() const noexcept { return OrEmpty(FMOEnergies); }
TMOEnergies& TStepGeometry::EditMOEnergies() { return Ensure(FMOEnergies); }
const TCrystalData& TStepGeometry::CrystalData() const noexcept { return OrEmpty(FCrystalData); }
// Creating the record does not set FHasCrystalData; whoever fills the cell sets that flag.
TCrystalData& TStepGeometry::EditCrystalData() { return Ensure(FCrystalData); }
const TAddCrystalData& TStepGeometry::AddCrystalData() const noexcept { return OrEmpty(FAddCrystalData); }
TAddCrystalData& TStepGeometry::EditAddCrystalData() { return Ensure(FAddCrystalData); }
const TOffData& TStepGeometry::OffData() const noexcept { return OrEmpty(FOffData); }
TOffData& TStepGeometry::EditOffData() { return Ensure(FOffData); }
const TSpheresData& TStepGeometry::SpheresData() const noexcept { return OrEmpty(FSpheresData); }
TSpheresData& TStepGeometry::EditSpheresData() { return Ensure(FSpheresData); }
const TShownVectors& TStepGeometry::ShownVectors() const noexcept { return OrEmpty(FShownVectors); }
TShownVectors& TStepGeometry::EditShownVectors() { return Ensure(FShownVectors); }

// ---------------------------------------------------------------------------------------
// Per-atom property columns

std::int32_t TStepGeometry::PropAtomsCount(std::int32_t orient) const {
    // Without a job the positions are counted. Otherwise the orientation's own atom list wins if
    // it has entries: 12 there against 10 in the job's list gives 12, an empty one gives 10.
    const TJobData* job = ParentJob();
    if (job == nullptr) return Count();
    const TIntArray* orientatoms = stepjob::OrientAtoms(job, orient);
    if (orientatoms != nullptr && orientatoms->Count() > 0) return orientatoms->Count();
    const TIntArray* atoms = stepjob::Atoms(job);
    return atoms != nullptr ? atoms->Count() : 0;
}

std::int32_t TStepGeometry::AppendProp(std::string_view propname, std::int32_t atomscount) {
    // A full table is refused before anything changes; callers must test for -1 before using the
    // index.
    if (FPropsCount >= kUsablePropsCount) return -1;
    // Grows only when no slot left over from ClearProps is available. Growing may move the
    // columns, so references from Prop() do not survive adding one.
    if (FProps.size() <= static_cast<std::size_t>(FPropsCount)) FProps.resize(static_cast<std::size_t>(FPropsCount) + 1);
    TAtomPropRec& prop = FProps[static_cast<std::size_t>(FPropsCount)];
    prop.name = std::string(propname);
    prop.digitscount = 3;
    prop.isNMR = false;
    prop.values.assign(static_cast<std::size_t>(std::max(atomscount, 0)), 0.0);
    return FPropsCount++;
}

std::int32_t TStepGeometry::AddProp(std::string_view propname) {
    // The job decides which orientation is first here, whereas PropCountFits looks at the step's
    // own slots, so the two counts can differ.
    return AppendProp(propname, PropAtomsCount(stepjob::FirstOrient(ParentJob())));
}

std::int32_t TStepGeometry::AddProp(std::string_view propname, std::int32_t orient, bool isoniom) {
    const std::int32_t index = AppendProp(propname, PropAtomsCount(orient));
    if (index < 0) return index;
    TAtomPropRec& prop = FProps[static_cast<std::size_t>(index)];
    prop.IsInteger = isoniom;
    prop.IsOniom = isoniom;
    prop.ApplyToOtherOrient = true;
    prop.OrientNum = orient;
    return index;
}

bool TStepGeometry::PropCountFits(std::int32_t count) const noexcept {
    // With 12 coordinates in the slot and 10 positions applied, arrays of 12 or 10 pass and one of
    // 11 is refused.
    return count == SourceCoords(FirstOrient()).Coords.Count() || count == Count();
}

std::int32_t TStepGeometry::AddPropFromArray(std::string_view propname, const TDoubleArray& values) {
    if (!PropCountFits(values.Count())) return -1;
    const std::int32_t index = AddProp(propname);
    if (index < 0) return index;
    std::vector<double>& dest = FProps[static_cast<std::size_t>(index)].values;
    // The column's length comes from the job and may differ from the array's. Surplus values are
    // dropped and missing ones stay 0: 12 values into a column of 10 copy the first 10.
    const std::size_t n = std::min(dest.size(), static_cast<std::size_t>(values.Count()));
    std::copy_n(values.begin(), n, dest.begin());
    return index;
}

std::int32_t TStepGeometry::AddPropFromIntArray(std::string_view propname, const TIntArray& values, bool isoniom) {
    if (!PropCountFits(values.Count())) return -1;
    const std::int32_t index = AddProp(propname);
    if (index < 0) return index;
    TAtomPropRec& prop = FProps[static_cast<std::size_t>(index)];
    prop.IsInteger = true;
    prop.IsOniom = isoniom;
    // Layer columns keep the 3 decimals set by AppendProp.
    if (!isoniom) prop.digitscount = 0;
    const std::size_t n = std::min(prop.values.size(), static_cast<std::size_t>(values.Count()));
    for (std::size_t i = 0; i < n; ++i) prop.values[i] = values[static_cast<std::int32_t>(i)];
    return index;
}

void TStepGeometry::ClearProps() {
    for (std::int32_t i = 0; i < FPropsCount; ++i) {
        // Only the values are freed. The column records stay in FProps, which can therefore be
        // longer than FPropsCount.
        std::vector<double>& values = FProps[static_cast<std::size_t>(i)].values;
        values.clear();
        values.shrink_to_fit();
    }
    FPropsCount = 0;
}

// propnum is left untouched when there is no such column.
bool TStepGeometry::PropsIncludeNMR(std::int32_t& propnum) const noexcept {
    for (std::int32_t i = 0; i < FPropsCount; ++i)
        if (FProps[static_cast<std::size_t>(i)].isNMR) {
            propnum = i;
            return true;
        }
    return false;
}

bool TStepGeometry::HasDifferentLayers() const noexcept {
    // The loop must stop at FPropsCount, because slots kept for reuse may still have IsOniom set
    // from earlier use.
    for (std::int32_t i = 0; i < FPropsCount; ++i)
        if (FProps[static_cast<std::size_t>(i)].IsOniom) return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Orientations

const TSourceCoordsRec& TStepGeometry::SourceCoords(std::int32_t o) const noexcept {
    static const TSourceCoordsRec empty;
    // Reading an unknown orientation gives the empty record, so HasOrient(7) is simply false,
    // while EditSourceCoords raises.
    return OrientInSlots(o) ? FSourceCoords[SlotOf(o)] : empty;
}

TSourceCoordsRec& TStepGeometry::EditSourceCoords(std::int32_t o) {
    if (!OrientInSlots(o)) throw Exception("Orientation " + std::to_string(o) + " is out of range");
    return FSourceCoords[SlotOf(o)];
}

void TStepGeometry::SetSourceCoordsCount(std::int32_t o, std::int32_t n) {
    // Checked before the slot is touched, so a negative count changes nothing.
    CheckCount(n);
    TSourceCoordsRec& rec = EditSourceCoords(o);
    rec.Coords.SetCount(n);
    rec.Existing = n > 0;
    FOrientNotApplied = true;
}

void TStepGeometry::SetSourceCoords(std::int32_t o, const TVectsArray& coords) {
    TSourceCoordsRec& rec = EditSourceCoords(o);
    rec.Coords.SetCount(coords.Count());
    std::copy(coords.begin(), coords.end(), rec.Coords.begin());
    // Since an empty array also counts as an orientation, applying it leaves the step with no
    // positions.
    rec.Existing = true;
    FOrientNotApplied = true;
}

void TStepGeometry::AddSourceCoord(std::int32_t o, const TVect& pos) {
    TSourceCoordsRec& rec = EditSourceCoords(o);
    const std::int32_t n = rec.Coords.Count();
    rec.Coords.SetCount(n + 1);
    rec.Coords[n] = pos;
    rec.Existing = true;
    FOrientNotApplied = true;
}

bool TStepGeometry::ApplyOrient(std::int32_t o) {
    // The flag covers all slots together: writing slot 1 while orientation 0 is applied makes the
    // next ApplyOrient(0) copy again.
    if (o == FCurOrient && !FOrientNotApplied) return false;
    // This also rejects numbers outside -1..3, which SlotOf below relies on.
    if (!HasOrient(o)) return false;
    const TSourceCoordsRec& rec = FSourceCoords[SlotOf(o)];
    // The number of positions follows the slot, so it can change when orientations hold different
    // numbers of atoms.
    SetCount(rec.Coords.Count());
    std::copy(rec.Coords.begin(), rec.Coords.end(), begin());
    FCurOrient = o;
    FOrientNotApplied = false;
    return true;
}

}  // namespace qm

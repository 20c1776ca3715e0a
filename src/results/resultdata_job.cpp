// Job record: life cycle, clearing and the growth of the step, scan-step and mode lists.
#include "results/resultdata_job.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

#include "foundation/qm_exception.h"
#include "results/readingpoll.h"

namespace qm {

namespace {

// Keeps the growing lists of a job (steps, scan steps, modes) and its orientation slots, and hands
// out their elements through index-checked accessors. Steps and modes enter through AddGeometry
// and GrowFrequencies, which poll first, refuse a full list and then raise a capacity number; that
// number is bookkeeping beside the vectors and reserves nothing. Clear empties the job for another
// reading, freeing modes before the steps they may refer to. Read-problem flags raised during
// reading go either to the job or to a sink installed for the current thread.
constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

// capacity x mult + add, kept in the 32-bit range.
std::int32_t GrownCapacity(std::int32_t capacity, std::int64_t mult, std::int64_t add) noexcept {
    // The product is formed in 64 bits because five times a large 32-bit capacity would overflow;
    // the result then stops at kMaxCapacity. With factor 4 and addend 5000, capacity 2000 becomes
    // 13000.
    return static_cast<std::int32_t>(std::min(std::int64_t{capacity} * mult + add, kMaxCapacity));
}

// Being noreturn, it lets an accessor use the element straight after its check without a fallback
// return.
[[noreturn]] void RaiseIndex(const char* what, std::int32_t index, std::size_t count) {
    throw Exception(std::string(what) + " index out of range: " + std::to_string(index) + " (count " +
                    std::to_string(count) + ")");
}

}  // namespace

std::string_view JobTypeName(tjobtype jobtype) noexcept {
    const auto index = static_cast<std::size_t>(jobtype);
    // A value past the table, say 200, gives the name stored for jtelse instead of reading outside
    // the array.
    return index < JobTypeNames.size() ? JobTypeNames[index] : JobTypeNames[jtelse];
}

// ---------------------------------------------------------------------------------------
// Scan steps

void TScanBorderData::Finalize() noexcept {
    // The indexes, HasEnergy and Energy keep their old values here; Assign overwrites them right
    // after calling this.
    name.clear();
    Description.reset();
    scandata.paramsvalues.reset();
}

void TScanBorderData::Assign(const TScanBorderData& other) {
    // Without this test a self-assignment would lose its name, since Finalize clears it before it
    // is copied.
    if (this == &other) return;
    // Copy first, so that a failing allocation leaves this record as it was.
    std::unique_ptr<TParserList> description;
    if (other.Description) description = std::make_unique<TParserList>(*other.Description);
    std::unique_ptr<TDoubleArray> paramsvalues;
    if (other.scandata.paramsvalues) paramsvalues = std::make_unique<TDoubleArray>(*other.scandata.paramsvalues);
    Finalize();
    name = other.name;
    firstgeometry = other.firstgeometry;
    lastgeometry = other.lastgeometry;
    lastgeomhavingenergy = other.lastgeomhavingenergy;
    sourcebeg = other.sourcebeg;
    sourcelast = other.sourcelast;
    scandata.HasEnergy = other.scandata.HasEnergy;
    scandata.Energy = other.scandata.Energy;
    Description = std::move(description);
    scandata.paramsvalues = std::move(paramsvalues);
}

// ---------------------------------------------------------------------------------------
// Read-problem flags

namespace {
// Each thread has its own pointer, so a sink on one worker does not catch flags raised on another.
// Null means the flags are written directly.
thread_local TReadProblemRaises* tRaises = nullptr;
}  // namespace

TReadProblemFlag& TReadProblemFlag::operator=(bool value) noexcept {
    // Only raising is diverted, and the flag itself then stays as it was, so reading it back under
    // a sink does not show the raise. Assigning false goes to the flag even under a sink.
    if (value && tRaises != nullptr) {
        (FKind == TKind::Significant ? tRaises->significant : tRaises->nonsignificant) = true;
        return *this;
    }
    // Relaxed order keeps the flag itself free of data races but orders no other data between
    // threads.
    FValue.store(value, std::memory_order_relaxed);
    return *this;
}

// The previous sink is remembered, so scopes can nest and the inner one gives way to the outer
// when it ends. A scope must end on the thread that created it, and `raises` must outlive it
// because its address is kept.
TReadProblemSinkScope::TReadProblemSinkScope(TReadProblemRaises& raises) noexcept
    : FPrevious(std::exchange(tRaises, &raises)) {}

TReadProblemSinkScope::~TReadProblemSinkScope() { tRaises = FPrevious; }

// ---------------------------------------------------------------------------------------
// Life cycle

TJobData::TJobData(TResultDataBase* parentdata)
    : FParentData(parentdata),
      FBasisData(this),
      fStartGeometry(std::make_unique<TMainGeometry>(this)),
      fMainGeometry(std::make_unique<TMainGeometry>(this)) {
    // The store has already counted this job, so the first job sees a count of 1 and gets index 0.
    fjobnum = parentdata != nullptr ? parentdata->GetJobsCount() - 1 : 0;
}

TJobData::~TJobData() {
    // Steps and modes refer to the job and to the main geometry; free them first.
    FFrequencies.clear();
    // While the destructor body runs all members are still alive, so this order does not depend on
    // the order in which they are declared.
    fGeometries.clear();
}

void TJobData::Clear() {
    FScanParams.Clear();
    FBasisData.Clear();
    // Slot -1 is left out because it is never filled. The slot names and heading lines stay; only
    // the atoms and the existing mark go.
    for (TOrient o = 0; o < cMaxOrientsCount; ++o) {
        TOrientSlot& slot = SourceAtoms(o);
        slot.atoms.Clear();
        slot.existing = false;
    }
    FTmpNums.Clear();
    FTmpAtomNames.clear();
    // Has to follow the loop above: slot 0 is empty by now, so the three number lists shrink with
    // it instead of keeping the old atom count.
    for (TIntArray& nums : FStandOrientAtomNums) nums.SetCount(SourceAtoms(0).atoms.Count());
    FGradOrient = 0;
    FHideScanSteps = false;
    FHideJobNode = false;
    FSignificantReadError = false;
    FShouldBeDeleted = false;
    fdescription.Clear();
    fname.clear();
    // Modes may name a step as their parent geometry: free them before the steps.
    ClearFrequencies();
    fStartGeometry->Clear();
    // The exact dynamic type is compared, so an object of any derived class is replaced, and
    // references to it end here. A plain main geometry is emptied in place and references to it
    // stay valid.
    if (typeid(*fMainGeometry) != typeid(TMainGeometry))
        fMainGeometry = std::make_unique<TMainGeometry>(this);  // a grid geometry goes
    else
        fMainGeometry->Clear();
    ClearGeometries();
    fScanBorders.clear();
    FUsedObject.reset();
    // The spectrum names are left in their slots; AddAnharmSpectrum overwrites a name when it uses
    // the slot again.
    FAnharmSpectraData.FSpectrumsCount = 0;
    for (TAnharmSpectrum& spectrum : FAnharmSpectraData.FSpectrums) {
        spectrum.freqs.Clear();
        spectrum.intens.Clear();
    }
    FHasAnharmSpectra = false;
    FHasPointGroup = false;
    FPointGroupName.clear();
    fatoms.Clear();
}

// ---------------------------------------------------------------------------------------
// Step geometries

TStepGeometry& TJobData::Geometry(std::int32_t i) {
    TStepGeometry* geometry = GeometryPtr(i);
    if (geometry == nullptr) RaiseIndex("Step", i, fGeometries.size());
    return *geometry;
}

const TStepGeometry& TJobData::Geometry(std::int32_t i) const {
    const TStepGeometry* geometry = GeometryPtr(i);
    if (geometry == nullptr) RaiseIndex("Step", i, fGeometries.size());
    return *geometry;
}

// Geometry and ExtractGeometry rely on null meaning that there is no such step, and turn it into
// an exception.
TStepGeometry* TJobData::GeometryPtr(std::int32_t i) noexcept {
    return i >= 0 && static_cast<std::size_t>(i) < fGeometries.size() ? fGeometries[static_cast<std::size_t>(i)].get()
                                                                       : nullptr;
}

const TStepGeometry* TJobData::GeometryPtr(std::int32_t i) const noexcept {
    return i >= 0 && static_cast<std::size_t>(i) < fGeometries.size() ? fGeometries[static_cast<std::size_t>(i)].get()
                                                                       : nullptr;
}

TStepGeometry& TJobData::GrowGeometries() { return AddGeometry(std::make_unique<TStepGeometry>(this)); }

TStepGeometry& TJobData::AddGeometry(std::unique_ptr<TStepGeometry> geometry) {
    if (!geometry) throw Exception("No step geometry to add");
    PollReading();
    // kMaxCapacity is a 64-bit value, so adding 1 for the message cannot overflow. The check also
    // guarantees that the loop below ends, as the count never passes the value at which
    // GrownCapacity stops.
    if (fGeometries.size() >= static_cast<std::size_t>(kMaxCapacity)) throw Exception("NewCount=" + std::to_string(kMaxCapacity + 1));
    const auto count = static_cast<std::int32_t>(fGeometries.size()) + 1;
    // Worked out in a local and stored after push_back, so a failed allocation leaves the recorded
    // capacity alone. From 0 it goes to 1000 for the first step, then to 6000 for step 1001.
    std::int32_t capacity = FGeometriesCapacity;
    while (capacity < count) capacity = GrownCapacity(capacity, 5, 1000);
    geometry->SetParentJob(this);
    fGeometries.push_back(std::move(geometry));
    FGeometriesCapacity = capacity;
    return *fGeometries.back();
}

TStepGeometry& TJobData::InsertGeometry(std::int32_t i, std::unique_ptr<TStepGeometry> geometry) {
    if (i < 0 || static_cast<std::size_t>(i) > fGeometries.size()) RaiseIndex("Step", i, fGeometries.size());
    TStepGeometry& added = AddGeometry(std::move(geometry));
    // The new step was appended and is now turned into place: A B C X with i = 1 becomes A X B C.
    // Only the pointers move, so `added` stays valid. Scan-step ranges are not shifted here.
    std::rotate(fGeometries.begin() + i, fGeometries.end() - 1, fGeometries.end());
    return added;
}

// The step keeps this job as its parent until it is given another one. Neither the capacity nor
// the scan-step ranges change.
std::unique_ptr<TStepGeometry> TJobData::ExtractGeometry(std::int32_t i) {
    if (GeometryPtr(i) == nullptr) RaiseIndex("Step", i, fGeometries.size());
    std::unique_ptr<TStepGeometry> geometry = std::move(fGeometries[static_cast<std::size_t>(i)]);
    fGeometries.erase(fGeometries.begin() + i);
    return geometry;
}

void TJobData::ClearGeometries() noexcept { fGeometries.clear(); }

void TJobData::SetGeometriesCapacity(std::int32_t n) {
    if (n < 0 || n < GeometriesCount()) throw Exception("NewCapacity=" + std::to_string(n));
    // Sets the number from which later growth starts: with 10 here, the eleventh step takes it to
    // 10 x 5 + 1000 = 1050.
    FGeometriesCapacity = n;
}

// ---------------------------------------------------------------------------------------
// Scan steps

TScanBorderData& TJobData::ScanBorder(std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= fScanBorders.size()) RaiseIndex("Scan step", i, fScanBorders.size());
    // Scan steps are held by value, unlike steps and modes, so this reference may dangle once a
    // scan step is added or removed.
    return fScanBorders[static_cast<std::size_t>(i)];
}

const TScanBorderData& TJobData::ScanBorder(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= fScanBorders.size()) RaiseIndex("Scan step", i, fScanBorders.size());
    return fScanBorders[static_cast<std::size_t>(i)];
}

TScanBorderData& TJobData::GrowScanSteps() {
    if (fScanBorders.size() >= static_cast<std::size_t>(kMaxCapacity)) throw Exception("NewCount=" + std::to_string(kMaxCapacity + 1));
    fScanBorders.emplace_back();
    // One jump is enough because the list grew by one: 0 becomes 5000, and scan step 5001 makes it
    // 25000.
    if (FScanCapacity < ScanCount()) FScanCapacity = GrownCapacity(FScanCapacity, 4, 5000);
    return fScanBorders.back();
}

void TJobData::SetScanCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
    fScanBorders.resize(static_cast<std::size_t>(n));
    while (FScanCapacity < n) FScanCapacity = GrownCapacity(FScanCapacity, 4, 5000);
}

void TJobData::DeleteScanBorder(std::int32_t i) {
    // Erasing at a position outside the vector would be undefined behaviour, so the accessor is
    // called for its exception alone.
    ScanBorder(i);  // checks the index
    fScanBorders.erase(fScanBorders.begin() + i);
}

void TJobData::SetStandScanBorders() {
    if (FScanCapacity == 0) FScanCapacity = 5000;
    // An existing first scan step survives this call, so its description, energy and source lines
    // stay; the lines below set just its name and range.
    SetScanCount(1);
    TScanBorderData& scan = fScanBorders.front();
    scan.name = "Optimization steps";
    scan.firstgeometry = 0;
    // Twelve steps give the range 0..11. Without steps this is -1, which makes GeomsCount 0, the
    // form of an empty scan step.
    scan.lastgeometry = GeometriesCount() - 1;
}

// ---------------------------------------------------------------------------------------
// Modes

TFreqGeometry& TJobData::Frequency(std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= FFrequencies.size()) RaiseIndex("Mode", i, FFrequencies.size());
    return *FFrequencies[static_cast<std::size_t>(i)];
}

const TFreqGeometry& TJobData::Frequency(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= FFrequencies.size()) RaiseIndex("Mode", i, FFrequencies.size());
    return *FFrequencies[static_cast<std::size_t>(i)];
}

TFreqGeometry& TJobData::GrowFrequencies() {
    PollReading();
    if (FFrequencies.size() >= static_cast<std::size_t>(kMaxCapacity)) throw Exception("NewCount=" + std::to_string(kMaxCapacity + 1));
    FFrequencies.push_back(std::make_unique<TFreqGeometry>(this));
    while (FFrequenciesCapacity < FrequenciesCount())
        FFrequenciesCapacity = GrownCapacity(FFrequenciesCapacity, 4, 5000);
    FHasComputedMaxFreqDisp2 = false;  // the largest displacement may change
    return *FFrequencies.back();
}

void TJobData::ClearFrequencies() noexcept {
    FFrequencies.clear();
    // The cached largest displacement belonged to the freed modes, so GetMaxFreqDisp2 must not
    // return it again.
    FHasComputedMaxFreqDisp2 = false;
}

// ---------------------------------------------------------------------------------------
// Geometries of the job and orientation slots

void TJobData::SetMainGeometry(std::unique_ptr<TMainGeometry> geometry) {
    if (!geometry) throw Exception("No main geometry to set");
    // The new geometry joins the job before it replaces the old one, which is freed by the next
    // line; references obtained earlier from MainGeometry end there.
    geometry->SetParentJob(this);
    fMainGeometry = std::move(geometry);
}

std::size_t TJobData::SlotIndex(TOrient o) {
    if (o < cNoOrient || o >= cMaxOrientsCount) throw Exception("Orientation out of range: " + std::to_string(o));
    // Shifts -1..3 to array positions 0..4, so the slot for no orientation takes position 0 and
    // the standard one position 1.
    return static_cast<std::size_t>(o + 1);
}

TOrientSlot& TJobData::SourceAtoms(TOrient o) { return FSourceAtoms[SlotIndex(o)]; }
const TOrientSlot& TJobData::SourceAtoms(TOrient o) const { return FSourceAtoms[SlotIndex(o)]; }

TIntArray& TJobData::StandOrientAtomNums(TOrient s) {
    if (s < 1 || s >= cMaxOrientsCount) throw Exception("Orientation out of range: " + std::to_string(s));
    // Slot 0 has no list of its own, so slots 1..3 map to positions 0..2.
    return FStandOrientAtomNums[static_cast<std::size_t>(s - 1)];
}

const TIntArray& TJobData::StandOrientAtomNums(TOrient s) const {
    if (s < 1 || s >= cMaxOrientsCount) throw Exception("Orientation out of range: " + std::to_string(s));
    return FStandOrientAtomNums[static_cast<std::size_t>(s - 1)];
}

bool TJobData::AddAnharmSpectrum(const TDoubleArray& xvals, const TDoubleArray& yvals, std::string_view specname) {
    if (FAnharmSpectraData.FSpectrumsCount >= MaxAnharmSpectrumsCount) return false;
    TAnharmSpectrum& spectrum = FAnharmSpectraData.FSpectrums[static_cast<std::size_t>(FAnharmSpectraData.FSpectrumsCount)];
    // Both arrays are copied before the slot is touched, and the count rises last, so a failure on
    // the way never leaves a half-filled spectrum counted. FHasAnharmSpectra is not set here.
    TDoubleArray freqs(xvals);
    TDoubleArray intens(yvals);
    spectrum.name = std::string(specname);
    spectrum.freqs = std::move(freqs);
    spectrum.intens = std::move(intens);
    ++FAnharmSpectraData.FSpectrumsCount;
    return true;
}

}  // namespace qm

#pragma once
// TJobData: one computation (job) read from a file: what kind of computation it was, its
// caption and abstract, its atoms, its start and final geometry, its step geometries
// grouped into scan steps (each a sequence of optimisation steps or one trajectory), its
// vibrational modes, its thermochemistry, and the bookkeeping of the orientations in
// which an output may print the same atoms.
//
// Every reader fills one job; the finishing steps make it consistent; the result tree,
// the charts and the main window query it and apply its geometries. The store owns the
// jobs; a job owns its geometries, scan steps and modes.
//
// Steps and modes are held by pointer so that references to them stay valid while the
// lists grow. The capacities of the three lists follow the program's growth rules and
// are reported by the Get...Capacity queries; the storage itself grows as needed.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/varigeometry.h"
#include "orbitals/resultdata_basis.h"
#include "results/ArcLines_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_step.h"
#include "results/resultdata_steprecords.h"
#include "results/sourcelines.h"

namespace qm {

class THessian;  // molecule: force constants with the atoms' isotope data
class TStream;   // foundation/MyStreams_u.h
class TMolDataSource;
class TMXYZTrajectory;
class TGeomsTrajectory;  // results/resultdata_geomstraj.h
class TThermDataCalculator;  // molecule/chemdata_thermo.h

// ---------------------------------------------------------------------------------------
// Kinds of computation.

enum tjobtype : std::uint8_t {
    jtsingle = 0,
    jtopt = 1,
    jtfreq = 2,
    jtscan = 3,
    jtirc = 4,
    jtoptfreq = 5,
    jtcube = 6,
    jtpdb = 7,
    jtkced = 8,
    jtnonrelscan = 9,
    jtBOMD = 10,
    jtQJL = 11,
    jtelse = 12,
};

inline constexpr std::array<std::string_view, 13> JobTypeNames{
    "Single point",
    "Optimization",
    "Frequencies",
    "Scan",
    "IRC",
    "Optimization+frequencies",
    "Cube data",
    "PDB data",
    "KCED results",
    "Non-relaxed scan",
    "BOMD",
    "Quillomar job list",
    "Unknown type of computation",
};

// The display name of a kind; the name of jtelse for a value outside the table.
std::string_view JobTypeName(tjobtype jobtype) noexcept;

// ---------------------------------------------------------------------------------------
// Orientation slots.

// -1..3: 0 the standard orientation (the frame of the computing program's results), 1 the
// input orientation, 2 and 3 further frames or atom sets; -1 none.
using TOrient = std::int32_t;
inline constexpr TOrient cNoOrient = -1;
inline constexpr TOrient cStandardOrient = 0;
inline constexpr TOrient cInputOrient = 1;
// Slots 0..3 hold data; tables indexed by TOrient have entries -1..3.
inline constexpr std::int32_t cMaxOrientsCount = 4;

struct TOrientSlot {
    bool existing = false;     // the slot holds atoms
    std::string orientname;    // the name shown to the user
    std::string orientstring;  // heading line of the slot's coordinate table in the output
    TIntArray atoms;           // element numbers in that slot's order
};

// ---------------------------------------------------------------------------------------
// Scan steps.

struct TScanStepData {
    bool HasEnergy = false;
    double Energy = 0;  // hartree
    std::unique_ptr<TDoubleArray> paramsvalues;  // values of the scan parameters at this step
};

// One scan step: a contiguous range of the job's step geometries.
struct TScanBorderData {
    std::string name;                       // caption
    std::int32_t firstgeometry = 0;         // index of its first step geometry
    std::int32_t lastgeometry = 0;          // index of its last step geometry
    std::int32_t lastgeomhavingenergy = 0;  // its last geometry that has an energy
    std::int32_t sourcebeg = 0;             // first and last line of the step in the text
    std::int32_t sourcelast = 0;
    std::unique_ptr<TParserList> Description;  // the step's abstract, or none
    TScanStepData scandata;

    TScanBorderData() = default;
    TScanBorderData(const TScanBorderData& other) { Assign(other); }
    TScanBorderData& operator=(const TScanBorderData& other) {
        Assign(other);
        return *this;
    }
    TScanBorderData(TScanBorderData&&) noexcept = default;
    TScanBorderData& operator=(TScanBorderData&&) noexcept = default;
    ~TScanBorderData() = default;

    // Empties name and frees Description and paramsvalues.
    void Finalize() noexcept;
    // Finalize, then name, the five indexes, HasEnergy, Energy and deep copies of
    // Description and paramsvalues (absent stays absent).
    void Assign(const TScanBorderData& other);
    // The number of step geometries in the step (last - first + 1; 0 or less when empty).
    std::int32_t GeomsCount() const noexcept { return lastgeometry - firstgeometry + 1; }
};

// ---------------------------------------------------------------------------------------
// Thermochemistry and anharmonic spectra.

struct TThermochemData {
    bool HasTemper = false;
    double Temper = 0;  // kelvin
    bool HasPressure = false;
    double Pressure = 0;  // atmospheres
    bool HasZPE = false;
    double ZPE = 0;
    bool HasThermCorrToEn = false;
    double ThermCorrToEn = 0;
    bool HasThermCorrToEnth = false;
    double ThermCorrToEnth = 0;
    bool HasThermCorrToG = false;
    double ThermCorrToG = 0;
    bool HasTotalG = false;
    double TotalG = 0;  // Gibbs free energy printed by the output, hartree
    bool HasTotalSCal = false;
    double TotalSCal = 0;

    friend bool operator==(const TThermochemData&, const TThermochemData&) = default;
};

inline constexpr std::int32_t MaxAnharmSpectrumsCount = 10;

struct TAnharmSpectrum {
    std::string name;
    TDoubleArray freqs;
    TDoubleArray intens;
};

struct TAnharmSpectraData {
    std::string SpecName;
    std::int32_t FSpectrumsCount = 0;
    std::array<TAnharmSpectrum, MaxAnharmSpectrumsCount> FSpectrums;
};

// The modes fall into sections (two sets of modes printed for different geometries).
inline constexpr std::int32_t MaxFreqSectionsCount = 10;
struct TFreqSectionRec {
    std::int32_t first = 0;  // first and last mode index of the section
    std::int32_t last = 0;
};

struct TSupplCrystalData {
    std::int32_t LatticeVectsCount = 0;  // lattice vectors of a periodic job
};

// An analysis object that a reader attaches to a job; the job owns it.
class TJobUsedObject {
public:
    virtual ~TJobUsedObject() = default;
};

// ---------------------------------------------------------------------------------------
// The read-problem flags of a job, which the job's steps raise while they are read. Used
// as a bool. Steps read at once on worker threads raise them into the sink of their own
// step (TReadProblemSinkScope) instead, so that the job takes the raises of the steps in
// order afterwards, and only of those a reading in order would have read.

// What the steps read on one thread raised.
struct TReadProblemRaises {
    bool significant = false;
    bool nonsignificant = false;
};

class TReadProblemFlag {
public:
    enum class TKind : std::uint8_t { Significant, NonSignificant };

    explicit TReadProblemFlag(TKind kind) noexcept : FKind(kind) {}
    TReadProblemFlag(const TReadProblemFlag& other) noexcept : FKind(other.FKind), FValue(static_cast<bool>(other)) {}
    // Copies the value (the kind stays).
    TReadProblemFlag& operator=(const TReadProblemFlag& other) noexcept { return *this = static_cast<bool>(other); }
    // Raising (true) goes to the sink of this thread when one is installed.
    TReadProblemFlag& operator=(bool value) noexcept;
    operator bool() const noexcept { return FValue.load(std::memory_order_relaxed); }

private:
    TKind FKind;
    std::atomic<bool> FValue{false};
};

// While it lives, the read-problem flags raised on this thread go to `raises`.
class TReadProblemSinkScope {
public:
    explicit TReadProblemSinkScope(TReadProblemRaises& raises) noexcept;
    ~TReadProblemSinkScope();
    TReadProblemSinkScope(const TReadProblemSinkScope&) = delete;
    TReadProblemSinkScope& operator=(const TReadProblemSinkScope&) = delete;

private:
    TReadProblemRaises* FPrevious;
};

// ---------------------------------------------------------------------------------------
// What a job reads of the store that owns it. The store (TResultData) implements it.

class TResultDataBase {
public:
    // The number of jobs; the store counts a new job before creating it.
    virtual std::int32_t GetJobsCount() const = 0;
    // The store keeps no source lines (FDoNotShowSource).
    virtual bool DoNotShowSource() const = 0;
    // The store holds a Gaussian output (file kind jftGauss).
    virtual bool IsGaussianStore() const = 0;
    // The open stream from which deferred jobs read their lines (FinishLoad); none by
    // default.
    virtual TStream* GetReadStream() const { return nullptr; }

protected:
    TResultDataBase() = default;
    TResultDataBase(const TResultDataBase&) = default;
    TResultDataBase& operator=(const TResultDataBase&) = default;
    ~TResultDataBase() = default;
};

// ---------------------------------------------------------------------------------------

class TJobData {
public:
    // Creates the owned objects; fjobnum := the store's job count - 1 (0 without a
    // store), FOrientsCount := 2, mode capacity 2000.
    explicit TJobData(TResultDataBase* parentdata = nullptr);
    ~TJobData();
    TJobData(const TJobData&) = delete;
    TJobData& operator=(const TJobData&) = delete;

    // Empties what a reader fills (see resultdata_job.cpp); type, charge and
    // multiplicity, the job's source lines, archive, thermochemistry, Hessian, fCorrect,
    // FNonSignificantReadError, FCurOrient and the capacities keep their values.
    void Clear();

    // ---- Step geometries.

    std::int32_t GeometriesCount() const noexcept { return static_cast<std::int32_t>(fGeometries.size()); }
    // Step i; raises qm::Exception for an index outside 0..count-1.
    TStepGeometry& Geometry(std::int32_t i);
    const TStepGeometry& Geometry(std::int32_t i) const;
    // Step i, or none outside the list.
    TStepGeometry* GeometryPtr(std::int32_t i) noexcept;
    const TStepGeometry* GeometryPtr(std::int32_t i) const noexcept;
    // One more step, created empty for this job; while the capacity is below the count it
    // becomes capacity x 5 + 1000. Returns the new step.
    TStepGeometry& GrowGeometries();
    // The same with a step made by the caller (it joins this job).
    TStepGeometry& AddGeometry(std::unique_ptr<TStepGeometry> geometry);
    // Puts a step made by the caller before step i (0..count); it joins this job.
    TStepGeometry& InsertGeometry(std::int32_t i, std::unique_ptr<TStepGeometry> geometry);
    // Takes step i out of the list (later steps move down) and hands it to the caller;
    // a mode whose parent geometry it was must be given another one by the caller.
    std::unique_ptr<TStepGeometry> ExtractGeometry(std::int32_t i);
    // Frees every step (count 0).
    void ClearGeometries() noexcept;
    // Raises "NewCapacity=" for a capacity below 0 or below the step count.
    void SetGeometriesCapacity(std::int32_t n);
    std::int32_t GetGeometriesCapacity() const noexcept { return FGeometriesCapacity; }

    // ---- Scan steps.

    std::int32_t ScanCount() const noexcept { return static_cast<std::int32_t>(fScanBorders.size()); }
    TScanBorderData& ScanBorder(std::int32_t i);
    const TScanBorderData& ScanBorder(std::int32_t i) const;
    // One more (empty) scan step; when the capacity is below the count it becomes
    // capacity x 4 + 5000 once. Returns the new step.
    TScanBorderData& GrowScanSteps();
    // count := n (steps beyond n are finalized, new ones empty); while the capacity is
    // below it, capacity x 4 + 5000. A negative n raises "NewCount=".
    void SetScanCount(std::int32_t n);
    std::int32_t GetScanCapacity() const noexcept { return FScanCapacity; }
    // Removes scan step i (later ones move down); the step geometries are not touched.
    void DeleteScanBorder(std::int32_t i);
    // One scan step named "Optimization steps" covering every step geometry; capacity
    // 5000 when there was none.
    void SetStandScanBorders();
    // Removes scan step `scannum` together with its step geometries: later geometries and
    // scan steps move down, so no scan step refers to a removed geometry; the geometries
    // beyond the new last scan step's end are freed as well. Raises "Error" for an index
    // outside the scan steps (the job is unchanged then).
    void DeleteScanStep(std::int32_t scannum);
    // Removes step geometry `geomnum` of scan step `scannum`: later geometries move down,
    // the scan step shrinks and later scan steps move down; a scan step left without
    // geometries is removed with DeleteScanStep. Raises "Error" when the scan step does
    // not hold that geometry (the job is unchanged then).
    void DeleteGeometry(std::int32_t scannum, std::int32_t geomnum);

    // ---- Editing steps and exporting them (resultdata_stepedit.cpp,
    // resultdata_stepexport.cpp). Scan steps stay contiguous and in order: every step
    // geometry belongs to exactly one place. A scan step may be empty (last = first - 1).

    // A new step with the molecule's positions (and, with `addditsbonds`, its bonds, not
    // hidden), FHasEnergy := curhasenergy, FEnergy := curenergy, put into slot `geomnum`
    // (-1: the last one). With `dogrowgeoms` a slot is added first; otherwise the slot
    // must exist (ExpandOneScanStep makes them) and its step is replaced. Raises
    // qm::Exception for a slot outside the steps. Returns the new step.
    TStepGeometry& DoAddOptStepGeometry(const TMolDataSource& moldata, std::int32_t geomnum, bool dogrowgeoms,
                                        bool curhasenergy, double curenergy, bool addditsbonds);
    TStepGeometry& DoAddOptStepGeometry(const TMolDataSource& moldata, std::int32_t geomnum, bool dogrowgeoms,
                                        bool curhasenergy, double curenergy) {
        return DoAddOptStepGeometry(moldata, geomnum, dogrowgeoms, curhasenergy, curenergy, false);
    }
    // Makes `addcount` empty step slots right after the last geometry of scan step
    // `scannum`; the later geometries and scan steps move up. Raises "Error" for a scan
    // step outside the job or a negative count.
    void ExpandOneScanStep(std::int32_t scannum, std::int32_t addcount);
    // Replaces the geometries of scan step `scannum` by the trajectory's structures
    // (positions and bonds, no energies, named "Structure 1", ...). Raises "Error" (the
    // job unchanged) for a scan step outside the job or a trajectory that is not longer
    // than the scan step.
    void InsertMXYZTrajectoryToScanStep(const TMXYZTrajectory& traj, std::int32_t scannum);
    // Appends the trajectory as one new scan step "Dublicated trajectory" (empty for an
    // empty trajectory), each structure named by its name.
    void AddMXYZTrajectoryAsNewScanSteps(const TMXYZTrajectory& traj);
    // Appends the molecule as the last step of scan step `scannum`, named "Structure "
    // and the job's step count. Refused with a message (false) when the job has no scan
    // step, and with `checkequalwithalreadypresent` when its atoms differ from the first
    // step's (without a message when the job has no steps at all).
    bool AddStructureToTrajectoryOptStepsCheck(const TMolDataSource& moldata, std::int32_t scannum,
                                               bool checkequalwithalreadypresent);
    // The geometries of scan step `scannum` in order (an empty list outside the job).
    TGeomsTrajectory GetScanStepsAsGeomsTrajectory(std::int32_t scannum);
    // One structure per step beggeom..lastgeom (cut to the steps): orientation 0 with its
    // bonds, the step's name, energy flag and energy.
    TMXYZTrajectory GetSimpleMXYZTrajectoryByGeometries(std::int32_t beggeom, std::int32_t lastgeom);
    // The last geometry of every scan step that holds one, without bonds, with its
    // energy, as one multi-structure XYZ file (asking before an existing file is
    // replaced). Nothing without scan steps.
    void SaveAllScanStepsToMultXYZFormat(const std::filesystem::path& filename);
    // Every geometry of scan step `scannum` in the same way; nothing for an empty one.
    void SaveAllOptimizationStepsToMultXYZFormat(std::int32_t scannum, const std::filesystem::path& filename);

    // ---- A job made from a molecule (resultdata_simplejobs.cpp). Each hides the job node.

    // Clear, then atoms and final geometry from the molecule, finished with bonds
    // perceived from the distances; named `jobname` (the job and its final geometry)
    // unless it is empty.
    void AssignMolDataJob(const TMolDataSource& moldata, std::string_view jobname);
    // For a new job: the molecule's atoms and positions appended, finished without bonds,
    // the job and its final geometry named `jobname` (also when empty).
    void AssignMolDataJobWithoutBonds(const TMolDataSource& moldata, std::string_view jobname);
    // The same, with the molecule's bonds as the final geometry's bonds.
    void AssignMolDataJobWithItsBonds(const TMolDataSource& moldata, std::string_view jobname);
    // A deferred job (FNotReadYet) reads its structure now from its store's stream:
    // FReadStreamLinesCount UTF-16 lines from byte FReadStreamBegPos, read as free
    // coordinate text (the hook of resultdata_hooks.h) with its bonds. Once; later
    // calls, and a job without a stream or hook, do nothing.
    void FinishLoad();

    // ---- Vibrational modes.

    std::int32_t FrequenciesCount() const noexcept { return static_cast<std::int32_t>(FFrequencies.size()); }
    TFreqGeometry& Frequency(std::int32_t i);
    const TFreqGeometry& Frequency(std::int32_t i) const;
    // One more mode, created empty for this job; while the capacity is below the count
    // it becomes capacity x 4 + 5000. Returns the new mode.
    TFreqGeometry& GrowFrequencies();
    // Frees every mode (count 0).
    void ClearFrequencies() noexcept;
    std::int32_t GetFrequenciesCapacity() const noexcept { return FFrequenciesCapacity; }

    // ---- Geometries of the job.

    TMainGeometry& StartGeometry() noexcept { return *fStartGeometry; }
    const TMainGeometry& StartGeometry() const noexcept { return *fStartGeometry; }
    TMainGeometry& MainGeometry() noexcept { return *fMainGeometry; }
    const TMainGeometry& MainGeometry() const noexcept { return *fMainGeometry; }
    // Replaces the final geometry (a grid geometry for grid jobs); none is refused.
    void SetMainGeometry(std::unique_ptr<TMainGeometry> geometry);

    // ---- Orientation slots (-1..3; -1 is never filled).

    TOrientSlot& SourceAtoms(TOrient o);              // raises outside -1..3
    const TOrientSlot& SourceAtoms(TOrient o) const;  // raises outside -1..3
    // FStandOrientAtomNums of slot s (1..3); raises for another s.
    TIntArray& StandOrientAtomNums(TOrient s);
    const TIntArray& StandOrientAtomNums(TOrient s) const;

    // ---- Queries.

    bool JobTypeHasOpt() const noexcept;
    bool JobTypeHasScan() const noexcept;
    bool JobScanHas2d() const noexcept;
    bool JobHasFreq() const noexcept;
    bool JobHasExtractedBonds() const noexcept;
    bool JobHasAnything() const noexcept;
    bool JobIsQJL() const noexcept { return ftype == jtQJL; }
    bool HasArc() const noexcept { return FArcLines.Count() > 0; }
    bool HasMainGeometry() const noexcept;
    // The main geometry when it exists; else for a job without steps of its kind the
    // start geometry when it exists (else the empty main geometry); for an
    // optimisation-type job the last step, or the start geometry without steps.
    TStepGeometry& GetMainGeometry() noexcept;
    const TStepGeometry& GetMainGeometry() const noexcept;
    std::int32_t GetOrientsCount() const noexcept;
    TOrient GetFirstOrient() const noexcept;
    TOrient GetMostCommonOrient() const noexcept;
    std::int32_t ActualAtomsCount() const noexcept;
    // The job's energy: from the archive entry (the highest method found) or else from
    // the main geometry.
    bool GetEnergy(double& res) const;
    // The lowest step energy and its step (a later equal energy does not replace an
    // earlier one); for a job without steps of its kind the main geometry's energy
    // (optmingeomnum untouched).
    bool GetMinOptEnergy(double& res, std::int32_t& optmingeomnum) const;
    // The scan step and index of a step geometry; for a job without steps of its kind a
    // message box and false.
    bool FindOptGeomNum(const TGeometry* geometry, std::int32_t& scannum, std::int32_t& geomnum) const;
    // -1 without scan steps, 0 with one, else the scan step holding the geometry or -1.
    std::int32_t FindScanNumByGeom(const TGeometry* geometry) const noexcept;
    // Scan-step queries; false for an index outside the scan steps.
    bool HasScanEnergy(std::int32_t scannum, double& res) const noexcept;
    bool HasScanRMSForce(std::int32_t scannum, double& res) const noexcept;
    bool HasScanMaxForce(std::int32_t scannum, double& res) const noexcept;
    bool HasBomdData(std::int32_t scannum) const noexcept;
    // The largest summed bond displacement over the modes; cached after the first call.
    double GetMaxFreqDisp2();
    // Fills the next anharmonic spectrum slot; false (nothing added) with ten in use.
    bool AddAnharmSpectrum(const TDoubleArray& xvals, const TDoubleArray& yvals, std::string_view specname);

    // ---- Job-level source lines and abstract.

    // Appends (line, first, last) unless the store keeps no source lines.
    void AddSourceLine(std::int32_t line, std::int32_t first, std::int32_t last);
    // Line `line` of `list` whole.
    void AddSourceLine(const TParserList& list, std::int32_t line);
    // Every line of begline..lastline whole, not clamped: a line outside the text is
    // recorded with last = 0.
    void AddSourceLineStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline);
    // The conspect search into fdescription and the job's source lines; the caller's
    // bounds are not changed.
    bool SearchConspect(const TParserList& list, const TSearchStrings& strings, const TSearchColumns& firstchars,
                        const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t begline,
                        std::int32_t lastline);
    // SearchConspect with the matches of its pairs found before (SearchConspectHitsE).
    bool SearchConspectHits(const TParserList& list, const TIntArray& hits, const TIntArray& pairs,
                            const TSearchColumns& linecounts, std::int32_t begline, std::int32_t lastline);
    // Blocks ended by a second search; `conspectfillstrings` empty lines go before every
    // block; a block whose end was not found runs linecounts[k] lines past its first line
    // even beyond the end of the text.
    bool SearchConspectFromToE(const TParserList& list, const TSearchStrings& strings,
                               const TSearchStrings& endstrings, const TSearchColumns& firstchars,
                               const TSearchColumns& endfirstchars, const TSearchColumns& linecounts,
                               const TSearchColumns& searchfrom, const TSearchColumns& searchto,
                               const TSearchColumns& searchdecs, std::int32_t strcount,
                               std::int32_t conspectfillstrings, bool findonlyone, std::int32_t& begline,
                               std::int32_t& lastline);
    // `conspectfillstrings` empty lines, then every line of begline..lastline, each
    // recorded whole.
    void AddConspectStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                          std::int32_t conspectfillstrings);

    // ---- Thermochemistry (resultdata_thermo.cpp).

    // FZeroFrequenciesCount := the number of leading modes that are translations and
    // rotations: 0 below two atoms, 5 for two atoms or a linear main geometry, else 6.
    void StandCheckZeroFreqsCount();
    // Fills the thermochemistry calculator from the job (switched to its standard
    // orientation first): the modes whose flag in `freqschecked` is set, or without it
    // every mode from FZeroFrequenciesCount on; the printed temperature (else 298.15 K)
    // and pressure (else 1 atm, in Pa); the representative geometry's atoms, masses (the
    // Hessian's isotope data when the job has one, else each element's main isotope),
    // linearity, point group and principal moments; the multiplicity (else 1); the
    // low-frequency threshold when `usecutfreqsthreshold`; the electronic energy `elenh`
    // when `useelenh`, else the geometry's energy (FHasElEnergy tells whether there is
    // one); the Gibbs energy the output printed.
    void SetThermDataCalculator(TThermDataCalculator& calculator, const TBoolArray* freqschecked,
                                bool usecutfreqsthreshold, double incrfreqsval, bool useelenh, double elenh);
    // The Gibbs energy (hartree) computed from every mode beyond the zero frequencies and
    // the job's own energy (brief report in atomic units). False when it cannot be
    // computed: no electronic energy, or data the calculator refuses (no atoms, a zero
    // moment of inertia).
    bool TryCalculateGibbsEnergyByMolData(bool usecutfreqsthreshold, double incrfreqsval, double& res);
    // The full report in atomic units appended to the abstract (fdescription); true when
    // it holds a Gibbs energy. Raises qm::Exception when the calculator refuses the data.
    bool ComputeThermDataByFreqsWriteToDescr();

    // ---- Naming of steps, scan steps and modes (resultdata_naming.cpp).

    void UpdateOptGeometriesNames();
    void UpdateStandScanGeometriesNames();
    void UpdateScanLastGeometriesHavingEnergies();
    void AddEnergyNamesToGeomDescriptions();
    void UpdateFreqsNames();
    void TryExtractEnergiesFromGeomsCaptions();

    // ---- Fields.

    TResultDataBase* FParentData = nullptr;  // the store that owns the job (not owned)
    std::int32_t fsourcebeg = 0;
    std::int32_t fsourcelast = 0;
    bool fHasChargeMult = false;
    std::int32_t fCharge = 0;
    std::int32_t fMultiplicity = 0;
    bool fHasEnergy = false;
    double fEnergy = 0;
    bool FHasRouteSection = false;
    std::string fRouteSection;
    std::string fMethodString;
    TIntArray fatoms;  // element numbers in the current orientation's order (<= 0: dummy)
    std::string fname;
    TReadProblemFlag FSignificantReadError{TReadProblemFlag::TKind::Significant};        // " (can't read properly)"
    TReadProblemFlag FNonSignificantReadError{TReadProblemFlag::TKind::NonSignificant};  // " (possible reading problems)"
    bool FShouldBeDeleted = false;
    bool fCorrect = false;
    std::int32_t fjobnum = 0;
    tjobtype ftype = jtsingle;
    TParserList fdescription;  // the job's abstract
    TParserList ffulldescr;    // further description text
    bool FHasFileName = false;
    std::string FFileName;
    bool FHasAnharmSpectra = false;
    TAnharmSpectraData FAnharmSpectraData;
    bool FHasFreqSections = false;
    std::int32_t FFreqSectionsCount = 0;
    std::array<TFreqSectionRec, MaxFreqSectionsCount> FFreqSections{};
    bool FHideScanSubNodes = false;
    TThermochemData FThermochemData;
    std::shared_ptr<THessian> FHessian;  // force constants, or none
    TScanParamsData FScanParams;
    std::int32_t FBestGeometry = -1;
    bool FOptComplete = false;
    std::int32_t FArcBegLine = 0;
    TArcLines FArcLines;
    TSourceLinesArray fSourceLines;
    std::unique_ptr<TJobUsedObject> FUsedObject;
    bool FShowLabels = false;
    TBasisData FBasisData;
    TOrient FCurOrient = 0;
    bool FCustomOrientSet = false;
    TIntArray FTmpNums;
    std::vector<std::string> FTmpAtomNames;
    bool FTmpAtomNamesNeeded = false;
    std::int32_t FCurAtoms = 0;
    bool FHasOrients = false;
    std::int32_t FOrientsCount = 2;
    bool FHasQMMM = false;
    std::int32_t FQMMMCoordType = 0;
    bool FSeveralOrientsForFrequencies = false;
    bool FSeveralOrientsForProps = false;
    bool FHasOniom = false;
    TOrient FGradOrient = 0;
    bool FHideScanSteps = false;
    bool FHideJobNode = false;
    bool FHasPointGroup = false;
    std::string FPointGroupName;
    bool FHasAlphaBetaElectronsCount = false;
    std::int32_t FAlphaElectronsCount = 0;
    std::int32_t FBetaElectronsCount = 0;
    bool FHasOccupiedData = false;
    bool FHasSupplCrystalData = false;
    TSupplCrystalData FSupplCrystalData;
    bool FHasOptParams = false;
    std::vector<TVariInfo> FOptParams;
    bool FNotReadYet = false;
    std::int32_t FReadStreamBegPos = 0;
    std::int32_t FReadStreamLinesCount = 0;
    bool FPDBDataHasModel = false;
    bool FHasComputedMaxFreqDisp2 = false;
    double FComputedMaxFreqDisp2 = 0;
    bool FHasQuantumEsCellParams = false;
    std::int32_t FQuantumEsCellParamsBeg = 0;
    std::int32_t FQuantumEsCellParamslast = 0;
    std::int32_t FZeroFrequenciesCount = 0;
    bool FHasJobCPUTime = false;
    double FJobCPUTimeSecs = 0;

private:
    static std::size_t SlotIndex(TOrient o);

    std::unique_ptr<TMainGeometry> fStartGeometry;
    std::unique_ptr<TMainGeometry> fMainGeometry;
    std::vector<std::unique_ptr<TStepGeometry>> fGeometries;
    std::int32_t FGeometriesCapacity = 0;
    std::vector<std::unique_ptr<TFreqGeometry>> FFrequencies;
    std::int32_t FFrequenciesCapacity = 2000;
    std::vector<TScanBorderData> fScanBorders;
    std::int32_t FScanCapacity = 0;
    std::array<TOrientSlot, cMaxOrientsCount + 1> FSourceAtoms;  // slots -1..3
    std::array<TIntArray, 3> FStandOrientAtomNums;               // slots 1..3
};

}  // namespace qm

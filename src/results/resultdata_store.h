#pragma once
// TResultData: the store of everything read from files. It owns the jobs of the file or
// files loaded into it, in file order, and carries the facts about the loaded data that
// the result tree and the main window need: a display name, the file name and kind, the
// file's date, whether several files were loaded, whether the source text may be shown.
//
// The main window's store is the global ResultData; batch tools make stores of their
// own, load one file into each and discard them. A load may also fill a store aside and
// move or swap it into place once it succeeded: moving or swapping a store hands its
// jobs over whole and makes the receiving store their parent.
//
// Jobs are created only through the store (AddNewJob): the store first counts one more
// job (GrowJobs), the new job is created with the store as its parent, so that it learns
// its index from the count, and goes into the last slot. Jobs read at once on worker
// threads are made for the store beforehand with their indexes and join it in order
// (AdoptJob). Only the store frees a job.
//
// Texts of several computations are cut into one line window per job by the
// Add...JobsFromList operations (resultdata_cutjobs.cpp; the windows themselves are
// found by resultdata_cutjobs.h); they take the job reader of the kind as a function, so
// that the loading dispatch plugs in the program's readers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "molecule/MolMechAdv_u.h"
#include "results/JobInfo_u.h"
#include "results/filetypes_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

class TResultData;
class TOrbitalsMatrixList;

// Reads one job over lines begline..lastline of `list`. The job already sits in the
// store; the reader fills it (and ends it with the finishing steps of every reader).
using TJobWindowReader =
    std::function<void(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline)>;
// Reads the grid block begline..lastline of a GAMESS punch file into jobs of `store`
// (lastline is -1 when the block has no end line).
using TCubeBlockReader =
    std::function<void(TResultData& store, const TParserList& list, std::int32_t begline, std::int32_t lastline)>;

class TResultData final : public TResultDataBase {
public:
    // The job array's length after construction.
    static constexpr std::int32_t InitialJobsCapacity = 20000;

    // An empty store: no job, 20000 job slots, all texts empty, all flags false.
    TResultData() = default;
    // Frees every job.
    ~TResultData();
    TResultData(const TResultData&) = delete;
    TResultData& operator=(const TResultData&) = delete;
    // Moving hands over the jobs (the receiving store becomes their parent) and every
    // field; the moved-from store is empty, as after construction.
    TResultData(TResultData&& other) noexcept;
    TResultData& operator=(TResultData&& other) noexcept;
    // Exchanges the whole content of two stores, jobs included.
    void Swap(TResultData& other) noexcept;

    // ---- What a job reads of its store.

    std::int32_t GetJobsCount() const override { return JobsCount(); }
    bool DoNotShowSource() const override { return FDoNotShowSource; }
    bool IsGaussianStore() const override { return fType == jftGauss; }
    TStream* GetReadStream() const override { return FReadStream.get(); }

    // ---- Jobs.

    // The number of jobs in use (fjobscount).
    std::int32_t JobsCount() const noexcept { return static_cast<std::int32_t>(fjobs.size()); }
    // The length of the job array: at least the job count; 20000 at the start, growing
    // to 4 x length + 50000 whenever the count passes it.
    std::int32_t GetJobsCapacity() const noexcept { return FJobsCapacity; }
    // Job i; raises qm::Exception for an index outside 0..count-1 or an unfilled slot.
    TJobData& Job(std::int32_t i);
    const TJobData& Job(std::int32_t i) const;
    // Job i, or none outside the list or in an unfilled slot.
    TJobData* JobPtr(std::int32_t i) noexcept;
    const TJobData* JobPtr(std::int32_t i) const noexcept;

    // Makes room for one more job and counts it: the count grows by one and, while the
    // array is shorter than the count, its length becomes 4 x length + 50000. The new
    // last slot stays unfilled; AddNewJob is the road that fills it.
    void GrowJobs();
    // The job protocol: GrowJobs, then a new job whose parent is this store (its index
    // the new count - 1) in the last slot. Returns the new job.
    TJobData& AddNewJob();
    // GrowJobs, then `job` (made with this store as its parent and the index it gets
    // here) in the last slot. Returns it.
    TJobData& AdoptJob(std::unique_ptr<TJobData> job);

    // Frees every job (count 0), clears fName and fFileName, sets fBase and
    // FShowAsUpNode to false. The kind, date, FMultipleFiles, FDoNotShowSource, the
    // source size and the array length keep their values.
    void Clear() noexcept;
    // Frees job `jobnum`, moves every later job one slot down and lowers the count. The
    // jobs keep their names and indexes. Nothing happens for an index outside the jobs.
    void DeleteJob(std::int32_t jobnum) noexcept;
    // The number of jobs whose fCorrect flag is set.
    std::int32_t CorrectJobsCount() const noexcept;
    // Some job has vibrational modes (JobHasFreq).
    bool HasFreqJobs() const noexcept;
    // The largest displacement-vector length (angstrom) of any mode of any job that has
    // modes; 0 without.
    double MaxFreqDispl() const noexcept;
    // Every one of the first (up to) eleven jobs has no step geometries and a main
    // geometry that carries dynamics kinetic and potential energies (and there is a job).
    bool HasBOMDResDataJobs() const noexcept;
    // The file-name part of fFileName (extension kept); with more than one job followed
    // by " job " and jobnum + 1: "run.log job 3".
    std::string GetJobName(std::int32_t jobnum) const;

    // ---- Reading jobs from line windows (resultdata_cutjobs.cpp).

    // A new job (AddNewJob), then `reader` on it over begline..lastline. An empty reader
    // reads nothing. An exception of the reader reaches the caller; the job stays.
    TJobData& ReadJobFromWindow(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                const TJobWindowReader& reader);
    // The removal of one empty job: when exactly one job was added since the count was
    // `firstnewjob` and it has nothing (no step, no main or start geometry), it is freed
    // and the count set back. True when a job was removed.
    bool RemoveOneEmptyJob(std::int32_t firstnewjob) noexcept;

    // The jobs of a multi-job text, one reader call per window, in file order. `beg` and
    // `last` bound the marker searches (the loading road passes the whole text: 0 and
    // count - 1); an empty list adds no job.

    // Gaussian: one job per route section; more than one job makes their names
    // "Job <n> : <name>". Without a route line one job over beg..last, removed when it
    // has nothing.
    void AddGaussJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                              const TJobWindowReader& reader);
    // xtb through Gaussian: one job over beg..last, kept whatever it holds.
    void AddxtbGaussJobFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                const TJobWindowReader& reader);
    // GAMESS and Firefly, GAMESS-UK, ADF and AMS, CIF: one job per run or data block;
    // a single job that has nothing is removed.
    void AddGamessJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                               const TJobWindowReader& reader);
    void AddGamessUKJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                 const TJobWindowReader& reader);
    void AddADFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                            const TJobWindowReader& reader);
    void AddCIFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                            const TJobWindowReader& reader);
    // ORCA and Q-Chem (whole list), NWChem and Molpro: one job per window, none removed.
    void AddOrcaJobsFromList(const TParserList& list, const TJobWindowReader& reader);
    void AddQChemJobsFromList(const TParserList& list, const TJobWindowReader& reader);
    void AddNWChemJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                               const TJobWindowReader& reader);
    void AddMolproJobsFromList(const TParserList& list, const TJobWindowReader& reader);
    // SDF: one job per record, each one that has nothing removed at once; a store of
    // more than one job afterwards is shown as "SDF structures" above its jobs.
    void AddSDFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                            const TJobWindowReader& reader);
    // GAMESS punch file: the punch job over beg..last (removed when it has nothing), then
    // every "$CUBE" block handed to `cubesreader` in file order.
    void AddGamPunchJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                 const TJobWindowReader& reader, const TCubeBlockReader& cubesreader);
    // The cutting of `filetype` (jftGauss, jftxtbGauss, jftGamess, jftGamessUK, jftADF,
    // jftCIF, jftOrca, jftQChem, jftNWChem, jftMolpro, jftSDF, jftGamPunch) with its
    // reader; false, with nothing done, for a kind that is not cut.
    bool AddCutJobsFromList(const TParserList& list, TJobFileType filetype, std::int32_t beg, std::int32_t last,
                            const TJobWindowReader& reader, const TCubeBlockReader& cubesreader = {});

    // ---- The program's own data file (resultdata_qhd_write.cpp, resultdata_qhd_read.cpp;
    // the layout is described in resultdata_qhd.h).

    // Writes every job, in store order, to `savefile` (replaced whole through a
    // temporary file); `buildnum` goes into the header line. Raises when the file cannot
    // be written. The caller has asked about overwriting.
    void SaveAllToQhdFile(const std::filesystem::path& savefile, std::int32_t buildnum) const;
    // The text SaveAllToQhdFile writes, one entry a line.
    std::vector<std::string> QhdFileLines(std::int32_t buildnum) const;
    // Appends the jobs of a loaded data file (the store is never cleared). A file without
    // the header adds nothing. A count, element number or coordinate that does not
    // convert raises EConvertError; the jobs added before stay, the one under way
    // unfinished (not correct).
    void AddQHDFile(const TParserList& list);

    // ---- Grid files (resultdata_cubes.cpp, resultdata_tape41.cpp, resultdata_nbofiles.cpp;
    // the layouts and hand-offs are described in resultdata_cubes.h).

    // The cube file loaded (FSourceFileSize as size hint), then AddCubesFromList.
    void AddCubesFromFile(const std::filesystem::path& filename);
    // A cube text of more than 7 lines: AddCubesFromList over the whole text.
    void AddCubesFromList(const TParserList& list);
    // One cube job per grid of the cube text in begline..lastline (the whole file, or a
    // "$CUBE" block of a punch file; lastline -1: to the end of the text). Never raises.
    void AddCubesFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline);
    // Clear, then AddCubesFromList.
    void ReadCubesFromList(const TParserList& list);
    // Writes every cube job whose grid is that of the first cube job into one multi-grid
    // cube file (through a temporary file); the others are left out with one warning.
    // Returns the number of grids written. Raises when the file cannot be written.
    std::int32_t SaveAllCubesToFile(const std::filesystem::path& filename) const;
    // The cube jobs, in store order.
    std::vector<const TJobData*> CubeJobs() const;
    // The jobs of a text dump of an ADF TAPE41 file (one cube job per grid) or TAPE21 file
    // (one single point). Never raises.
    void AddTape41CubesFromList(const TParserList& list);
    // Clear, then AddTape41CubesFromList.
    void ReadTape41CubesFromList(const TParserList& list);
    // An NBO orbital file (or NBO output, kind -1) read on top of job `basicjobnum`:
    // `nbofiletype` is set from the file's extension, the file loaded and
    // AddNBOCubeFromList called. Raises EFOpenError when the file cannot be read.
    bool AddNBOCubeFromFile(const std::filesystem::path& filename, std::int32_t basicjobnum,
                            std::int32_t& nbofiletype);
    // Appends one hidden job built on job `basicjobnum` holding the orbitals of the file
    // (or, for kind -1, the NBO analysis); true when they were read. False, adding
    // nothing, for a text of 4 lines or fewer or a job number outside the store.
    bool AddNBOCubeFromList(const TParserList& list, std::int32_t basicjobnum, std::int32_t nbofiletype);

    // ---- Simple structure jobs and multi-structure XYZ texts (resultdata_simplejobs.cpp,
    // resultdata_multxyz.cpp).

    // One job with a hidden job node from element numbers and positions (multiplied by
    // 0.529177249 with `unitsbohr`), finished (existence, correctness, slot 0, bonds) and
    // named `jobname` with its final geometry. Returns the new job.
    TJobData& AddSimpleGeomJob(const TIntArray& atoms, const TVectsArray& coords, std::string_view jobname,
                               bool unitsbohr);
    // One job from a molecule: with `useitsbonds` the molecule's bonds, else with
    // `countbonds` bonds perceived from the distances, else none. True.
    bool AddSimpleGeomJob(const TMolDataSource& moldata, std::string_view jobname, bool useitsbonds,
                          bool countbonds);
    // AddSimpleGeomJob(atoms, coords, jobname, false).
    TJobData& AddSimpleStructureJob(std::string_view jobname, const TIntArray& atoms, const TVectsArray& coords);
    // AddSimpleGeomJob(moldata, jobname, false, true).
    bool AddSimpleStructureJob(std::string_view jobname, const TMolDataSource& moldata);
    // One job from the free coordinate text of lines begline..lastline (read by the
    // coordinate-text hook of resultdata_hooks.h; no atoms without it). With
    // `alwaysexisting` the final geometry exists even without atoms, and then its name
    // says " (no Cartesian coordinates printed)". The lines become its source lines.
    TJobData& AddSimpleCoordsJobFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                         std::string_view jobname, bool alwaysexisting, bool unitsbohr);
    // The structures of a multi-structure XYZ text: one job with one step per structure
    // when every structure has the same atoms (or `autoselectsinglemultiplejobs` is
    // false), otherwise one job per structure; energies taken from the captions. An
    // atom word that names no element raises "Invalid atom name (WORD)."; a coordinate
    // that looks like a number but does not convert raises EConvertError; no job is
    // added then.
    void AddMultXYZFromList(const TParserList& list, bool autoselectsinglemultiplejobs);
    void AddMultXYZFromList(const TParserList& list) { AddMultXYZFromList(list, true); }
    // TryExtractEnergiesFromGeomsCaptions on every job.
    void TryGetEnergiesFromMultXYZFileCaptions();
    // A placeholder job named `jobname` whose structure FinishLoad reads later: the
    // `streamlinescount` lines of FReadStream from byte `streambegpos` on. The store
    // then offers no source view. Returns the new job.
    TJobData& AddNotYetReadXYZJob(std::string_view jobname, std::int32_t streambegpos,
                                  std::int32_t streamlinescount);
    // A force-field or xtb trajectory as one optimisation "Trajectory data" with the
    // structures' energies, atoms from the last structure.
    TJobData& AddMMTrajAsOpt(const TMMGeomsTrajectory& geoms, std::int32_t charge, std::int32_t mult);

    // ---- Input files of computation programs (resultdata_standinp.cpp).

    // Appends the jobs of an input file (never clears the store). The text is cut into
    // sections at every line holding "--link1--", "$new_job" or "$adfbin/" (any case;
    // a line holding two cuts twice). In each section the coordinate block is found:
    // the plain block of "element x y z" lines (exactly four words, three of them
    // numbers with a decimal point or comma), replaced by a GAMESS "$efrag" group, a
    // "$data" group, a Quantum ESPRESSO "atomic_positions" block or a "%coord" block, in
    // that order of precedence; a line with "units" and "bohr" (for the GAMESS groups
    // also "units=bohr" anywhere in the section) makes it bohr. The block becomes a
    // simple coordinate job "Job <section number>" (with the cell of exactly three "tv"
    // lines; with an "$efrag" group beside a chosen "$data" group a second job "EFP
    // atoms"); a section without a block gives a hidden, not correct job "Input". A job
    // without atoms names its geometry "... (no Cartesian coordinates printed)".
    // Charge and multiplicity are not read.
    void AddStandInpFromList(const TParserList& list);

    // ---- Queries across the jobs (resultdata_storequeries.cpp, resultdata_storeexport.cpp).

    // Every orbital-set list of the jobs that have a basis set: start geometry, then the
    // steps of jobs with steps, then the final geometry, each when it holds orbitals.
    // Entries: the list's name and the list (owned by its geometry).
    std::vector<std::pair<std::string, const TOrbitalsMatrixList*>> GetAllOrbitals() const;
    // The first job's unsupported-basis message; false with an empty text without one.
    bool GetInternalOrbsErrorString(std::string& errstr) const;
    // True with the reason when no orbitals can be shown; false (empty text) when they can.
    bool GetOrbitalsErrorString(std::string& errstr) const;
    // From the last job to the first, the first one that qualifies decides.
    // The representative geometry's energy of the last job whose representative
    // geometry exists (`jobnum` is not written).
    bool FindOptFinalGeomEnergy(double& res, std::int32_t& jobnum) const;
    bool FindThermDatGibbsEnergy(double& res, std::int32_t& jobnum) const;
    bool FindThermDatEntropyCal(double& res, std::int32_t& jobnum) const;
    bool FindThermDatZPE(double& res, std::int32_t& jobnum) const;
    // `dipvectind` 0, 1, 2: x, y, z of the dipole; 3 its length; another index leaves
    // `res` alone but still answers true with the job.
    bool FindDipole(std::int32_t dipvectind, double& res, std::int32_t& jobnum) const;
    // The lowest-energy structure of the store (geometry numbers: steps from 0, -1 the
    // final geometry, -2 the start geometry); without any energy the last job's
    // representative geometry. False without jobs.
    bool FindBestMinEnGeomAsMXYZMol(TMXYZMol& res, std::int32_t& jobnum, std::int32_t& geomnum);
    // The former, true only when a structure with an energy was found.
    bool FindBestMinEnergy(double& energy, std::int32_t& jobnum, std::int32_t& geomnum);
    bool HasOptJobs() const noexcept;
    bool HasCubes() const noexcept;
    bool IsQJL() const noexcept;
    // The input type of a job list: always the Gaussian one (0).
    bool GetQJLInpFileType(std::int32_t& res) const noexcept;
    bool HasTotalJobCPUTime() const noexcept;
    double GetTotalJobCPUTimeSecs() const noexcept;
    // There are jobs and either the kind is not a Gaussian output or its last job
    // printed its CPU time.
    bool IsComplete() const noexcept;
    // Exactly one job: a final geometry, no start geometry, no steps and no modes.
    bool CheckDataIsSingleGeometry() const noexcept;
    // The geometries that carry orbital energies, each under its orbital-energy caption.
    std::vector<std::pair<std::string, TStepGeometry*>> GetAllGeomsWithEnergies();
    // One structure per step of a single job, or one per job (its representative
    // geometry) for several; empty without jobs.
    TMXYZTrajectory GetDataAsMXYZTrajectory();
    std::int32_t GetTotalTrajectorySize() const noexcept;
    // GetDataAsMXYZTrajectory written as numbered XYZ files from `filename`.
    void SaveAllToMultipleXYZFiles(const std::filesystem::path& filename);
    // The representative geometry of job `jobnum` with bonds perceived anew as an SDF
    // file named by the job; with `saveprops` the property column `propnum` as a data
    // item. Nothing for a job number outside the jobs.
    void SaveToSDFFormat(const std::filesystem::path& filename, std::int32_t jobnum, bool saveprops,
                         std::int32_t propnum);
    // For the jobs archive: one record per correct job of a Gaussian output; for any
    // other kind a beep and none.
    std::optional<std::vector<TJobInfo>> ExportInfos() const;

    // ---- MFJ and multi-structure XYZ exports of all jobs (resultdata_mfjexport.cpp).
    // One structure per job: its representative geometry (GetMainGeometry).

    // The MFJ text (molecule/MFJText.h) of every job in store order. With `saveprops`
    // the property column `propnum` of the atom properties of each job's representative
    // geometry; the column is left out when the first job's geometry has no property of
    // that index. None, with the reason in `error`, when there is no job, when the jobs'
    // atoms differ (count or element at any position: "The atoms in all structures must
    // be identical"), or when a later job lacks the chosen property.
    std::optional<std::vector<std::string>> MFJFileLines(bool saveprops, std::int32_t propnum,
                                                         std::string& error) const;
    // Writes MFJFileLines into `filename` (replaced whole through a temporary file).
    // Nothing without jobs; a reason is shown as a message and nothing is written. True
    // when the file was written. Raises when it cannot be written.
    bool SaveAllToMFJFormat(const std::filesystem::path& filename, bool saveprops, std::int32_t propnum);
    // One MFJ file per structure of GetDataAsMXYZTrajectory (a single job's steps, else
    // every job's representative geometry), named by TMXYZTrajectory::SaveToManyMFJFiles
    // (numbered after `filename`, or by the structures' names with `useorignames`). With
    // `saveprops` each file carries its structure's property column `propnum` when its
    // geometry has it. Nothing without jobs.
    void SaveAllToMultipleMFJFiles(const std::filesystem::path& filename, bool useorignames, bool saveprops,
                                   std::int32_t propnum);
    // One multi-structure XYZ file: a single job of more than one scan step writes its
    // scan steps (SaveAllScanStepsToMultXYZFormat); otherwise one structure per job
    // (representative geometry without bonds, its energy, no name). Nothing without jobs.
    // An existing file is replaced only when the user agrees.
    void SaveAllToMultXYZFormat(const std::filesystem::path& filename);

    // ---- Fields.

    std::string fName;            // display name ("SDF structures", "Multiple files" ...)
    bool FShowAsUpNode = false;   // the tree shows the store as one node above its jobs
    bool fBase = false;           // cleared by Clear; nothing else uses it
    std::string fFileName;        // full path of the (last) loaded file
    std::int64_t FSourceFileSize = 0;  // size hint for the line-list loader (0: measure)
    TJobFileType fType = jftGauss;     // kind of the file last dispatched
    double fDateTime = 0;              // modification time of the file (days)
    bool FMultipleFiles = false;       // the jobs come from several files
    // Open stream from which jobs not read yet take their lines (UTF-16 text, see
    // TJobData::FinishLoad); opened and closed by the deferred-reading road.
    std::unique_ptr<TStream> FReadStream;
    std::int32_t FReadStreamPositionBeg = 0;
    std::int32_t FReadStreamLinesCount = 0;
    bool FDoNotShowSource = false;  // the source view must not be offered

private:
    // The structures of GetDataAsMXYZTrajectory: a single job's steps, else every job's
    // representative geometry, each with its name.
    std::vector<std::pair<TStepGeometry*, std::string>> TrajectoryGeometries();
    // Makes this store the parent of every job it holds.
    void AdoptJobs() noexcept;

    std::vector<std::unique_ptr<TJobData>> fjobs;  // slots 0..count-1, in file order
    std::int32_t FJobsCapacity = InitialJobsCapacity;
};

inline void swap(TResultData& a, TResultData& b) noexcept { a.Swap(b); }

// The store of the main window.
extern TResultData ResultData;

}  // namespace qm

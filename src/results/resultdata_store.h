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
// its index from the count, and goes into the last slot. Only the store frees a job.
//
// Texts of several computations are cut into one line window per job by the
// Add...JobsFromList operations (resultdata_cutjobs.cpp; the windows themselves are
// found by resultdata_cutjobs.h); they take the job reader of the kind as a function, so
// that the loading dispatch plugs in the program's readers.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/filetypes_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

class TResultData;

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

    // ---- Fields.

    std::string fName;            // display name ("SDF structures", "Multiple files" ...)
    bool FShowAsUpNode = false;   // the tree shows the store as one node above its jobs
    bool fBase = false;           // cleared by Clear; nothing else uses it
    std::string fFileName;        // full path of the (last) loaded file
    std::int64_t FSourceFileSize = 0;  // size hint for the line-list loader (0: measure)
    TJobFileType fType = jftGauss;     // kind of the file last dispatched
    double fDateTime = 0;              // modification time of the file (days)
    bool FMultipleFiles = false;       // the jobs come from several files
    // Open stream from which jobs not read yet take their lines; opened and closed by
    // the deferred-reading road.
    std::unique_ptr<std::ifstream> FReadStream;
    std::int32_t FReadStreamPositionBeg = 0;
    std::int32_t FReadStreamLinesCount = 0;
    bool FDoNotShowSource = false;  // the source view must not be offered

private:
    // Makes this store the parent of every job it holds.
    void AdoptJobs() noexcept;

    std::vector<std::unique_ptr<TJobData>> fjobs;  // slots 0..count-1, in file order
    std::int32_t FJobsCapacity = InitialJobsCapacity;
};

inline void swap(TResultData& a, TResultData& b) noexcept { a.Swap(b); }

// The store of the main window.
extern TResultData ResultData;

}  // namespace qm

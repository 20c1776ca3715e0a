// The loading dispatch: which reader runs for which file kind, over which lines, and
// what is removed afterwards.
#include "results/resultdata_load.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <system_error>

#include "foundation/FirstSimpleFuncs_files.h"
#include "foundation/MyStreams_u.h"
#include "foundation/qm_exception.h"
#include "platform/ui_services.h"
#include "results/filetests_u.h"

namespace qm {

namespace {

// How the dispatch reads a kind.
enum class TRoad : std::uint8_t {
    None,       // nothing is read, nothing is reported
    Cut,        // one job per window found by the cutting of the kind
    WholeJob,   // one job over the whole text
    Store,      // a reader of the store over the whole text
};

// The defaults matter: a kind that gets no row in the table keeps None and Keep, so it is read by
// nothing and nothing is removed for it.
struct TDispatchRow {
    TRoad road = TRoad::None;
    TLoadAfterRead after = TLoadAfterRead::Keep;
};

// Starts from an array of default rows and overwrites one row per set call, so the order of the
// calls has no effect as long as each kind is set once. A new kind needs a row here as well as an
// installed reader; with only one of the two, AddFromList answers NoReader.
constexpr std::array<TDispatchRow, JobFileTypesCount> MakeDispatchTable() {
    using enum TRoad;
    constexpr TLoadAfterRead keep = TLoadAfterRead::Keep;
    constexpr TLoadAfterRead oneempty = TLoadAfterRead::OneEmptyRemoval;
    constexpr TLoadAfterRead notcorrect = TLoadAfterRead::NotCorrectRemoval;
    std::array<TDispatchRow, JobFileTypesCount> t{};
    auto set = [&t](TJobFileType k, TRoad r, TLoadAfterRead a) { t[static_cast<std::size_t>(k)] = {r, a}; };
    // The cut kinds do their own removals in the store's cutting roads.
    set(jftGauss, Cut, keep);
    set(jftGamess, Cut, keep);
    set(jftGamessUK, Cut, keep);
    set(jftADF, Cut, keep);
    set(jftNWChem, Cut, keep);
    set(jftCIF, Cut, keep);
    set(jftMolpro, Cut, keep);
    set(jftOrca, Cut, keep);
    set(jftQChem, Cut, keep);
    set(jftSDF, Cut, keep);
    set(jftGamPunch, Cut, keep);
    set(jftxtbGauss, Cut, keep);

    set(jftMoldraw, WholeJob, oneempty);
    set(jftpriroda, WholeJob, oneempty);
    set(jftkced, WholeJob, oneempty);
    set(jftPDB, WholeJob, keep);
    set(jftFCH, WholeJob, oneempty);
    set(jftNBO31, WholeJob, keep);
    set(jftGaussGJF, WholeJob, keep);
    set(jftJaguar, WholeJob, notcorrect);
    set(jftDalton, WholeJob, notcorrect);
    set(jftOrcaHess, WholeJob, keep);
    set(jftTurbomole, WholeJob, notcorrect);
    set(jftMolden, WholeJob, oneempty);
    set(jftCrystal, WholeJob, oneempty);
    set(jftCfour, WholeJob, oneempty);
    set(jftVaspCar, WholeJob, oneempty);
    set(jftVaspOut, WholeJob, oneempty);
    set(jftShellxOut, WholeJob, oneempty);
    set(jftCrystalCell, WholeJob, oneempty);
    set(jftMolcas, WholeJob, oneempty);
    set(jftMDL, WholeJob, oneempty);
    set(jftMDL3000, WholeJob, oneempty);
    set(jftPSI, WholeJob, oneempty);
    set(jftOFF, WholeJob, oneempty);
    set(jftVaspXML, WholeJob, oneempty);
    set(jftQuantumEspresso, WholeJob, oneempty);
    set(jftMDLMol, WholeJob, oneempty);
    set(jftMDLMol2, WholeJob, oneempty);
    set(jftGaussFreqChk, WholeJob, oneempty);
    set(jftNEBCrd, WholeJob, keep);
    set(jftxtbout, WholeJob, keep);
    set(jftSTLSurf, WholeJob, keep);

    set(jftCube, Store, keep);
    set(jftt41cube, Store, keep);
    set(jftMultyStructXYZ, Store, keep);
    set(jftmsi, Store, keep);
    set(jftxyz, Store, keep);
    set(jfthin, Store, keep);
    set(jftStandInp, Store, keep);
    set(jftMFJ, Store, keep);
    set(jftMultXYZTurbomole, Store, keep);
    set(jftTinker, Store, keep);
    set(jftVaspMovie, Store, keep);
    set(jftTurbomoleGradient, Store, keep);
    set(jftVaspXDatCar, Store, keep);
    set(jftGromacsgro, Store, keep);
    set(jftQuillomarData, Store, keep);
    set(jftQuillomarJobsList, Store, keep);
    // jftGaussOrGamess is resolved before the table is read; jftchk, jftSpartanOut,
    // jftMultXYZEmpire, jftGromacsxtc, jftGromacstrr, jftGamessBomdIRC, jftGamessTRJ and
    // jftUnknown are read by nothing here.
    return t;
}

// Evaluated at compile time, so it is ready before any start-up code runs and is never changed.
// The readers, which do change, are kept apart in Registry().
constexpr std::array<TDispatchRow, JobFileTypesCount> DispatchTable = MakeDispatchTable();

// The array is a local static, built on first use, so a registration that runs early in start-up
// still finds it constructed. An entry nobody has set holds three empty functions.
std::array<TLoadReaders, JobFileTypesCount>& Registry() {
    static std::array<TLoadReaders, JobFileTypesCount> readers;
    return readers;
}

// Must be asked before a kind is used as an index into DispatchTable or Registry(), because both
// are indexed without a bounds check.
bool ValidKind(TJobFileType kind) noexcept { return static_cast<int>(kind) < JobFileTypesCount; }

// The readers of the big trajectory kinds: jftGamessBomdIRC, then jftGamessTRJ.
std::array<TBigTrajectoryReader, 2>& TrajectoryRegistry() {
    static std::array<TBigTrajectoryReader, 2> readers;
    return readers;
}

// Null means the kind is not a big trajectory kind. A non-null slot may still hold an empty
// function when no reader is installed, so callers that want to run the reader test both the
// pointer and the function.
TBigTrajectoryReader* TrajectoryReaderSlot(TJobFileType kind) {
    if (kind == jftGamessBomdIRC) return &TrajectoryRegistry()[0];
    if (kind == jftGamessTRJ) return &TrajectoryRegistry()[1];
    return nullptr;
}

bool SpecHintsOff = false;

// Days since 1899-12-30 (the date origin of the program's own files) of a file time.
double FileTimeToDays(const std::filesystem::file_time_type& t) {
    // The file clock's epoch depends on the platform, so the time is first converted to the system
    // clock, which counts from 1970-01-01 UTC.
    const auto sys = std::chrono::file_clock::to_sys(t);
    const double secs =
        std::chrono::duration<double>(sys.time_since_epoch()).count();
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. Noon on 1970-01-02 UTC is 129600
    // seconds, giving 1.5 + 25569 = 25570.5. The fraction is the time of day in UTC, not local
    // time.
    return secs / 86400.0 + 25569.0;
}

}  // namespace

void SetLoadReaders(TJobFileType kind, TLoadReaders readers) {
    // The three readers are replaced together, so a call that fills only `job` also drops an
    // earlier `store` or `cubes`; SetJobReader is the way to keep them.
    if (ValidKind(kind)) Registry()[kind] = std::move(readers);
}

void SetJobReader(TJobFileType kind, TJobWindowReader reader) {
    if (ValidKind(kind)) Registry()[kind].job = std::move(reader);
}

void SetBigTrajectoryReader(TJobFileType kind, TBigTrajectoryReader reader) {
    // The assignment goes through the slot pointer straight into the registry.
    if (TBigTrajectoryReader* slot = TrajectoryReaderSlot(kind)) *slot = std::move(reader);
}

const TLoadReaders& GetLoadReaders(TJobFileType kind) noexcept {
    // A shared empty set, so that a reference can be returned for an invalid kind too. For a valid
    // kind the reference points into the registry and shows later installations.
    static const TLoadReaders none;
    return ValidKind(kind) ? Registry()[kind] : none;
}

void ClearLoadReaders() noexcept {
    for (auto& r : Registry()) r = TLoadReaders{};
    for (auto& r : TrajectoryRegistry()) r = nullptr;
    // The two per-kind marks are made along with the readers at registration but are stored
    // elsewhere, so they are reset through their setters. A mark left behind would otherwise apply
    // to whichever reader is installed next.
    for (int k = 0; k < JobFileTypesCount; ++k) {
        SetJobsReadApart(static_cast<TJobFileType>(k), false);
        SetJobTextReleasable(static_cast<TJobFileType>(k), false);
    }
}

bool KindHasNoReader(TJobFileType kind) noexcept {
    // Looks only at the table, not at what is installed: a kind with a row but no reader gives
    // false. jftGaussOrGamess has no row either, but it is excluded because AddFromList turns it
    // into a kind that has one.
    return !ValidKind(kind) || (DispatchTable[kind].road == TRoad::None && kind != jftGaussOrGamess);
}

bool IsBigTrajectoryKind(TJobFileType kind) noexcept { return TrajectoryReaderSlot(kind) != nullptr; }

// The order of the tests matters. jftGaussOrGamess and the big trajectory kinds have no row in the
// table, so they must be answered before the road is looked at, or they would come out as None.
TKindReader KindReader(TJobFileType kind) noexcept {
    if (!ValidKind(kind) || kind == jftUnknown) return TKindReader::None;
    // The content of the text decides between the two kinds only at load time, so both readers
    // have to be there before the mixed kind counts as installed.
    if (kind == jftGaussOrGamess)
        return LoadReaderInstalled(jftGauss) && LoadReaderInstalled(jftGamess) ? TKindReader::Installed
                                                                                : TKindReader::Missing;
    if (const TBigTrajectoryReader* reader = TrajectoryReaderSlot(kind))
        return *reader ? TKindReader::Installed : TKindReader::Missing;
    if (DispatchTable[kind].road == TRoad::None) return TKindReader::None;
    return LoadReaderInstalled(kind) ? TKindReader::Installed : TKindReader::Missing;
}

// Tests the very function the kind's road will call: a cut kind with only a `store` reader gives
// false, and `cubes` is not looked at. Kinds without a row give false, including jftGaussOrGamess
// and the big trajectory kinds, for which KindReader is the one to ask.
bool LoadReaderInstalled(TJobFileType kind) noexcept {
    if (!ValidKind(kind)) return false;
    const TLoadReaders& r = Registry()[kind];
    switch (DispatchTable[kind].road) {
        case TRoad::Cut:
        case TRoad::WholeJob: return static_cast<bool>(r.job);
        case TRoad::Store: return static_cast<bool>(r.store);
        case TRoad::None: return false;
    }
    return false;
}

std::string NoReaderMessage(TJobFileType kind) {
    return "There is no reader for " + std::string(JobFileTypeReadablePlural(kind)) + " yet.";
}

std::string LoadOutcomeMessage(TLoadOutcome outcome, TJobFileType kind, const std::string& filename) {
    const bool named = !filename.empty();
    switch (outcome) {
        case TLoadOutcome::Empty: return named ? "The file " + filename + " is empty." : "The file is empty.";
        case TLoadOutcome::UnknownKind:
            return (named ? filename : std::string("The file")) +
                   " is no file of a kind the program reads: neither its name nor its first lines show an "
                   "output or a structure file it knows.";
        case TLoadOutcome::NoReader: {
            const std::string_view name = JobFileTypeReadableName(kind);
            // The empty test comes first because name[0] is read after it. Only capital vowels
            // select "an": a name starting with "ADF" gets "an", one starting with "GAMESS" gets
            // "a".
            const char* article = !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos
                                      ? "an "
                                      : "a ";
            return (named ? filename + " is " + article + std::string(name) + ". " : std::string()) +
                   NoReaderMessage(kind);
        }
        // Leaves the switch for the closing sentence below, which serves a reader that ran but
        // found no job.
        case TLoadOutcome::Read: break;
    }
    return "Nothing could be read from " + (named ? filename : std::string("the file")) + ".";
}

bool DoNotShowSpecHints() noexcept { return SpecHintsOff; }
void SetDoNotShowSpecHints(bool value) noexcept { SpecHintsOff = value; }

TLoadOutcome AddFromList(TResultData& store, const TParserList& list, TJobFileType filetype, std::int32_t beg,
                         std::int32_t last) {
    // Both fields are reset before the empty check, so even an empty text leaves them cleared,
    // while fType keeps its earlier value in that case.
    store.FDoNotShowSource = false;
    store.fName.clear();
    if (list.Count() == 0) return TLoadOutcome::Empty;
    // Taken before any reader runs. It is the index the first added job will get, and it lets the
    // removals below spare the jobs the store already held.
    const std::int32_t firstnewjob = store.JobsCount();
    // Has to come before the table lookup, since the mixed kind has no row, and before fType is
    // set, so that the store and any message name the resolved kind.
    if (filetype == jftGaussOrGamess) filetype = FileIsGaussian(list) ? jftGauss : jftGamess;
    // An out-of-range value becomes jftUnknown, so the indexing further down stays inside the
    // arrays.
    if (!ValidKind(filetype)) filetype = jftUnknown;
    store.fType = filetype;

    if (filetype == jftUnknown) return TLoadOutcome::UnknownKind;
    const TDispatchRow row = DispatchTable[filetype];
    // Covers both a kind without a road and a road without its reader, so the function called in
    // the switch below is known to be non-empty.
    if (row.road == TRoad::None || !LoadReaderInstalled(filetype)) return TLoadOutcome::NoReader;
    const TLoadReaders& readers = Registry()[filetype];
    const std::int32_t n = list.Count();
    switch (row.road) {
        case TRoad::Cut: store.AddCutJobsFromList(list, filetype, beg, last, readers.job, readers.cubes); break;
        case TRoad::WholeJob: store.ReadJobFromWindow(list, 0, n - 1, readers.job); break;
        case TRoad::Store: readers.store(store, list); break;
        case TRoad::None: break;
    }

    // Reached only when the reader returned normally; after an exception no job is removed here.
    switch (row.after) {
        case TLoadAfterRead::Keep: break;
        case TLoadAfterRead::OneEmptyRemoval: store.RemoveOneEmptyJob(firstnewjob); break;
        case TLoadAfterRead::NotCorrectRemoval:
            // With 3 jobs in the store beforehand, firstnewjob is 3, and only a count of exactly 4
            // passes. The count is tested first because Job(firstnewjob) does not exist when
            // nothing was added.
            if (store.JobsCount() == firstnewjob + 1 && !store.Job(firstnewjob).fCorrect)
                store.DeleteJob(firstnewjob);
            break;
    }
    // Says that the reader ran, not that jobs remain: the only added job may just have been
    // removed.
    return TLoadOutcome::Read;
}

TLoadOutcome ReadFromList(TResultData& store, const TParserList& list, TJobFileType filetype, std::int32_t beg,
                          std::int32_t last) {
    store.Clear();
    return AddFromList(store, list, filetype, beg, last);
}

TLoadOutcome AddFromBigTrajectoryFile(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                                      const TReadByParts& parts, bool& showsource) {
    showsource = false;
    store.FDoNotShowSource = false;
    store.fName.clear();
    const TBigTrajectoryReader* reader = TrajectoryReaderSlot(kind);
    // Leaves before fType and fFileName are set and before a job is made, so those keep what they
    // held.
    if (reader == nullptr || !*reader) return TLoadOutcome::NoReader;
    store.fType = kind;
    store.fFileName = filename.string();
    const std::int32_t firstnewjob = store.JobsCount();
    TJobData& job = store.AddNewJob();
    // Shared by the normal and the failing path. The count test guards `job`, whose reference must
    // not be used once DeleteJob has run.
    const auto removeempty = [&store, &job, firstnewjob] {
        if (store.JobsCount() == firstnewjob + 1 && job.GeometriesCount() == 0) store.DeleteJob(firstnewjob);
    };
    try {
        (*reader)(job, filename, parts, showsource);
    } catch (...) {
        removeempty();
        throw;
    }
    // Runs before the bookkeeping, so NoteLoadedFile finds no new job to label when the trajectory
    // gave no step.
    removeempty();
    // Can only be set now, because the reader decides on showsource while it walks the file. If
    // the reader raises, the value false from the start stays.
    store.FDoNotShowSource = !showsource;
    NoteLoadedFile(store, filename, firstnewjob);
    return TLoadOutcome::Read;
}

TLoadOutcome AddFromFile(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype) {
    // Checked before the store is touched, which is why a file that cannot be opened leaves its
    // contents alone.
    if (const std::string problem = InputFileProblem(filename); !problem.empty()) throw EFOpenError(problem);
    if (IsBigTrajectoryKind(filetype)) {
        bool showsource = false;
        return AddFromBigTrajectoryFile(store, filename, filetype, TReadByParts{}, showsource);
    }
    TParserList list;
    const TLoadStatus status = list.LoadFromFile(filename, store.FSourceFileSize);
    // A read error raises only when not a single line was obtained. If some lines arrived before
    // the error, they are parsed like a normal text.
    if (status == TLoadStatus::ReadError && list.Count() == 0)
        throw Exception("Can't read the file " + filename.string() + ": " + list.LoadError());
    const std::int32_t firstnewjob = store.JobsCount();
    // Set ahead of the reading, so the store already carries the name while the readers run and
    // keeps it if one of them raises. NoteLoadedFile, which sets it again, is then not reached.
    store.fFileName = filename.string();
    // Nothing here reads the text again once its reader has read it.
    const TLoadTextReadOnce readonce(list);
    // For an empty list the last line is -1, but AddFromList returns Empty before it uses the
    // range.
    const TLoadOutcome outcome = AddFromList(store, list, filetype, 0, list.Count() - 1);
    // Runs for every returned outcome, so an empty or unrecognised file still leaves its name and
    // date in the store.
    NoteLoadedFile(store, filename, firstnewjob);
    return outcome;
}

void NoteLoadedFile(TResultData& store, const std::filesystem::path& filename, std::int32_t firstnewjob) {
    const std::string fullname = filename.string();
    store.fFileName = fullname;
    // A negative start is raised to 0. When nothing was added, firstnewjob equals the count and
    // the loop does nothing.
    for (std::int32_t i = std::max(firstnewjob, 0); i < store.JobsCount(); ++i) {
        TJobData* job = store.JobPtr(i);
        if (job == nullptr) continue;
        job->ffulldescr.Add("Source file: " + fullname);
        job->FHasFileName = true;
        job->FFileName = fullname;
    }
    // AddFromList cleared the name beforehand, so a non-empty one here was given during the
    // reading and is kept. Otherwise /data/water.out gives "water.out".
    if (store.fName.empty()) store.fName = filename.filename().string();
    // The error_code form does not raise on a file-system error; if the time cannot be read,
    // fDateTime keeps its value and the load still counts.
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(filename, ec);
    if (!ec) store.fDateTime = FileTimeToDays(t);
}

TLoadOutcome ReadFromFile(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype) {
    // The store is emptied before the file is checked, so a file that cannot be opened leaves it
    // empty. LoadFileIntoStore avoids this by reading into a store of its own.
    store.Clear();
    const TLoadOutcome outcome = AddFromFile(store, filename, filetype);
    store.FMultipleFiles = false;
    return outcome;
}

TLoadOutcome ReadFromFileForAutoProcessing(TResultData& store, const std::filesystem::path& filename,
                                           TJobFileType filetype) {
    // The earlier value is put back on both ways out instead of a plain false, so a caller that
    // had already switched the hints off keeps them off.
    const bool saved = DoNotShowSpecHints();
    SetDoNotShowSpecHints(true);
    TLoadOutcome outcome = TLoadOutcome::Read;
    try {
        // Inside the try block, so an exception during detection restores the switch too.
        if (filetype == jftUnknown) filetype = WatchFileType(filename);
        outcome = ReadFromFile(store, filename, filetype);
    } catch (...) {
        SetDoNotShowSpecHints(saved);
        throw;
    }
    SetDoNotShowSpecHints(saved);
    return outcome;
}

bool LoadFileIntoStore(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype,
                       std::string& error, const TReadByParts& parts) {
    error.clear();
    try {
        // The same check is repeated in AddFromFile, but here it comes before the kind detection,
        // which would otherwise be the first to meet an unreadable file.
        if (const std::string problem = InputFileProblem(filename); !problem.empty()) {
            error = problem;
            return false;
        }
        if (filetype == jftUnknown) filetype = WatchFileType(filename);
        TResultData fresh;
        // The size hint belongs to the caller's store, and AddFromFile takes it from the store it
        // fills, so it has to be carried over.
        fresh.FSourceFileSize = store.FSourceFileSize;
        TLoadOutcome outcome = TLoadOutcome::Read;
        if (IsBigTrajectoryKind(filetype)) {
            // The flag itself is dropped; its effect reaches the caller through
            // fresh.FDoNotShowSource.
            bool showsource = false;
            outcome = AddFromBigTrajectoryFile(fresh, filename, filetype, parts, showsource);
            // ReadFromFile does this for the text kinds; the trajectory road bypasses it and has
            // to do it here.
            fresh.FMultipleFiles = false;
        } else {
            outcome = ReadFromFile(fresh, filename, filetype);
        }
        if (outcome != TLoadOutcome::Read) {
            // For a text, fresh.fType holds the kind after jftGaussOrGamess was resolved, so the
            // message names the kind that was really tried.
            error = LoadOutcomeMessage(outcome, fresh.fType, filename.string());
            return false;
        }
        // The last step that changes the caller's store; every failure before it leaves the old
        // contents in place. Those contents move into `fresh` and are freed when it goes out of
        // scope.
        store.Swap(fresh);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error while reading " + filename.string();
    }
    // Reached only from the two handlers, with `error` already filled.
    return false;
}

}  // namespace qm

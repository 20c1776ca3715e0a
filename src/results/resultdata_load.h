#pragma once
// Loading a file into a result store: the one dispatch (AddFromList) that hands a loaded
// text to the reader of its kind, one reader call per job, and the thin roads around it
// that load a file from disk, clear the store first or detect the kind first.
//
// The readers live in libraries above the result model (Gaussian and GAMESS readers,
// structure files, other programs). They are installed into the dispatch at start-up by
// their own registration functions, gathered in RegisterAllReaders(), which the program
// and the test tools call; the result model itself links none of them.
//
// When a load reads nothing (an empty text, a kind that is not recognised, a kind whose
// reader is not installed) the dispatch says why through its outcome; LoadOutcomeMessage
// gives the one message every road shows for it, naming the kind as a chemist reads it
// ("There is no reader for GAMESS outputs yet"). The dispatch itself shows nothing.
//
// A job reader may raise (a strictly converted number that does not convert): the
// exception reaches the caller of AddFromList, and the jobs added before it, the partly
// read one included, stay in the store. LoadFileIntoStore is the road of the program's
// opening: it reads into a store aside and replaces the caller's store only when the
// whole load succeeded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "results/filetypes_u.h"
#include "results/parserlist_u.h"
#include "molecule/readbyparts.h"
#include "results/resultdata_cutjobs.h"
#include "results/resultdata_store.h"

namespace qm {

// A reader that adds its own jobs to the store from the whole text (multi-structure
// files, grid files, the program's own data file ...).
using TStoreListReader = std::function<void(TResultData& store, const TParserList& list)>;

// A reader of a trajectory file too big to load as text (GAMESS BOMD, IRC and TRJ
// files): it walks the file itself, keeps the frames `parts` keeps as steps of `job`, and
// says whether the source view may show the file (the file was small enough to be held
// whole). A file that cannot be opened raises EFOpenError.
using TBigTrajectoryReader = std::function<void(TJobData& job, const std::filesystem::path& filename,
                                                const TReadByParts& parts, bool& showsource)>;

// What a reader kind leaves in the store after reading.
enum class TLoadAfterRead : std::uint8_t {
    Keep,           // every job stays
    OneEmptyRemoval,  // a single added job that has nothing is freed
    NotCorrectRemoval,  // a single added job whose fCorrect is false is freed
};

// The readers installed for one kind. A kind read per job window uses `job`; a kind read
// by the store uses `store`; GAMESS punch files also use `cubes` for their grid blocks.
// (The big trajectory kinds have readers of their own: SetBigTrajectoryReader.)
struct TLoadReaders {
    TJobWindowReader job;
    TStoreListReader store;
    TCubeBlockReader cubes;
};

// Installs the readers of `kind` (empty members remove them).
void SetLoadReaders(TJobFileType kind, TLoadReaders readers);
// Installs only the job reader of `kind`, keeping its other readers.
void SetJobReader(TJobFileType kind, TJobWindowReader reader);
// Installs the reader of a big trajectory kind (IsBigTrajectoryKind; another kind is
// ignored; an empty reader removes it).
void SetBigTrajectoryReader(TJobFileType kind, TBigTrajectoryReader reader);
// The readers installed for `kind` (all empty for none or a value outside the kinds).
const TLoadReaders& GetLoadReaders(TJobFileType kind) noexcept;
// Removes every installed reader, the big trajectory readers and every kind's
// SetJobsReadApart too (tests).
void ClearLoadReaders() noexcept;

// What a load made of a text.
enum class TLoadOutcome : std::uint8_t {
    Read,         // the kind's reader ran (it may have found no job)
    Empty,        // the text has no line
    UnknownKind,  // the kind was not recognised (jftUnknown)
    NoReader,     // nothing reads the kind here: no reader is installed, or the kind is
                  // read on another road (jftchk, the trajectories, ...)
};

// Installs the readers that belong to the result data itself: the program's own data
// file (jftQuillomarData), multi-structure XYZ texts (jftMultyStructXYZ) and the input
// files of computation programs (jftStandInp).
void RegisterResultDataReaders();

// True when the dispatch reads `kind` with something: a reader is installed for it.
// Kinds that the dispatch never reads (jftchk, jftSpartanOut, ...) give false.
bool LoadReaderInstalled(TJobFileType kind) noexcept;
// True for the kinds the dispatch deliberately reads nothing from (jftchk,
// jftSpartanOut, jftMultXYZEmpire, the GROMACS trajectories, the large GAMESS
// trajectories, jftUnknown): they add no job and report nothing.
bool KindHasNoReader(TJobFileType kind) noexcept;

// The kinds whose files are read frame by frame from the file (never loaded as a text):
// jftGamessBomdIRC and jftGamessTRJ.
bool IsBigTrajectoryKind(TJobFileType kind) noexcept;

// How the program reads a kind, as the test tools report it.
enum class TKindReader : std::uint8_t {
    Installed,  // the dispatch (or the trajectory road of IsBigTrajectoryKind) has its reader
    Missing,    // the dispatch has a row for the kind, but its reader is not installed
    None,       // the dispatch never reads the kind: jftchk (converted to jftFCH first),
                // jftSpartanOut, jftMultXYZEmpire and the GROMACS trajectories (read by the
                // opening road's own rows), jftUnknown
};
TKindReader KindReader(TJobFileType kind) noexcept;

// The text shown when a file of a kind whose reader is not installed is loaded:
// "There is no reader for GAMESS outputs yet."
std::string NoReaderMessage(TJobFileType kind);
// The message of a load that read nothing, naming the file when `filename` is not empty:
//   Empty        "The file NAME is empty."
//   UnknownKind  "NAME is no file of a kind the program reads: ..."
//   NoReader     "NAME is a GAMESS output. There is no reader for GAMESS outputs yet."
//   Read         "Nothing could be read from NAME." (the reader found no job)
std::string LoadOutcomeMessage(TLoadOutcome outcome, TJobFileType kind, const std::string& filename);

// ---- Jobs read at once (resultdata_load_workers.cpp).
//
// A kind whose job reader reads nothing but its own job and its own window (no other
// job of the store, no data of the file read before it) is marked at its registration:
// its jobs may be read at once on the reading workers (results/readingworkers.h).
void SetJobsReadApart(TJobFileType kind, bool apart);
bool JobsReadApart(TJobFileType kind) noexcept;
// One job per window, in order, as store.ReadJobFromWindow gives them one after another.
// When the store's kind (fType) reads its jobs apart and the windows are big enough,
// the jobs are made beforehand with their indexes, read on the reading workers and join
// the store in order; a job whose reader raised joins it as far as it was read, the
// jobs after it are dropped and the exception goes on to the caller, as in the serial
// reading. What the readers show is given out in the order of the jobs.
void ReadJobWindows(TResultData& store, const TParserList& list, const TJobWindows& windows,
                    const TJobWindowReader& reader);

// A kind read apart whose job reader reads no line before its window's first line by more
// than the window's length and cJobReachBackLines (and nothing of the text once its job
// is read) is marked at its registration: while the loading road reads its text once
// (TLoadTextReadOnce), ReadJobWindows gives back the memory of the text below every line
// the jobs still to read may reach, as the jobs are read.
inline constexpr std::int32_t cJobReachBackLines = 64;
void SetJobTextReleasable(TJobFileType kind, bool releasable);
bool JobTextReleasable(TJobFileType kind) noexcept;
// The text a job reader of `kind` reads, for giving back what it has read of it
// (TReleaseBehindReads): `list` when this thread's loading road declared it read once
// (TLoadTextReadOnce) and the kind's text may be given back; null otherwise, and within
// an item of a parallel read (other items may read any part of the text meanwhile).
TParserList* ReadOnceText(const TParserList& list, TJobFileType kind) noexcept;

// Declares on this thread, while it lives, that nothing reads `list` after the road that
// reads it (no line of a job window once the job is read, nothing once the road ends), so
// that ReadJobWindows may give back the text that no job still to read reaches
// (TEAnsiStringList::ReleaseLines). AddFromFile declares the text it loaded so.
class TLoadTextReadOnce {
public:
    explicit TLoadTextReadOnce(TParserList& list) noexcept;
    ~TLoadTextReadOnce();
    TLoadTextReadOnce(const TLoadTextReadOnce&) = delete;
    TLoadTextReadOnce& operator=(const TLoadTextReadOnce&) = delete;

private:
    TParserList* FPrevious;
};

// Process-wide switch: while it is set no reader shows a special hint (batch conversion,
// the test tools, automatic processing).
bool DoNotShowSpecHints() noexcept;
void SetDoNotShowSpecHints(bool value) noexcept;

// ---- The roads.

// Adds the jobs of a loaded text: FDoNotShowSource := false and fName cleared; an empty
// list stops there (Empty). Otherwise jftGaussOrGamess is resolved by the Gaussian
// content test, fType := the kind, and the kind's reader runs over beg..last (the whole
// text for the kinds read whole; Read). A kind that nothing reads here adds nothing
// (UnknownKind, NoReader).
TLoadOutcome AddFromList(TResultData& store, const TParserList& list, TJobFileType filetype, std::int32_t beg,
                         std::int32_t last);
// Clear, then AddFromList.
TLoadOutcome ReadFromList(TResultData& store, const TParserList& list, TJobFileType filetype, std::int32_t beg,
                          std::int32_t last);
// Loads the file (FSourceFileSize as size hint; UTF-16 converted) and adds its jobs over
// the whole text (a big trajectory kind is read by AddFromBigTrajectoryFile, every frame): fFileName := filename first; every added job gets the line
// "Source file: <filename>" in ffulldescr, FHasFileName and FFileName; fName, when
// still empty, becomes the file-name part (extension kept); fDateTime the file's
// modification time in days since 1899-12-30. Raises EFOpenError for a file that cannot
// be opened or is not a regular file (the store keeps what it held).
TLoadOutcome AddFromFile(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype);
// The bookkeeping of AddFromFile after the text was parsed, for roads that load the text
// themselves: fFileName := filename, the jobs from firstnewjob on get the description line
// and the file name, fName (when empty) and fDateTime follow the file.
void NoteLoadedFile(TResultData& store, const std::filesystem::path& filename, std::int32_t firstnewjob);
// The road of the big trajectory kinds (IsBigTrajectoryKind): FDoNotShowSource := false,
// fName cleared, fType := kind, fFileName := filename; a new job, the kind's `file`
// reader over the file with the frame filter, and the job freed again when it holds no
// step; FDoNotShowSource := !showsource; then the bookkeeping of NoteLoadedFile. NoReader
// for another kind or one without its reader. An exception of the reader reaches the
// caller (the job is freed first when it holds no step).
TLoadOutcome AddFromBigTrajectoryFile(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                                      const TReadByParts& parts, bool& showsource);
// Clear, AddFromFile, then FMultipleFiles := false.
TLoadOutcome ReadFromFile(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype);
// ReadFromFile without special hints; jftUnknown asks for the kind to be detected first.
TLoadOutcome ReadFromFileForAutoProcessing(TResultData& store, const std::filesystem::path& filename,
                                           TJobFileType filetype);

// The opening road: detects the kind when `filetype` is jftUnknown, reads the file into
// a fresh store and swaps it into `store` only when it was read. False, with `store`
// untouched and the reason in `error`, when the file could not be opened (or is no
// regular file), a reader raised, or nothing read it (LoadOutcomeMessage: an empty file,
// a kind not recognised, a kind without a reader).
// The big trajectory kinds are read with the frame filter `parts`.
bool LoadFileIntoStore(TResultData& store, const std::filesystem::path& filename, TJobFileType filetype,
                       std::string& error, const TReadByParts& parts = {});

}  // namespace qm

#include "probe_input.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "command.h"
#include "foundation/FirstSimpleFuncs_files.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "readers/register_readers.h"
#include "results/resultdata_job.h"
#include "results/resultdata_load.h"
#include "structfiles/bigfile_road.h"
#include "structfiles/gromacs_road.h"

namespace qmprobe {

void RequireInputFile(const std::filesystem::path& filename) {
    if (const std::string problem = qm::InputFileProblem(filename); !problem.empty()) throw Failure(problem);
}

std::ifstream OpenInputFile(const std::filesystem::path& filename) {
    RequireInputFile(filename);
    std::ifstream in(filename, std::ios::binary);
    if (!in) throw Failure("cannot open \"" + filename.string() + "\"");
    return in;
}

std::vector<std::string> Words(const std::string& line) { return qm::WordsOf(line); }

bool ParseDouble(const std::string& text, double& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(const std::string& text, std::int32_t& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

int ElementOf(const std::string& word, bool allowdummy) {
    std::int32_t number = 0;
    if (ParseInt(word, number)) return qm::IsValidAtomType(number) && (number > 0 || allowdummy) ? number : -1;
    if (allowdummy && (word == "X" || word == "x")) return 0;
    const int type = qm::AtomTypeNumSafe(word);
    return type > 0 ? type : -1;
}

XyzFile ReadXyz(const std::filesystem::path& filename, bool allowdummy, std::int64_t minatoms,
                std::int64_t maxatoms) {
    std::ifstream in = OpenInputFile(filename);
    std::string line;
    int lineno = 0;
    const auto next = [&](const char* what) {
        if (!std::getline(in, line)) throw Failure("line " + std::to_string(lineno + 1) + ": missing " + what);
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
    };
    next("atom count");
    const std::vector<std::string> countwords = Words(line);
    std::int64_t count = -1;
    if (countwords.size() == 1) {
        const std::string& w = countwords[0];
        const auto res = std::from_chars(w.data(), w.data() + w.size(), count);
        if (res.ec != std::errc() || res.ptr != w.data() + w.size()) count = -1;
    }
    if (count < minatoms || count < 0 || count > maxatoms) throw Failure("line 1: no atom count");
    next("comment line");
    XyzFile file;
    file.comment = line;
    for (std::int64_t i = 0; i < count; ++i) {
        next("atom line");
        const std::vector<std::string> w = Words(line);
        if (w.size() < 4) throw Failure("line " + std::to_string(lineno) + ": not an atom line");
        const int type = ElementOf(w[0], allowdummy);
        if (type < 0) throw Failure("line " + std::to_string(lineno) + ": unknown element \"" + w[0] + "\"");
        qm::TVect pos;
        if (!ParseDouble(w[1], pos.x) || !ParseDouble(w[2], pos.y) || !ParseDouble(w[3], pos.z))
            throw Failure("line " + std::to_string(lineno) + ": bad coordinates");
        file.types.push_back(type);
        file.positions.push_back(pos);
    }
    return file;
}

namespace {

// The window's road for the kinds it reads from the file itself: a store aside that
// replaces `store` when it holds a job.
void LoadBigFile(const std::filesystem::path& filename, qm::TJobFileType kind, qm::TResultData& store,
                 const qm::TReadByParts& filter) {
    qm::TResultData fresh;
    fresh.fType = kind;
    fresh.fFileName = filename.string();
    bool showsource = false;
    try {
        // The busy window of the trajectory reader stays quiet.
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::AddFromBigFile(fresh, filename, kind, filter, showsource);
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    if (fresh.JobsCount() == 0)
        throw Failure(qm::LoadOutcomeMessage(qm::TLoadOutcome::Read, kind, filename.string()));
    qm::NoteLoadedFile(fresh, filename, 0);
    store.Swap(fresh);
}

// The window's road for GROMACS trajectories: one job read with the companion .gro
// (`companion`, or the proposed one when it is empty).
void LoadGromacsTrajectory(const std::filesystem::path& filename, qm::TJobFileType kind, qm::TResultData& store,
                           const qm::TReadByParts& filter, const std::filesystem::path& companion) {
    const std::filesystem::path gro = companion.empty() ? qm::ProposedGroCompanion(filename) : companion;
    if (!gro.empty()) RequireInputFile(gro);
    qm::TResultData fresh;
    try {
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::AddGromacsTrajectory(fresh, filename, kind, gro, filter);
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    if (fresh.JobsCount() == 0)
        throw Failure(qm::LoadOutcomeMessage(qm::TLoadOutcome::Read, kind, filename.string()));
    store.Swap(fresh);
}

}  // namespace

void PrepareLoading() {
    qm::SetDoNotShowSpecHints(true);
    {
        // The isotope masses and the bond-perception table, read at start-up (the readers
        // count a job's translations and rotations with the masses).
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::ReadNistIsotopesData();
        qm::LoadAndPrepareBondsData();
    }
    qm::RegisterAllReaders();
}

void LoadAsProgram(const std::filesystem::path& filename, qm::TResultData& store, const qm::TReadByParts& filter,
                   const std::filesystem::path& companion) {
    PrepareLoading();
    RequireInputFile(filename);
    qm::TJobFileType kind = qm::jftUnknown;
    try {
        kind = qm::WatchFileType(filename);
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    if (qm::KindReadFromBigFile(kind)) return LoadBigFile(filename, kind, store, filter);
    if (qm::IsGromacsTrajectoryKind(kind)) return LoadGromacsTrajectory(filename, kind, store, filter, companion);
    std::string error;
    if (!qm::LoadFileIntoStore(store, filename, kind, error, filter)) throw Failure(error);
}

void AddAsProgram(const std::filesystem::path& filename, qm::TResultData& store) {
    PrepareLoading();
    RequireInputFile(filename);
    const qm::TJobFileType kind = qm::WatchFileType(filename);
    const qm::TLoadOutcome outcome = qm::AddFromFile(store, filename, kind);
    if (outcome != qm::TLoadOutcome::Read)
        throw Failure(qm::LoadOutcomeMessage(outcome, kind, filename.string()));
}

const qm::TStepGeometry& ChosenStep(qm::TResultData& store, std::int32_t jobnum, std::int32_t stepnum) {
    if (jobnum < 1 || jobnum > store.JobsCount())
        throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs");
    const qm::TJobData& job = store.Job(jobnum - 1);
    if (stepnum == 0) return job.GetMainGeometry();
    if (stepnum < 1 || stepnum > job.GeometriesCount())
        throw Failure("job " + std::to_string(jobnum) + " has " + std::to_string(job.GeometriesCount()) + " steps");
    return job.Geometry(stepnum - 1);
}

const qm::TJobData& LoadedJob(qm::TResultData& store, const std::string& filename, std::int32_t jobnum) {
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    std::string error;
    if (!qm::LoadFileIntoStore(store, filename, qm::jftUnknown, error)) throw Failure(error);
    if (jobnum < 1 || jobnum > store.JobsCount())
        throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs, not job " + std::to_string(jobnum));
    return store.Job(jobnum - 1);
}

std::int32_t ShownOrbitalsStep(const qm::TJobData& job) {
    if (job.MainGeometry().Orbitals().Count() > 0) return 0;
    for (std::int32_t i = job.GeometriesCount() - 1; i >= 0; --i)
        if (job.Geometry(i).Orbitals().Count() > 0) return i + 1;
    return -1;
}

}  // namespace qmprobe

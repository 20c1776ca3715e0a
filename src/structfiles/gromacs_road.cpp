// The opening road's reading of GROMACS trajectories.
#include "structfiles/gromacs_road.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_load.h"
#include "structfiles/gromacs_files.h"
#include "structfiles/structfile_text.h"

namespace qm {

// Proposes a .gro companion for a trajectory and reads the pair into one new job of a store. The
// proposal is separate from the reading: AddGromacsTrajectory uses only the path it is given. The
// job is added before the reader runs, so it is taken out again if it ends up empty, both after a
// normal return and before an error is passed on.
bool IsGromacsTrajectoryKind(TJobFileType kind) noexcept { return kind == jftGromacsxtc || kind == jftGromacstrr; }

std::filesystem::path ProposedGroCompanion(const std::filesystem::path& trajectory) {
    namespace fs = std::filesystem;
    // The file system calls report through ec, so a folder that cannot be opened gives an empty
    // result instead of an exception. Opening the iterator resets the code left by the test for
    // the same-named file.
    std::error_code ec;
    fs::path same = trajectory;
    same.replace_extension(".gro");
    if (fs::is_regular_file(same, ec)) return same;
    fs::path folder = trajectory.parent_path();
    // A bare file name has no parent path; the current folder is searched then.
    if (folder.empty()) folder = ".";
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (structtext::Lower(p.extension().string()) == ".gro" && it->is_regular_file(ec)) found.push_back(p);
    }
    if (found.empty()) return {};
    // Directory order is unspecified, so taking the smallest path makes the choice repeatable.
    return *std::min_element(found.begin(), found.end());
}

bool AddGromacsTrajectory(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                          const std::filesystem::path& grofilename, const TReadByParts& parts) {
    // Checked before the store is changed, so this error leaves no trace in it.
    if (kind == jftGromacsxtc && grofilename.empty()) throw Exception(cXtcWithoutGroMessage);
    store.fType = kind;
    store.fFileName = filename.string();
    const std::int32_t firstnewjob = store.JobsCount();
    TJobData& job = store.AddNewJob();
    // The main geometry is not consulted, because a completed reading has moved the .gro to the
    // start geometry. Once the job is deleted, the reference `job` is dangling and must not be
    // used.
    const auto removeempty = [&store, &job, firstnewjob] {
        if (store.JobsCount() == firstnewjob + 1 && job.GeometriesCount() == 0 && !job.StartGeometry().existing)
            store.DeleteJob(firstnewjob);
    };
    bool notstopped = true;
    try {
        if (kind == jftGromacsxtc)
            notstopped = ReadFromGromacsxtcfile(job, filename, grofilename, parts);
        else
            ReadFromGromacstrrfile(job, filename, grofilename, parts);
    } catch (...) {
        removeempty();
        throw;
    }
    removeempty();
    store.FDoNotShowSource = true;
    NoteLoadedFile(store, filename, firstnewjob);
    return notstopped;
}

}  // namespace qm

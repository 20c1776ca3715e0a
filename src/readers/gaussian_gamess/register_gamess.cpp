#include "readers/gaussian_gamess/register_gamess.h"

#include "readers/gaussian_gamess/gamess_bigtraj.h"
#include "readers/gaussian_gamess/gamess_job.h"
#include "readers/gaussian_gamess/gamess_punch.h"
#include "readers/gaussian_gamess/gamessuk_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterGamessReaders() {
    SetJobReader(jftGamess, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromGamessList(job, list, begline, lastline);
    });
    TLoadReaders punch;
    punch.job = [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadGamessPunch(job, list, begline, lastline);
    };
    punch.cubes = [](TResultData& store, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        store.AddCubesFromList(list, begline, lastline);
    };
    SetLoadReaders(jftGamPunch, std::move(punch));
    SetJobReader(jftGamessUK, [](TJobData& job, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline) { ReadFromGamessUKList(job, list, begline, lastline); });
    SetBigTrajectoryReader(jftGamessBomdIRC, [](TJobData& job, const std::filesystem::path& filename,
                                                const TReadByParts& parts, bool& showsource) {
        ReadMultXYZFromBigGamessBomdIRCFile(job, filename, showsource, parts);
    });
    SetBigTrajectoryReader(jftGamessTRJ, [](TJobData& job, const std::filesystem::path& filename,
                                            const TReadByParts& parts, bool& showsource) {
        ReadMultXYZFromBigGamessTRJFile(job, filename, showsource, parts);
    });
    // A run reads nothing but its own window.
    SetJobsReadApart(jftGamess, true);
    SetJobsReadApart(jftGamessUK, true);
}

}  // namespace qm

// The crystal cell file reader.
#include "structfiles/crystal_cell_file.h"

#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"

namespace qm {

namespace {

constexpr std::int32_t kFirstLatticeLine = 1;
constexpr std::int32_t kCountLine = 9;

}  // namespace

void ReadCrystCellFromList(TJobData& job, const TParserList& list, std::int32_t /*begline*/,
                           std::int32_t /*lastline*/) {
    using crystaltext::WordNumber;
    TMainGeometry& main = job.MainGeometry();
    TLatticeVects vects;
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::int32_t line = kFirstLatticeLine + k;
        const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(line));
        vects.vects[static_cast<std::size_t>(k)] = {WordNumber(words, 0), WordNumber(words, 1), WordNumber(words, 2)};
        job.AddSourceLine(list, line);
    }
    main.FHasCrystalData = true;
    TCrystalData& crystal = main.EditCrystalData();
    crystal.flatticevects = vects;
    crystal.flatticevectscount = 3;

    const std::int32_t count = StrToInt(list.CuttenString(kCountLine));
    main.AddSourceLine(kCountLine, list);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t line = kCountLine + 1 + i;
        const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(line));
        bool bad = false;
        const TAtomType type = crystaltext::CheckedAtomType(crystaltext::WordInteger(words, 0), bad);
        // A number out of range marks the job but does not stop the loop: the dummy type is still
        // added along with its position, so types and coordinates keep the same index.
        if (bad) job.FNonSignificantReadError = true;
        const TVect pos{WordNumber(words, 1), WordNumber(words, 2), WordNumber(words, 3)};
        job.fatoms.Add(type);
        main.Add(pos);
        main.AddSourceLine(line, list);
    }
    // This has to come last, because the checks and the bond search work on the atoms and
    // coordinates filled in above.
    crystaltext::FinishSingleStructureJob(job, cCrystalCellJobName);
}

}  // namespace qm

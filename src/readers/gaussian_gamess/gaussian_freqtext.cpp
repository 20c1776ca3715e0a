#include "readers/gaussian_gamess/gaussian_freqtext.h"

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "readers/gaussian_gamess/gaussian_freqblock.h"
#include "results/resultdata_finish.h"

namespace qm {

void ReadGaussFreqChk(TJobData& job, const TParserList& list) {
    const std::int32_t last = list.Count() - 1;
    const std::int32_t header = list.FindCopyFromTo("Center     Atomic", 2, 0, last);
    if (header < 0) return;
    const std::int32_t firstrow = list.FindChar('.', header, last);
    if (firstrow < 0) return;
    std::int32_t lastrow = list.FindCharAbsenseInAnyPosition('.', firstrow, last);
    lastrow = lastrow < 0 ? last : lastrow - 1;

    TMainGeometry& main = job.MainGeometry();
    std::vector<std::string_view> words;
    for (std::int32_t i = firstrow; i <= lastrow; ++i) {
        words.clear();
        SplitWords(list.AnsiLine(i), words);
        if (words.size() < 5)
            throw EConvertError("Incorrect coordinate row at line " + std::to_string(i + 1));
        const std::int32_t type = StrToInt(words[1]);
        const TVect pos{StrToFloat(words[2]), StrToFloat(words[3]), StrToFloat(words[4])};
        job.fatoms.Add(type);
        main.Add(pos);
        main.AddSourceLine(i, list);
    }

    std::int32_t freq = list.FindCopyFromTo("Frequencies", 2, lastrow, last);
    if (freq >= 0 && list.AnsiLine(freq - 1).find("Checking correspondance") != std::string_view::npos)
        freq = list.FindCopyFromTo("Frequencies", 2, freq + 1, last);
    if (freq >= 0) {
        std::int32_t blocksend = freq;
        ReadGaussFreqBlocks(job, list, freq, last, job.fatoms, false, blocksend);
        job.UpdateFreqsNames();
    }

    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = "Gaussian formchk file";
    main.Name = "Geometry from file";
    AddReadErrorStringToName(job);
}

}  // namespace qm

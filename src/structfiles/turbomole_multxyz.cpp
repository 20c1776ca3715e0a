// Turbomole's multi-structure texts: the multi-structure XYZ form (atom lines of eight
// words) and the "$grad" file of an optimisation (one coordinate block per cycle).
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "structfiles/multstruct_texts.h"
#include "structfiles/structfile_text.h"

namespace qm {

using structtext::Words;

void AddMultXYZTurbomoleFromList(TResultData& store, const TParserList& list) {
    const std::int32_t n = list.Count();
    std::int32_t i = 0;
    while (i <= n - 3) {
        const std::int32_t count = SafeStrToInt(list.CuttenString(i), 0);
        const std::int32_t captionline = i + 1;
        const std::string caption(list.AnsiLine(captionline));
        TIntArray atoms;
        TVectsArray coords;
        std::int32_t line = captionline + 1;
        for (std::int32_t k = 0; k < count; ++k, ++line) {
            const std::vector<std::string_view> w = Words(list.AnsiLine(line));
            // A line of another shape ends the reading: the structures read so far stay.
            if (w.size() != 8) return;
            atoms.Add(AtomTypeNum(w[0]));
            coords.Add({StrToFloat(w[1]), StrToFloat(w[2]), StrToFloat(w[3])});
        }
        TJobData& job = store.AddSimpleStructureJob(caption, atoms, coords);
        job.MainGeometry().Description.Add(caption);
        job.MainGeometry().AddSourceLineStrip(list, captionline, line - 1);
        i = line;
    }
    store.TryGetEnergiesFromMultXYZFileCaptions();
}

namespace {

// The number after "energy =" of a "cycle =" line.
bool CycleEnergy(std::string_view line, double& energy) {
    constexpr std::string_view marker = "energy =";
    const std::size_t pos = line.find(marker);
    if (pos == std::string_view::npos) return false;
    std::string_view word;
    WordCursor words(line.substr(pos + marker.size()));
    return words.Next(word) && TryStrToFloat(word, energy);
}

// A coordinate row of a "$grad" block: exactly three "." and at least four words.
bool IsGradAtomLine(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    if (structtext::PointsCount(line) != 3) return false;
    SplitWords(line, words);
    return words.size() >= 4;
}

}  // namespace

void AddMultXYZWithGradientFromTurbomoleList(TResultData& store, const TParserList& list) {
    const std::int32_t n = list.Count();
    bool inside = false;
    std::string name;
    std::int32_t firstatom = 0;
    TMolData mol;
    std::vector<std::string_view> w;
    for (std::int32_t i = 0; i <= n; ++i) {  // line n reads as empty and ends the last block
        const std::string_view line = list.AnsiLine(i);
        if (!inside) {
            if (line.find("cycle =") == std::string_view::npos) continue;
            inside = true;
            mol.Clear();
            name = std::string(line);
            firstatom = i + 1;
            continue;
        }
        if (IsGradAtomLine(line, w)) {
            const int type = AtomTypeNumSafe(w[3]);
            mol.AddAtom(static_cast<TAtomType>(type > 0 ? type : 0),
                        TVect{StrToFloat(w[0]), StrToFloat(w[1]), StrToFloat(w[2])}.GetMultVect(bohrtoangkoef));
            continue;
        }
        // The first other line ends the block; it is not looked at again.
        inside = false;
        mol.CountBonds(true, true, false);
        store.AddSimpleGeomJob(mol, name, true, false);
        TJobData& job = store.Job(store.JobsCount() - 1);
        job.MainGeometry().AddSourceLineStrip(list, firstatom, i - 1);
        double energy = 0;
        if (CycleEnergy(name, energy)) {
            job.MainGeometry().FHasEnergy = true;
            job.MainGeometry().FEnergy = energy;
        }
    }
    store.TryGetEnergiesFromMultXYZFileCaptions();
}

}  // namespace qm

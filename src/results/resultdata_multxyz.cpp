// Multi-structure XYZ texts (standard XYZ files of several structures, xtb optimisation
// and scan logs, trajectories): one job with one step per structure, or one job per
// structure when their atoms differ.
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// One structure found while the text is scanned.
struct TGeomData {
    TIntArray atoms;           // element numbers in file order
    TVectsArray coords;        // angstrom as written
    std::int32_t sourcestripbeg = 0;   // first and last of its atom lines
    std::int32_t sourcestriplast = 0;
    std::string str;           // caption
};

bool IsNumberWord(std::string_view word) noexcept { return simplefuncs::StringCanBeDigit(word); }

// Four words, three or four of them numbers.
bool IsAtomLine(const std::vector<std::string_view>& words) noexcept {
    if (words.size() != 4) return false;
    std::int32_t numbers = 0;
    for (const std::string_view w : words) numbers += IsNumberWord(w) ? 1 : 0;
    return numbers >= 3;
}

// A line among the first three of the form "integer number number number" followed by a
// blank line: neither an atom nor a caption.
bool IsSkippedHeadLine(const TParserList& list, std::int32_t line, const std::vector<std::string_view>& words) {
    if (line > 2 || words.size() < 4) return false;
    std::int32_t n = 0;
    if (!TryStrToInt(words[0], n)) return false;
    for (std::size_t k = 1; k <= 3; ++k)
        if (!IsNumberWord(words[k])) return false;
    return !StringFilled(list.AnsiLine(line + 1));
}

std::vector<TGeomData> ScanStructures(const TParserList& list) {
    std::vector<TGeomData> structures;
    bool inside = false;
    std::string caption;
    TGeomData current;
    std::vector<std::string_view> words;
    const std::int32_t n = list.Count();
    for (std::int32_t i = 0; i <= n; ++i) {
        const std::string_view line = list.AnsiLine(i);  // line n reads as empty
        words.clear();
        SplitWords(line, words);
        if (IsSkippedHeadLine(list, i, words)) continue;
        if (IsAtomLine(words)) {
            if (!inside) {
                inside = true;
                current = TGeomData{};
                current.sourcestripbeg = i;
            }
            current.atoms.Add(GetAtomCharge(words[0]));
            current.coords.Add(TVect{StrToFloat(words[1]), StrToFloat(words[2]), StrToFloat(words[3])});
            continue;
        }
        if (inside) {
            inside = false;
            current.sourcestriplast = i - 1;
            current.str = caption;
            structures.push_back(std::move(current));
            current = TGeomData{};
        } else if (StringFilled(line)) {
            caption = std::string(line);
        }
    }
    return structures;
}

bool AtomsEqual(const std::vector<TGeomData>& structures) {
    if (structures.size() < 2) return false;
    const TIntArray& first = structures.front().atoms;
    for (const TGeomData& s : structures) {
        if (s.atoms.Count() != first.Count()) return false;
        for (std::int32_t i = 0; i < first.Count(); ++i)
            if (s.atoms[i] != first[i]) return false;
    }
    return true;
}

}  // namespace

void TResultData::AddMultXYZFromList(const TParserList& list, bool autoselectsinglemultiplejobs) {
    std::vector<TGeomData> structures = ScanStructures(list);
    const bool equal = AtomsEqual(structures);
    bool captioned = false;
    for (const TGeomData& s : structures) captioned = captioned || StringFilled(s.str);
    if (!captioned)
        for (std::size_t k = 0; k < structures.size(); ++k) structures[k].str = "Geometry " + std::to_string(k + 1);

    if (!equal && autoselectsinglemultiplejobs) {
        for (const TGeomData& s : structures) {
            TJobData& job = AddSimpleStructureJob(s.str, s.atoms, s.coords);
            job.MainGeometry().AddSourceLineStrip(list, s.sourcestripbeg, s.sourcestriplast);
            job.MainGeometry().Description.Add(s.str);
        }
        FShowAsUpNode = JobsCount() > 1;
        TryGetEnergiesFromMultXYZFileCaptions();
    } else if (!structures.empty()) {
        TJobData& job = AddNewJob();
        job.fatoms = structures.front().atoms;
        job.SetGeometriesCapacity(static_cast<std::int32_t>(structures.size()));
        for (const TGeomData& s : structures) {
            TStepGeometry& step = job.GrowGeometries();
            step.Assign(s.coords);
            step.AddSourceLineStrip(list, s.sourcestripbeg, s.sourcestriplast);
            step.Name = s.str;
        }
        WatchCorrect(job);
        UnderAssignCoords(job);
        SupplyBonds(job);
        job.SetStandScanBorders();
        job.ScanBorder(0).name = "XYZ geometries";
        job.fname = "Multiple XYZ files";
        job.TryExtractEnergiesFromGeomsCaptions();
    }
    fName = equal ? "Multiple XYZ files" : "Multiple XYZ files (different atoms)";
}

}  // namespace qm

// Multi-structure XYZ text of the EMPIRE program, read through the big-file parser so that
// a file of any size streams through the line window.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "results/bigfilesparser_u.h"
#include "structfiles/bigfile_road.h"
#include "structfiles/multstruct_texts.h"
#include "structfiles/structfile_text.h"

namespace qm {

namespace {

// An atom line: more than three words and none of the characters of caption lines.
bool IsEmpireAtomLine(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    if (line.find_first_of(":*/&%$#!@") != std::string_view::npos) return false;
    SplitWords(line, words);
    return words.size() > 3;
}

}  // namespace

void AddMultXYZEmpireFromBigFile(TResultData& store, const std::filesystem::path& filename, bool& showsource) {
    showsource = false;
    TBigFilesParser parser(filename, BigFileSizeHint(store, filename));
    const TParserList* whole = parser.ParserList();

    bool inside = false;
    bool ended = false;
    std::int64_t firstline = 0;
    TMolData mol;
    TDoubleArray values;
    std::string line;
    std::vector<std::string_view> w;
    for (std::int64_t i = 0; !ended; ++i) {
        if (!parser.GetStr(i, line)) {
            ended = true;  // one empty line past the end closes the last structure
            line.clear();
        }
        if (IsEmpireAtomLine(line, w)) {
            if (!inside) {
                inside = true;
                firstline = i;
                mol.Clear();
                values.Clear();
            }
            mol.AddAtom(structtext::ElementOf(w[0]), {StrToFloat(w[1]), StrToFloat(w[2]), StrToFloat(w[3])});
            double value = 0;
            if (w.size() > 4 && TryStrToFloat(w[4], value)) values.Add(value);
            continue;
        }
        if (!inside) continue;
        inside = false;
        mol.CountBonds(false, true, false);
        store.AddSimpleGeomJob(mol, "Structure " + std::to_string(store.JobsCount()), true, false);
        TMainGeometry& main = store.Job(store.JobsCount() - 1).MainGeometry();
        if (whole != nullptr)
            main.AddSourceLineStrip(*whole, static_cast<std::int32_t>(firstline), static_cast<std::int32_t>(i - 1));
        if (values.Count() == mol.AtomsCount()) main.AddPropFromArray("5th column", values);
    }
    store.fName = "Empire multiple XYZ file";
    if (store.JobsCount() > 1) store.FShowAsUpNode = true;
    store.FDoNotShowSource = whole == nullptr;
    showsource = whole != nullptr;
}

}  // namespace qm

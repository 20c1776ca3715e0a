// One orientation table of a Gaussian step: the rigid-scan variables above it, the atom
// rows, and for periodic jobs the translation vectors and the cell origin.
#include <algorithm>
#include <array>
#include <string>

#include "readers/gaussian_gamess/gaussian_orient.h"
#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/gaussian_step_detail.h"
#include "results/resultdata_cutjobs.h"

namespace qm {

using namespace gaussstep;

namespace {

// The first atom row of a table near `around`: the line itself when its first word is
// "1", else the first line of from..to with "1" at column 5 or 7; -1 when none.
std::int32_t FindFirstAtomRow(const TParserList& list, std::int32_t around, std::int32_t from, std::int32_t to) {
    const std::vector<std::string_view> words = Words(list.AnsiLine(around));
    if (!words.empty() && words[0] == "1") return around;
    std::int32_t found = -1;
    return list.FindCopiesFromTo({"1", "1"}, {5, 7}, 2, from, to, found);
}

// The last three words of a row as a vector, strictly; false when a word is missing or
// not a number.
bool LastThreeWords(std::string_view line, TVect& v) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 3) return false;
    const std::size_t n = words.size();
    return TryNumber(words[n - 3], v.x) && TryNumber(words[n - 2], v.y) && TryNumber(words[n - 1], v.z);
}

// A line that ends the stretch of output belonging to the next coordinate table: an
// orientation table's title, the coordinate table of the newer IRC print, or the route
// line that starts a job.
bool EndsTableStretch(const TParserList& list, std::int32_t line) {
    const std::string_view trimmed = list.CuttenString(line);
    for (const std::string_view title : GaussOrientStrings)
        if (trimmed == title) return true;
    const std::string_view text = list.AnsiLine(line);
    return (text.size() >= 16 && text.substr(16).starts_with("Cartesian Coordinates (Ang)")) ||
           IsGaussRouteLine(list, line);
}

// The variable table of a rigid-scan point above the orientation table at `orientline`:
// the nearest one between the previous coordinate table (or the job's route line) and
// the orientation, so that a point never takes the table of an earlier point. Gaussian
// prints it up to some hundred lines before the point's orientation (the Z-matrix and the
// distance matrix stand between). -1 when there is none; `kind` is 0 for the table of
// the first point ("Variable   Value     No. Steps Step-Size"), 1 for the later ones.
std::int32_t FindScanVariablesTable(const TParserList& list, std::int32_t orientline, std::int32_t& kind) {
    for (std::int32_t i = std::min(orientline, list.Count()) - 1; i >= 0; --i) {
        const std::string_view text = list.AnsiLine(i);
        if (text.size() >= 1 && text.substr(1).starts_with("Variable")) {
            if (text.substr(1).starts_with("Variable   Value     No. Steps Step-Size")) {
                kind = 0;
                return i;
            }
            if (text.substr(1).starts_with("Variable Step   Value")) {
                kind = 1;
                return i;
            }
        }
        if (EndsTableStretch(list, i)) return -1;
    }
    return -1;
}

// The variable table that Gaussian prints above the orientation of a rigid-scan point.
void ReadScanVariables(TStepGeometry& step, const TParserList& list, std::int32_t orientline) {
    std::int32_t found = -1;
    const std::int32_t v = FindScanVariablesTable(list, orientline, found);
    if (v < 0) return;
    AppendLine(step, list, v);
    AppendLine(step, list, v + 1);
    const std::int32_t pointcol = found == 1 ? 20 : 15;
    const std::int32_t firstrow = list.FindCopyFromTo(".", pointcol, v, orientline);
    if (firstrow >= 0) {
        const std::int32_t endrow = list.FindCharAbsenseSafe('.', pointcol, firstrow, orientline);
        TJobData* job = JobOf(step);
        const bool addparams = job && job->FScanParams.FParamsCount == 0;
        for (std::int32_t row = firstrow; row < endrow; ++row) {
            AppendLine(step, list, row);
            if (addparams) job->FScanParams.AddParam("V" + std::to_string(row - firstrow + 1));
        }
    }
    step.Description.Add("");
}

// The translation vectors after the atom rows of a periodic job and the cell origin.
void ReadTranslationVectors(TStepGeometry& step, const TParserList& list, std::int32_t firstrow, TOrient orient,
                            std::int32_t latticecount) {
    const std::int32_t n = step.SourceCoords(orient).Coords.Count();
    TCrystalData& crystal = step.EditCrystalData();
    step.FHasCrystalData = true;
    crystal.flatticevectscount = 0;
    crystal.fLatticeOrigin = TVect{};
    const std::int32_t wanted = std::clamp(latticecount, 0, 3);
    bool origindone = false;
    for (std::int32_t k = 0; k < wanted; ++k) {
        const std::int32_t row = firstrow + n + k;
        const std::string_view line = list.AnsiLine(row);
        if (Words(line).size() < 4) break;
        TVect vect;
        if (!LastThreeWords(line, vect)) {
            MarkReadProblem(step);
            break;
        }
        crystal.flatticevects.vects[static_cast<std::size_t>(k)] = vect;
        crystal.flatticevectscount = k + 1;
        step.AddSourceLine(row, list);
        if (origindone) continue;
        origindone = true;
        // The cell origin: the first atom before Gaussian moved the cell.
        const std::int32_t before = list.FindCopyFromToUD("Before rotation:", 28, firstrow, std::max(0, firstrow - n - 30));
        if (before < 0 || n == 0) continue;
        const std::int32_t around = before + 5;
        const std::int32_t origrow = FindFirstAtomRow(list, around, around - 4, around + 4);
        if (origrow < 0 || Words(list.AnsiLine(origrow)).size() <= 3) continue;
        TVect first;
        if (!LastThreeWords(list.AnsiLine(origrow), first)) {
            MarkReadProblem(step);
            continue;
        }
        crystal.fLatticeOrigin = SubstrVects(step.SourceCoords(orient).Coords[0], first);
    }
}

}  // namespace

void ReadCoordsFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t orientline, TOrient orient) {
    if (orient != cStandardOrient && orient != cInputOrient) return;
    if (orientline < 0 || orientline > list.Count() - 6) return;
    const TJobData* job = JobOf(step);
    if (!job) return;
    const TIntArray& atoms = job->SourceAtoms(orient).atoms;
    const std::int32_t n = atoms.Count();

    ReadScanVariables(step, list, orientline);

    const std::int32_t firstrow = FindFirstAtomRow(list, orientline + 5, orientline, orientline + 20);
    if (firstrow < 0) return;
    if (firstrow + n - 1 > list.Count() - 1) return;

    step.SetSourceCoordsCount(orient, n);
    TSourceCoordsRec& coords = step.EditSourceCoords(orient);
    std::int32_t rowsread = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        std::array<std::string_view, 3> xyz;
        if (CountWordsKeepLastThree(list.AnsiLine(firstrow + i), xyz) < 4) {
            coords.Existing = false;
            break;
        }
        TVect pos;
        bool ok = TryNumber(xyz[0], pos.x);
        ok = TryNumber(xyz[1], pos.y) && ok;
        ok = TryNumber(xyz[2], pos.z) && ok;
        if (!ok) {
            // The fields that do not convert stay 0.
            MarkReadProblem(step);
            double v = 0;
            pos.x = TryNumber(xyz[0], v) ? v : 0;
            pos.y = TryNumber(xyz[1], v) ? v : 0;
            pos.z = TryNumber(xyz[2], v) ? v : 0;
        }
        coords.Coords[i] = pos;
        ++rowsread;
    }
    step.AddSourceLineStrip(list, firstrow, firstrow + rowsread - 1);

    if (job->FHasSupplCrystalData && coords.Existing)
        ReadTranslationVectors(step, list, firstrow, orient, job->FSupplCrystalData.LatticeVectsCount);
}

}  // namespace qm

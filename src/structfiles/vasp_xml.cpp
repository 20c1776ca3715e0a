// The VASP vasprun.xml reader.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "readers/reader_guard.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/vasp_readers.h"

namespace qm {

using crystaltext::Words;

namespace {

// The first line of from..to (clamped) containing the text; -1 for none.
std::int32_t FindText(const TParserList& list, std::string_view text, std::int32_t from, std::int32_t to) {
    // Clamping both ends lets callers pass a range that runs past the list; for an empty list the
    // upper end becomes -1.
    return list.FindCopyFromToInAnyPosition(text, std::max(from, 0), std::min(to, list.Count() - 1));
}

// The three numbers of a "<v> x y z </v>" line; false for a line of another form.
bool ReadVectorLine(std::string_view line, TVect& v) {
    const std::vector<std::string_view> words = Words(line);
    // Both tags count as words, so the numbers must stand apart from them: "<v> 5.0 0.0 1.5 </v>"
    // gives five words and the numbers are words 1 to 3. On false, v keeps its value.
    if (words.size() != 5) return false;
    v = {StrToFloat(words[1]), StrToFloat(words[2]), StrToFloat(words[3])};
    return true;
}

// One structure of lines first..last: its lattice from the "basis" array and its atoms
// from the "positions" array (fractional, one line per atom of the job).
void ReadGeom(TStepGeometry& geometry, const TParserList& list, std::int32_t first, std::int32_t last,
              std::int32_t atomscount) {
    // Each search starts at the line the one before it found, so the basis and the positions are
    // looked for inside the structure and in that order. A return before the end leaves "existing"
    // and FHasCrystalData untouched.
    const std::int32_t structline = FindText(list, "<structure", first, last);
    if (structline < 0) return;
    const std::int32_t basisline = FindText(list, "\"basis\"", structline, last);
    if (basisline < 0) return;
    TCrystalData& crystal = geometry.EditCrystalData();
    crystal.flatticevectscount = 3;
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::int32_t line = basisline + 1 + k;
        if (!ReadVectorLine(list.AnsiLine(line), crystal.flatticevects.vects[static_cast<std::size_t>(k)])) return;
        geometry.AddSourceLine(line, list);
    }
    crystal.UpdateABCParamsByLatticeVectors();
    const std::int32_t posline = FindText(list, "\"positions\"", basisline, last);
    if (posline < 0) return;
    // The matrix needs the cell filled in above, so the lattice has to be complete before the
    // first position is converted.
    const TRotMatrix matrix = crystal.GetFracToCartRotMatrix();
    TVectsArray coords;
    for (std::int32_t a = 0; a < atomscount; ++a) {
        const std::int32_t line = posline + 1 + a;
        TVect p;
        if (!ReadVectorLine(list.AnsiLine(line), p)) return;
        coords.Add(RotateVect(p, matrix));
        geometry.AddSourceLine(line, list);
    }
    // The coordinates reach the geometry only after every atom's line was read; a positions array
    // that is too short assigns none of them.
    geometry.Assign(coords);
    geometry.existing = true;
    geometry.FHasCrystalData = true;
}

}  // namespace

// The atom list comes first because its length tells ReadGeom how many position lines to take.
// Then come the named initial and final structures, and last the structures between them as steps.
void ReadFromVaspXMLList(TJobData& job, const TParserList& list, std::int32_t /*begline*/,
                         std::int32_t /*lastline*/) {
    const std::int32_t n = list.Count();
    const std::int32_t atomsline = FindText(list, "\"atoms\"", 0, n - 1);
    if (atomsline < 0) return;
    const std::int32_t arrayend = FindText(list, "</array", atomsline, n - 1);
    if (arrayend < 0) return;
    const std::int32_t setline = FindText(list, "<set", atomsline, arrayend);
    if (setline < 0) return;
    const std::int32_t setend = FindText(list, "</set", setline, n - 1);
    if (setend < 0) return;
    TIntArray atoms;
    for (std::int32_t i = setline + 1; i < setend; ++i) {
        // The row is copied because its brackets are blanked, and the words point into that copy.
        // "<rc><c>C </c><c> 1</c></rc>" becomes the words rc, c, C, /c and so on, which puts the
        // symbol at index 2.
        std::string row(list.AnsiLine(i));
        ReplaceCharsInStringV(row, '<', ' ');
        ReplaceCharsInStringV(row, '>', ' ');
        const std::vector<std::string_view> words = Words(row);
        const int type = AtomTypeNumSafe(words.size() > 2 ? words[2] : std::string_view());
        // A symbol of no element is a dummy atom.
        atoms.Add(type >= 0 ? type : 0);
        job.AddSourceLine(list, i);
    }
    job.fatoms = atoms;
    const std::int32_t count = atoms.Count();

    const std::int32_t initline = FindText(list, "\"initialpos\"", 0, n - 1);
    const std::int32_t finalline = FindText(list, "\"finalpos\"", 0, n - 1);
    if (initline >= 0) {
        ReadGeom(job.StartGeometry(), list, initline, n - 1, count);
        job.StartGeometry().Name = "initialpos";
    }
    if (finalline >= 0) {
        ReadGeom(job.MainGeometry(), list, finalline, n - 1, count);
        job.MainGeometry().Name = "finalpos";
    }
    // One named structure is enough for an optimization; without both, the number of structures
    // found below can still turn the job into one.
    job.ftype = initline >= 0 || finalline >= 0 ? jtopt : jtsingle;
    const std::int32_t from = initline >= 0 ? initline + 5 : 0;
    const std::int32_t to = finalline >= 0 ? finalline - 5 : n - 1;
    std::vector<std::int32_t> structures;
    for (std::int32_t i = std::max(from, 0); i <= std::min(to, n - 1); ++i)
        if (list.AnsiLine(i).find("<structure") != std::string_view::npos) structures.push_back(i);
    if (job.ftype == jtsingle && structures.size() > 1) job.ftype = jtopt;
    if (job.ftype == jtopt) {
        for (std::size_t k = 0; k < structures.size(); ++k) {
            // The opening line of the next structure ends the search, so a structure without
            // positions does not take those of its successor.
            const std::int32_t last = k + 1 < structures.size() ? structures[k + 1] : n - 1;
            ReadGeom(job.GrowGeometries(), list, structures[k], last, count);
        }
    } else {
        ReadGeom(job.MainGeometry(), list, 0, n - 1, count);
        job.MainGeometry().Name = "<structure>";
    }

    job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    FinishPlainJob(job);
}

}  // namespace qm

// The MM atoms of a GAMESS QM/MM step and the fragment sites of an EFP step, with the
// combined slot of QM atoms followed by those sites.
#include <cctype>

#include "foundation/qm_exception.h"
#include "readers/gaussian_gamess/gamess_atoms.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {

using namespace gamess;

namespace {

// The text of columns first..first + 3 reads "angs" in any letter case.
bool AngsAt(std::string_view line, std::int32_t first) {
    const std::string_view t = Field(line, first, 4);
    // A line that ends before the fourth column gives a shorter field, which must be refused
    // before the loop indexes it.
    if (t.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) != "angs"[i]) return false;
    return true;
}

// Start columns of x, y and z with one width for all three; `angs` false means the table is in
// bohr.
struct TSiteLayout {
    bool angs = false;
    std::int32_t x = 0, y = 0, z = 0, width = 0;
};

// The header tells the unit and, for kind 1, the first row tells the column widths. The default
// layout has no unit test and counts as bohr.
TSiteLayout LayoutOf(std::int32_t kind, std::string_view header, std::string_view firstrow) {
    TSiteLayout l;
    switch (kind) {
        case 0: l = {AngsAt(header, 59), 11, 23, 35, 12}; break;
        case 4: l = {AngsAt(header, 58), 11, 23, 35, 12}; break;
        case 1:
            // Kind 1 has two row forms. A point in column 57 selects the wide one, x 17..34, y
            // 35..52, z 53..70; otherwise z is read from 47..61.
            if (CharAt(firstrow, 57) == '.')
                l = {AngsAt(header, 45), 17, 35, 53, 18};
            else
                l = {AngsAt(header, 45), 17, 32, 47, 15};
            break;
        default: l = {false, 10, 25, 40, 15}; break;
    }
    return l;
}

void ReadSites(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    TJobData* job = JobOf(step);
    if (job == nullptr || !job->FHasQMMM) return;
    // The last two slots belong to the sites and to the combined set: three slots give mm 1 and
    // combined 2.
    const TOrient mm = job->FOrientsCount - 2;
    const TOrient combined = job->FOrientsCount - 1;
    // Keeps slot 0, the QM atoms, from being overwritten, and slot numbers above 3 from being
    // used.
    if (mm < 1 || combined > 3) return;

    std::int32_t kind = -1;
    const std::int32_t head = FindGamessMMHeader(list, begline, lastline, kind);
    // A table of another kind than the job's atoms came from is left unread.
    if (head < 0 || kind != job->FQMMMCoordType) return;
    std::int32_t first = -1;
    std::int32_t last = -1;
    if (!FindGamessMMRows(list, head, kind, lastline, first, last)) return;

    const TSiteLayout l = LayoutOf(kind, list.AnsiLine(head), list.AnsiLine(first));
    const double scale = l.angs ? 1.0 : cBohrToAngs;
    TVectsArray sites;
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string_view row = list.AnsiLine(i);
        TVect v;
        // For kind 1 a row without a number in the x field is passed over. In the other kinds the
        // same row counts as an error, as does a bad y or z in any kind.
        if (kind == 1 && !NumberAt(row, l.x, l.width, v.x)) continue;
        if (!NumberAt(row, l.x, l.width, v.x) || !NumberAt(row, l.y, l.width, v.y) ||
            !NumberAt(row, l.z, l.width, v.z)) {
            MarkSignificantError(step);  // a site whose coordinates do not read
            // Leaves before any slot is set, so no partial list of sites is stored.
            return;
        }
        sites.Add(v.GetMultVect(scale));
    }

    step.SetSourceCoords(mm, sites);
    const TSourceCoordsRec& qm = step.SourceCoords(0);
    const std::int32_t qmcount = job->SourceAtoms(0).atoms.Count();
    // Sites and QM atoms must both match the job's atom lists, since coordinates and atoms are
    // paired by index.
    if (sites.Count() != job->SourceAtoms(mm).atoms.Count() || qm.Coords.Count() != qmcount) {
        step.EditSourceCoords(mm).Existing = false;
        step.EditSourceCoords(combined).Existing = false;
    } else {
        // The order is fixed, QM atoms first: with 3 QM atoms and 5 sites, the sites take indexes
        // 3..7 of the combined slot.
        TVectsArray all;
        for (std::int32_t i = 0; i < qm.Coords.Count(); ++i) all.Add(qm.Coords[i]);
        for (std::int32_t i = 0; i < sites.Count(); ++i) all.Add(sites[i]);
        step.SetSourceCoords(combined, all);
    }
    step.EditSourceCoords(mm).AutoCalculateBonds = true;
    step.EditSourceCoords(combined).AutoCalculateBonds = true;
    step.AddSourceLineStrip(list, first, last);
}

}  // namespace

bool FindReadQMMMCoordsFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                      std::int32_t lastline) {
    try {
        ReadSites(step, list, begline, lastline);
    } catch (const std::exception&) {
        // The exception ends here, so the calling step reader goes on with its other tables.
        MarkSignificantError(step);
    }
    return false;
}

}  // namespace qm

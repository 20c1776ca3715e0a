// MFJ files, the input form of the MOBCAL program, as the program's MFJ writers lay them
// out: line 0 the title, 1 the number of structures, 2 the atoms per structure, 3 the unit,
// 4 "calc" or "none" (not read), 5 the charge; then per structure its atom lines
// "x y z mass [charge]" followed by a line with the atom count.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_isotopes.h"
#include "structfiles/multstruct_texts.h"
#include "structfiles/structfile_text.h"

namespace qm {

using structtext::Words;
using structtext::WordOr;

void AddMFJStructuresFromList(TResultData& store, const TParserList& list) {
    const std::string title(list.AnsiLine(0));
    std::int32_t structures = StrToInt(list.CuttenString(1));
    const std::int32_t atomscount = StrToInt(list.CuttenString(2));
    const bool bohr = structtext::Lower(list.CuttenString(3)) != "ang";
    const double charge = SafeStrToFloat(list.CuttenString(5), 0.0);
    // Structures without atoms take no lines: never more of them than the text has lines.
    if (atomscount <= 0) structures = std::min(structures, list.Count());
    const std::string suffix = " (charge " + FloatToStr(charge) + ")";

    std::int32_t searchfrom = 5;
    for (std::int32_t s = 0; s < structures; ++s) {
        std::int32_t first = searchfrom;
        for (std::int32_t i = searchfrom; i < list.Count(); ++i)
            if (structtext::PointsCount(list.AnsiLine(i)) >= 3) {
                first = i;
                break;
            }
        TIntArray atoms;
        TVectsArray coords;
        TDoubleArray charges;
        bool allcharged = true;
        for (std::int32_t k = 0; k < atomscount; ++k) {
            const std::vector<std::string_view> w = Words(list.AnsiLine(first + k));
            coords.Add({StrToFloat(WordOr(w, 0)), StrToFloat(WordOr(w, 1)), StrToFloat(WordOr(w, 2))});
            atoms.Add(GetAtomChargeFromMass(std::nearbyint(StrToFloat(WordOr(w, 3)))));
            if (w.size() > 4)
                charges.Add(SafeStrToFloat(w[4], 0.0));
            else
                allcharged = false;
        }
        const std::string name = (structures < 2 ? title : "Structure " + std::to_string(s + 1)) + suffix;
        TJobData& job = store.AddSimpleGeomJob(atoms, coords, name, bohr);
        job.MainGeometry().AddSourceLineStrip(list, first, first + atomscount - 1);
        if (allcharged && atomscount > 0) job.MainGeometry().AddPropFromArray("Charges", charges);
        searchfrom = first + std::max(atomscount, 0);
    }
}

}  // namespace qm

// Tinker XYZ files: a name line (the atom count and a title), then one line per atom:
// number, element, x, y, z, force-field atom type, and the numbers of the atoms bonded
// to it. Several structures may follow one another.
#include <string>
#include <utility>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_finish.h"
#include "structfiles/multstruct_texts.h"
#include "structfiles/structfile_text.h"

namespace qm {

using structtext::PointsCount;
using structtext::Words;
using structtext::WordOr;

void AddTinkerMultXYZFromList(TResultData& store, const TParserList& list) {
    const std::int32_t n = list.Count();
    std::int32_t from = 0;
    for (;;) {
        std::int32_t first = -1;
        for (std::int32_t i = from; i < n && first < 0; ++i)
            if (PointsCount(list.AnsiLine(i)) == 3) first = i;
        if (first < 0) break;
        std::int32_t last = first;
        while (last + 1 < n && PointsCount(list.AnsiLine(last + 1)) == 3) ++last;

        TMolData mol;
        TIntArray types;
        std::vector<std::pair<std::int32_t, std::int32_t>> listed;  // atom, bonded atom (0-based)
        for (std::int32_t i = first; i <= last; ++i) {
            const std::vector<std::string_view> w = Words(list.AnsiLine(i));
            mol.AddAtom(structtext::ElementOf(WordOr(w, 1)),
                        {StrToFloat(WordOr(w, 2)), StrToFloat(WordOr(w, 3)), StrToFloat(WordOr(w, 4))});
            types.Add(StrToInt(WordOr(w, 5)));
            for (std::size_t k = 6; k < w.size(); ++k) listed.emplace_back(i - first, StrToInt(w[k]) - 1);
        }
        // A bond listed at both of its atoms is stored once.
        structtext::TFileBonds bonds(mol.AtomsCount());
        for (const auto& [atom, other] : listed) bonds.Add(btSingle, atom, other);
        for (const structtext::TFileBonds::TBond& b : bonds.Bonds())
            mol.AddBondCheck(b.bondtype, b.atom1, b.atom2, false);

        const std::string name(first > 0 ? list.AnsiLine(first - 1) : std::string_view{});
        store.AddSimpleGeomJob(mol, name, true, false);
        TJobData& job = store.Job(store.JobsCount() - 1);
        TMainGeometry& main = job.MainGeometry();
        main.AddPropFromIntArray("Atom type in the force field", types, false);
        main.AddSourceLineStrip(list, first, last);
        main.Description.Add(name);
        if (bonds.Refused()) {
            job.FNonSignificantReadError = true;
            AddReadErrorStringToName(job);
        }
        from = last + 1;
    }
    store.fName = "Tinker xyz files";
    if (store.JobsCount() > 1) store.FShowAsUpNode = true;
}

}  // namespace qm

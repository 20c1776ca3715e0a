// The main geometry of a crystal job rebuilt from its symmetry-expanded atoms.
#include <cstdint>
#include <string>

#include "molecule/AdvMolData_u.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/symmetry_ops.h"

namespace qm {

// Works on a folded copy, so the expanded atoms stay as they are, and carries a parallel list,
// oldnums, that ties each copied atom to its unique atom. Coincidence is tested on fractional
// coordinates, so the cut comes before the Cartesian conversion. The columns come last, once the
// job holds its new atoms, and take their values through oldnums.
void SetCroppedDuplicatedNormCoords(TJobData& job, bool cutoverlapping, double mineqatdist) {
    TMainGeometry& main = job.MainGeometry();
    const TAddCrystalData& add = main.AddCrystalData();

    // The folded copy, with the unique atom of each expanded atom.
    TMolData folded;
    TIntArray oldnums;
    // Without expanded atoms both lists stay empty, and the job's atom list ends up empty too.
    if (add.CIFDuplicatedAtoms) {
        const TAdvMolData& expanded = *add.CIFDuplicatedAtoms;
        folded.Assign(expanded);
        oldnums.SetCount(expanded.AtomsCount());
        // An atom without an added-data record gets -1, which the columns below treat as having no
        // unique atom.
        for (std::int32_t i = 0; i < expanded.AtomsCount(); ++i)
            oldnums[i] = i < expanded.AddDataCount() ? expanded.AddData(i).OldNum : -1;
    }
    FoldFracCoords(folded);

    if (cutoverlapping) {
        // Two elements sharing one site both stay, since types must match; of coincident atoms 2,
        // 5 and 9 of one type, 5 and 9 are flagged.
        const TBoolArray removed = FindCoincidentFracAtoms(folded, mineqatdist, true, false);
        TIntArray keptnums;
        keptnums.SetCapacity(oldnums.Count());
        // The same flags filter both lists, keeping their indices in step: numbers 0, 0, 1 with
        // the second atom flagged become 0, 1.
        for (std::int32_t i = 0; i < oldnums.Count(); ++i)
            if (!removed[i]) keptnums.Add(oldnums[i]);
        folded.RemoveAtoms(removed);
        oldnums = std::move(keptnums);
    }
    folded.RecountFractionalToCartesian(main.CrystalData().fcellabc);

    const std::int32_t n = folded.AtomsCount();
    job.fatoms.Clear();
    job.fatoms.SetCapacity(n);
    TVectsArray coords;
    coords.SetCapacity(n);
    for (const TAtomInfo& atom : folded.Atoms()) {
        job.fatoms.Add(atom.AtomType);
        coords.Add(atom.Pos);
    }
    main.Assign(coords);
    main.SetBondsCount(0);
    main.ClearProps();
    // The job's standard slot follows the new atoms, so that the columns get one value
    // per atom.
    UnderAssignCoords(job);

    // A refused column gives a null pointer, which fill passes over.
    const auto addcolumn = [&main](std::string_view name, bool isinteger) -> TAtomPropRec* {
        const std::int32_t index = main.AddProp(name);
        if (index < 0) return nullptr;
        TAtomPropRec& prop = main.Prop(index);
        prop.IsInteger = isinteger;
        prop.values.assign(prop.values.size(), 0.0);
        return &prop;
    };
    // The value of unique atom `unique` in a list with has-value flags, or `missing`.
    const auto uniquevalue = [](const auto& list, std::int32_t unique, double missing, auto valueof) {
        // The range tests must precede the indexing, as unique may be -1.
        if (unique < 0 || unique >= list.Count() || !list[unique].boolval) return missing;
        return valueof(list[unique]);
    };
    const auto fill = [&](TAtomPropRec* prop, auto valueat) {
        if (prop == nullptr) return;
        // Bounded by the column's length too; values past n keep their 0.0.
        for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < prop->values.size(); ++i)
            prop->values[static_cast<std::size_t>(i)] = valueat(oldnums[i]);
    };

    // From 0-based to 1-based: unique atom 0 shows as 1, and -1 shows as 0.
    fill(addcolumn(cNumberInAsymmetricUnitProp, true), [](std::int32_t unique) { return unique + 1.0; });
    if (add.CIFUnAtomsProps.Occs) {
        const TDoubleWithBoolArray& occs = *add.CIFUnAtomsProps.Occs;
        fill(addcolumn(cOccupanciesProp, false), [&](std::int32_t unique) {
            return uniquevalue(occs, unique, cMissingOccupancy, [](const TDoubleWithBool& v) { return v.doubleval; });
        });
    }
    if (add.CIFUnAtomsProps.DisordGroups) {
        const TIntWithBoolArray& groups = *add.CIFUnAtomsProps.DisordGroups;
        fill(addcolumn(add.CIFUnAtomsProps.DisordGroupsNames, true), [&](std::int32_t unique) {
            return uniquevalue(groups, unique, cMissingDisorderGroup,
                               [](const TIntWithBool& v) { return static_cast<double>(v.intval); });
        });
    }
}

}  // namespace qm

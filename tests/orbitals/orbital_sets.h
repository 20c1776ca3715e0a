#pragma once
// Small builders of bases and orbital sets for the orbital tests, and a job that records
// what the sets report to it.
#include <cstdint>
#include <string>
#include <vector>

#include "orbitals/resultdata_orbitals.h"

namespace qm::test {

// A job as the orbital sets see it: occupation data on demand, read errors counted.
class RecordingJob : public TOrbitalsJobLink {
public:
    bool JobHasOccupiedData() const override { return hasoccupied; }
    void MarkJobSignificantReadError() override { ++readerrors; }

    bool hasoccupied = false;
    std::int32_t readerrors = 0;
};

// Appends a shell of type l with one primitive (exponent 1, coefficient 1).
inline TBasisShell& AddShell(TBasisData& basis, std::int32_t l, bool internal, std::int32_t atom = 0) {
    TBasisShell& shell = basis.AddFunc(1);
    shell.PrimType = l;
    shell.SetInternal(internal);
    shell.AtomNum = atom;
    shell.prims[0] = {1.0, OrbitalNormCoef(l, 1.0), 1.0};
    return shell;
}

// A set of `mos` MOs over the AOs of the basis, read and bound (components from the
// shells), with AO labels as given (or none).
inline void MakeBoundSet(TOrbitalsMatrix& set, TBasisData& basis, std::int32_t mos) {
    set.SetCount(mos, basis.GetAOsCount());
    set.FBasisData = &basis;
    set.MatExisting = true;
    set.AssignBasisData();
}

// A list of `sets` such sets on atoms of the given elements (one centre each, along z).
inline void MakeBoundList(TOrbitalsMatrixList& list, TBasisData& basis, std::int32_t sets, std::int32_t mos,
                          const TIntArray& atoms) {
    TVectsArray centres;
    for (std::int32_t i = 0; i < atoms.Count(); ++i) centres.Add({0, 0, static_cast<double>(i)});
    list.SetSourceData(nullptr, centres, atoms, &basis, nullptr);
    list.SetCount(sets);
    for (std::int32_t i = 0; i < sets; ++i) MakeBoundSet(list.GetMatrix(i), basis, mos);
}

inline std::vector<std::int32_t> Subnums(const TOrbitalsMatrix& set) {
    std::vector<std::int32_t> res;
    for (const TAtomOrbitalData& ao : set.FAtomOrbitalsData) res.push_back(ao.orbtype.subnum);
    return res;
}

}  // namespace qm::test

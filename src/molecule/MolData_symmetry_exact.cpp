// The exact test of a named point group on a molecule as it lies (up to an exchange of
// axes) and the choice of one atom per set of symmetry-equivalent atoms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolData_u.h"
#include "molecule/PointGroup_U.h"

namespace qm {

namespace {

constexpr double kExactDispl = 2e-6;

// One atom of every set of atoms that the lists join, each the atom of its set nearest to
// a reference position.
TIntArray SymmetryUniqueAtoms(const TMolDataSource& mol, const std::vector<TIntArray>& lists) {
    const std::int32_t n = mol.AtomsCount();
    std::vector<std::int32_t> label(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) label[static_cast<std::size_t>(i)] = i;
    for (const TIntArray& list : lists) {
        for (std::int32_t a = 0; a < n; ++a) {
            const std::int32_t mine = label[static_cast<std::size_t>(a)];
            const std::int32_t other = label[static_cast<std::size_t>(list[a])];
            if (mine == other) continue;
            for (std::int32_t& l : label)
                if (l == other) l = mine;
        }
    }
    // The distinct labels in order of first appearance, with the size of each set.
    TIntArray res;
    std::vector<std::int32_t> setsize(static_cast<std::size_t>(n), 0);
    for (std::int32_t a = 0; a < n; ++a) {
        const std::int32_t l = label[static_cast<std::size_t>(a)];
        if (setsize[static_cast<std::size_t>(l)]++ == 0) res.Add(l);
    }
    TVect reference = mol.Atom(res[0]).Pos;
    for (std::int32_t k = 1; k < res.Count(); ++k)
        if (setsize[static_cast<std::size_t>(res[k])] >= 2) reference = mol.Atom(res[k]).Pos;
    for (std::int32_t k = 0; k < res.Count(); ++k) {
        const std::int32_t l = res[k];
        std::int32_t best = -1;
        double bestd = 0.0;
        for (std::int32_t a = 0; a < n; ++a) {
            if (label[static_cast<std::size_t>(a)] != l) continue;
            const double d = CoordsDist2(mol.Atom(a).Pos, reference);
            if (best < 0 || d < bestd) {
                best = a;
                bestd = d;
            }
        }
        res[k] = best;
    }
    return res;
}

}  // namespace

bool TMolData::IsPointGroup(std::string_view groupname, bool getunatoms, std::optional<TIntArray>& unatomsnums) const {
    unatomsnums.reset();
    if (FAtomsCount == 0) return false;
    std::string lname(TrimmedView(groupname));
    for (char& c : lname) c = CharToLower(c);
    if (lname == "c1" || lname == "kh") return false;
    TPointGroup group;
    try {
        group = GetPointGroupFromName(groupname);
    } catch (const Exception&) {
        return false;
    }
    const TIntArray idents = DetermineIdents();
    for (const TRotMatrix& axes : axeschangevariants) {
        group.SetSpecMatrix(axes);
        std::vector<TIntArray> lists;
        bool fits = true;
        for (std::int32_t g = 0; g < group.GeneratorsCount() && fits; ++g) {
            double avedispl = 0.0;
            double maxdispl = 0.0;
            std::optional<TIntArray> list = FindCompNumsForRotation(group.GetRotatedGenerator(g), idents, avedispl, maxdispl);
            if (!list || !(maxdispl < kExactDispl))
                fits = false;
            else
                lists.push_back(std::move(*list));
        }
        if (!fits) continue;
        if (getunatoms) unatomsnums = SymmetryUniqueAtoms(*this, lists);
        return true;
    }
    return false;
}

bool TMolData::IsPointGroup(std::string_view groupname) const {
    std::optional<TIntArray> unused;
    return IsPointGroup(groupname, false, unused);
}

}  // namespace qm

// Fragments, merging of superimposed atoms and the Z-matrix orientation.
#include "current/MolEditing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "current/CameraFitting.h"
#include "current/CurVari.h"
#include "current/MolCopies.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"

namespace qm {

TFragment GetFragmentFromSelected() { return GetCurMolDataAsAdvData().GetFragmentFromSelected(); }

void AddFragmentToAtomOrScreen(const TFragment& fragment, std::int32_t atomnum, int vx, int vy) {
    TMolData mol = GetCurMolData();
    if (atomnum == -1)
        mol.AddFreeFragment(fragment, PosForAtomAddition(vx, vy));
    else
        mol.AddConnectedFragment(fragment, atomnum);
    ApplyMolData(mol);
}

// ---------------------------------------------------------------------------------
// Merging superimposed atoms

namespace {

// The atoms of one element in cells as wide as the merge distance, so that the atoms
// closer than it to a point lie in the point's cell or a neighbouring one.
class TMergeGrid {
public:
    void Insert(std::int32_t atom, TAtomType typ, const TVect& pos) {
        if (const auto key = KeyOf(typ, pos, 0, 0, 0)) fcells[*key].push_back(atom);
    }
    void Erase(std::int32_t atom, TAtomType typ, const TVect& pos) {
        const auto key = KeyOf(typ, pos, 0, 0, 0);
        if (!key) return;
        const auto it = fcells.find(*key);
        if (it == fcells.end()) return;
        std::erase(it->second, atom);
    }
    // Calls visit(atom) for every atom of the type in the cells around pos.
    template <class Visit>
    void ForNear(TAtomType typ, const TVect& pos, Visit&& visit) const {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto key = KeyOf(typ, pos, dx, dy, dz);
                    if (!key) return;
                    const auto it = fcells.find(*key);
                    if (it == fcells.end()) continue;
                    for (const std::int32_t a : it->second) visit(a);
                }
    }

private:
    struct Key {
        std::int64_t x, y, z;
        TAtomType typ;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            std::uint64_t h = k.typ;
            for (const std::int64_t v : {k.x, k.y, k.z}) h = h * 0x100000001B3ULL ^ static_cast<std::uint64_t>(v);
            return static_cast<std::size_t>(h);
        }
    };
    // None for a position that is not finite or lies far beyond any molecule (such an
    // atom is near nothing).
    static std::optional<Key> KeyOf(TAtomType typ, const TVect& pos, int dx, int dy, int dz) {
        constexpr double limit = 1e15;
        const double c[3] = {pos.x / SuperimposedAtomsDistance, pos.y / SuperimposedAtomsDistance,
                             pos.z / SuperimposedAtomsDistance};
        for (const double v : c)
            if (!(std::fabs(v) < limit)) return std::nullopt;
        return Key{static_cast<std::int64_t>(std::floor(c[0])) + dx, static_cast<std::int64_t>(std::floor(c[1])) + dy,
                   static_cast<std::int64_t>(std::floor(c[2])) + dz, typ};
    }
    std::unordered_map<Key, std::vector<std::int32_t>, KeyHash> fcells;
};

}  // namespace

std::int32_t CleanSuperimposedAtoms() {
    const std::int32_t n = AtomsCount;
    constexpr double limit2 = SuperimposedAtomsDistance * SuperimposedAtomsDistance;
    std::vector<char> gone(static_cast<std::size_t>(std::max(n, 0)), 0);
    const auto atom = [](std::int32_t i) -> TAtom& { return *atoms[static_cast<std::size_t>(i)]; };
    TMergeGrid grid;
    for (std::int32_t i = 0; i < n; ++i) grid.Insert(i, atom(i).typ, atom(i).pos);
    // Every atom before `first` has no partner after it. A merge moves only atom i: an
    // earlier atom can then pair with it alone, so the scan goes back to the first such.
    std::int32_t removed = 0;
    std::int32_t first = 0;
    while (first < n) {
        const std::int32_t i = first;
        if (gone[static_cast<std::size_t>(i)]) {
            ++first;
            continue;
        }
        const TVect p = atom(i).pos;
        std::int32_t partner = -1;
        grid.ForNear(atom(i).typ, p, [&](std::int32_t j) {
            if (j > i && (partner < 0 || j < partner) && CoordsDist2(atom(j).pos, p) < limit2) partner = j;
        });
        if (partner < 0) {
            ++first;
            continue;
        }
        grid.Erase(partner, atom(partner).typ, atom(partner).pos);
        gone[static_cast<std::size_t>(partner)] = 1;
        ++removed;
        grid.Erase(i, atom(i).typ, p);
        atom(i).pos = MidOfVects(p, atom(partner).pos);
        grid.Insert(i, atom(i).typ, atom(i).pos);
        grid.ForNear(atom(i).typ, atom(i).pos, [&](std::int32_t k) {
            if (k < first && CoordsDist2(atom(k).pos, atom(i).pos) < limit2) first = k;
        });
    }
    TIntArray list;
    for (std::int32_t i = 0; i < n; ++i)
        if (gone[static_cast<std::size_t>(i)]) list.Add(i);
    RemoveAtomsNoCheckSel(list);
    selected.selnum = 0;
    WatchVaries();
    WatchCurVari();
    return removed;
}

void SetZmatOrient(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3) {
    for (const std::int32_t a : {atom1, atom2, atom3})
        if (a < 0 || a >= AtomsCount) return;
    const TVect origin = AtomCoord(atom1);
    const TVect axis = SubstrVects(AtomCoord(atom2), origin);
    if (ScalMult(axis, axis) <= 1e-20) return;
    const TRotMatrix toz = UnderMatrixToVect(axis);
    const TVect third = RotateVect(SubstrVects(AtomCoord(atom3), origin), toz);
    double r = 0;
    double a = 0;
    RecountToPolar(third.x, third.y, r, a);
    const TRotMatrix m = MultMatrixes(toz, ZAxisRotationMatrix(-a));
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TVect& p = atoms[static_cast<std::size_t>(i)]->pos;
        p = RotateVect(SubstrVects(p, origin), m);
    }
}

}  // namespace qm

// Bond orders from valences, and the test whether the atoms could be joined at all so
// that every atom's bond count fits its allowed valences.
#include <algorithm>
#include <functional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

// ---------------------------------------------------------------------------------------
// Valence filling.
//
// Every atom has twice its free valence (an aromatic bond takes 1 from each of its atoms,
// a double bond 2, a triple bond 4) and the list of its bonds still open for raising.
// Passes repeat until one changes nothing; each pass does the first applicable step:
//  1. every saturated atom (free valence used up) with open bonds is closed: its bonds
//     leave the lists of their other atoms and its own list is cleared;
//  2. the first atom that still may drop to its preferred valence does so;
//  3..5. the first atom with free valence and exactly one, exactly two, or more than two
//     open bonds raises the first of them (or, for aromatic filling, the first two).
// "First" is the lowest atom index. The atoms that qualify for each step are kept in
// ordered sets, so that a pass costs a logarithm instead of a scan of all atoms.
class TValenceFiller {
public:
    TValenceFiller(TMolData& mol, bool setdoublebonds) : fmol(mol), fsetdouble(setdoublebonds) {
        const std::int32_t n = mol.AtomsCount();
        fatoms.resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < mol.BondsCount(); ++i) {
            TBondInfo& b = mol.Bond(i);
            if (b.bondtype > btTriple) continue;  // hydrogen bonds stay as they are
            b.bondtype = btSingle;
            if (!Valid(b.atom1) || !Valid(b.atom2) || b.atom1 == b.atom2) continue;
            At(b.atom1).bonds.push_back(i);
            At(b.atom2).bonds.push_back(i);
        }
        for (std::int32_t a = 0; a < n; ++a) {
            TAtomState& s = At(a);
            const TAtomType t = mol.Atom(a).AtomType;
            if (!IsValidAtomType(t) || AtomTypesData[t].IsMetal) {
                s.free2 = 0;  // metals and unknown elements keep single bonds only
            } else {
                s.free2 = 2 * (AtomTypesData[t].MaxValence - static_cast<std::int32_t>(s.bonds.size()));
                if (AtomTypesData[t].GoodValence < AtomTypesData[t].MaxValence) fgoodcandidates.insert(a);
            }
            Classify(a);
        }
    }

    void Run() {
        for (;;) {
            if (!fsaturated.empty()) {
                while (!fsaturated.empty()) Close(*fsaturated.begin());
                continue;
            }
            if (!fgoodcandidates.empty()) {
                const std::int32_t a = *fgoodcandidates.begin();
                fgoodcandidates.erase(fgoodcandidates.begin());
                const TAtomType t = fmol.Atom(a).AtomType;
                At(a).free2 += 2 * (AtomTypesData[t].GoodValence - AtomTypesData[t].MaxValence);
                Classify(a);
                continue;
            }
            std::set<std::int32_t>* pick = nullptr;
            for (std::set<std::int32_t>* s : {&fopen1, &fopen2, &fopenmany})
                if (!s->empty()) {
                    pick = s;
                    break;
                }
            if (pick == nullptr) return;
            Raise(*pick->begin());
        }
    }

private:
    struct TAtomState {
        std::int32_t free2 = 0;           // twice the free valence
        std::vector<std::int32_t> bonds;  // bonds still open for raising, in bond order
        int where = 0;                    // the set that holds the atom (see Classify)
    };

    bool Valid(std::int32_t a) const noexcept { return a >= 0 && a < fmol.AtomsCount(); }
    TAtomState& At(std::int32_t a) { return fatoms[static_cast<std::size_t>(a)]; }
    std::int32_t Other(std::int32_t bond, std::int32_t atom) const {
        const TBondInfo& b = fmol.Bond(bond);
        return b.atom1 == atom ? b.atom2 : b.atom1;
    }

    std::set<std::int32_t>* SetOf(int where) {
        switch (where) {
            case 1: return &fsaturated;
            case 2: return &fopen1;
            case 3: return &fopen2;
            case 4: return &fopenmany;
            default: return nullptr;
        }
    }

    // Moves the atom to the set its free valence and open bonds put it in.
    void Classify(std::int32_t a) {
        TAtomState& s = At(a);
        int where = 0;
        const std::size_t open = s.bonds.size();
        if (open > 0) {
            if (s.free2 <= 0)
                where = 1;
            else
                where = open == 1 ? 2 : open == 2 ? 3 : 4;
        }
        if (where == s.where) return;
        if (std::set<std::int32_t>* old = SetOf(s.where)) old->erase(a);
        if (std::set<std::int32_t>* now = SetOf(where)) now->insert(a);
        s.where = where;
    }

    void Close(std::int32_t a) {
        std::vector<std::int32_t> bonds;
        bonds.swap(At(a).bonds);
        for (const std::int32_t bond : bonds) {
            const std::int32_t o = Other(bond, a);
            auto& list = At(o).bonds;
            const auto it = std::find(list.begin(), list.end(), bond);
            if (it != list.end()) list.erase(it);
            Classify(o);
        }
        Classify(a);
    }

    void Spend(std::int32_t a, std::int32_t amount) {
        At(a).free2 -= amount;
        Classify(a);
    }

    void Raise(std::int32_t a) {
        const std::vector<std::int32_t>& bonds = At(a).bonds;
        if (!fsetdouble && bonds.size() >= 2) {
            const std::int32_t b1 = bonds[0], b2 = bonds[1];
            fmol.Bond(b1).bondtype = btAromatic;
            fmol.Bond(b2).bondtype = btAromatic;
            Spend(a, 2);
            Spend(Other(b1, a), 1);
            Spend(Other(b2, a), 1);
            return;
        }
        const std::int32_t d = std::min(At(a).free2, 4);
        const std::int32_t b = bonds[0];
        TBondType t = btTriple;
        if (d == 2)
            t = btDouble;
        else if (d == 1 && !fsetdouble)
            t = btAromatic;
        fmol.Bond(b).bondtype = t;
        Spend(a, d);
        Spend(Other(b, a), d);
    }

public:
    // Terminal oxygens of hypervalent centres. The filling above closes an atom at its
    // preferred valence (sulfur 2, phosphorus 3, nitrogen 3), which leaves the oxygens of
    // sulfoxides, sulfones, phosphates and nitro groups on single bonds as if they were
    // hydroxyls. Afterwards every such centre raises bonds to its terminal oxygens (an
    // oxygen with no other bond, on a single bond) to double, as many as bring its
    // valence to the highest value of its range it can reach: the preferred valence plus
    // an even number up to the largest one of the element table (S 2, 4, 6; P 3, 5;
    // Cl 1, 3, 5, 7), for nitrogen 3 or 5 (a nitro group as N(=O)=O).
    void RaiseTerminalOxygens() {
        const std::int32_t n = fmol.AtomsCount();
        std::vector<std::vector<std::int32_t>> bondsof(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < fmol.BondsCount(); ++i) {
            const TBondInfo& b = fmol.Bond(i);
            if (b.bondtype > btTriple || !Valid(b.atom1) || !Valid(b.atom2) || b.atom1 == b.atom2) continue;
            bondsof[static_cast<std::size_t>(b.atom1)].push_back(i);
            bondsof[static_cast<std::size_t>(b.atom2)].push_back(i);
        }
        for (std::int32_t x = 0; x < n; ++x) {
            const TAtomType t = fmol.Atom(x).AtomType;
            if (!IsValidAtomType(t) || AtomTypesData[t].IsMetal) continue;
            const TAtomTypeValenceData& data = AtomTypesData[t];
            const bool nitrogen = t == 7;
            const std::int32_t good = data.GoodValence;
            const std::int32_t top = nitrogen ? 5 : data.MaxValence;
            if (!nitrogen && good >= top) continue;
            // The centre's valence now (twice it, an aromatic bond counting 3) and the
            // single bonds to its terminal oxygens.
            std::int32_t valence2 = 0;
            std::vector<std::int32_t> oxygens;
            for (const std::int32_t i : bondsof[static_cast<std::size_t>(x)]) {
                const TBondInfo& b = fmol.Bond(i);
                valence2 += b.bondtype == btSingle ? 2 : b.bondtype == btAromatic ? 3 : b.bondtype == btDouble ? 4 : 6;
                const std::int32_t o = b.atom1 == x ? b.atom2 : b.atom1;
                if (b.bondtype == btSingle && fmol.Atom(o).AtomType == 8 && bondsof[static_cast<std::size_t>(o)].size() == 1)
                    oxygens.push_back(i);
            }
            if (oxygens.empty() || valence2 % 2 != 0) continue;
            const std::int32_t valence = valence2 / 2;
            // The most raises that land on a valence of the range.
            std::int32_t raises = 0;
            for (std::int32_t r = static_cast<std::int32_t>(oxygens.size()); r > 0; --r) {
                const std::int32_t v = valence + r;
                if (v <= top && v >= good && (v - good) % 2 == 0) {
                    raises = r;
                    break;
                }
            }
            for (std::int32_t k = 0; k < raises; ++k) fmol.Bond(oxygens[static_cast<std::size_t>(k)]).bondtype = btDouble;
        }
    }

private:
    TMolData& fmol;
    const bool fsetdouble;
    std::vector<TAtomState> fatoms;
    std::set<std::int32_t> fsaturated;       // free valence <= 0, open bonds left
    std::set<std::int32_t> fgoodcandidates;  // preferred valence not applied yet
    std::set<std::int32_t> fopen1, fopen2, fopenmany;
};

// ---------------------------------------------------------------------------------------
// Degree-constrained graphs.
//
// Whether the atoms can be joined by a set of atom pairs (a simple graph) in which every
// atom has between lo and hi bonds depends only on the intervals: some degree sequence d
// with lo <= d <= hi must be graphic. Graphic sequences of one sum are closed under
// evening out (moving a unit from a larger to a smaller degree keeps a sequence graphic),
// and among the integer vectors in the box [lo, hi] with a given sum the water-filled
// one (raise the smallest degree that may still grow, one unit at a time) is the most
// even of all. So it suffices to walk the water-filling from lo to hi and test each
// even sum with the Erdos-Gallai inequalities.

// Erdos-Gallai on a degree sequence given as counts per degree value (0..maxdeg). Only
// the ends of runs of equal degrees need testing.
bool GraphicByCounts(const std::vector<std::int64_t>& counts) {
    const auto maxdeg = static_cast<std::int64_t>(counts.size()) - 1;
    std::int64_t k = 0, lhs = 0;
    for (std::int64_t v = maxdeg; v >= 0; --v) {
        const std::int64_t c = counts[static_cast<std::size_t>(v)];
        if (c == 0) continue;
        k += c;
        lhs += c * v;
        std::int64_t rhs = k * (k - 1);
        for (std::int64_t w = v - 1; w >= 0; --w) rhs += counts[static_cast<std::size_t>(w)] * std::min(w, k);
        if (lhs > rhs) return false;
    }
    return true;
}

}  // namespace

void TMolData::AdjustBondsByAtomValences(bool setdoublebonds) {
    TValenceFiller filler(*this, setdoublebonds);
    filler.Run();
    filler.RaiseTerminalOxygens();
}

bool TMolData::BondsSatisfyPossibleValences() const {
    const std::int64_t n = FAtomsCount;
    std::vector<std::int64_t> lo(static_cast<std::size_t>(n)), hi(static_cast<std::size_t>(n));
    std::int64_t maxdeg = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const TAtomType t = FAtoms[static_cast<std::size_t>(i)].AtomType;
        if (!IsValidAtomType(t)) return false;
        const TAtomValenceRange& r = PossibleAtomValencesData.FAtoms[t];
        lo[static_cast<std::size_t>(i)] = std::max<std::int64_t>(0, r.SafeMinValence);
        hi[static_cast<std::size_t>(i)] = std::min<std::int64_t>(r.MaxValence, n - 1);
        if (lo[static_cast<std::size_t>(i)] > hi[static_cast<std::size_t>(i)]) return false;
        maxdeg = std::max(maxdeg, hi[static_cast<std::size_t>(i)]);
    }

    std::vector<std::int64_t> counts(static_cast<std::size_t>(maxdeg + 1), 0);
    std::int64_t sum = 0;
    using TEntry = std::pair<std::int64_t, std::int64_t>;  // degree, atom
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> growable;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t d = lo[static_cast<std::size_t>(i)];
        ++counts[static_cast<std::size_t>(d)];
        sum += d;
        if (d < hi[static_cast<std::size_t>(i)]) growable.push({d, i});
    }
    for (;;) {
        if (sum % 2 == 0 && GraphicByCounts(counts)) return true;
        if (growable.empty()) return false;
        const auto [d, i] = growable.top();
        growable.pop();
        --counts[static_cast<std::size_t>(d)];
        ++counts[static_cast<std::size_t>(d + 1)];
        ++sum;
        if (d + 1 < hi[static_cast<std::size_t>(i)]) growable.push({d + 1, i});
    }
}

}  // namespace qm

// The extraction mode.
#include "current/Extraction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "current/MolCopies.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"

namespace qm {

namespace {

TExtractModeData& Data() { return ExtractModeData; }

// Null after DisableExtractionMode has released the structure, so code here tests it or passes
// HasSteps first.
const TMolData* BigMol() { return Data().FSavedBigMol.get(); }

std::int32_t BigCount() { return BigMol() != nullptr ? BigMol()->AtomsCount() : 0; }

bool ValidBig(std::int32_t atom) { return atom >= 0 && atom < BigCount(); }

// The guard of the functions below: once it holds, both LastStep() and *BigMol() can be used.
bool HasSteps() { return Data().SelectionsCount > 0 && BigMol() != nullptr; }

TExtrMDSelection& Step(std::int32_t index) { return Data().Selections[static_cast<std::size_t>(index)]; }

// Needs at least one step; with a count of 0 the index would be -1.
TExtrMDSelection& LastStep() { return Step(Data().SelectionsCount - 1); }

// The atom's type is blocked from growing the fragment.
bool Blocked(std::int32_t atom) {
    // A number outside the structure counts as not blocked, which keeps Atom() from being called
    // with it.
    if (!Data().HasNonExtractedAtomTypes || !ValidBig(atom)) return false;
    return Data().NonExtractedAtomTypes[BigMol()->Atom(atom).AtomType];
}

// A list of atoms of the whole structure without repeats, in the order of adding.
class TAtomSet {
public:
    explicit TAtomSet(std::int32_t bigcount) : fin(static_cast<std::size_t>(std::max(bigcount, 0)), 0) {}
    bool Has(std::int32_t a) const { return a >= 0 && static_cast<std::size_t>(a) < fin.size() && fin[static_cast<std::size_t>(a)]; }
    // Appends the atom unless it is there (or outside the structure); true when added.
    bool Add(std::int32_t a) {
        if (a < 0 || static_cast<std::size_t>(a) >= fin.size() || fin[static_cast<std::size_t>(a)]) return false;
        fin[static_cast<std::size_t>(a)] = 1;
        flist.push_back(a);
        return true;
    }
    void AddAll(const std::vector<std::int32_t>& atoms) {
        for (const std::int32_t a : atoms) Add(a);
    }
    // Keeps only the atoms that pass.
    template <class Keep>
    void Filter(Keep&& keep) {
        // The order of the remaining atoms is kept, which ExpandExtraction needs to find the newly
        // added ones at the end. A dropped atom also loses its flag, so that a later Add can bring
        // it back.
        std::vector<std::int32_t> kept;
        for (const std::int32_t a : flist) {
            if (keep(a))
                kept.push_back(a);
            else
                fin[static_cast<std::size_t>(a)] = 0;
        }
        flist = std::move(kept);
    }
    const std::vector<std::int32_t>& List() const { return flist; }
    std::size_t Size() const { return flist.size(); }

private:
    // One flag per atom of the whole structure answers Has without a search, while flist keeps the
    // order. An atom is flagged exactly while it is in flist, so both must change together.
    std::vector<char> fin;
    std::vector<std::int32_t> flist;
};

void RemoveBlocked(TAtomSet& set) {
    if (Data().HasNonExtractedAtomTypes) set.Filter([](std::int32_t a) { return !Blocked(a); });
}

// The length is taken from atomscount, not from the size of atoms, because releasing a step sets
// atomscount to 0.
std::vector<std::int32_t> StepAtoms(const TExtrMDSelection& step, bool realonly) {
    std::vector<std::int32_t> res;
    for (std::int32_t i = 0; i < step.atomscount; ++i) {
        const TExtrMDSelectionAtom& e = step.atoms[static_cast<std::size_t>(i)];
        if (!realonly || !e.shownasdummyme) res.push_back(e.num);
    }
    return res;
}

// The neighbours of the whole structure: bond lists and a cell grid, made once.
class TBigNeighbours {
public:
    // The grid is asked for with 1.1 times the radius, 0.11 for the 0.1 of ExpandExtraction, which
    // leaves room for the slightly widened radius that AddTouching looks up.
    TBigNeighbours(const TMolData& big, double sphereradii)
        : fbig(big), fbonds(big.GetMolBondingSectOptimizer()), fgrid(big.GetMolSectionsOptimizer(sphereradii * 1.1)),
          fradii(sphereradii) {}

    // The atoms bonded to those of `from` (in their order), then those within the sphere
    // radius of them.
    void AddBonded(const std::vector<std::int32_t>& from, bool withhbonds, std::vector<std::int32_t>& out) const {
        // The result may hold repeats and atoms of the fragment itself; TAtomSet::Add drops them
        // later. The numbers in from are not checked here, so they must come from a TAtomSet,
        // which refuses those out of range.
        for (const std::int32_t a : from)
            for (const TAtomBondRef& ref : fbonds.AtomBonds(a).bonds)
                if (withhbonds || ref.bondtype != btHBond) out.push_back(ref.otheratom);
    }
    void AddTouching(const std::vector<std::int32_t>& from, std::vector<std::int32_t>& out) const {
        const double r2 = fradii * fradii;
        for (const std::int32_t g : from) {
            if (g < 0 || g >= fbig.AtomsCount()) continue;
            const TVect& c = fbig.Atom(g).Pos;
            // The grid supplies candidates, and the exact distance is tested below with the radius
            // itself included. The small addition keeps rounding from losing an atom right at the
            // limit.
            for (const std::int32_t k : fgrid.GetSecAtomsAndAllNear(c, fradii + 1e-10)) {
                if (k == g) continue;
                const TVect& p = fbig.Atom(k).Pos;
                const double dx = p.x - c.x;
                const double dy = p.y - c.y;
                const double dz = p.z - c.z;
                // Cheap test per axis before the squares. In the negated form a coordinate that is
                // not a number is skipped too.
                if (!(std::fabs(dx) <= fradii) || !(std::fabs(dy) <= fradii) || !(std::fabs(dz) <= fradii)) continue;
                if (dx * dx + dy * dy + dz * dz <= r2) out.push_back(k);
            }
        }
    }

private:
    // Held by reference, so the structure must outlive this object.
    const TMolData& fbig;
    TMolBondingSecsOptimizer fbonds;
    TMolSectionsOptimizer fgrid;
    double fradii;
};

// Stores the atoms as a new step; a blocked atom is drawn as a dummy with
// ShowBlockedAtomsAsDummies unless it is in `real`.
void StoreNewStep(const std::vector<std::int32_t>& atoms, const TAtomSet* real) {
    // From here on LastStep() is the new, still unfilled step. Callers must therefore have
    // gathered what they need from the old step before calling.
    const std::int32_t index = GrowSelectionsCount();
    TExtrMDSelection& step = Step(index);
    step.atomscount = static_cast<std::int32_t>(atoms.size());
    step.atoms.assign(atoms.size(), {});
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const std::int32_t a = atoms[i];
        step.atoms[i].num = a;
        // The callers pass a null real only when no types are blocked, and then Blocked is false
        // for all atoms and no dummy arises.
        step.atoms[i].shownasdummyme =
            Data().ShowBlockedAtomsAsDummies && Blocked(a) && (real == nullptr || !real->Has(a));
    }
}

}  // namespace

void EnableExtractionMode() {
    if (selected.selnum == 0) return;
    TExtractModeData& d = Data();
    // Steps of an extraction already running hold numbers of the structure saved before, so they
    // go before that structure is replaced.
    ClearExtractions();
    d.ExtractionMode = true;
    d.FSavedBigMol = std::make_unique<TMolData>(GetCurMolData());
    d.SelectionsCount = 1;
    TExtrMDSelection& step = Step(0);
    // Read before DeselectAll empties it. The selection numbers the atoms of the current molecule,
    // and the copy just saved has the same numbering, so they can be stored unchanged.
    const TIntArray sel = selected.GetAsIntArray();
    step.atomscount = sel.Count();
    step.atoms.assign(static_cast<std::size_t>(sel.Count()), {});
    for (std::int32_t i = 0; i < sel.Count(); ++i) step.atoms[static_cast<std::size_t>(i)].num = sel[i];
    selected.DeselectAll();
}

void DisableExtractionMode() {
    ClearExtractions();
    Data().ExtractionMode = false;
    Data().FSavedBigMol.reset();
}

std::int32_t GrowSelectionsCount() {
    TExtractModeData& d = Data();
    if (d.SelectionsCount >= MaxExtractionSteps) throw Exception("Too big number of extractions!");
    ++d.SelectionsCount;
    selected.selnum = 0;
    // With three steps before the call, the count is now 4 and the new step has index 3. Its atoms
    // and atomscount are not set here; the caller must fill them.
    return d.SelectionsCount - 1;
}

TBoolArray GetExtrAtomsBigList() {
    TBoolArray res;
    // The result has one entry per atom of the whole structure even without a step, and is empty
    // without a saved structure.
    res.SetCount(BigCount());
    if (!HasSteps()) return res;
    for (const std::int32_t a : StepAtoms(LastStep(), false))
        if (ValidBig(a)) res[a] = true;
    return res;
}

TIntArray GetExtrAtomsBigListAsIntArray() {
    TIntArray res;
    res.SetCount(BigCount());
    res.FillWithValues(-1);
    if (!HasSteps()) return res;
    const std::vector<std::int32_t> atoms = StepAtoms(LastStep(), false);
    // A step with the atoms 7, 2, 9 gives res[7] = 0, res[2] = 1 and res[9] = 2, and the other
    // entries stay -1.
    for (std::size_t i = 0; i < atoms.size(); ++i)
        if (ValidBig(atoms[i])) res[atoms[i]] = static_cast<std::int32_t>(i);
    return res;
}

namespace {

TIntArray ToIntArray(const std::vector<std::int32_t>& list) {
    TIntArray res;
    for (const std::int32_t a : list) res.Add(a);
    return res;
}

}  // namespace

TIntArray GetExtrAtomsAsIntArray() {
    return HasSteps() ? ToIntArray(StepAtoms(LastStep(), false)) : TIntArray{};
}

TIntArray GetExtrAndNotDummyAtomsAsIntArray() {
    return HasSteps() ? ToIntArray(StepAtoms(LastStep(), true)) : TIntArray{};
}

TMolData GetCurExtrMoldata() {
    TMolData mol;
    if (!HasSteps()) return mol;
    const TMolData& big = *BigMol();
    // Translates numbers of the whole structure into atom indices of mol. This works because the
    // atoms are added in step order, as long as the step's numbers all lie in the structure. With
    // the step 7, 2, 9 a bond 9-2 becomes 2-1, and a bond 9-4 is left out because position[4] is
    // -1.
    const TIntArray position = GetExtrAtomsBigListAsIntArray();
    for (const std::int32_t a : StepAtoms(LastStep(), false))
        if (ValidBig(a)) mol.AddAtom(big.Atom(a).AtomType, big.Atom(a).Pos);
    for (const TBondInfo& b : big.Bonds()) {
        if (!ValidBig(b.atom1) || !ValidBig(b.atom2)) continue;
        const std::int32_t p1 = position[b.atom1];
        const std::int32_t p2 = position[b.atom2];
        if (p1 >= 0 && p2 >= 0) mol.AddBond(b.bondtype, p1, p2);
    }
    return mol;
}

void AddReverseExtraction() {
    if (!HasSteps()) return;
    // Must be read before GrowSelectionsCount makes the new step the last one. Atoms drawn as
    // dummies count as present, so they are not in the reverse.
    const TBoolArray in = GetExtrAtomsBigList();
    std::vector<std::int32_t> rest;
    for (std::int32_t a = 0; a < BigCount(); ++a)
        if (!in[a]) rest.push_back(a);
    const std::int32_t index = GrowSelectionsCount();
    TExtrMDSelection& step = Step(index);
    step.atomscount = static_cast<std::int32_t>(rest.size());
    step.atoms.assign(rest.size(), {});
    for (std::size_t i = 0; i < rest.size(); ++i) step.atoms[i].num = rest[i];
}

void RestoreExtraction() {
    if (Data().SelectionsCount < 2) return;
    // Released before the count falls, since LastStep() is found from the count.
    LastStep().Finalize();
    LastStep().atomscount = 0;
    --Data().SelectionsCount;
}

void ClearExtractions() {
    for (std::int32_t i = 0; i < Data().SelectionsCount; ++i) {
        Step(i).Finalize();
        Step(i).atomscount = 0;
    }
    // The mode flag and the saved structure stay as they are; DisableExtractionMode ends those.
    Data().SelectionsCount = 0;
}

void CheckLastExtractionFilled() {
    if (Data().SelectionsCount < 2) return;
    const TExtrMDSelection& last = LastStep();
    const TExtrMDSelection& before = Step(Data().SelectionsCount - 2);
    // The steps are compared position by position, so the same atoms in another order count as a
    // different step. Growth that finds nothing, with no blocked types, stores an equal list, and
    // such a step is dropped here.
    if (last.atomscount != before.atomscount) return;
    for (std::int32_t i = 0; i < last.atomscount; ++i) {
        const TExtrMDSelectionAtom& a = last.atoms[static_cast<std::size_t>(i)];
        const TExtrMDSelectionAtom& b = before.atoms[static_cast<std::size_t>(i)];
        if (a.num != b.num || a.shownasdummyme != b.shownasdummyme) return;
    }
    RestoreExtraction();
}

void ExpandExtraction(bool withhbonds) { ExpandExtraction(withhbonds, 1); }

void ExpandExtraction(bool withhbonds, std::int32_t expandcount) {
    if (!HasSteps()) return;
    const bool blocked = Data().HasNonExtractedAtomTypes;
    TOutProcNoPercentForm& progress = OutProcNoPercentForm();
    progress.Prepare("Computing");
    progress.View().SetCaption("Computing");
    const TBigNeighbours near(*BigMol(), 0.1);
    TAtomSet cur(BigCount());
    cur.AddAll(StepAtoms(LastStep(), false));
    // Blocked atoms of the old step leave the starting set so that growth does not pass through
    // them. Those that were not dummies come back after the loop.
    RemoveBlocked(cur);
    // The atoms added last; the neighbours of every earlier one are in already.
    std::vector<std::int32_t> frontier = cur.List();
    for (std::int32_t pass = 0; pass < expandcount; ++pass) {
        // Stopping ends only the search; the atoms gathered so far are still stored as a step.
        if (progress.OutProc()) break;
        std::vector<std::int32_t> found;
        near.AddBonded(frontier, withhbonds, found);
        near.AddTouching(frontier, found);
        const std::size_t before = cur.Size();
        cur.AddAll(found);
        // Blocked atoms just found go at once, so a pass that reached nothing else leaves the size
        // unchanged and ends the loop.
        RemoveBlocked(cur);
        if (cur.Size() == before) {
            // Growth has come to an end with no unblocked neighbour left to add. One more look
            // around the whole fragment, this time without the filter, therefore brings in the
            // blocked atoms at its border.
            if (blocked) {
                std::vector<std::int32_t> border;
                near.AddBonded(cur.List(), withhbonds, border);
                near.AddTouching(cur.List(), border);
                cur.AddAll(border);
            }
            break;
        }
        // Atoms already in passed the filter before, so they keep their places and the new ones
        // follow them. With 5 atoms before and 8 now, the next pass starts from entries 5 to 7.
        frontier.assign(cur.List().begin() + static_cast<std::ptrdiff_t>(before), cur.List().end());
    }
    TAtomSet earlierreal(BigCount());
    if (blocked) {
        // The order matters: the border atoms are removed first when dummies are not wanted, and
        // the old step's real atoms are added afterwards. The other way round, real atoms of a
        // blocked type would be lost from the fragment.
        if (!Data().ShowBlockedAtomsAsDummies) RemoveBlocked(cur);
        earlierreal.AddAll(StepAtoms(LastStep(), true));
        cur.AddAll(earlierreal.List());
    }
    StoreNewStep(cur.List(), blocked ? &earlierreal : nullptr);
    progress.Finish();
}

void ExpandExtractionBySpheres(double radii) {
    if (!HasSteps()) return;
    const bool blocked = Data().HasNonExtractedAtomTypes;
    TAtomSet cur(BigCount());
    cur.AddAll(StepAtoms(LastStep(), false));
    // Blocked atoms get no sphere of their own, but a sphere around another atom can still find
    // them.
    RemoveBlocked(cur);
    std::vector<std::int32_t> found;
    TBigNeighbours(*BigMol(), radii).AddTouching(cur.List(), found);
    cur.AddAll(found);
    TAtomSet previous(BigCount());
    if (blocked) {
        // Filtering comes before the atoms of the old step are put back, so those stay even when
        // their type is blocked.
        if (!Data().ShowBlockedAtomsAsDummies) RemoveBlocked(cur);
        cur.AddAll(StepAtoms(LastStep(), true));
        previous.AddAll(StepAtoms(LastStep(), false));
        cur.AddAll(previous.List());
    }
    StoreNewStep(cur.List(), blocked ? &previous : nullptr);
}

void ApplyExtractedMolecule() {
    if (!HasSteps()) return;
    // Only the current molecule is replaced; the saved structure stays whole, so later growth can
    // still reach the atoms not shown.
    ApplyMolData_NoAutoUpdateKamera(GetCurExtrMoldata(), false);
}

}  // namespace qm

// Scene generation and picking.
#include "current/SceneGeneration.h"

#include <algorithm>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"
#include "molecule/MolData_bonds.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "render/withidbuffer.h"

namespace qm {

TSceneAnnotationHooks SceneAnnotationHooks;

namespace {
void Call(void (*hook)()) {
    if (hook != nullptr) hook();
}
}  // namespace

std::vector<TArCycleData> GetArCyclesDataArray() {
    TMolData mol = GetCurMolData();  // the ring search reduces the copy's bonds
    const TAnyStandardArray<TArCycleData> rings = mol.GetArCyclesData();
    return {rings.begin(), rings.end()};
}

void GenerateAtomToScene(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return;
    TAtom& atom = *atoms[static_cast<std::size_t>(atomnum)];
    atom.Visible = AtomIsVisible(atomnum);
    if (atom.Visible) atom.GenerateToScene();
    else atom.fsphere = nullptr;
}

namespace {

// For every bond, the side on which the sticks of a multiple bond lie: across the bond,
// towards the first neighbour (by bond order, real bonds only) of its first atom, else of
// its second, that is not in line with it. Neighbour lists are built once, so this costs
// time in proportion to the bonds.
void SetSticksSides() {
    // The neighbours of atom a, in bond order, are list[start[a]] .. list[start[a + 1] - 1]
    // (one flat list, not one per atom: this runs at every move of a drag).
    const std::size_t n = static_cast<std::size_t>(std::max(AtomsCount, 0));
    const auto counted = [](const TBond& b) {
        return !(b.FHide || b.Typ == btHBond || b.Atom1 < 0 || b.Atom2 < 0 || b.Atom1 >= AtomsCount ||
                 b.Atom2 >= AtomsCount);
    };
    std::vector<std::int32_t> start(n + 1, 0);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!counted(b)) continue;
        ++start[static_cast<std::size_t>(b.Atom1) + 1];
        ++start[static_cast<std::size_t>(b.Atom2) + 1];
    }
    for (std::size_t a = 0; a < n; ++a) start[a + 1] += start[a];
    std::vector<std::int32_t> list(static_cast<std::size_t>(start[n]));
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!counted(b)) continue;
        list[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom1)]++)] = b.Atom2;
        list[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom2)]++)] = b.Atom1;
    }
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        TBond& b = *bonds[static_cast<std::size_t>(j)];
        b.FSticksSide = NilVect();
        if (b.Atom1 < 0 || b.Atom2 < 0 || b.Atom1 >= AtomsCount || b.Atom2 >= AtomsCount) continue;
        const TVect axis = SubstrVects(atoms[static_cast<std::size_t>(b.Atom2)]->pos,
                                       atoms[static_cast<std::size_t>(b.Atom1)]->pos);
        const double axis2 = ScalMult(axis, axis);
        if (axis2 <= 0.0) continue;
        for (const auto& [end, other] : {std::pair{b.Atom1, b.Atom2}, std::pair{b.Atom2, b.Atom1}}) {
            const TVect& p = atoms[static_cast<std::size_t>(end)]->pos;
            for (std::int32_t k = start[static_cast<std::size_t>(end)]; k < start[static_cast<std::size_t>(end) + 1];
                 ++k) {
                const std::int32_t nb = list[static_cast<std::size_t>(k)];
                if (nb == other) continue;
                const TVect v = SubstrVects(atoms[static_cast<std::size_t>(nb)]->pos, p);
                const TVect across = SubstrVects(v, MultVect(axis, ScalMult(v, axis) / axis2));
                // Not in line with the bond (more than about 6 degrees off it).
                if (ScalMult(across, across) > 0.01 * ScalMult(v, v)) {
                    b.FSticksSide = across;
                    break;
                }
            }
            if (!b.FSticksSide.IsNil()) break;
        }
    }
}

// The atoms drawn over by another atom of their element on the same spot: of every
// group of atoms within kCoincidentAtomsDist (the groups of bond perception), the one
// with the lowest index is drawn (so it is the one a click picks, as with overlapping
// atoms); the others get no sphere of their own unless they are selected or larger. So a
// structure whose lines repeat draws each spot once.
// The element an atom counts as when coincident atoms are looked for.
TAtomType SpotType(const TAtom& a) { return static_cast<TAtomType>(IsValidAtomType(a.typ) ? a.typ : 0); }

std::vector<std::int32_t> CoincidentAtoms() {
    const std::int32_t n = std::max(AtomsCount, 0);
    TMolDataSource spots;
    spots.SetAtomsCapacity(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        spots.AddAtom(SpotType(a), a.pos);
    }
    return CoincidentAtomsKeepers(spots);
}

bool NoneCoincide(const std::vector<std::int32_t>& keepers) {
    return std::all_of(keepers.begin(), keepers.end(), [](std::int32_t k) { return k < 0; });
}

std::vector<char> AtomsDrawnOver(bool& nonecoincide) {
    const std::int32_t n = std::max(AtomsCount, 0);
    std::vector<char> over(static_cast<std::size_t>(n), 0);
    const std::vector<std::int32_t> keepers = CoincidentAtoms();
    nonecoincide = NoneCoincide(keepers);
    if (nonecoincide) return over;
    // The first atom of each group (a group is a keeper and the atoms it stands for).
    std::vector<std::int32_t> first(static_cast<std::size_t>(n), -1);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = keepers[static_cast<std::size_t>(i)];
        std::int32_t& f = first[static_cast<std::size_t>(k < 0 ? i : k)];
        if (f < 0 || i < f) f = i;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = keepers[static_cast<std::size_t>(i)];
        const std::int32_t drawn = first[static_cast<std::size_t>(k < 0 ? i : k)];
        if (drawn == i) continue;
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        const TAtom& shown = *atoms[static_cast<std::size_t>(drawn)];
        if (a.Selected || !AtomIsVisible(drawn) || !a.FCurStyle || !shown.FCurStyle) continue;
        if (shown.FCurStyle->Radius >= a.FCurStyle->Radius) over[static_cast<std::size_t>(i)] = 1;
    }
    return over;
}

}  // namespace

namespace {
bool SceneBuildingOn = true;

// An atom as the moves of a drag see it: its place, its sphere (borrowed from the scene)
// and the element it counts as among coincident atoms.
struct TMovedAtom {
    TVect pos;
    TSphere* sphere = nullptr;
    TAtomType type = 0;
};

// What the last scene generation left for the drag moves that follow it.
struct TMovableScene {
    // The atoms' and bonds' figures can be put in place by a move (RememberMovableScene).
    bool valid = false;
    // The scene's edit count after the generation; another count: figures were added or
    // freed since by someone else.
    std::uint64_t edits = 0;
    std::int32_t atoms = 0;
    std::int32_t bonds = 0;
    // The first figure, own overlay object and identity after the atoms and bonds.
    std::int32_t tailfigure = 0;
    std::int32_t tailputing = 0;
    Ident tailid = 0;
    // The bonds of each atom (flat list), and marks of the bonds a move has met.
    std::vector<std::int32_t> bondstart;
    std::vector<std::int32_t> bondlist;
    std::vector<std::uint32_t> bondmark;
    std::uint32_t mark = 0;
    // The selected atoms the scene was generated with.
    std::vector<std::int32_t> selection;
    // Some atom has a sphere.
    bool spheresbefore = false;
    // Per bond, what puts its cylinder in place, and per atom its place, sphere and
    // element; made at the first move, with the switches they were made under.
    bool moversmade = false;
    std::vector<TStickMover> movers;
    std::vector<TMovedAtom> spots;
    bool lessercyls = true;
    bool showbonds = true;
    // The moved atoms last found apart from each other (MovedAtomsMeetOthers), and
    // where they were then.
    std::vector<std::int32_t> apart;
    std::vector<TVect> apartfrom;
    bool apartvalid = false;
    std::vector<char> atommark;
    std::vector<std::int32_t> unmoved;
};
TMovableScene MovableScene;

void GenerateSceneTail(const std::vector<TArCycleData>& rings, std::int32_t seenfigures = 0, bool spheresseen = false);
void RememberMovableScene(bool nonecoincide);
std::vector<std::int32_t> SelectedAtomsNow();
}  // namespace

void SetSceneBuilding(bool build) noexcept { SceneBuildingOn = build; }
bool SceneBuilding() noexcept { return SceneBuildingOn; }

void GenerateScene() {
    if (!SceneBuildingOn) {
        ClearScene();
        SelectedObject = nullptr;
        maxid = 0;
        return;
    }
    // 1-3.
    fullzbuffering = NeedTotalZBuffer;
    UpdateAtomsSelectionProps(true);
    std::vector<TArCycleData> rings;
    if (info->Is2dStyle()) rings = GetArCyclesDataArray();
    CurrentMoleculeHasAromaticCycles = !rings.empty();
    // 4.
    ClearScene();
    SelectedObject = nullptr;
    maxid = 0;
    // 5. Extraction mode: atoms of the current step flagged as blocked are dummies.
    if (ExtractModeData.ExtractionMode) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) atoms[static_cast<std::size_t>(i)]->FShowAsDummy = false;
        if (ExtractModeData.SelectionsCount > 0) {
            const TExtrMDSelection& step =
                ExtractModeData.Selections[static_cast<std::size_t>(ExtractModeData.SelectionsCount - 1)];
            const std::int32_t n = std::min<std::int32_t>(
                {step.atomscount, static_cast<std::int32_t>(step.atoms.size()), AtomsCount});
            for (std::int32_t i = 0; i < n; ++i)
                if (step.atoms[static_cast<std::size_t>(i)].shownasdummyme)
                    atoms[static_cast<std::size_t>(i)]->FShowAsDummy = true;
        }
    }
    // 6-7.
    bool nonecoincide = false;
    const std::vector<char> drawnover = AtomsDrawnOver(nonecoincide);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (drawnover[static_cast<std::size_t>(i)] != 0) {
            TAtom& atom = *atoms[static_cast<std::size_t>(i)];
            atom.Visible = AtomIsVisible(i);
            atom.fsphere = nullptr;
            continue;
        }
        GenerateAtomToScene(i);
    }
    SetSticksSides();
    for (std::int32_t j = 0; j < BondsCount; ++j) bonds[static_cast<std::size_t>(j)]->GenerateToScene();
    RememberMovableScene(nonecoincide && rings.empty());
    GenerateSceneTail(rings);
    MovableScene.edits = SceneEditCount();
}

namespace {

// Steps 8 to 11 of the scene generation; the first seenfigures figures are the atoms'
// and bonds' figures of an earlier generation, which held spheres if spheresseen, whose
// overlap flags stand.
void GenerateSceneTail(const std::vector<TArCycleData>& rings, std::int32_t seenfigures, bool spheresseen) {
    // 8.
    ShownVaries.Generate();
    InstantVaries.Generate();
    Call(SceneAnnotationHooks.GenerateShownVectors);
    Call(SceneAnnotationHooks.GenerateConstantShownVectors);
    Call(SceneAnnotationHooks.GenerateMeshes);
    // 9.
    if (!rings.empty()) {
        const TPen& pen = info->bondsinfo[btAromatic].F2dStick1Pen;
        for (const TArCycleData& r : rings) AddArCycleToFigures(r.CentPos, r.PlaneNormalOrient, r.CycleRad, pen);
    }
    // 10.
    if (info->SelectAtomsWithBorder) {
        for (std::int32_t k = 1; k <= selected.selnum; ++k) {
            const tseltype& e = selected.selatoms[static_cast<std::size_t>(k)];
            if (e.atomnum < 0 || e.atomnum >= AtomsCount) continue;
            TSphere* sphere = atoms[static_cast<std::size_t>(e.atomnum)]->fsphere;
            if (sphere != nullptr) AddFigureBorder(sphere, e.whiteselect);
        }
    }
    // 11.
    UnitePuting();
    SetSceneOverlapping(seenfigures, spheresseen);
    WatchObjectsInScene();
}

// Whether the atoms and bonds of the last generated scene are all of the kinds whose
// figures a move can put in place (one plain sphere per shown atom, at most one plain
// cylinder per bond, no captions, no coincident atoms), and where the figures made
// after them start.
void RememberMovableScene(bool nonecoincide) {
    TMovableScene& m = MovableScene;
    m.valid = false;
    m.atoms = AtomsCount;
    m.bonds = BondsCount;
    m.tailfigure = numberoffigures;
    m.tailputing = numberofownputing;
    m.tailid = maxid;
    if (!nonecoincide || numberofputingpointers != 0 || ExtractModeData.ExtractionMode) return;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        if (!a.caption.IsNil() || a.ShowVanSphere) return;
        if (a.fsphere == nullptr ? a.Visible : typeid(*a.fsphere) != typeid(TSphere)) return;
    }
    // The bonds of each atom: bondlist[bondstart[a]] .. bondlist[bondstart[a + 1] - 1].
    const auto n = static_cast<std::size_t>(AtomsCount);
    m.bondstart.assign(n + 1, 0);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!b.DrawnAsSingleStick()) return;
        if (b.Atom1 >= 0 && b.Atom1 < AtomsCount) ++m.bondstart[static_cast<std::size_t>(b.Atom1) + 1];
        if (b.Atom2 >= 0 && b.Atom2 < AtomsCount && b.Atom2 != b.Atom1)
            ++m.bondstart[static_cast<std::size_t>(b.Atom2) + 1];
    }
    for (std::size_t a = 0; a < n; ++a) m.bondstart[a + 1] += m.bondstart[a];
    m.bondlist.resize(static_cast<std::size_t>(m.bondstart[n]));
    std::vector<std::int32_t> fill(m.bondstart.begin(), m.bondstart.end() - 1);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.Atom1 >= 0 && b.Atom1 < AtomsCount)
            m.bondlist[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom1)]++)] = j;
        if (b.Atom2 >= 0 && b.Atom2 < AtomsCount && b.Atom2 != b.Atom1)
            m.bondlist[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom2)]++)] = j;
    }
    m.bondmark.assign(static_cast<std::size_t>(BondsCount), 0);
    m.mark = 0;
    m.moversmade = false;
    m.apartvalid = false;
    m.selection = SelectedAtomsNow();
    m.spheresbefore = std::any_of(atoms.begin(), atoms.begin() + AtomsCount,
                                  [](const auto& a) { return a->fsphere != nullptr; });
    m.valid = true;
}

// Whether two atoms are of one element and within kCoincidentAtomsDist (the test
// CoincidentAtomsKeepers makes).
bool Coincide(const TMovedAtom& a, const TMovedAtom& b) {
    constexpr double d = kCoincidentAtomsDist;
    if (a.type != b.type) return false;
    const double dx = b.pos.x - a.pos.x, dy = b.pos.y - a.pos.y, dz = b.pos.z - a.pos.z;
    return dx * dx + dy * dy + dz * dz <= d * d;
}

// Whether the moved atoms of one element lie at least kCoincidentAtomsDist + ApartMargin
// apart from each other now; if so, they are remembered with their positions.
constexpr double ApartMargin = 0.05;
bool RememberMovedApart(std::span<const std::int32_t> moved) {
    TMovableScene& m = MovableScene;
    m.apart.assign(moved.begin(), moved.end());
    m.apartfrom.clear();
    TMolDataSource spots;
    spots.SetAtomsCapacity(static_cast<std::int32_t>(moved.size()));
    for (const std::int32_t a : moved) {
        const TMovedAtom& atom = m.spots[static_cast<std::size_t>(a)];
        spots.AddAtom(atom.type, atom.pos);
        m.apartfrom.push_back(atom.pos);
    }
    m.apartvalid = NoneCoincide(CoincidentAtomsKeepers(spots, kCoincidentAtomsDist + ApartMargin));
    return m.apartvalid;
}

// Whether the moved atoms, as they lie now, are still apart as remembered: they all moved
// by nearly one shift (the drag of a whole molecule), so that no two came closer by half
// the margin.
bool MovedStillApart(std::span<const std::int32_t> moved) {
    const TMovableScene& m = MovableScene;
    if (!m.apartvalid || !std::equal(moved.begin(), moved.end(), m.apart.begin(), m.apart.end())) return false;
    TVect lo{1e300, 1e300, 1e300};
    TVect hi{-1e300, -1e300, -1e300};
    for (std::size_t k = 0; k < moved.size(); ++k) {
        const TVect shift = SubstrVects(m.spots[static_cast<std::size_t>(moved[k])].pos, m.apartfrom[k]);
        lo = {std::min(lo.x, shift.x), std::min(lo.y, shift.y), std::min(lo.z, shift.z)};
        hi = {std::max(hi.x, shift.x), std::max(hi.y, shift.y), std::max(hi.z, shift.z)};
    }
    // Any two shifts differ by less than the box of all of them is wide (a shift that
    // is no number fails the test).
    const TVect spread = SubstrVects(hi, lo);
    return moved.empty() || spread.VectRad() < ApartMargin / 2;
}

// Whether an atom moved to its present place lies within kCoincidentAtomsDist of an atom
// of its element: then the atoms drawn may change. Few moved atoms are compared with
// every atom; many, among themselves, by how far they moved apart since they were
// last found apart, and with the unmoved atoms one by one while those are few; else
// the full search tells.
bool MovedAtomsMeetOthers(std::span<const std::int32_t> moved) {
    constexpr double PairsCompared = 4e6;
    TMovableScene& m = MovableScene;
    const auto fullsearch = [] { return !NoneCoincide(CoincidentAtoms()); };
    if (static_cast<double>(moved.size()) * AtomsCount <= PairsCompared) {
        for (const std::int32_t a : moved)
            for (std::int32_t j = 0; j < AtomsCount; ++j)
                if (j != a && Coincide(m.spots[static_cast<std::size_t>(a)], m.spots[static_cast<std::size_t>(j)]))
                    return true;
        return false;
    }
    if (!MovedStillApart(moved) && !RememberMovedApart(moved)) return fullsearch();
    m.atommark.assign(static_cast<std::size_t>(AtomsCount), 0);
    for (const std::int32_t a : moved) m.atommark[static_cast<std::size_t>(a)] = 1;
    std::vector<std::int32_t>& unmoved = m.unmoved;
    unmoved.clear();
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (m.atommark[static_cast<std::size_t>(i)] == 0) unmoved.push_back(i);
    if (static_cast<double>(moved.size()) * static_cast<double>(unmoved.size()) > PairsCompared) return fullsearch();
    for (const std::int32_t a : moved)
        for (const std::int32_t j : unmoved)
            if (Coincide(m.spots[static_cast<std::size_t>(a)], m.spots[static_cast<std::size_t>(j)])) return true;
    return false;
}

// The selected atoms, in selection order.
std::vector<std::int32_t> SelectedAtomsNow() {
    std::vector<std::int32_t> list;
    for (std::int32_t k = 1; k <= selected.selnum; ++k)
        list.push_back(selected.selatoms[static_cast<std::size_t>(k)].atomnum);
    return list;
}

// The drag move's scene: false when the scene must be generated anew.
bool MoveAtomsInScene(std::span<const std::int32_t> moved) {
    TMovableScene& m = MovableScene;
    if (!m.valid || !SceneBuildingOn || m.edits != SceneEditCount() || m.atoms != AtomsCount ||
        m.bonds != BondsCount || numberoffigures < m.tailfigure || numberofownputing < m.tailputing ||
        info->Is2dStyle() || ExtractModeData.ExtractionMode)
        return false;
    for (const std::int32_t a : moved)
        if (a < 0 || a >= AtomsCount) return false;
    // The selection is the one the last scene drew (the atoms' selection flags follow it).
    if (SelectedAtomsNow() != m.selection) return false;
    const TMoleculeDrawState state =
        AtomBondHooks.DrawState != nullptr ? AtomBondHooks.DrawState() : TMoleculeDrawState{};
    if (!m.moversmade || state.lessercyls != m.lessercyls || state.ShowBonds != m.showbonds) {
        // Read once for the moves that follow: what each bond's cylinder needs, each
        // atom's place, sphere and element.
        m.movers.clear();
        for (std::int32_t j = 0; j < BondsCount; ++j)
            m.movers.push_back(bonds[static_cast<std::size_t>(j)]->StickMover(state));
        m.spots.clear();
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
            m.spots.push_back({atom.pos, atom.fsphere, SpotType(atom)});
        }
        m.lessercyls = state.lessercyls;
        m.showbonds = state.ShowBonds;
        m.moversmade = true;
    }
    for (const std::int32_t a : moved)
        m.spots[static_cast<std::size_t>(a)].pos = atoms[static_cast<std::size_t>(a)]->pos;
    if (MovedAtomsMeetOthers(moved)) return false;
    // The cylinders of the moved atoms' bonds (each once); one that would now appear or
    // vanish sends the move to a full generation.
    if (++m.mark == 0) {
        std::fill(m.bondmark.begin(), m.bondmark.end(), 0);
        m.mark = 1;
    }
    for (const std::int32_t a : moved) {
        const auto first = m.bondstart[static_cast<std::size_t>(a)];
        const auto last = m.bondstart[static_cast<std::size_t>(a) + 1];
        for (std::int32_t k = first; k < last; ++k) {
            const std::int32_t j = m.bondlist[static_cast<std::size_t>(k)];
            if (m.bondmark[static_cast<std::size_t>(j)] == m.mark) continue;
            m.bondmark[static_cast<std::size_t>(j)] = m.mark;
            const TStickMover& mover = m.movers[static_cast<std::size_t>(j)];
            if (mover.shown && !mover.Move(m.spots[static_cast<std::size_t>(mover.atom1)].pos,
                                           m.spots[static_cast<std::size_t>(mover.atom2)].pos))
                return false;
        }
    }
    for (const std::int32_t a : moved) {
        const TMovedAtom& atom = m.spots[static_cast<std::size_t>(a)];
        if (atom.sphere != nullptr) atom.sphere->MoveTo(atom.pos.x, atom.pos.y, atom.pos.z);
    }
    // What follows the atoms and bonds is made again, as GenerateScene makes it; their
    // spheres keep the overlap flags they have.
    fullzbuffering = NeedTotalZBuffer;
    CurrentMoleculeHasAromaticCycles = false;
    ClearSceneFrom(m.tailfigure, m.tailputing);
    SelectedObject = nullptr;
    maxid = m.tailid;
    GenerateSceneTail({}, m.tailfigure, m.spheresbefore);
    m.edits = SceneEditCount();
    return true;
}

}  // namespace

bool GenerateSceneAfterMove(std::span<const std::int32_t> moved) {
    if (MoveAtomsInScene(moved)) return true;
    GenerateScene();
    return false;
}

bool FindAFigure(int x, int y, std::int32_t& num, bool& isbond) {
    double zmin = 1e20;
    std::int32_t best = -1;
    bool bestbond = false;
    const double vx = x;
    const double vy = y;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (!AtomIsVisible(i)) continue;
        double z = 0.0;
        if (atoms[static_cast<std::size_t>(i)]->PointInSelf(vx, vy, z) && z < zmin) {
            zmin = z;
            best = i;
        }
    }
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        double z = 0.0;
        if (bonds[static_cast<std::size_t>(j)]->PointInSelf(vx, vy, z) && z < zmin) {
            zmin = z;
            best = j;
            bestbond = true;
        }
    }
    if (best < 0) return false;
    num = best;
    isbond = bestbond;
    return true;
}

bool AllAtomsWithinScreen() {
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (!atoms[static_cast<std::size_t>(i)]->WithinScreen()) return false;
    return true;
}

std::int32_t FindAtom(const TAtom* atom) {
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (atoms[static_cast<std::size_t>(i)].get() == atom) return i;
    return -1;
}

}  // namespace qm

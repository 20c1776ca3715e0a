#pragma once
// The display objects of the atoms and bonds of the molecule shown in the main window.
//
// TAtom and TBond carry, beside position, element and bond partners, what the picture
// needs: the style in force (individual, or from the scheme), the caption, selection
// and visibility flags, and the figures made for them by the last scene generation.
// The current molecule owns them (current/Molecules.h); scene generation calls their
// GenerateToScene, which adds figures through the scene store (render/drawmol.h).
//
// Figure references (fsphere, fcyl, ffigures) are borrowed from the scene and valid
// from one scene generation until the next ClearScene. Pre-lit sphere pictures are
// shared per element through the cache of render/withspheremaps.h; an atom with an
// individual look (own style, caption painted on the sphere, another scheme in mixed
// mode) keeps pictures of its own, drawn on first use and freed by StyleChanged.
//
// What atoms and bonds read of the current molecule (its atom objects, its scene
// switches) comes through AtomBondHooks, which the current molecule installs at
// start-up (InitCurrentMolecule); captions, labels and 2D bond lines are added with the
// scene store's figure creation (render/drawmol.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/BasicMolDecl_u_styles.h"
#include "molecule/chemdata_u.h"
#include "render/declarationsforbitmap.h"
#include "render/objects3dclasses_u.h"
#include "render/picsandcaptions.h"

namespace qm {

// ---------------------------------------------------------------------------------
// What atoms and bonds read of the current molecule

class TAtom;

// The current molecule's switches that the figures of atoms and bonds follow.
struct TMoleculeDrawState {
    // Atom spheres are drawn with their radius times AtomSizeCoef.
    bool SmallAtoms = false;
    double AtomSizeCoef = 0.5;
    // Bonds are drawn.
    bool ShowBonds = true;
    // Single-cylinder bonds start at the sphere surfaces instead of the atom centres.
    bool lessercyls = true;
    // Captions are drawn on selected atoms (and bonds between selected atoms) only.
    bool ShowLabelsOnSelectedAtomsOnly = false;
    // The molecule has aromatic rings drawn as circles (2D styles draw every bond with
    // line type 1 then).
    bool HasAromaticCycles = false;
};

struct TAtomBondHooks {
    // The switches; while empty: the defaults of TMoleculeDrawState.
    TMoleculeDrawState (*DrawState)() = nullptr;
    // The current molecule's atom objects; while empty: no atoms (a bond then adds no
    // figure, invalidation touches no atom).
    std::int32_t (*AtomsCount)() = nullptr;
    TAtom* (*AtomAt)(std::int32_t index) = nullptr;
    // The index of the bond joining two atoms, -1 when none; while empty: -1.
    std::int32_t (*FindBond)(std::int32_t atom1, std::int32_t atom2) = nullptr;
    // Recomputes the automatic atom labels after a change of scheme; while empty:
    // nothing (no automatic labels).
    void (*UpdateLabelsOnAtoms_Visibility)() = nullptr;
    // The orientation point of a bond's 2D strokes (the mean of the neighbouring atoms
    // with multiple or aromatic bonds); while empty: the zero vector.
    TVect (*GetOrientPos)(std::int32_t bondnum) = nullptr;
};
extern TAtomBondHooks AtomBondHooks;

// ---------------------------------------------------------------------------------
// Atoms

class TAtom {
public:
    TAtom();
    ~TAtom();
    TAtom(const TAtom&) = delete;
    TAtom& operator=(const TAtom&) = delete;

    // The atom's own pre-lit pictures (lit, in shadow); null until drawn.
    std::unique_ptr<TSphereMap> fmap;
    std::unique_ptr<TSphereMap> fshmap;
    // The sphere made by the last scene generation; null when the atom was not drawn.
    TSphere* fsphere = nullptr;
    std::string Name;
    TVect pos;
    TAtomType typ = 0;
    bool ShowVanSphere = false;
    TCaptionData caption;
    // The caption's digits are drawn at normal size even when its style asks for small
    // digits.
    bool IgnoreSmallDigsForCaption = false;
    // Individual style overriding the scheme; null for none.
    std::unique_ptr<TAtomTypeInfo> FIndividStyle;
    bool Selected = false;
    // A selected atom is drawn grey instead of with the selection surface.
    bool GraySelection = false;
    // The atom is generated into the scene (set before each generation).
    bool Visible = false;
    // Hidden by the user, hidden by the automatic labels.
    bool FHide = false;
    bool FSpecHide = false;
    // The style in force (UpdateCurStyle).
    std::unique_ptr<TAtomTypeInfo> FCurStyle;
    // The scheme applied to the atom in mixed-schemes mode.
    std::int32_t FSchemeApplied = 0;
    // Drawn with the style of the dummy atom.
    bool FShowAsDummy = false;

    // FCurStyle := the source style (individual, the atom's scheme in mixed mode, else
    // the current scheme's element style); a selected atom of a scheme that does not
    // mark selection by a frame takes the grey or the selection surface, keeping the
    // source's transparency.
    void UpdateCurStyle();
    // FIndividStyle when set, else the current scheme's style of the element.
    const TAtomTypeInfo& GetSourceStyle() const;
    void SetNewStyle(const TAtomTypeInfo& style);
    void RestoreDefaultStyle();
    // Copies newcaption, frees the own pictures; true when the text changed.
    bool SetCaption(const TCaptionData& newcaption);
    // Frees the own pictures (redrawn on next use).
    void StyleChanged();
    // The caption is painted on the sphere: not empty, on the atom and 3D.
    bool SurfLabeled() const;
    bool AtomUsesIndividualMap() const;
    // The pre-lit pictures to draw the atom with: null without lighting; a shared
    // picture when the atom looks like its element (or like every selected atom);
    // else the atom's own, drawn on first use.
    PSpheremap GetMap();
    PSpheremap GetShMap();
    void DrawMap();
    void DrawShMap();
    void FreeMap() { fmap.reset(); }
    void FreeShMap() { fshmap.reset(); }
    // The van der Waals radius of the element.
    double GetVanRad() const;
    bool Hidden() const { return FHide || FSpecHide; }
    // The hit test of the atom's sphere; false without one.
    bool PointInSelf(double vx, double vy, double& z) const;
    // The sphere's projected centre lies in front of the camera and strictly inside the
    // scene window.
    bool WithinScreen() const;
    // Adds the atom's figures: its sphere (with the caption on it when it goes there),
    // a label beside it, its van der Waals sphere. Nothing when not Visible.
    void GenerateToScene();

private:
    bool UsesSharedMap() const;
};

// ---------------------------------------------------------------------------------
// Bonds

// What a bond drawn as a single stick needs to put its cylinder where GenerateToScene
// would make it for new positions of its atoms (TBond::StickMover), read once.
struct TStickMover {
    // False: the bond has no figure wherever its atoms are (hidden, bonds not shown, an
    // atom not shown).
    bool shown = false;
    std::int32_t atom1 = -1;
    std::int32_t atom2 = -1;
    // The atoms' and the stick's radii.
    double r1 = 0.0;
    double r2 = 0.0;
    double k = 0.0;
    bool lessercyls = true;
    // The cylinder the last scene generation made; null when the spheres left too
    // little of the bond to draw.
    TCylinder* cyl = nullptr;

    // Puts cyl where GenerateToScene would now make it for atoms at p1 and p2; false
    // when GenerateToScene would now make a cylinder where there is none or none where
    // there is one.
    bool Move(const TVect& p1, const TVect& p2) const;
};

class TBond {
public:
    TBond() = default;
    TBond(const TBond&) = delete;
    TBond& operator=(const TBond&) = delete;

    // The figures made for the bond by the last scene generation (borrowed).
    std::vector<T3dfigure*> ffigures;
    // The bond's single cylinder (borrowed); null for none.
    TCylinder* fcyl = nullptr;
    std::int32_t Atom1 = 0;
    std::int32_t Atom2 = 0;
    TBondType Typ = btSingle;
    // Individual style; null for none.
    std::unique_ptr<TBondTypeInfo> StyleInfo;
    // The caption: most bonds share the record of their style (TSharedCaption).
    TSharedCaption caption;
    // Not drawn as a bond (left out of molecule copies and undo snapshots).
    bool FHide = false;
    // The side on which the sticks of a bond drawn with several cylinders lie beside
    // each other: a world direction across the bond (towards a neighbour of one of its
    // atoms), set by the scene generation before GenerateToScene; nil when the bond has
    // no such neighbour. The sticks then lie in the plane of the bond and that
    // neighbour, so a bond looks the same in every frame its molecule is given in.
    TVect FSticksSide;

    // StyleInfo when set; else the scheme's style of the bond type (in mixed-schemes
    // mode the scheme both atoms share, when it is not the current one).
    const TBondTypeInfo& GetStyle() const;
    void SetNewStyle(const TBondTypeInfo& style);
    void RestoreDefaultStyle() { StyleInfo.reset(); }
    void SetCaption(const TCaptionData& newcaption) { caption.Assign(newcaption); }
    void SetCaption(const TSharedCaption& newcaption) { caption = newcaption; }
    bool SurfLabeled() const;
    // atomnum is Atom1 or Atom2; otheratom gets the other end.
    bool IsWithAtom(std::int32_t atomnum, std::int32_t& otheratom) const;
    // The bond shares an atom with bond bondnum of the current molecule; commonatom is
    // that bond's Atom1 when shared, its Atom2 when that is shared too.
    bool ConnectedWithBond(std::int32_t bondnum, std::int32_t& commonatom) const;
    bool HasDummyAtom() const;
    bool HasHydrogenAtom() const;
    // The hit test of fcyl when set, else of any figure of ffigures.
    bool PointInSelf(double vx, double vy, double& z) const;
    // Adds the bond's figures (cylinders, beads or the 2D stick) and its caption.
    void GenerateToScene();
    // The bond's figures are at most one plain cylinder (no caption, one stick, not 2D)
    // and depend on nothing but its atoms' styles and positions.
    bool DrawnAsSingleStick() const;
    // For a bond DrawnAsSingleStick whose figures the last scene generation made: what
    // puts its cylinder in place when its atoms (and nothing else) move.
    TStickMover StickMover(const TMoleculeDrawState& state) const;
};

// Needed by ConnectedWithBond: the current molecule's bond objects; installed with the
// atom hooks. While empty: no bonds.
struct TBondListHooks {
    TBond* (*BondAt)(std::int32_t index) = nullptr;
    std::int32_t (*BondsCount)() = nullptr;
};
extern TBondListHooks BondListHooks;

// ---------------------------------------------------------------------------------
// Free functions

// Offsets of the n parallel cylinders of a multiple bond in the plane z = 0: one
// offset (0, 0, 0) for n = 1, else n points on a circle of radius
// cylrad x 0.8 / sin(pi / n). cyls gets n entries (none for n < 1).
void SetCylsToRound(double cylrad, std::int32_t cylnum, std::vector<TVect>& cyls);
// Turns the stick offsets of SetCylsToRound about their axis so that, once turned by
// `turn` (which takes their z axis onto `axis`), the first lies on the side of `side`
// across the axis. Nothing for a side along the axis or nil.
void RollSticksToSide(std::vector<TVect>& offsets, const TRotMatrix& turn, const TVect& axis, const TVect& side);
// The ends of a line between two spheres, gapdist off their surfaces; false when the
// centres are closer than the smaller of sphrad1 + sphrad2 + gapdist and 0.05.
bool CountLineCoordsToAvoidSphereIntersection(const TVect& sphpos1, const TVect& sphpos2, double sphrad1,
                                              double sphrad2, double gapdist, TVect& pos1, TVect& pos2);
// Bond type of a bond order: above 0.55 single (below 1.2), aromatic (below 1.65),
// double (below 2.5), else triple; 0.55 or less a hydrogen bond.
TBondType BondOrderToType(double order);

}  // namespace qm

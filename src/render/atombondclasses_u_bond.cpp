// Bond display objects and the free helpers of the atom and bond objects.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "render/atombondclasses_u.h"
#include "render/bondturn.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_light.h"
#include "render/withidbuffer.h"

namespace qm {

namespace {

// Turns bonds into sticks, beads or 2D lines between their atoms, and moves single sticks without
// a new scene generation. TBond::GenerateToScene reads the atoms through the hooks, takes
// positions and current styles from them, works out where the spheres cut the stick and adds the
// figures, keeping borrowed pointers to them. StickMover records the same inputs once, and Move
// repeats the same end calculation, so both place a stick alike. Atoms have to be generated before
// their bonds, because the bonds read FCurStyle and mark the atoms' fresh spheres as overlapping.
TMoleculeDrawState DrawStateNow() {
    return AtomBondHooks.DrawState != nullptr ? AtomBondHooks.DrawState() : TMoleculeDrawState{};
}

// Gives null for missing hooks as well as for an index out of range, so callers have one test to
// make.
TAtom* AtomAt(std::int32_t index) {
    if (AtomBondHooks.AtomAt == nullptr || AtomBondHooks.AtomsCount == nullptr) return nullptr;
    if (index < 0 || index >= AtomBondHooks.AtomsCount()) return nullptr;
    return AtomBondHooks.AtomAt(index);
}

TBond* BondAt(std::int32_t index) {
    if (BondListHooks.BondAt == nullptr || BondListHooks.BondsCount == nullptr) return nullptr;
    if (index < 0 || index >= BondListHooks.BondsCount()) return nullptr;
    return BondListHooks.BondAt(index);
}

// An atom that was not drawn has no sphere, and then there is nothing to mark.
void MarkOverlapping(TAtom* atom) {
    if (atom != nullptr && atom->fsphere != nullptr) atom->fsphere->Overlapping = true;
}

}  // namespace

// MatrixToVect of a bond's direction, remembered by the exact direction: from one
// scene to the next of a drag most bonds keep theirs, and the turn is the costliest part
// of a bond's figures. A table of recent directions, each in the slot of its hash (a
// direction that meets another's slot replaces it); the turn is a function of the
// direction alone, so a remembered one is the one MatrixToVect would give.
TRotMatrix BondTurn(const TVect& dir) {
    struct TEntry {
        // The key is the bit pattern of each component, so 0.0 and -0.0 are different directions
        // here and only an exact repeat is a hit.
        std::uint64_t x = 0, y = 0, z = 0;
        // Tells an unused slot from a stored zero direction, whose key bits are all zero as well.
        bool set = false;
        TRotMatrix turn;
    };
    constexpr std::size_t turnslots = std::size_t{1} << 15;
    // One table per thread, so no lock is needed; it is allocated on the thread's first call.
    thread_local std::vector<TEntry> table;
    if (table.empty()) table.resize(turnslots);
    const std::uint64_t x = std::bit_cast<std::uint64_t>(dir.x);
    const std::uint64_t y = std::bit_cast<std::uint64_t>(dir.y);
    const std::uint64_t z = std::bit_cast<std::uint64_t>(dir.z);
    // Multiplying carries the influence of low bits upwards, which is why the slot is taken from
    // the top of the hash: shifting by 49 leaves 15 bits, 0 to 32767, one value for each of the
    // 32768 slots.
    const std::uint64_t h = (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full) ^ (z * 0x165667B19E3779F9ull);
    TEntry& e = table[static_cast<std::size_t>(h >> 49) & (turnslots - 1)];
    // The whole key is compared, so two directions that share a slot cost a new calculation but
    // never get each other's turn.
    if (!e.set || e.x != x || e.y != y || e.z != z) {
        e.x = x;
        e.y = y;
        e.z = z;
        e.set = true;
        e.turn = MatrixToVect(dir);
    }
    // Returned by value, so a later call that replaces the slot does not change a turn already
    // handed out.
    return e.turn;
}

// ---------------------------------------------------------------------------------
// Free functions

void SetCylsToRound(double cylrad, std::int32_t cylnum, std::vector<TVect>& cyls) {
    cyls.clear();
    if (cylnum < 1) return;
    // Treated apart because sin(pi / 1) is practically zero and the radius below would become
    // huge.
    if (cylnum == 1) {
        cyls.push_back(NilVect());
        return;
    }
    // Neighbouring centres lie 2r sin(pi / n) = 1.6 cylrad apart whatever n is, less than a
    // stick's diameter, so the sticks run into each other. For n = 2 the radius is 0.8 cylrad and
    // the centres lie at plus and minus that on the x axis.
    const double r = cylrad * 0.8 / std::sin(std::numbers::pi / cylnum);
    for (std::int32_t i = 0; i < cylnum; ++i) {
        const double a = 2.0 * std::numbers::pi * i / cylnum;
        cyls.push_back({r * std::cos(a), r * std::sin(a), 0.0});
    }
}

void RollSticksToSide(std::vector<TVect>& offsets, const TRotMatrix& turn, const TVect& axis, const TVect& side) {
    const double axislen = axis.VectRad();
    // An axis without length has no direction to turn about, so the offsets stay as they are.
    if (offsets.empty() || axislen <= 0.0) return;
    const TVect a = MultVect(axis, 1.0 / axislen);
    // The side across the axis, and where the first stick lies now.
    const TVect across = SubstrVects(side, MultVect(a, ScalMult(side, a)));
    const double acrosslen = across.VectRad();
    const TVect first = RotateVect(offsets.front(), turn);
    const double firstlen = first.VectRad();
    // A side along the axis leaves nothing across it, and a first offset of no length, as a single
    // stick has, points nowhere; either would mean dividing by almost zero below.
    if (acrosslen < 1e-8 || firstlen < 1e-12) return;
    const TVect want = MultVect(across, 1.0 / acrosslen);
    const TVect now = MultVect(first, 1.0 / firstlen);
    // The cross product measured along the axis gives the sine and the dot product the cosine, so
    // the angle has its sign and covers the full circle. With now on x, want on y and the axis on
    // z it is a quarter turn.
    const double angle = std::atan2(ScalMult(VectMult(now, want), a), ScalMult(now, want));
    // The offsets lie in the plane of the turn's own z axis: turning them about it by
    // the angle (or by its negative, should the turn mirror) brings the first stick onto
    // the side.
    const auto rolled = [&offsets](double t) {
        // Builds a new list, so the offsets are still unturned when the opposite angle has to be
        // tried.
        std::vector<TVect> res;
        res.reserve(offsets.size());
        const double c = std::cos(t);
        const double s = std::sin(t);
        for (const TVect& o : offsets) res.push_back({o.x * c - o.y * s, o.x * s + o.y * c, o.z});
        return res;
    };
    std::vector<TVect> plus = rolled(angle);
    const TVect check = RotateVect(plus.front(), turn);
    // Compares the cosine with 0.999, so the first stick may be about 2.5 degrees off and still
    // count as being on the wanted side.
    if (ScalMult(check, want) >= 0.999 * firstlen) {
        offsets = std::move(plus);
        return;
    }
    offsets = rolled(-angle);
}

bool CountLineCoordsToAvoidSphereIntersection(const TVect& sphpos1, const TVect& sphpos2, double sphrad1,
                                              double sphrad2, double gapdist, TVect& pos1, TVect& pos2) {
    const TVect u = SubstrVects(sphpos2, sphpos1);
    const double d = u.VectRad();
    // On false pos1 and pos2 are left untouched. Because the smaller of the two limits counts,
    // spheres that overlap still give a line when their centres are at least 0.05 apart.
    if (d < std::min(sphrad1 + sphrad2 + gapdist, 0.05)) return false;
    // u is not of unit length, hence the division by d. With centres at x = 0 and 2, radii 0.3 and
    // 0.2 and a gap of 0.1 the ends come out at 0.4 and 1.7.
    pos1 = SumVects(sphpos1, MultVect(u, (sphrad1 + gapdist) / d));
    pos2 = SubstrVects(sphpos2, MultVect(u, (sphrad2 + gapdist) / d));
    return true;
}

// A value on an upper limit belongs to the next type: 1.2 is aromatic, 1.65 double and 2.5 triple.
TBondType BondOrderToType(double order) {
    if (order > 0.55) {
        if (order < 1.2) return btSingle;
        if (order < 1.65) return btAromatic;
        if (order < 2.5) return btDouble;
        return btTriple;
    }
    return btHBond;
}

namespace {

// Where the cylinder of a single-stick bond of radius k runs between atoms of radii r1
// and r2 at p1 and p2 (dir = p2 - p1, d its length): its ends and the lengths cut off
// them; false when the spheres leave too little of it to draw.
bool SingleStickEnds(const TVect& p1, const TVect& p2, const TVect& dir, double d, double r1, double r2, double k,
                     bool lessercyls, TVect& end1, TVect& end2, double& range1, double& range2) {
    // A stick of radius k meets a sphere of radius r at sqrt(r*r - k*k) from its centre. For r =
    // 0.5 and k = 0.3 that is 0.4, so two such atoms 1.5 apart leave 0.7 of stick to draw.
    const double i1 = SafeSqrt(r1 * r1 - k * k);
    const double i2 = SafeSqrt(r2 * r2 - k * k);
    const bool draw = d - i1 - i2 >= 0.01;
    end1 = p1;
    end2 = p2;
    range1 = 0.0;
    range2 = 0.0;
    // The cut is handed on in one of two ways, not both: either the ends move and the ranges stay
    // 0, or the ends stay at the atom centres and the ranges carry the cut lengths. Division by d
    // is possible here because draw requires d to be at least 0.01.
    if (draw && lessercyls) {
        // The cylinder runs between the sphere surfaces.
        end1 = SumVects(p1, MultVect(dir, i1 / d));
        end2 = SubstrVects(p2, MultVect(dir, i2 / d));
    } else {
        range1 = i1;
        range2 = i2;
    }
    return draw;
}

}  // namespace

// ---------------------------------------------------------------------------------
// TBond

const TBondTypeInfo& TBond::GetStyle() const {
    // An individual style comes first, then the scheme shared by both atoms, then the current one.
    // The reference is borrowed from whichever of them supplied it.
    if (StyleInfo) return *StyleInfo;
    if (SchemesData.MixedSchemesMode) {
        const TAtom* a1 = AtomAt(Atom1);
        const TAtom* a2 = AtomAt(Atom2);
        // Atoms of two different schemes have no common style to offer, so their bond falls
        // through to the current scheme, as does one whose scheme index is not valid.
        if (a1 != nullptr && a2 != nullptr && a1->FSchemeApplied == a2->FSchemeApplied &&
            a1->FSchemeApplied != SchemesData.curscheme) {
            const std::int32_t s = a1->FSchemeApplied;
            if (s >= 0 && s < SchemesData.SchemesCount && SchemesData.schemes[static_cast<std::size_t>(s)])
                return SchemesData.schemes[static_cast<std::size_t>(s)]->bondsinfo[Typ % SchemeBondTypesCount];
        }
    }
    return info->bondsinfo[Typ % SchemeBondTypesCount];
}

void TBond::SetNewStyle(const TBondTypeInfo& style) {
    if (!StyleInfo) StyleInfo = std::make_unique<TBondTypeInfo>();
    StyleInfo->Assign(style);
}

bool TBond::SurfLabeled() const { return !caption->IsNil() && caption->fOnAtom && caption->fstyle3d; }

bool TBond::IsWithAtom(std::int32_t atomnum, std::int32_t& otheratom) const {
    if (atomnum == Atom1) {
        otheratom = Atom2;
        return true;
    }
    if (atomnum == Atom2) {
        otheratom = Atom1;
        return true;
    }
    return false;
}

bool TBond::ConnectedWithBond(std::int32_t bondnum, std::int32_t& commonatom) const {
    const TBond* other = BondAt(bondnum);
    // For an unknown bond commonatom keeps the value the caller gave it.
    if (other == nullptr) return false;
    bool shared = false;
    if (other->Atom1 == Atom1 || other->Atom1 == Atom2) {
        commonatom = other->Atom1;
        shared = true;
    }
    if (other->Atom2 == Atom1 || other->Atom2 == Atom2) {
        commonatom = other->Atom2;
        shared = true;
    }
    return shared;
}

// An atom that cannot be found does not count as a dummy atom.
bool TBond::HasDummyAtom() const {
    const TAtom* a1 = AtomAt(Atom1);
    const TAtom* a2 = AtomAt(Atom2);
    return (a1 != nullptr && a1->typ == 0) || (a2 != nullptr && a2->typ == 0);
}

bool TBond::HasHydrogenAtom() const {
    const TAtom* a1 = AtomAt(Atom1);
    const TAtom* a2 = AtomAt(Atom2);
    return (a1 != nullptr && a1->typ == 1) || (a2 != nullptr && a2->typ == 1);
}

bool TBond::PointInSelf(double vx, double vy, double& z) const {
    // A 2D bond is tested through its picking cylinder here and not through its lines. Multiple
    // and beaded bonds leave fcyl null and are tested figure by figure.
    if (fcyl != nullptr) return fcyl->PointInSelf(vx, vy, z);
    for (const T3dfigure* f : ffigures)
        if (f != nullptr && f->PointInSelf(vx, vy, z)) return true;
    return false;
}

void TBond::GenerateToScene() {
    // The figures of the previous generation are gone with ClearScene.
    fcyl = nullptr;
    // Only the pointers are dropped; the figures belong to the scene.
    ffigures.clear();
    TAtom* a1 = AtomAt(Atom1);
    TAtom* a2 = AtomAt(Atom2);
    if (a1 == nullptr || a2 == nullptr) return;
    const TVect p1 = a1->pos;
    const TVect p2 = a2->pos;
    const TVect dir = SubstrVects(p2, p1);
    const double d = dir.VectRad();
    // The radii come from FCurStyle, so it must be up to date for both atoms before this call.
    const double r1 = a1->FCurStyle->Radius;
    const double r2 = a2->FCurStyle->Radius;
    const TBondTypeInfo& style = GetStyle();
    const TMoleculeDrawState state = DrawStateNow();
    // Asked by the hidden and the 2D branch only; the cylinder and bead branches test the caption
    // themselves. With captions limited to selected atoms, both ends have to be selected.
    const bool captiononbond = !caption->IsNil() && caption->fOnAtom &&
                               !(state.ShowLabelsOnSelectedAtomsOnly && (!a1->Selected || !a2->Selected));
    const auto addmidcaption = [&] {
        AddCaptionToFigures(caption->ftext, MidOfVects(p1, p2), 0.1, caption->ffont, caption->fpropsize,
                            caption->fSizeKoef * 0.3, false, false);
    };

    // 1. A hidden bond shows only its caption with a thin line.
    if (FHide) {
        if (captiononbond) {
            addmidcaption();
            TVect q1, q2;
            // Atoms too close together give no line, and the caption then stands alone.
            if (CountLineCoordsToAvoidSphereIntersection(p1, p2, r1, r2, 0.1, q1, q2)) AddSimpleLineToFigures(q1, q2);
        }
        return;
    }

    // 2.
    if (!state.ShowBonds || !a1->Visible || !a2->Visible) return;

    // 3. 2D style: the two-line stick, an invisible cylinder for picking and labels.
    if (style.F2dStyle) {
        const T2dLineType linetype = state.HasAromaticCycles ? T2dLineType{1} : style.F2dLineType;
        const std::int32_t bondnum = AtomBondHooks.FindBond != nullptr ? AtomBondHooks.FindBond(Atom1, Atom2) : -1;
        ffigures.push_back(
            AddComplexLineToFigures(p1, p2, linetype, style.F2dStick1Pen, style.F2dStick2Pen, bondnum));
        // Kept in fcyl but not in ffigures, which is how StickMover can tell it from a drawn
        // stick.
        fcyl = AddCylinderToFigures(p1, p2, 0.0, 0.0, style.Radius, 0, BlackSurface(), BlackSurface(), 2.0, 0.0,
                                    true, false, false);
        if (captiononbond) addmidcaption();
        return;
    }

    const double k = style.Radius;
    bool withcaption = false;
    if (style.Style == normalcylinder || style.Style == doublecylinder) {
        // 4. Cylinders.
        const std::int32_t n = std::max<std::int32_t>(style.Number, 1);
        TVect end1 = p1;
        TVect end2 = p2;
        double range1 = 0.0;
        double range2 = 0.0;
        bool draw = true;
        // A single stick may be left out when the spheres leave too little of it; several sticks
        // are drawn at any distance.
        if (n == 1) {
            draw = SingleStickEnds(p1, p2, dir, d, r1, r2, k, state.lessercyls, end1, end2, range1, range2);
        } else {
            // The radius around the whole bundle: the circle of SetCylsToRound plus one stick
            // radius. Two sticks of radius 0.1 give 0.18, so a sphere of radius 0.5 cuts them
            // about 0.466 from its centre. The ends stay at the atom centres and only the ranges
            // carry the cut.
            const double s = k + k * 0.8 / std::sin(std::numbers::pi / n);
            range1 = SafeSqrt(r1 * r1 - s * s);
            range2 = SafeSqrt(r2 * r2 - s * s);
        }
        if (draw) {
            tSurface col1 = style.surf;
            tSurface col2 = nilSurface();
            double kcol1 = 2.0;
            double blend = 0.0;
            if (style.Style == doublecylinder) {
                col1 = a1->FCurStyle->Surf;
                // Two surfaces are needed only when the ends can look different, by element or by
                // an individual look. Two plain atoms of the same element get one surface for the
                // whole stick.
                if (a1->typ != a2->typ || a1->AtomUsesIndividualMap() || a2->AtomUsesIndividualMap()) {
                    col2 = a2->FCurStyle->Surf;
                    kcol1 = 0.5;
                    blend = style.KInterColor;
                }
            }
            // Kept between bonds: a scene of thousands of bonds allocates it once.
            thread_local std::vector<TVect> offsets;
            // Empties the buffer before filling it, so nothing is left over from the bond before.
            SetCylsToRound(k, n, offsets);
            const TRotMatrix turn = BondTurn(dir);
            // Must come between SetCylsToRound and the loop: it works on the offsets while they
            // lie in the plane z = 0 and has to be given the same turn that the loop applies. A
            // single stick lies on the axis and has no side.
            if (n > 1) RollSticksToSide(offsets, turn, dir, FSticksSide);
            const bool transparent =
                a1->FCurStyle->Surf.transparent || a2->FCurStyle->Surf.transparent || style.surf.transparent;
            // The caption is painted on a single stick only; sticks of a multiple bond are added
            // without it.
            const bool labelled = SurfLabeled() && n == 1;
            for (const TVect& o : offsets) {
                const TVect off = RotateVect(o, turn);
                const TVect q1 = SumVects(end1, off);
                const TVect q2 = SumVects(end2, off);
                // Each stick has an identifier of its own, unlike the beads further down, which
                // share one.
                const Ident id = NewId();
                T3dfigure* figure = nullptr;
                if (labelled)
                    figure = AddLabeledCylinderToFigures(*caption, q1, q2, range1, range2, k, id, col1, col2,
                                                               kcol1, blend, true);
                else
                    figure = AddCylinderToFigures(q1, q2, range1, range2, k, id, col1, col2, kcol1, blend, false,
                                                  transparent, true);
                ffigures.push_back(figure);
                if (n > 1) figure->Overlapping = true;
            }
            // The kind is tested before the cast because ffigures holds base pointers. With
            // several sticks fcyl stays null.
            if (n == 1 && !ffigures.empty() && ffigures.back()->Kind() == TFigureKind::Cylinder) {
                fcyl = static_cast<TCylinder*>(ffigures.back());
                // A stick thicker than half the smaller sphere radius is marked together with both
                // spheres. For radii 0.4 and 0.3 the limit is 0.15, so a stick of 0.2 is marked.
                if (k > std::min(r1, r2) / 2.0) {
                    fcyl->Overlapping = true;
                    MarkOverlapping(a1);
                    MarkOverlapping(a2);
                }
            } else if (n > 1) {
                MarkOverlapping(a1);
                MarkOverlapping(a2);
            }
        }
        if (caption->IsNil()) return;
        // A caption beside the bond is attached to the single cylinder, so a bond without one gets
        // none.
        if (!caption->fOnAtom) {
            if (fcyl != nullptr) GeneratePutingCaption(fcyl, caption.Edit());
            return;
        }
        withcaption = true;
    } else if (style.Style == fragmented) {
        // 5. Beads between the two spheres.
        if (d > 0.0) {
            // The bead values are fractions of the bond length, so t runs from 0 at the first atom
            // to 1 at the second.
            const double kint = k / d;
            const double km = r1 / d;
            const double kr = 1.0 - (r1 + r2) / d;
            // Allows three bead radii of free length per bead. With d = 2, both radii 0.4 and k =
            // 0.09, kr is 0.6 and kint 0.045, which gives 4.44 and so 4 beads. Spheres that touch
            // or overlap make kr zero or negative, and no bead is drawn.
            const std::int32_t m = kint > 0.0 ? static_cast<std::int32_t>(std::trunc(kr / kint / 3.0)) : 0;
            if (m > 0) {
                // The gap left over for each bead. In the same example it is 0.6 / 4 - 0.09 = 0.06
                // and span is 0.45, so the bead centres lie at 0.26, 0.41, 0.56 and 0.71 of the
                // bond.
                const double step = kr / m - 2.0 * kint;
                const double span = kint * (2.0 * m - 2.0) + step * (m - 1);
                const Ident id = NewId();
                for (std::int32_t i = 0; i < m; ++i) {
                    // A single bead is treated apart because m - 1 would be a division by zero;
                    // span is 0 then.
                    const double t = m < 2 ? km + step + span : km + step + span * i / (m - 1);
                    const TVect c = SumVects(p1, MultVect(dir, t));
                    ffigures.push_back(AddSimpleSphereToFigures(c.x, c.y, c.z, k, id, style.surf, true));
                }
            }
        }
        if (caption->IsNil()) return;
        withcaption = true;
    }
    // 6.
    if (withcaption && !caption->fstyle3d)
        AddCaptionToFigures(caption->ftext, caption->ffont, caption->fpropsize, caption->fSizeKoef * 0.3, ffigures);
}

// Has to agree with the branches of GenerateToScene: a Number below 1 is drawn as one stick there,
// hence the test for at most 1 here.
bool TBond::DrawnAsSingleStick() const {
    if (!caption->IsNil()) return false;
    if (FHide) return true;  // without a caption: no figure, wherever its atoms are
    const TBondTypeInfo& style = GetStyle();
    return !style.F2dStyle && (style.Style == normalcylinder || style.Style == doublecylinder) &&
           style.Number <= 1;
}

TStickMover TBond::StickMover(const TMoleculeDrawState& state) const {
    TStickMover m;
    const TAtom* a1 = AtomAt(Atom1);
    const TAtom* a2 = AtomAt(Atom2);
    // These are the conditions under which GenerateToScene makes no figure for such a bond, and
    // they must be kept the same. The mover returned has shown false, and its Move then succeeds
    // without doing anything.
    if (FHide || a1 == nullptr || a2 == nullptr || !state.ShowBonds || !a1->Visible || !a2->Visible) return m;
    m.shown = true;
    m.atom1 = Atom1;
    m.atom2 = Atom2;
    // Radii are copied, not looked up again, so a mover is out of date once a style or the
    // selection changes them.
    m.r1 = a1->FCurStyle->Radius;
    m.r2 = a2->FCurStyle->Radius;
    m.k = GetStyle().Radius;
    m.lessercyls = state.lessercyls;
    // Taken only when the cylinder is the bond's one and only figure; null also stands for a stick
    // left out because the spheres were too close.
    m.cyl = fcyl != nullptr && ffigures.size() == 1 && ffigures.front() == fcyl ? fcyl : nullptr;
    return m;
}

bool TStickMover::Move(const TVect& p1, const TVect& p2) const {
    if (!shown) return true;
    const TVect dir = SubstrVects(p2, p1);
    const double d = dir.VectRad();
    TVect end1, end2;
    double range1 = 0.0;
    double range2 = 0.0;
    const bool draw = SingleStickEnds(p1, p2, dir, d, r1, r2, k, lessercyls, end1, end2, range1, range2);
    // A stick would have to appear or vanish, which moving cannot do, so the caller has to
    // generate the figures anew. With radii 0.5 and k = 0.3 each end loses 0.4, so atoms moved
    // from 1.5 to 0.8 apart leave nothing to draw.
    if (draw != (cyl != nullptr)) return false;
    if (!draw) return true;
    // GenerateToScene shifts the ends by the nil offset turned with the bond (one stick
    // lies on the axis). A finite direction turns with a finite matrix, which turns the
    // nil vector into signed zeros, and adding a zero leaves a finite nonzero number as
    // it is: only other ends need the turn.
    const auto plain = [](double v) { return std::isfinite(v) && v != 0.0; };
    const bool turnneeded = !(std::isfinite(dir.x) && std::isfinite(dir.y) && std::isfinite(dir.z) && plain(end1.x) &&
                              plain(end1.y) && plain(end1.z) && plain(end2.x) && plain(end2.y) && plain(end2.z));
    if (turnneeded) {
        const TVect off = RotateVect(NilVect(), BondTurn(dir));
        end1 = SumVects(end1, off);
        end2 = SumVects(end2, off);
    }
    // cyl cannot be null here, since both cases without a cylinder have returned above. It is
    // borrowed from the scene, so a mover must not be used after the next ClearScene.
    cyl->MoveTo(end1, end2, range1, range2);
    return true;
}

}  // namespace qm

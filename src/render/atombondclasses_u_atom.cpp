// Atom display objects.
#include <cmath>

#include "render/atombondclasses_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/picsandcaptions.h"
#include "render/drawmol.h"
#include "render/withidbuffer.h"
#include "render/withspheremaps.h"

namespace qm {

// Settles how an atom looks and turns it into figures of the scene. UpdateCurStyle resolves the
// style into FCurStyle, GetMap and GetShMap pick a shared picture or draw one of the atom's own,
// and GenerateToScene puts both together and keeps the resulting sphere for the hit tests. The
// global info and SchemesData supply the scheme, and the hooks defined here supply the molecule's
// switches. Own pictures are reused once drawn, so a change of look has to be followed by
// StyleChanged.
TAtomBondHooks AtomBondHooks;
TBondListHooks BondListHooks;

// info must already point at a scheme when an atom is made. FCurStyle is allocated here because
// UpdateCurStyle assigns into it without a test.
TAtom::TAtom() : caption(info->captionstyle), FCurStyle(std::make_unique<TAtomTypeInfo>()) {}

TAtom::~TAtom() = default;

namespace {

TMoleculeDrawState DrawStateNow() {
    return AtomBondHooks.DrawState != nullptr ? AtomBondHooks.DrawState() : TMoleculeDrawState{};
}

bool SchemeIndexValid(std::int32_t n) {
    return n >= 0 && n < SchemesData.SchemesCount && SchemesData.schemes[static_cast<std::size_t>(n)] != nullptr;
}

}  // namespace

// Does not look at the scheme of mixed mode, unlike UpdateCurStyle. The reference ends with the
// individual style or the scheme it came from.
const TAtomTypeInfo& TAtom::GetSourceStyle() const {
    if (FIndividStyle) return *FIndividStyle;
    return info->atomsinfo[typ];
}

void TAtom::UpdateCurStyle() {
    const TAtomTypeInfo* source = nullptr;
    if (FIndividStyle)
        source = FIndividStyle.get();
    else if (SchemesData.MixedSchemesMode && SchemeIndexValid(FSchemeApplied))
        source = &SchemesData.schemes[static_cast<std::size_t>(FSchemeApplied)]->atomsinfo[typ];
    else
        source = &info->atomsinfo[typ];
    FCurStyle->Assign(*source);
    if (Selected && !info->SelectAtomsWithBorder) {
        // Read from the source first, because the whole surface is replaced below; radius and the
        // other style values stay those of the source.
        const bool transparent = source->Surf.transparent;
        FCurStyle->Surf = GraySelection ? GraySurface() : SelectSurface;
        FCurStyle->Surf.transparent = transparent;
    }
}

void TAtom::SetNewStyle(const TAtomTypeInfo& style) {
    if (!FIndividStyle) FIndividStyle = std::make_unique<TAtomTypeInfo>();
    FIndividStyle->Assign(style);
}

void TAtom::RestoreDefaultStyle() { FIndividStyle.reset(); }

bool TAtom::SetCaption(const TCaptionData& newcaption) {
    // Compared before the copy overwrites the old text. A new font or size alone returns false,
    // yet the pictures are freed all the same.
    const bool changed = caption.ftext != newcaption.ftext;
    caption.Assign(newcaption);
    StyleChanged();
    return changed;
}

void TAtom::StyleChanged() {
    FreeMap();
    FreeShMap();
}

bool TAtom::SurfLabeled() const { return !caption.IsNil() && caption.fOnAtom && caption.fstyle3d; }

// TBond::GenerateToScene asks this to tell whether two atoms of one element may still need
// different colours on their stick.
bool TAtom::AtomUsesIndividualMap() const {
    if (Selected) return FIndividStyle != nullptr || !info->SelectAtomsWithBorder;
    return FIndividStyle != nullptr;
}

// Shared pictures are kept per element, so an atom with anything of its own to show must not use
// them.
bool TAtom::UsesSharedMap() const {
    return !SurfLabeled() && !FIndividStyle &&
           (!SchemesData.MixedSchemesMode || FSchemeApplied == SchemesData.curscheme);
}

PSpheremap TAtom::GetMap() {
    if (!info->enablelighting) return nullptr;
    if (UsesSharedMap()) {
        // Selection hides the element's colour here, so one picture serves selected atoms of every
        // element.
        if (Selected && !info->SelectAtomsWithBorder) return GraySelection ? GrayMapPointer() : SelWhiteMapPointer();
        return MapPointer(FShowAsDummy ? 0 : typ);
    }
    // Drawn once and kept until FreeMap; the returned pointer is borrowed from the atom.
    if (!fmap) DrawMap();
    return fmap.get();
}

PSpheremap TAtom::GetShMap() {
    if (UsesSharedMap()) {
        if (Selected && !info->SelectAtomsWithBorder)
            return GraySelection ? GrayShMapPointer() : SelWhiteShMapPointer();
        return ShMapPointer(FShowAsDummy ? 0 : typ);
    }
    if (!fshmap) DrawShMap();
    return fshmap.get();
}

namespace {

// The own picture of an atom, lit or in shadow.
std::unique_ptr<TSphereMap> DrawOwnMap(TAtom& atom, bool shadow) {
    // The style is refreshed first, since a picture can be asked for outside a scene generation.
    atom.UpdateCurStyle();
    tSurface surf = atom.FCurStyle->Surf;
    if (atom.Selected && !info->SelectAtomsWithBorder) surf = atom.GraySelection ? GraySurface() : WhiteGraySurface();
    auto map = std::make_unique<TSphereMap>();
    if (atom.SurfLabeled()) {
        // Held in a local so that the label picture lives until the sphere picture has been made
        // from it.
        const std::shared_ptr<TsurfMap> labelmap = TsurfMap::CreateOnSphereFromCaption(atom.caption);
        GetSphereMapWithScheme(surf, labelmap.get(), shadow, false, *map);
    } else {
        GetSphereMapWithScheme(surf, nullptr, shadow, atom.FCurStyle->FWithEllipse, *map);
    }
    return map;
}

}  // namespace

void TAtom::DrawMap() { fmap = DrawOwnMap(*this, false); }
void TAtom::DrawShMap() { fshmap = DrawOwnMap(*this, true); }

double TAtom::GetVanRad() const { return VanRadii[typ]; }

bool TAtom::PointInSelf(double vx, double vy, double& z) const {
    if (fsphere == nullptr) return false;
    return fsphere->PointInSelf(vx, vy, z);
}

bool TAtom::WithinScreen() const {
    // A visible atom without a sphere is drawn over by another on its spot: its own
    // position tells.
    if (fsphere == nullptr && !Visible) return false;
    const TVPos p = fsphere != nullptr ? fsphere->MidVPos() : CountVPos(pos);
    return p.z > 0 && Scenebegx < p.vx && p.vx < Scenelastx && Scenebegy < p.vy && p.vy < Scenelasty;
}

void TAtom::GenerateToScene() {
    // Cleared before the visibility test, so a hidden atom does not keep a pointer to a sphere of
    // an earlier scene.
    fsphere = nullptr;
    if (!Visible) return;
    UpdateCurStyle();
    // A copy, so that shrinking the radius leaves FCurStyle alone, from which the bonds read their
    // atoms' radii. With AtomSizeCoef 0.5 a radius of 0.4 is drawn as 0.2.
    TAtomTypeInfo style;
    style.Assign(FShowAsDummy ? info->atomsinfo[0] : *FCurStyle);
    const TMoleculeDrawState state = DrawStateNow();
    if (state.SmallAtoms) style.Radius *= state.AtomSizeCoef;
    const bool labelshown = !state.ShowLabelsOnSelectedAtomsOnly || Selected;
    // A sphere about as thick as the stick of the first bond style gets no caption: radii 0.20 and
    // 0.22 differ by only 0.02, which is not above 0.03.
    const bool captiononsphere = !caption.IsNil() && std::fabs(info->bondsinfo[0].Radius - style.Radius) > 0.03 &&
                                 caption.fOnAtom && labelshown;
    const PSpheremap pshmap = infodata.GetDrawShadows() ? GetShMap() : nullptr;
    const PSpheremap pmap = GetMap();
    if (captiononsphere) {
        fsphere = AddLabeledSphereToFigures(
            pos, style.Radius, NewId(), style.Surf, caption, style.FHideFrame,
            IgnoreSmallDigsForCaption || !caption.FSmallDigits, style.FHideFrame, pmap, pshmap);
    } else {
        fsphere = AddSphereToFigures(pos.x, pos.y, pos.z, style.Radius, NewId(), style.Surf, style.FHideFrame, pmap,
                                     pshmap, true, info->GridOnAtoms || style.FWithEllipse);
    }
    if (!caption.IsNil() && !caption.fOnAtom && labelshown) GeneratePutingCaption(fsphere, caption);
    // This sphere is an extra figure that is not kept in fsphere, so PointInSelf does not see it.
    if (ShowVanSphere) {
        AddSphereToFigures(pos.x, pos.y, pos.z, GetVanRad(), NewId(), TranspYellowSurface(), false, VanMapPointer(),
                           nullptr, true, false);
        fullzbuffering = true;
    }
}

}  // namespace qm

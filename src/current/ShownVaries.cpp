// Shown geometric parameters and their overlay figures.
#include "current/ShownVaries.h"

#include "current/CurShownVectors.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/VariValues.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"  // OptionsDrawPlanesForDihedrals
#include "render/drawmol.h"
#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm {

// Keeps two lists of geometric parameters and turns their entries into line, arc and label figures
// lent to the scene. Adding a parameter records it without figures; Generate makes them on first
// use, afterwards moves them to the current atom coordinates, and stamps those it lends with the
// entry's index and list flag so that FindVariFromFigure can lead back. Removed entries hand their
// figures to fretired, and the next Generate frees them, so it must run when the scene no longer
// draws the previous generation. Pens and fonts come from the scheme in info, at creation and
// again in UpdateStyle.
tshownvaries ShownVaries(false);
tshownvaries InstantVaries(true);

void ClearShownVaries() {
    ShownVaries.Clear();
    InstantVaries.Clear();
}

namespace {

// The member pointer chooses the pen and internal chooses the style it is read from. The result is
// null without a scheme or when the style holds no such pen; the callers then leave the figure's
// present pen alone.
const TPen* StylePen(TPen* TVariesStyle::* member, bool internal) {
    if (info == nullptr) return nullptr;
    const TVariesStyle& style = internal ? info->IntParamsStyle : info->StructParamsStyle;
    return style.*member;
}

// Figures of another class, and null, fall through the cast untouched, which lets UpdateStyle pass
// every figure through all three Apply functions without knowing its class.
void ApplyLinePen(TPutingFigure* figure, bool internal) {
    if (auto* line = dynamic_cast<TPutingLine*>(figure))
        if (const TPen* pen = StylePen(&TVariesStyle::Pen, internal)) line->SetPen(*pen);
}

void ApplyArcPen(TPutingFigure* figure) {
    if (auto* arc = dynamic_cast<tputingarc*>(figure))
        if (const TPen* pen = StylePen(&TVariesStyle::ArcPen, false)) arc->SetPen(*pen);
}

void ApplyLabelFont(TPutingFigure* figure) {
    if (auto* label = dynamic_cast<TPutingLabel*>(figure))
        if (info != nullptr && info->StructParamsStyle.Font != nullptr) label->SetFont(*info->StructParamsStyle.Font);
}

// Checks just the leading numbers that the kind uses, so the remaining ones may hold anything.
// Atoms count from 0: with AtomsCount 5, number 4 passes and 5 fails.
bool AtomsInRange(const TVariInfo& v) {
    const std::int32_t n = VariTypeDigsCount(v.typ);
    const std::int32_t nums[4] = {v.num1, v.num2, v.num3, v.num4};
    for (std::int32_t i = 0; i < n; ++i)
        if (nums[i] < 0 || nums[i] >= AtomsCount) return false;
    return true;
}

}  // namespace

// Going through Delete also clears SelectedObject when it points at a figure of this list; the
// figures themselves are freed with fretired. Deleting from the end spares moving the later
// entries.
tshownvaries::~tshownvaries() {
    while (!fvaries.empty()) Delete(Count() - 1);
}

bool tshownvaries::AddVari(const TVariInfo& vari) {
    if (VariNum(vari) != -1 || vari.typ == vtUnknown) return false;
    TShownVariEntry& e = fvaries.emplace_back();
    e.variinfo.vari = vari;
    return true;
}

// The figures in visvari stay with their owner, and the new entry starts with default flags.
void tshownvaries::AddVari(const TVisVariInfo& visvari) {
    TShownVariEntry& e = fvaries.emplace_back();
    e.variinfo.vari = visvari.vari;
    e.variinfo.FCaption = visvari.FCaption;
}

void tshownvaries::AddVariWithText(const TVariInfo& vari, const std::string& caption) {
    if (AddVari(vari)) fvaries.back().variinfo.FCaption = caption;
}

void tshownvaries::AddVaries(std::span<const TValuedVari> varies, std::int32_t variescount) {
    // A negative count must become 0 before the cast, or it would turn into a huge unsigned
    // number. With 3 elements, a count of 5 adds 3 entries and a count of -1 adds none.
    const auto n = std::min<std::size_t>(varies.size(), static_cast<std::size_t>(std::max(variescount, 0)));
    for (std::size_t i = 0; i < n; ++i) fvaries.emplace_back().variinfo.vari = VariInfo(varies[i]);
}

// AddVaries can leave equal entries in the list; one call here removes the first of them.
void tshownvaries::AddRemoveVari(const TVariInfo& vari) {
    const std::int32_t num = VariNum(vari);
    if (num != -1)
        Delete(num);
    else
        fvaries.emplace_back().variinfo.vari = vari;
}

void tshownvaries::AddVariToDemonstrate(const TVariInfo& vari) {
    // A parameter already in the list keeps its flags and style, because the demonstration
    // settings below go to a newly appended entry.
    if (!AddVari(vari)) return;
    TShownVariEntry& e = fvaries.back();
    e.ValNotVisible = true;
    e.BondsAlwaysVisible = true;
    e.VariType = 1;
}

std::int32_t tshownvaries::VariNum(const TVariInfo& vari) const {
    for (std::int32_t i = 0; i < Count(); ++i)
        if (VariesEqual(fvaries[static_cast<std::size_t>(i)].variinfo.vari, vari)) return i;
    return -1;
}

// Moves ownership out of the entry while the objects stay at the same addresses, so raw pointers
// held by the scene remain valid until fretired is cleared. The emptied slots and fHasObjects
// false make the entry build new figures if it is generated again.
void tshownvaries::Retire(TVisVariInfo& visinfo) {
    for (std::unique_ptr<TPutingFigure>& f : visinfo.fObjects) {
        if (!f) continue;
        // SelectedObject is a plain pointer that would dangle once the figure is freed.
        if (SelectedObject == f.get()) SelectedObject = nullptr;
        fretired.push_back(std::move(f));
    }
    visinfo.fHasObjects = false;
}

void tshownvaries::Delete(std::int32_t varinum) {
    if (varinum < 0 || varinum >= Count()) return;
    TShownVariEntry& e = fvaries[static_cast<std::size_t>(varinum)];
    // Must come before erase, which would destroy the figures at once. Figures of later entries
    // keep their old VariNum until the next Generate: after deleting entry 1 of three, the former
    // entry 2 is at index 1 but its figures still say 2.
    Retire(e.variinfo);
    e.variinfo.FCaption.clear();
    fvaries.erase(fvaries.begin() + varinum);
}

// fInstant stays with each list, so the exchanged figures carry the other list's InstVari until
// they are lent again.
void tshownvaries::Swap(tshownvaries& other) noexcept {
    fvaries.swap(other.fvaries);
    fretired.swap(other.fretired);
}

void tshownvaries::Clear() {
    for (TShownVariEntry& e : fvaries) Retire(e.variinfo);
    fvaries.clear();
}

void tshownvaries::Generate() {
    // The scene lends nothing of the previous generation any more.
    fretired.clear();
    // Planes of both lists live in ShownVectors, and the shown list clears them. InstantVaries
    // therefore has to be generated after ShownVaries, or its dihedral planes are lost.
    if (!fInstant) ShownVectors.ClearVaryPlanes();
    for (std::int32_t q = 0; q < Count(); ++q) GenerateEntry(q);
}

void tshownvaries::GenerateEntry(std::int32_t q) {
    TShownVariEntry& e = fvaries[static_cast<std::size_t>(q)];
    TVisVariInfo& v = e.variinfo;
    const TVariInfo& vari = v.vari;
    // Lets three kinds through, so the default branch of the switch below handles vtAngle2 alone.
    if (vari.typ != vtRange && vari.typ != vtAngle && vari.typ != vtAngle2) return;
    // A parameter of atoms the molecule no longer has is not drawn.
    if (!AtomsInRange(vari)) return;
    auto& objs = v.fObjects;
    const bool first = !v.fHasObjects;
    // The index is stamped at every lending because deletions may have shifted the entry since the
    // last generation.
    const auto lend = [&](TPutingFigure* f) {
        f->VariNum = q;
        f->InstVari = fInstant;
        AddPutingPointer(f);
    };
    // Style is applied just when the line is created; a later scheme change reaches it through
    // UpdateStyle.
    const auto makeline = [&](std::size_t slot, bool internal) {
        if (first || !objs[slot]) {
            objs[slot] = std::make_unique<TPutingMovingLine>();
            ApplyLinePen(objs[slot].get(), internal);
        }
        return static_cast<TPutingMovingLine*>(objs[slot].get());
    };
    const auto showline = [&](std::size_t slot, bool internal, const TVect& p1, const TVect& p2) {
        TPutingMovingLine* line = makeline(slot, internal);
        line->fVectPos1 = p1;
        line->fVectPos2 = p2;
        lend(line);
    };
    const auto makearc = [&](std::size_t arcslot, std::size_t labelslot) {
        if (first || !objs[arcslot]) {
            objs[arcslot] = std::make_unique<tputingarc>();
            ApplyArcPen(objs[arcslot].get());
        }
        auto* arc = static_cast<tputingarc*>(objs[arcslot].get());
        if (first || !objs[labelslot]) {
            objs[labelslot] = std::make_unique<TArcLabel>(arc);
            ApplyLabelFont(objs[labelslot].get());
        }
        return arc;
    };
    const auto showarclabel = [&](tputingarc* arc, std::size_t labelslot) {
        // makearc has already created the label, so hiding the value merely means not lending it.
        if (e.ValNotVisible) return;
        auto* label = static_cast<TArcLabel*>(objs[labelslot].get());
        lend(label);
        label->SetText(GetVariValueAsText(vari));
        arc->ftext = label;
        if (!v.FCaption.empty()) label->SetText(v.FCaption);
    };

    const TVect a = AtomCoord(vari.num1);
    const TVect b = AtomCoord(vari.num2);
    switch (vari.typ) {
        case vtRange: {
            // The line is created even between bonded atoms and simply not lent, so it is ready if
            // the bond disappears later.
            TPutingMovingLine* line = makeline(0, e.VariType != 0);
            if (e.BondsAlwaysVisible || !BondExist(vari.num1, vari.num2)) {
                line->fVectPos1 = a;
                line->fVectPos2 = b;
                lend(line);
            }
            if (first || !objs[1]) {
                objs[1] = std::make_unique<TOverlappingLabel>();
                ApplyLabelFont(objs[1].get());
            }
            if (!e.ValNotVisible) {
                auto* label = static_cast<TOverlappingLabel*>(objs[1].get());
                lend(label);
                label->VectPos = MidOfVects(a, b);
                label->SetText(v.FCaption.empty() ? GetVariValueAsText(vari) : v.FCaption);
            }
            break;
        }
        case vtAngle: {
            const TVect c = AtomCoord(vari.num3);
            makeline(0, false);
            makeline(1, false);
            if (e.BondsAlwaysVisible || !BondExist(vari.num2, vari.num1)) showline(0, false, b, a);
            if (e.BondsAlwaysVisible || !BondExist(vari.num2, vari.num3)) showline(1, false, b, c);
            tputingarc* arc = makearc(2, 3);
            arc->fpos1 = a;
            arc->fpos2 = b;
            arc->fpos3 = c;
            lend(arc);
            showarclabel(arc, 3);
            break;
        }
        default: {
            const TVect c = AtomCoord(vari.num3);
            const TVect d = AtomCoord(vari.num4);
            const TVect mid = MidOfVects(b, c);
            const TVect axis = NormalizedVect(SubstrVects(b, c));
            const TVect ab = SubstrVects(a, b);
            const TVect dc = SubstrVects(d, c);
            // Removing the part of each outer bond that lies along the unit axis leaves an arm
            // perpendicular to the central bond, so the arc between the arms spans the dihedral.
            // With b (0,0,0), c (0,0,2) and a (1,0,-1), axis is (0,0,-1), ab is (1,0,-1) and arm1
            // is (1,0,0); the arc then starts at (1,0,1), beside the middle (0,0,1).
            const TVect arm1 = SubstrVects(ab, MultVect(axis, ScalMult(ab, axis)));
            const TVect arm2 = SubstrVects(dc, MultVect(axis, ScalMult(dc, axis)));
            tputingarc* arc = makearc(0, 1);
            arc->fpos1 = SumVects(mid, arm1);
            arc->fpos2 = mid;
            arc->fpos3 = SumVects(mid, arm2);
            lend(arc);
            showarclabel(arc, 1);
            showline(2, false, mid, SumVects(mid, arm1));
            showline(3, false, mid, SumVects(mid, arm2));
            makeline(4, false);
            if (e.BondsAlwaysVisible || !BondExist(vari.num2, vari.num3)) showline(4, false, b, c);
            if (OptionsDrawPlanesForDihedrals) {
                TVect p11, p12, p21, p22;
                GetAngle2Planes(a, b, c, d, p11, p12, p21, p22);
                // The planes belong to ShownVectors and not to the entry, so Delete leaves them in
                // place until the shown list is generated again.
                ShownVectors.AddPlane(b, c, p11, p12, 0, true);
                ShownVectors.AddPlane(b, c, p21, p22, 0, true);
            }
            break;
        }
    }
    v.fHasObjects = true;
}

void tshownvaries::UpdateStyle() {
    for (TShownVariEntry& e : fvaries) {
        for (std::size_t i = 0; i < e.variinfo.fObjects.size(); ++i) {
            TPutingFigure* f = e.variinfo.fObjects[i].get();
            // Slots beyond those the kind uses are null, as are all slots of an entry not
            // generated yet.
            if (f == nullptr) continue;
            // The distance line of an internal-parameter entry keeps the internal style.
            ApplyLinePen(f, e.variinfo.vari.typ == vtRange && i == 0 && e.VariType != 0);
            ApplyArcPen(f);
            ApplyLabelFont(f);
        }
    }
}

std::int32_t tshownvaries::FindVariFromFigure(const TPutingFigure& figure) const {
    return figure.InstVari == fInstant ? figure.VariNum : -1;
}

bool tshownvaries::HavePlanesToDraw() const {
    if (!OptionsDrawPlanesForDihedrals) return false;
    for (const TShownVariEntry& e : fvaries)
        if (e.variinfo.vari.typ == vtAngle2) return true;
    return false;
}

void tshownvaries::AssignTo(tshownvaries& dest) const {
    // Clearing dest would otherwise empty the source before it is read.
    if (&dest == this) return;
    dest.Clear();
    for (const TShownVariEntry& e : fvaries) {
        TVisVariInfo v;
        v.vari = e.variinfo.vari;
        v.FCaption = e.variinfo.FCaption;
        dest.AddVari(v);
    }
}

}  // namespace qm

// The value display of a geometry node: captions and vectors worked out from the
// geometry, and their writing into the current molecule.
#include "resulttree/GeomPropsDisplay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/CurShownVectors.h"
#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "current/ShownVectorsScene.h"
#include "foundation/simplefuncs_text.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "results/resultdata_maingeom.h"

namespace qm {

namespace {

bool IsGaussianJob(const TJobData& job) { return job.FParentData != nullptr && job.FParentData->IsGaussianStore(); }

// The atom list entry of atom i in orientation o, -1 when the list has none.
std::int32_t OrientAtom(const TJobData& job, TOrient o, std::int32_t i) {
    // The orientation is checked before it is used as an index, so callers may pass one that is
    // not set. `i` must not be negative.
    if (o < 0 || o >= cMaxOrientsCount) return -1;
    const TIntArray& list = job.SourceAtoms(o).atoms;
    return i < list.Count() ? list[i] : -1;
}

// Some atoms are selected and this one is not.
bool HiddenBySelection(std::int32_t i) {
    // With no selection nothing is hidden. With one, an index past the current atoms counts as
    // hidden, and testing that first keeps `atoms` from being read out of range.
    return selected.selnum > 0 && (i >= AtomsCount || !atoms[static_cast<std::size_t>(i)]->Selected);
}

TAtom& AtomAt(std::int32_t i) { return *atoms[static_cast<std::size_t>(i)]; }
TBond& BondAt(std::int32_t i) { return *bonds[static_cast<std::size_t>(i)]; }

// The size comes from the scheme in `info`, or from a default style record while there is none.
double DefaultCaptionSize() { return info != nullptr ? info->captionstyle.fSizeKoef : TCaptionStyleRec().fSizeKoef; }

// True shows the bonds and normal atoms, false hides the bonds and makes the atoms small so that
// arrows stand out. The size coefficient is 0.5 either way.
void SetWholeScene(bool wholescene) {
    SceneParams.ShowBonds = wholescene;
    SceneParams.SmallAtoms = !wholescene;
    SceneParams.AtomSizeCoef = 0.5;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Texts

std::string IntegerPropCaption(double value, bool isoniom) {
    // The value is rounded before it is compared with the "not read" marker. ONIOM layers map 1 to
    // L and 2 to M, and other numbers give H.
    const double r = std::nearbyint(value);
    if (r == cNotReadIntPropValue) return {};
    if (isoniom) return r == 1 ? "L" : r == 2 ? "M" : "H";
    // Converting a double outside the 64-bit range is undefined, so such values get no caption.
    // The negated comparison also catches NaN, for which a plain `>=` test would be false.
    if (!(std::abs(r) < 9.2e18)) return {};
    return std::to_string(static_cast<std::int64_t>(r));
}

std::string RealPropCaption(double value, std::int32_t digits) {
    // Unread, infinite and NaN values give an empty caption. The digit count is forced into 0 to
    // 20, so a request for 25 uses 20.
    if (value == cNotReadPropValue || !std::isfinite(value)) return {};
    return FormatFixed(value, std::clamp(digits, 0, 20));
}

std::vector<std::string> AtomPropCaptions(const TAtomPropRec& prop, std::int32_t n,
                                          const std::function<bool(std::int32_t)>& shown) {
    // The result can be shorter than the requested `n`, since it is cut to the values present;
    // callers have to check its size.
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(prop.values.size()));
    std::vector<std::string> res(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const double v = prop.values[static_cast<std::size_t>(i)];
        // The `shown` filter applies to real values only, and integer properties are captioned for
        // each atom. An empty function lets all atoms through.
        if (prop.IsInteger)
            res[static_cast<std::size_t>(i)] = IntegerPropCaption(v, prop.IsOniom);
        else if (!shown || shown(i))
            res[static_cast<std::size_t>(i)] = RealPropCaption(v, prop.digitscount);
    }
    return res;
}

std::int32_t PropCaptionAtomsCount(const TJobData& job, const TAtomPropRec& prop) {
    // An integer property marked for other orientations is counted by the atom list of its own
    // orientation. Other properties use the first orientation, and 0 comes back when there is
    // none.
    if (prop.IsInteger && prop.ApplyToOtherOrient && prop.OrientNum >= 0 && prop.OrientNum < cMaxOrientsCount)
        return job.SourceAtoms(prop.OrientNum).atoms.Count();
    const TOrient first = job.GetFirstOrient();
    return first >= 0 && first < cMaxOrientsCount ? job.SourceAtoms(first).atoms.Count() : 0;
}

std::vector<std::string> BondPropTexts(const TStepGeometry& geometry, std::int32_t num, bool gaussian) {
    // Gives one text per brief bond, even if it is empty, so that entry q stays matched to
    // displayed bond q. An invalid property number gives no entries at all.
    std::vector<std::string> res;
    if (num < 0 || num >= geometry.BondPropsCount()) return res;
    const TBondPropRec& prop = geometry.BondProp(num);
    const std::int32_t digits = num == 0 && geometry.FHasDuplicatedBonds ? 2 : 3;
    res.reserve(static_cast<std::size_t>(geometry.BriefBondsCount()));
    for (std::int32_t q = 0; q < geometry.BriefBondsCount(); ++q) {
        std::string text;
        const std::int32_t brief = geometry.BriefBond(q);
        if (brief >= 0 && brief < geometry.BondsCount()) {
            const TStepBondRec& b = geometry.Bond(brief);
            // Collects the values of all bonds with the same atom pair in the same order, so (1,
            // 2) does not match (2, 1). Two entries of 1.5 and 0.42 in property 0 with duplicated
            // bonds give "1.50|0.42".
            for (std::int32_t w = 0; w < geometry.BondsCount(); ++w) {
                const TStepBondRec& e = geometry.Bond(w);
                if (e.atom1 != b.atom1 || e.atom2 != b.atom2) continue;
                const double v = w < static_cast<std::int32_t>(prop.values.size()) ? prop.values[static_cast<std::size_t>(w)] : 0;
                std::string one;
                // Property 0 marks negative values by source: with three digits, -0.35 becomes
                // "0.350*" for a Gaussian job and "-0.350" otherwise.
                if (num == 0 && v <= 0)
                    one = gaussian ? FormatFixed(std::abs(v), digits) + "*" : "-" + FormatFixed(std::abs(v), digits);
                else
                    one = FormatFixed(v, digits);
                if (!text.empty()) text += "|";
                text += one;
            }
        }
        res.push_back(std::move(text));
    }
    return res;
}

// ---------------------------------------------------------------------------------
// Vectors

std::string ExpCaption(double value) {
    // Three digits follow the point, so 0.01234 becomes "1.234e-02". `to_chars` ignores the locale
    // and writes no terminating zero, hence the string is built from the end pointer.
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 3);
    return r.ec == std::errc() ? std::string(buf.data(), r.ptr) : std::string();
}

std::vector<TGradArrow> GradientArrows(const TJobData& job, const TStepGeometry& geometry, bool withvalues,
                                       const std::function<bool(std::int32_t)>& visible,
                                       std::vector<double>* lengths) {
    std::vector<TGradArrow> res;
    // `lengths` gets one entry per gradient vector, with -1 for an atom that is hidden or not in
    // the atom list. The caller can thus tell a zero force from an atom to be left alone. Without
    // gradients it is just emptied.
    if (lengths != nullptr) lengths->clear();
    if (!geometry.HasGrad()) return res;
    const TGradientsData& grads = geometry.Gradients();
    // The current set is clamped to the sets present, so a `CurGrad` of 5 with three sets reads
    // set 2.
    const std::int32_t set = std::clamp(grads.CurGrad, 0, std::max(grads.GradsCount - 1, 0));
    const TVectsArray& g = grads.Grads[static_cast<std::size_t>(set)];
    const TOrient o = job.FGradOrient;
    const TSourceCoordsRec& coords = geometry.SourceCoords(o);
    // The longest force is sought among the used atoms only, so a hidden atom does not shrink the
    // arrows of the visible ones.
    double rmax = -1;
    for (std::int32_t i = 0; i < g.Count(); ++i) {
        const bool used = (!visible || visible(i)) && OrientAtom(job, o, i) != -1;
        const double r = used ? g[i].VectRad() : -1;
        if (lengths != nullptr) lengths->push_back(r);
        if (used) rmax = std::max(rmax, r);
    }
    for (std::int32_t i = 0; i < g.Count(); ++i) {
        if ((visible && !visible(i)) || OrientAtom(job, o, i) == -1) continue;
        const double r = g[i].VectRad();
        if (r < 1e-6) continue;
        // With values each arrow has length 1, as the number tells the size. Without them lengths
        // are proportional: forces of 0.02 and 0.01 give the longest arrow and one half as long.
        // Forces under 1e-6 were skipped above, so neither division meets a zero.
        const double k = withvalues ? 1.0 / r : cLongestForceArrow / rmax;
        const TVect pos = i < coords.Coords.Count() ? coords.Coords[i] : NilVect();
        res.push_back({i, pos, MultVect(g[i], k), r});
    }
    return res;
}

std::vector<std::pair<std::int32_t, TVect>> TDMVectors(const TSpectrumData& spectrum, std::int32_t specnum,
                                                       std::int32_t bandnum, bool normalize, double molsize) {
    std::vector<std::pair<std::int32_t, TVect>> res;
    if (specnum < 0 || specnum >= spectrum.FSpectrumsCount) return res;
    const TSpectrumRec& spec = spectrum.FSpectrums[static_cast<std::size_t>(specnum)];
    const std::int32_t bands = std::min<std::int32_t>(spectrum.FBandsCount, static_cast<std::int32_t>(spec.Bands.size()));
    double k = cTDMVectScale;
    if (normalize) {
        // The maximum runs over all bands, even when one is asked for, so the scale stays the same
        // from transition to transition. With `molsize` 10 and a longest vector of 4, k is 1.25
        // and a vector of 2 is drawn 2.5 long.
        double vmax = 0;
        for (std::int32_t b = 0; b < bands; ++b) vmax = std::max(vmax, spec.Bands[static_cast<std::size_t>(b)].vect.VectRad());
        if (vmax <= 0) return res;
        k = 0.5 * molsize / vmax;
    }
    const std::int32_t first = bandnum == cAllTransitions ? 0 : bandnum;
    const std::int32_t last = bandnum == cAllTransitions ? bands - 1 : bandnum;
    // A band number past the end gives an empty result. Zero vectors are left out, so each pair
    // carries its band index and a position in the result must not be taken for one.
    for (std::int32_t b = std::max(first, 0); b <= last && b < bands; ++b) {
        const TVect v = spec.Bands[static_cast<std::size_t>(b)].vect;
        if (v.VectRad() <= 0) continue;
        res.emplace_back(b, MultVect(v, k));
    }
    return res;
}

std::vector<TGradArrow> DisplacementArrows(const TJobData& job, std::int32_t freqnum, bool scaled, double threshold,
                                           const std::function<bool(std::int32_t)>& visible) {
    std::vector<TGradArrow> res;
    if (freqnum < 0 || freqnum >= job.FrequenciesCount() || !job.HasMainGeometry()) return res;
    const TFreqGeometry& mode = job.Frequency(freqnum);
    // Arrows start from the main geometry, unless the job has frequency sections and the mode
    // names the geometry it belongs to.
    const TStepGeometry* reference = &job.GetMainGeometry();
    if (job.FHasFreqSections && mode.FParentGeometry != nullptr) reference = mode.FParentGeometry;
    const std::int32_t n = std::min(mode.Count(), reference->Count());
    // The scale comes from the visible atoms only, so the largest visible displacement becomes 1
    // when `scaled` is set.
    double vmax = 0;
    for (std::int32_t i = 0; i < n; ++i)
        if (!visible || visible(i)) vmax = std::max(vmax, mode[i].VectRad());
    const double k = 1.0 / Safe(vmax);
    for (std::int32_t i = 0; i < n; ++i) {
        if (visible && !visible(i)) continue;
        const TVect d = mode[i];
        const double r = d.VectRad();
        TVect v = d;
        // Scaled arrows keep their relative lengths. Otherwise each becomes a unit vector, except
        // where all components are within 1e-10 of zero, which avoids dividing by a vanishing
        // length.
        if (scaled)
            v = MultVect(d, k);
        else if (std::abs(d.x) > 1e-10 || std::abs(d.y) > 1e-10 || std::abs(d.z) > 1e-10)
            v = MultVect(d, 1.0 / r);
        // The threshold is compared with the original displacement, not the drawn length, and the
        // comparison is strict: a threshold of 0 still drops atoms at rest.
        if (r > threshold) res.push_back({i, (*reference)[i], v, r});
    }
    return res;
}

// ---------------------------------------------------------------------------------
// Values by tag

double TaggedValue(const TStepGeometry& geometry, std::int32_t tag, std::int32_t i) {
    // Tags from 0 up are property indices, and tags from -1000 down address gradients. Anything
    // out of range gives 0 instead of failing.
    if (tag >= 0) {
        if (tag >= geometry.PropsCount()) return 0;
        const std::vector<double>& values = geometry.Prop(tag).values;
        return i >= 0 && i < static_cast<std::int32_t>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
    }
    // The last digit picks the component and the rest the gradient set: -1013 gives d = 13, so set
    // 1 and component 3, the vector's length. Tags -1 to -999 make `d` negative and give 0.
    const std::int32_t d = -tag - 1000;
    if (d < 0 || !geometry.HasGrad()) return 0;
    const std::int32_t set = d / 10;
    const std::int32_t c = d % 10;
    if (set >= geometry.Gradients().GradsCount) return 0;
    const TVectsArray& g = geometry.Gradients().Grads[static_cast<std::size_t>(set)];
    if (i < 0 || i >= g.Count()) return 0;
    switch (c) {
        case 0: return g[i].x;
        case 1: return g[i].y;
        case 2: return g[i].z;
        case 3: return g[i].VectRad();
        default: return 0;
    }
}

TAdvMolData ColorAtomsMolData(const TJobData& job, const TStepGeometry& geometry, std::int32_t tag) {
    TAdvMolData mol;
    const TOrient o = job.GetFirstOrient();
    if (o < 0 || o >= cMaxOrientsCount) return mol;
    const TIntArray& list = job.SourceAtoms(o).atoms;
    const TSourceCoordsRec& coords = geometry.SourceCoords(o);
    // Each list entry adds one atom, even without coordinates, when it is put at the origin. This
    // keeps atom i, its data record and its tagged value on the same index.
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const TVect pos = i < coords.Coords.Count() ? coords.Coords[i] : NilVect();
        mol.AddAtom(static_cast<TAtomType>(std::max(list[i], 0)), pos);
        mol.AddData(i).SetValue(TaggedValue(geometry, tag, i));
    }
    return mol;
}

// ---------------------------------------------------------------------------------
// Caption sizes

void DecAtomsCaptions() {
    // Without a scheme the factor is 0 and sizes stay as they are, though the atoms are still told
    // of a style change.
    const double factor = info != nullptr ? info->AtomPropLabelsSizeCoef : 0;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TCaptionData& c = AtomAt(i).caption;
        if (c.fstyle3d) continue;
        if (factor > 0) {
            c.fSizeKoef = factor;
            // The height is multiplied in place, so two calls in a row would scale it twice. The
            // display methods call `SetDefaultAtomsCapInfo` beforehand for this reason.
            if (!c.fpropsize) c.ffont.Height = static_cast<std::int32_t>(std::nearbyint(c.ffont.Height * factor));
        }
        AtomAt(i).StyleChanged();
    }
}

void DecBondsCaptions() {
    for (std::int32_t i = 0; i < BondsCount; ++i)
        if (!BondAt(i).caption->fstyle3d) BondAt(i).caption.Edit().fSizeKoef = cBondValueCaptionSize;
}

// ---------------------------------------------------------------------------------
// Caption memory

void TGeomPropsDisplay::RememberCaptions() {
    // Only the first call stores anything. Without this guard, going from one property straight to
    // another would save the displayed values as if they were the user's captions.
    if (fHasOldCaptions) return;
    fOldCaptions.clear();
    for (std::int32_t i = 0; i < AtomsCount; ++i) fOldCaptions.push_back(AtomAt(i).caption.ftext);
    fHasOldCaptions = true;
}

void TGeomPropsDisplay::RestoreCaptions() {
    // The atom count may have changed since the texts were stored, so only indices valid in both
    // are written. Clearing the flag afterwards lets the next display take a new copy.
    const std::int32_t n = std::min<std::int32_t>(static_cast<std::int32_t>(fOldCaptions.size()), AtomsCount);
    for (std::int32_t i = 0; i < n; ++i) {
        TAtom& a = AtomAt(i);
        a.caption.ftext = fOldCaptions[static_cast<std::size_t>(i)];
        a.caption.fSizeKoef = DefaultCaptionSize();
        a.IgnoreSmallDigsForCaption = false;
        a.StyleChanged();
    }
    fOldCaptions.clear();
    fHasOldCaptions = false;
}

void TGeomPropsDisplay::RememberBondCaptions() {
    // Like the atom captions, bond texts are stored once until they are restored, so switching
    // between bond properties keeps the originals.
    if (fHasOldBondCaptions) return;
    fOldBondCaptions.clear();
    for (std::int32_t i = 0; i < BondsCount; ++i) fOldBondCaptions.push_back(BondAt(i).caption->ftext);
    fHasOldBondCaptions = true;
}

void TGeomPropsDisplay::RestoreBondCaptions() {
    const double size = info != nullptr ? info->captionstyle.fSizeKoef : TCaptionStyleRec().fSizeKoef;
    if (static_cast<std::int32_t>(fOldBondCaptions.size()) == BondsCount) {
        // The geometry is applied before the texts are written back, as doing it afterwards could
        // overwrite them. The limit is then taken anew because the bond count may differ.
        ApplyGeom();
        const std::int32_t n = std::min<std::int32_t>(static_cast<std::int32_t>(fOldBondCaptions.size()), BondsCount);
        for (std::int32_t i = 0; i < n; ++i) {
            TCaptionData& caption = BondAt(i).caption.Edit();
            caption.ftext = fOldBondCaptions[static_cast<std::size_t>(i)];
            caption.fSizeKoef = size;
        }
        fOldBondCaptions.clear();
        fHasOldBondCaptions = false;
        return;
    }
    // The bonds changed meanwhile: the values go, the remembered texts stay.
    for (std::int32_t i = 0; i < BondsCount; ++i) {
        TCaptionData& caption = BondAt(i).caption.Edit();
        caption.ftext.clear();
        caption.fSizeKoef = size;
    }
}

// ---------------------------------------------------------------------------------
// Atomic and bond properties

void TGeomPropsDisplay::ShowProps(std::int32_t num) {
    const TJobData* job = DisplayJob();
    if (job == nullptr || FGeom == nullptr) return;
    const TOrient first = job->GetFirstOrient();
    const std::int32_t n = first >= 0 && first < cMaxOrientsCount ? job->SourceAtoms(first).atoms.Count() : 0;
    SetDefaultAtomsCapInfo();
    // Values are assigned by index, so the displayed molecule must have as many atoms as the first
    // orientation. The caption style has already been reset by then, even if nothing is shown.
    if (n != AtomsCount || num < 0 || num >= FGeom->PropsCount()) return;
    // The texts have to be stored before the loop below overwrites them.
    RememberCaptions();
    const TAtomPropRec& prop = FGeom->Prop(num);
    if (!prop.IsInteger) DecAtomsCaptions();
    const std::int32_t count = std::min(PropCaptionAtomsCount(*job, prop), AtomsCount);
    const std::vector<std::string> texts =
        AtomPropCaptions(prop, count, [](std::int32_t i) { return !HiddenBySelection(i); });
    for (std::int32_t i = 0; i < count; ++i) {
        TAtom& a = AtomAt(i);
        a.caption.ftext = i < static_cast<std::int32_t>(texts.size()) ? texts[static_cast<std::size_t>(i)] : std::string();
        // The flag is cleared again by `RestoreCaptions`, so the two methods must be changed
        // together.
        if (prop.IsInteger || !a.caption.ftext.empty()) a.IgnoreSmallDigsForCaption = true;
        a.StyleChanged();
    }
}

void TGeomPropsDisplay::HideProps() {
    SetDefaultAtomsCapInfo();
    RestoreCaptions();
    // The selection is held both in each atom's flag and in `selected`, so both are cleared.
    // `HideCharges` restores the captions but leaves the selection alone.
    for (std::int32_t i = 0; i < AtomsCount; ++i) AtomAt(i).Selected = false;
    selected.DeselectAll();
}

void TGeomPropsDisplay::HideCharges() { RestoreCaptions(); }

void TGeomPropsDisplay::ShowBondProps(std::int32_t num) {
    const TJobData* job = DisplayJob();
    if (job == nullptr || FGeom == nullptr) return;
    const std::vector<std::string> texts = BondPropTexts(*FGeom, num, IsGaussianJob(*job));
    // Stored before the bonds may be rebuilt, while the original captions are still there.
    RememberBondCaptions();
    const auto distinct = static_cast<std::int32_t>(texts.size());
    // There is one text per brief bond. If the displayed bonds do not match in number, they are
    // rebuilt with the hidden ones included, and if the counts still differ no text is written,
    // since it could land on the wrong bond.
    if (BondsCount != distinct) ApplyBondsDataWithHiddenBonds(*job, *FGeom);
    SetDefaultBondsCapInfo();
    DecBondsCaptions();
    if (BondsCount != distinct) return;
    for (std::int32_t q = 0; q < distinct; ++q) {
        TBond& b = BondAt(q);
        // With a selection, both ends of the bond must be selected. The index tests come first so
        // that `AtomAt` is not called out of range.
        const bool shown = selected.selnum == 0 || (b.Atom1 < AtomsCount && b.Atom2 < AtomsCount &&
                                                    AtomAt(b.Atom1).Selected && AtomAt(b.Atom2).Selected);
        if (shown) b.caption.Edit().ftext = texts[static_cast<std::size_t>(q)];
    }
}

void TGeomPropsDisplay::HideBondProps() {
    SetDefaultBondsCapInfo();
    RestoreBondCaptions();
}

// ---------------------------------------------------------------------------------
// Vectors

void TGeomPropsDisplay::ShowGradient(bool withvalues) {
    const TJobData* job = DisplayJob();
    if (job == nullptr || FGeom == nullptr || !FGeom->HasGrad()) return;
    SetDefaultAtomsCapInfo();
    DecAtomsCaptions();
    RememberCaptions();
    // The gradient may have more entries than the molecule has atoms, so the index is tested
    // before the visibility.
    const auto visible = [](std::int32_t i) { return i < AtomsCount && AtomIsVisible(i); };
    std::vector<double> lengths;
    const std::vector<TGradArrow> arrows = GradientArrows(*job, *FGeom, withvalues, visible, &lengths);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(lengths.size()) && i < AtomsCount; ++i) {
        // Atoms marked -1 keep their captions. The others get the force as a number, or an empty
        // text when only arrows are wanted.
        if (lengths[static_cast<std::size_t>(i)] < 0) continue;
        AtomAt(i).caption.ftext = withvalues ? ExpCaption(lengths[static_cast<std::size_t>(i)]) : std::string();
        AtomAt(i).StyleChanged();
    }
    ShownVectors.Clear();
    for (const TGradArrow& a : arrows) ShownVectors.AddVector(a.pos, a.vect, vtForce);
    // Numbers are shown on the complete molecule, while proportional arrows get the reduced scene,
    // which `HideGradient` undoes.
    SetWholeScene(withvalues);
}

void TGeomPropsDisplay::HideGradient() {
    ShownVectors.Clear();
    RestoreCaptions();
    SetWholeScene(true);
}

void TGeomPropsDisplay::ShowDipole() {
    if (FGeom == nullptr || !FGeom->FHasDipole) return;
    ShownVectors.Clear();
    // A vanishing dipole has no direction to normalise, so the old vectors are removed and no
    // arrow is drawn. Otherwise the arrow has unit length and shows direction only.
    if (FGeom->FDipole.VectRad() < 1e-10) return;
    ShownVectors.AddVector(MidOfAll(), NormalizedVect(FGeom->FDipole), vtDipole);
}

void TGeomPropsDisplay::HideDipole() { ShownVectors.Clear(); }

void TGeomPropsDisplay::ShowHideTDMVect(bool show, std::int32_t specnum, std::int32_t bandnum, bool normalize) {
    // Clearing first makes the same call serve for hiding and keeps arrows of an earlier choice
    // from piling up.
    ShownVectors.Clear();
    if (!show || FGeom == nullptr) return;
    const TVect c = MidOfAll();
    // Own-style labelled arrows from the centre, as long as the scaled vector: the
    // schemes give the custom kind no length or width, so a vector in the scheme's
    // style would not be seen. The label is the transition's number.
    for (const auto& [band, v] : TDMVectors(FGeom->Spectrum(), specnum, bandnum, normalize, GetCurMolSize()))
        AddStandCustomVectorWithLabel(ShownVectors, c, SumVects(c, v), std::to_string(band + 1));
}

// ---------------------------------------------------------------------------------
// Solvation spheres

void TGeomPropsDisplay::ShowPCMSpheres() {
    if (FGeom == nullptr || !FGeom->FHasSpheresData) return;
    // The molecule is rebuilt first, so spheres from an earlier call are gone before the real
    // atoms are counted.
    ClearMolecule();
    ApplyGeom();
    // Spheres are appended as atoms of type 0 behind the real ones, so this count is the index of
    // the first sphere. It must be taken before the loop.
    FOldAtomsCount = AtomsCount;
    const TSpheresData& spheres = FGeom->SpheresData();
    // The smallest of the three counts is used, so a sphere lacking a centre or a radius is not
    // read.
    const std::int32_t n = std::min({spheres.SpheresCount, spheres.SphereCoords.Count(), spheres.SphereRads.Count()});
    for (std::int32_t s = 0; s < n; ++s) {
        AddAtom(spheres.SphereCoords[s], 0);
        TAtomTypeInfo style;
        if (info != nullptr) style.Surf = info->PCMSpheresStyle.surf;
        style.Radius = spheres.SphereRads[s];
        AtomAt(AtomsCount - 1).SetNewStyle(style);
    }
    NeedTotalZBuffer = true;
}

void TGeomPropsDisplay::RestoreOldAtoms() {
    // Zero means that no spheres are recorded, which makes a second call harmless.
    if (FOldAtomsCount <= 0) return;
    // Removal runs from the end so that the remaining indices stay valid. With 3 atoms and 5
    // spheres it removes 7 down to 3.
    for (std::int32_t i = AtomsCount - 1; i >= FOldAtomsCount; --i) RemoveAtom(i);
    FOldAtomsCount = 0;
}

void TGeomPropsDisplay::HidePCMSpheres() {
    // Takes the spheres out without rebuilding the geometry, then drops the depth buffer request
    // made when they were shown.
    RestoreOldAtoms();
    NeedTotalZBuffer = false;
}

// ---------------------------------------------------------------------------------

void TGeomPropsDisplayOf::ApplyGeom() { ApplyGeometry(*FJob, *FGeom, FOrient); }

}  // namespace qm

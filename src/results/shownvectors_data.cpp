// The shown vectors, planes and labels of a geometry: appending, copying and clearing.
#include "results/shownvectors_data.h"

#include <algorithm>

namespace qm {

// Keeps the arrows, planes and labels of a geometry in three arrays, each with a count of the
// leading records in use. Every new record comes from one slot function that grows the array when
// needed, resets the record and raises the count. Removing therefore mostly lowers a count and
// keeps the storage for reuse. The returned references point into the arrays, so they hold only
// until the next record of the same kind is appended. Copying one vector onto another leaves the
// target's PlaceAboveOnDraw as it was.
void TShownVector::Assign(const TShownVector& othervector) {
    const bool placeabove = PlaceAboveOnDraw;
    *this = othervector;
    PlaceAboveOnDraw = placeabove;
}

// Only the first three corners count. If they lie on one line, the result is the zero vector.
TVect TShownPlane::GetNormal() const noexcept {
    return VectMult(SubstrVects(pos2, pos1), SubstrVects(pos3, pos1));
}

TVect TShownPlane::GetCentCoord() const noexcept {
    return {(pos1.x + pos2.x + pos3.x + pos4.x) / 4, (pos1.y + pos2.y + pos3.y + pos4.y) / 4,
            (pos1.z + pos2.z + pos3.z + pos4.z) / 4};
}

template <class T>
T& TShownVectors::AppendSlot(std::vector<T>& storage, std::int32_t& count) {
    // Capacity goes 0, 30, 180 and so on. The resize may move all records, which ends the life of
    // references handed out before.
    if (static_cast<std::size_t>(count) >= storage.size()) storage.resize(storage.size() * 5 + 30);
    T& slot = storage[static_cast<std::size_t>(count)];
    // The slot may still hold a record from before a clear, so it is reset to the defaults.
    slot = T{};
    ++count;
    return slot;
}

TFont (*ShownVectorCaptionFont)() = nullptr;

TShownVector& TShownVectors::AddVectorRecord() {
    TShownVector& v = AppendSlot(FVectors, FVectorsCount);
    if (ShownVectorCaptionFont != nullptr) v.captionfont = ShownVectorCaptionFont();
    return v;
}

TShownVector& TShownVectors::AddCustomVector(const TVect& pos1, const TVect& pos2, bool standardstyle,
                                             TVectEndType endtype, double width, double arrowsize,
                                             const TShownSurface& surf) {
    // The other overload fills everything, then the fields that differ are overwritten, so these
    // lines must follow the call. An arrowsize of 0.5 gives a head 0.5 long and 0.4 wide.
    TShownVector& v = AddCustomVector(pos1, pos2, endtype, width, arrowsize, 0.8 * arrowsize, surf);
    v.StandardStyle = standardstyle;
    v.captionrad = 0.3;
    v.FixedCaptionRad = false;
    return v;
}

TShownVector& TShownVectors::AddCustomVector(const TVect& pos1, const TVect& pos2, TVectEndType endtype,
                                             double width, double arrowlength, double arrowwidth,
                                             const TShownSurface& surf) {
    TShownVector& v = AddVectorRecord();
    v.pos1 = pos1;
    // The end point is stored as a difference: from (1, 0, 0) to (3, 0, 0) the vector is (2, 0,
    // 0).
    v.vect = SubstrVects(pos2, pos1);
    v.vecttype = vtcustom;
    v.StandardStyle = false;
    v.endtype = endtype;
    v.styledata.width = width;
    v.styledata.arrowlength = arrowlength;
    v.styledata.arrowwidth = arrowwidth;
    v.styledata.surf = surf;
    // Places the caption beyond the tip, by a fifth of the arrow's length.
    v.captionpos = 1.2;
    v.captionrad = 0.5;
    v.captionbackrad = 1.0;
    v.FixedCaptionRad = true;
    return v;
}

TShownVector& TShownVectors::AddVector(const TVect& pos1, const TVect& vect, TVectType vecttype) {
    TShownVector& v = AddVectorRecord();
    v.pos1 = pos1;
    v.vect = vect;
    v.vecttype = vecttype;
    // The record's own styledata stays at zero, since the scheme supplies the style.
    v.StandardStyle = true;
    v.endtype = vetOneArrow;
    return v;
}

TShownVector& TShownVectors::AddVector(const TVect& pos1, const TVect& vect, TVectType vecttype,
                                       std::string_view caption, double captionpos, double captionrad,
                                       double captionbackrad) {
    TShownVector& v = AddVector(pos1, vect, vecttype);
    v.caption = std::string(caption);
    v.captionpos = captionpos;
    v.captionrad = captionrad;
    v.captionbackrad = captionbackrad;
    return v;
}

TShownPlane& TShownVectors::AddPlane(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& pos4,
                                     std::int32_t planetype, bool isvary) {
    TShownPlane& p = AppendSlot(FPlanes, FPlanesCount);
    p.pos1 = pos1;
    p.pos2 = pos2;
    p.pos3 = pos3;
    p.pos4 = pos4;
    p.planetype = planetype;
    p.IsVary = isvary;
    p.StandardStyle = true;
    // Each call sets this to 1, so a caller that adds several planes as one group has to write its
    // own number after the last one.
    FLastAddedPlanesCount = 1;
    return p;
}

TShownPlane& TShownVectors::AddCustomNonStPlane(const TVect& pos1, const TVect& pos2, const TVect& pos3,
                                                const TVect& pos4, const TShownSurface& surf) {
    TShownPlane& p = AddPlane(pos1, pos2, pos3, pos4, 0, false);
    // AddPlane turns StandardStyle on, so it can be switched off only afterwards.
    p.StandardStyle = false;
    p.surf = surf;
    return p;
}

TShownLabel& TShownVectors::AddLabel(const TVect& pos, double rad, double maxbackrad, std::string_view text) {
    TShownLabel& l = AppendSlot(FLabels, FLabelsCount);
    l.pos = pos;
    l.rad = rad;
    l.backrad = maxbackrad;
    l.text = std::string(text);
    return l;
}

void TShownVectors::ClearVectors() {
    // The records stay in storage, so their captions are emptied here.
    for (std::int32_t i = 0; i < FVectorsCount; ++i) FVectors[static_cast<std::size_t>(i)].Clear();
    FVectorsCount = 0;
}

void TShownVectors::Clear() {
    ClearVectors();
    FPlanesCount = 0;
    FLabelsCount = 0;
}

void TShownVectors::ClearVaryPlanes() {
    // Works on the used part of the array only. With planes A, B, C, D, of which A and C vary, B
    // and D move to the front and the count becomes 2.
    const auto end = std::remove_if(FPlanes.begin(), FPlanes.begin() + FPlanesCount,
                                    [](const TShownPlane& p) { return p.IsVary; });
    FPlanesCount = static_cast<std::int32_t>(end - FPlanes.begin());
}

void TShownVectors::Assign(const TShownVectors& othervectors) {
    // Without this test, assigning a list to itself would clear the source before it is copied.
    if (this == &othervectors) return;
    Clear();
    // The new record has PlaceAboveOnDraw false and Assign keeps the target's value, so the copies
    // do not take that flag over.
    for (std::int32_t i = 0; i < othervectors.FVectorsCount; ++i) AddVectorRecord().Assign(othervectors.Vector(i));
    // Planes are copied whole, with their own style and surface, which Append does not do.
    for (std::int32_t i = 0; i < othervectors.FPlanesCount; ++i)
        AppendSlot(FPlanes, FPlanesCount) = othervectors.Plane(i);
}

void TShownVectors::Append(const TShownVectors& othervectors) {
    // Counts taken first: appending a list to itself copies what it held before.
    const std::int32_t nv = othervectors.FVectorsCount;
    const std::int32_t np = othervectors.FPlanesCount;
    const std::int32_t nl = othervectors.FLabelsCount;
    for (std::int32_t i = 0; i < nv; ++i) {
        // A copy, not a reference: when a list is appended to itself, adding the record may move
        // the storage that the source lies in. Planes and labels are copied first for the same
        // reason.
        const TShownVector source = othervectors.Vector(i);
        AddVectorRecord().Assign(source);
    }
    for (std::int32_t i = 0; i < np; ++i) {
        const TShownPlane p = othervectors.Plane(i);
        AddPlane(p.pos1, p.pos2, p.pos3, p.pos4, p.planetype, p.IsVary);
    }
    for (std::int32_t i = 0; i < nl; ++i) {
        const TShownLabel l = othervectors.Label(i);
        AddLabel(l.pos, l.rad, l.backrad, l.text);
    }
}

}  // namespace qm

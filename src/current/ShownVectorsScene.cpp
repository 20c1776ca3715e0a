// The shown vectors, planes and labels of the current molecule: scheme-styled additions,
// drawn geometry and the scene figures.
#include "current/ShownVectorsScene.h"

#include <cmath>
#include <numbers>

#include "current/CameraFitting.h"
#include "current/CurShownVectors.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_light.h"
#include "render/withidbuffer.h"
#include "render/withspheremaps.h"

namespace qm {

namespace {

// Turns stored vectors, planes and labels into triangles, cylinders, spheres and captions of the
// scene. The Add functions just fill a list with geometry and style; GenerateShownVectorsOf later
// draws it, first storing the molecule's size in the list because scaled vectors depend on it.
// Positions and widths come from GetVectorCoordsAndWidths and the surface from VectorDrawnSurface,
// both choosing between the scheme in info and the vector's own data. The rest of the program
// reaches the two lists through the hooks set by InstallShownVectorsHooks.
fColor ToColor(const TShownColor& c) { return {c.red, c.green, c.blue}; }
TShownColor FromColor(const fColor& c) { return {c.red, c.green, c.blue}; }

// Needs a loaded scheme, since info is dereferenced without a check.
const TVectorStyle& StyleOf(TVectType type) { return info->VectsStyle[static_cast<std::size_t>(type)]; }

tSurface OpaqueSurface(const fColor& col) {
    tSurface s;
    s.ambient = col;
    return s;
}

void GenerateVector(const TShownVectors& list, std::int32_t i) {
    const TShownVector& v = list.Vector(i);
    TVect s;
    TVect e;
    double cwid = 0;
    double pwid = 0;
    double plen = 0;
    GetVectorCoordsAndWidths(list, i, s, e, cwid, pwid, plen);
    const TVect d = SubstrVects(e, s);
    const double r = d.VectRad();
    // One id is shared by the heads, shaft and caps, so the pieces count as one object.
    const Ident id = NewId();
    const tSurface surf = VectorDrawnSurface(v);
    const TRotMatrix rot = MatrixToVect(d);
    // Maps local coordinates to the scene, with z running along the vector: (0, 0, 0) is s and (0,
    // 0, r) is e.
    const auto at = [&](double x, double y, double z) { return SumVects(s, RotateVect({x, y, z}, rot)); };
    // A head needs a base wider than the shaft. The tolerance also keeps the divisions by pwid -
    // cwid below away from zero.
    const bool widerhead = pwid > cwid && std::abs(pwid - cwid) > 1e-10;
    const bool endhead = widerhead && v.endtype != vetNoArrows;
    const bool starthead = widerhead && v.endtype == vetBothArrows;
    std::vector<T3dfigure*> added;
    const auto head = [&](double basez, double apexz) {
        const TVect base = at(0, 0, basez);
        const TVect apex = at(0, 0, apexz);
        // Ten sectors of 36 degrees, each with a base triangle and a side triangle. Sector 0 runs
        // from -36 to 0 degrees and closes the ring.
        for (int q = 0; q < 10; ++q) {
            const double a1 = q * 2 * std::numbers::pi / 10;
            const double a2 = (q - 1) * 2 * std::numbers::pi / 10;
            const TVect r1 = at(pwid * std::cos(a1), pwid * std::sin(a1), basez);
            const TVect r2 = at(pwid * std::cos(a2), pwid * std::sin(a2), basez);
            added.push_back(AddBothSidedTriangleToFigures(r1, r2, base, id, surf));
            added.push_back(AddTriangleToFigures(r1, r2, apex, id, surf, e));
        }
    };
    // The apex lies beyond e so that the cone has narrowed to exactly the shaft's radius at e.
    // With r 2, cwid 0.1, pwid 0.3 and plen 0.4 the base is at 1.6 and the apex at 2.2; at 2 the
    // radius is 0.3 * 0.2 / 0.6 = 0.1.
    if (endhead) head(r - plen, r + cwid * plen / (pwid - cwid));
    if (starthead) head(plen, -cwid * plen / (pwid - cwid));
    // The shaft stops at the base of a head, and runs to the vector's end where there is none.
    const TVect shaft1 = starthead ? at(0, 0, plen) : s;
    const TVect shaft2 = endhead ? at(0, 0, r - plen) : e;
    added.push_back(AddCylinderToFigures(shaft1, shaft2, 0, 0, cwid, id, surf, tSurface{}, 2.0, 0, false,
                                         surf.transparent, false));
    // Rounds a shaft end that has no head. The standard style can use the sphere maps kept per
    // vector type; an own style has no such map and takes a disposal sphere.
    const auto cap = [&](const TVect& p) {
        if (v.StandardStyle)
            added.push_back(AddSphereToFigures(p.x, p.y, p.z, cwid, id, surf, true, GetVectsMapPointer(v.vecttype),
                                               GetVectsShMapPointer(v.vecttype), false, false));
        else
            added.push_back(AddDisposalSphereToFigures(p.x, p.y, p.z, cwid, id, surf, false, false));
    };
    if (!starthead) cap(s);
    if (!endhead) cap(e);
    // All pieces get the same shift so that they keep their depth order among themselves; the
    // caption is not shifted.
    if (v.PlaceAboveOnDraw)
        for (T3dfigure* f : added)
            if (f != nullptr) f->FAddZ = -1;
    if (!v.caption.empty()) {
        // Unless fixed, the size follows the drawn length: captionrad 0.5 on a vector of length 3
        // gives 1.5. captionpos is a fraction of that length, 0 at the start and 1 at the end.
        const double size = v.FixedCaptionRad ? v.captionrad : v.captionrad * r;
        AddCaptionToFigures(v.caption, SumVects(s, MultVect(d, v.captionpos)), v.captionbackrad, v.captionfont, true,
                            size, false, false);
    }
}

void GeneratePlane(const TShownPlane& p) {
    tSurface surf;
    if (p.StandardStyle) {
        surf.ambient = info->SymPlaneColor;
        // Standard planes are transparent whatever SymPlaneTransp says; that setting is read by
        // AddCustomNonStPlane.
        surf.transparent = true;
    } else {
        surf = ToSurface(p.surf);
    }
    const Ident id = NewId();
    const TVect c = p.GetCentCoord();
    const auto mid = [](const TVect& a, const TVect& b) { return MultVect(SumVects(a, b), 0.5); };
    const TVect m12 = mid(p.pos1, p.pos2);
    const TVect m23 = mid(p.pos2, p.pos3);
    const TVect m34 = mid(p.pos3, p.pos4);
    const TVect m14 = mid(p.pos1, p.pos4);
    TVect n = p.GetNormal();
    const double len = n.VectRad();
    // Corners that span no area give a zero normal, which stays zero instead of being divided by
    // its length.
    if (len > 0) n = MultVect(n, 1 / len);
    // Each corner forms two triangles with the centre and the midpoints of its two edges, so the
    // eight together cover the whole quadrilateral.
    const TVect tri[8][3] = {{p.pos1, c, m12}, {p.pos1, c, m14}, {p.pos2, c, m12}, {p.pos2, c, m23},
                             {p.pos3, c, m23}, {p.pos3, c, m34}, {p.pos4, c, m34}, {p.pos4, c, m14}};
    for (const auto& t : tri) AddBothSidedTriangleToFigures(t[0], t[1], t[2], n, id, surf);
}

void GenerateShown() { GenerateShownVectorsOf(ShownVectors); }
void GenerateConstant() { GenerateShownVectorsOf(ConstantShownVectors); }
void ClearShown() { ShownVectors.Clear(); }
void AssignShown(const TShownVectors& source) { ShownVectors.Assign(source); }
TFont CaptionFont() { return info->AxesLabelsFont; }

}  // namespace

tSurface ToSurface(const TShownSurface& surf) {
    // The values are matched to tSurface by position, so reordering its fields would silently mix
    // up the colours; FromSurface depends on the order of TShownSurface in the same way.
    return {ToColor(surf.ambient), ToColor(surf.diffuse), ToColor(surf.specular), surf.shininess, surf.transparent,
            ToColor(surf.transp)};
}

TShownSurface FromSurface(const tSurface& surf) {
    return {FromColor(surf.ambient), FromColor(surf.diffuse), FromColor(surf.specular), surf.shininess,
            surf.transparent, FromColor(surf.transp)};
}

TShownVector& AddLabeledSimpleCustomVector(TShownVectors& list, const TVect& pos1, const TVect& vect,
                                           std::string_view caption) {
    // The absolute value accepts font heights given as negative numbers. A height of 20 or -20
    // gives k 0.06 and 2 * k + 1 = 1.12, so both arguments grow with the font.
    const double k = std::abs(info->AxesLabelsFont.Height) * 0.003;
    return list.AddVector(pos1, vect, vtcustom, caption, 2 * k + 1, k, 0.5);
}

TShownVector& AddStandCustomVectorWithLabel(TShownVectors& list, const TVect& pos1, const TVect& pos2,
                                            std::string_view caption) {
    TShownVector& v = list.AddCustomVector(pos1, pos2, false, vetOneArrow, 0.036, 0.12,
                                           FromSurface(StyleOf(vtcustom).surf));
    v.caption = std::string(caption);
    // Places the caption beyond the tip by a fifth of the vector's length, while the fixed size
    // below keeps it equally large on short and long vectors.
    v.captionpos = 1.2;
    v.captionrad = 0.5;
    v.captionbackrad = 1.0;
    v.FixedCaptionRad = true;
    return v;
}

TShownVector& AddStandCustomVector(TShownVectors& list, const TVect& pos1, const TVect& pos2) {
    return AddStandCustomVectorWithLabel(list, pos1, pos2, "");
}

TShownPlane& AddCustomPlane1(TShownVectors& list, const TVect& pos1, const TVect& pos2, const TVect& pos3,
                             const TVect& pos4, bool standardstyle, const fColor& col) {
    TShownPlane& p = list.AddPlane(pos1, pos2, pos3, pos4, 0, false);
    p.StandardStyle = standardstyle;
    // The colour is stored in either case, but GeneratePlane reads it just for a plane without the
    // standard style.
    p.surf = FromSurface(OpaqueSurface(col));
    return p;
}

TShownPlane& AddCustomNonStPlane(TShownVectors& list, const TVect& pos1, const TVect& pos2, const TVect& pos3,
                                 const TVect& pos4) {
    // Copies the scheme's present colour and transparency into the plane's own surface, so they do
    // not follow a later change of scheme.
    tSurface surf = OpaqueSurface(info->SymPlaneColor);
    surf.transparent = info->SymPlaneTransp;
    return list.AddCustomNonStPlane(pos1, pos2, pos3, pos4, FromSurface(surf));
}

// For a standard-style vector list.FCurMolSize must be up to date, as both length and width may
// depend on it. A vect of length 1 with style Length 2, relative to a molecule of size 5, is drawn
// 10 long.
void GetVectorCoordsAndWidths(const TShownVectors& list, std::int32_t vectnum, TVect& pos1, TVect& pos2,
                              double& cwid, double& pwid, double& plen) {
    const TShownVector& v = list.Vector(vectnum);
    const TVectorStyle& style = StyleOf(v.vecttype);
    // Only the scheme's style scales a vector: the schemes give custom vectors no style
    // length, and an own-style vector is drawn as long as it was made.
    TVect d = v.vect;
    pos1 = v.pos1;
    if (v.StandardStyle) {
        d = MultVect(d, style.Length);
        if (style.LengthRelToMolSize) d = MultVect(d, list.FCurMolSize);
        // Centres the vector on its stored position: one drawn 10 long starts 5 before pos1 and
        // ends 5 after it. d must already have its final length here.
        if (style.BothSided) pos1 = SubstrVects(v.pos1, MultVect(d, 0.5));
        cwid = info->GetVectFinalWidth(v.vecttype, list.FCurMolSize);
        pwid = cwid * style.RelPointerThickness;
        plen = cwid * style.RelPointerLength;
    } else {
        cwid = v.styledata.width;
        pwid = v.styledata.arrowwidth;
        plen = v.styledata.arrowlength;
    }
    pos2 = SumVects(pos1, d);
}

void GetVectorCoords(const TShownVectors& list, std::int32_t vectnum, TVect& pos1, TVect& pos2) {
    double cwid = 0;
    double pwid = 0;
    double plen = 0;
    GetVectorCoordsAndWidths(list, vectnum, pos1, pos2, cwid, pwid, plen);
}

tSurface VectorDrawnSurface(const TShownVector& v) {
    return v.StandardStyle ? StyleOf(v.vecttype).surf : ToSurface(v.styledata.surf);
}

void GenerateShownVectorsOf(TShownVectors& list) {
    if (list.IsEmpty()) return;
    // Labels alone do not switch this on, and nothing here switches it off again.
    if (list.VectorsCount() > 0 || list.PlanesCount() > 0) fullzbuffering = true;
    // Has to precede the loop over the vectors, which scale by this value.
    list.FCurMolSize = GetCurMolSize();
    for (std::int32_t i = 0; i < list.VectorsCount(); ++i) GenerateVector(list, i);
    for (std::int32_t i = 0; i < list.PlanesCount(); ++i) GeneratePlane(list.Plane(i));
    for (std::int32_t i = 0; i < list.LabelsCount(); ++i) {
        const TShownLabel& l = list.Label(i);
        // Labels carry their own size and background radius but share the scheme's axes font.
        AddCaptionToFigures(l.text, l.pos, l.backrad, info->AxesLabelsFont, true, l.rad, false, false);
    }
}

// Must run before the scene is generated for these lists to appear through the hooks. It may run
// before a scheme is loaded, because the functions read info when called and not when installed.
void InstallShownVectorsHooks() {
    SceneAnnotationHooks.GenerateShownVectors = &GenerateShown;
    SceneAnnotationHooks.GenerateConstantShownVectors = &GenerateConstant;
    CurrentHooks.ClearShownVectors = &ClearShown;
    CurrentHooks.AssignShownVectors = &AssignShown;
    ShownVectorCaptionFont = &CaptionFont;
}

}  // namespace qm

// Figure creation of the scene store: labelled spheres and cylinders, lines, 2D bonds,
// triangles, 3D captions, ring circles, figure labels and selection frames.
#include <algorithm>
#include <cmath>

#include "render/SchemeProps_u.h"
#include "render/atombondclasses_u.h"
#include "render/drawmol.h"
#include "render/drawmol_store_internal.h"
#include "render/objects3dclasses_u_light.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/picsandcaptions.h"

namespace qm {

namespace {

// Builds the scene's figures and overlay objects one call at a time. A figure is created, has its
// fields filled and is moved into the scene store through detail::AppendFigure, so the pointer
// handed back is borrowed. Overloads work out a missing normal, centre or identity first and then
// end in a common builder. Figure labels and selection frames take the other path, AddOwnPuting,
// and are drawn and hit-tested once UnitePuting has put them into AllPuting. The scheme record
// info may be null: ring lines are then off and the caption style counts as not 2D.
bool GridOnAtoms() { return info != nullptr && info->GridOnAtoms; }

}  // namespace

// The number of figures appended depends on caption.fstyle3d: one labelled sphere when it is set,
// otherwise a plain sphere followed by a separate caption. Only the sphere is returned, so code
// that counts figures or cuts the list by position must allow for the extra entry.
TSphere* AddLabeledSphereToFigures(const TVect& pos, double rad, Ident id, const tSurface& col,
                                   const TCaptionData& caption, bool hideframe, bool ignoresmalldigits,
                                   bool addz, PSpheremap pmap, PSpheremap pshmap) {
    if (caption.fstyle3d) {
        auto sphere = std::make_unique<TLabeledSphere>();
        sphere->scx = pos.x;
        sphere->scy = pos.y;
        sphere->scz = pos.z;
        sphere->scrad = rad;
        sphere->_id = id;
        sphere->_col = col;
        // The sign of fSizeKoef is dropped here and in the plain branch below; the labelled
        // cylinder passes it on unchanged.
        sphere->surfmap = TsurfMap::SharedOnSphere(caption, std::fabs(caption.fSizeKoef));
        sphere->ftext = caption.ftext;
        sphere->setfont(caption.ffont);
        sphere->fpropsize = caption.fpropsize;
        sphere->mappointer = pmap;
        sphere->shmappointer = pshmap;
        sphere->FHideFrame = hideframe;
        sphere->FLabelSolidStyle = caption.FFilledBackground;
        // Nearer means a smaller z, hence the negative value. Without addz the field keeps the
        // default of its type.
        if (addz) sphere->FAddZ = -1.0;
        sphere->FIgnoreSmallDigits = ignoresmalldigits;
        sphere->FWithEllipse = GridOnAtoms();
        return detail::AppendFigure(std::move(sphere));
    }
    TSphere* sphere =
        AddSphereToFigures(pos.x, pos.y, pos.z, rad, id, col, hideframe, pmap, pshmap, true, GridOnAtoms());
    const double backrad = info != nullptr && info->Is2dStyle() ? 3.0 : 0.5;
    // With rad 0.4 and fSizeKoef -1.5 the text radius is 0.6. The caption gets identity 0, so the
    // sphere alone carries id. The last argument is negated because the parameter asks for small
    // digits while the flag asks to ignore them.
    AddCaptionToFigures(caption.ftext, pos, backrad, caption.ffont, caption.fpropsize,
                        rad * std::fabs(caption.fSizeKoef), Ident{0}, caption.FFilledBackground, !ignoresmalldigits);
    return sphere;
}

TCylinder* AddLabeledCylinderToFigures(const TCaptionData& cap, const TVect& pos1, const TVect& pos2,
                                       double range11, double range12, double rad, Ident id,
                                       const tSurface& col1, const tSurface& col2, double kcol1,
                                       double kmidcol, bool withshadows) {
    auto cylinder = std::make_unique<TLabeledCylinder>();
    detail::SetCylinderFields(*cylinder, pos1, pos2, range11, range12, rad, id, col1, col2, kcol1, kmidcol,
                              withshadows);
    // The wrapped text is laid out on the visible part only: centres 1.5 apart with ranges 0.3 and
    // 0.2 leave a length of 1.0.
    const double length = SubstrVects(pos2, pos1).VectRad() - range11 - range12;
    cylinder->surfmap = TsurfMap::SharedOnCylinder(cap, rad, length, cap.fSizeKoef);
    return detail::AppendFigure(std::move(cylinder));
}

TSimpleLine* AddSimpleLineToFigures(const TVect& pos1, const TVect& pos2) {
    auto line = std::make_unique<TSimpleLine>();
    line->scpos1 = pos1;
    line->scpos2 = pos2;
    line->_id = 0;
    return detail::AppendFigure(std::move(line));
}

TComplexLine* AddComplexLineToFigures(const TVect& pos1, const TVect& pos2, T2dLineType linetype,
                                      const TPen& pen1, const TPen& pen2, std::int32_t bondnum) {
    auto line = std::make_unique<TComplexLine>();
    line->FVectPos1 = pos1;
    line->FVectPos2 = pos2;
    line->FLineType = linetype;
    line->FPen1 = pen1;
    line->FPen2 = pen2;
    // The orientation point is looked up once, at creation, and bondnum itself is not stored.
    // While the hook is empty the zero vector stands in.
    line->FOrientPos = AtomBondHooks.GetOrientPos != nullptr ? AtomBondHooks.GetOrientPos(bondnum) : NilVect();
    return detail::AppendFigure(std::move(line));
}

namespace {

// Common end of the four public triangle functions. The normal is stored exactly as passed,
// without normalising, so a caller that supplies its own is responsible for its length and
// direction.
TTriangle* AppendTriangle(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& norm, Ident id,
                          const tSurface& surf, bool bothsided) {
    auto triangle = std::make_unique<TTriangle>();
    triangle->scpos1 = pos1;
    triangle->scpos2 = pos2;
    triangle->scpos3 = pos3;
    triangle->scnorm = norm;
    triangle->_col = surf;
    triangle->_id = id;
    triangle->fbothsided = bothsided;
    return detail::AppendFigure(std::move(triangle));
}

}  // namespace

TTriangle* AddTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& norm,
                                Ident id, const tSurface& surf) {
    return AppendTriangle(pos1, pos2, pos3, norm, id, surf, false);
}

TTriangle* AddTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, Ident id,
                                const tSurface& surf, const TVect& posfrom) {
    return AppendTriangle(pos1, pos2, pos3, GetTriangleNormVect(pos1, pos2, pos3, posfrom), id, surf, false);
}

TTriangle* AddBothSidedTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3,
                                         const TVect& norm, Ident id, const tSurface& surf) {
    return AppendTriangle(pos1, pos2, pos3, norm, id, surf, true);
}

TTriangle* AddBothSidedTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, Ident id,
                                         const tSurface& surf) {
    // The order of the corners decides the direction: (0,0,0), (2,0,0), (0,3,0) give the product
    // (0,0,6) and the normal (0,0,1), while swapping the last two corners gives (0,0,-1).
    const TVect n = NormalizedVect(VectMult(SubstrVects(pos2, pos1), SubstrVects(pos3, pos1)));
    return AppendTriangle(pos1, pos2, pos3, n, id, surf, true);
}

T3dCaption* AddCaptionToFigures(const std::string& text, const TVect& pos, double backrad, const TFont& font,
                                bool propsize, double textrad, Ident id, bool fillbefore, bool smalldigits) {
    auto caption = std::make_unique<T3dCaption>();
    caption->ftext = text;
    caption->ffont = font;
    caption->scpos = pos;
    caption->scbackrad = backrad;
    caption->textrad = textrad;
    caption->fpropsize = propsize;
    caption->_id = id;
    caption->FFillBefore = fillbefore;
    caption->SmallDigChars = smalldigits;
    return detail::AppendFigure(std::move(caption));
}

T3dCaption* AddCaptionToFigures(const std::string& text, const TVect& pos, double backrad, const TFont& font,
                                bool propsize, double textrad, bool fillbefore, bool smalldigits) {
    return AddCaptionToFigures(text, pos, backrad, font, propsize, textrad, Ident{0}, fillbefore, smalldigits);
}

T3dCaption* AddCaptionToFigures(const std::string& text, const TFont& font, bool propsize, double textrad,
                                std::span<T3dfigure* const> backfigures) {
    // This test protects both the division by the group's size and the front() call below. The
    // pointers inside the group are dereferenced unchecked and must not be null.
    if (backfigures.empty()) return nullptr;
    TVect cent = NilVect();
    for (const T3dfigure* f : backfigures) cent = SumVects(cent, f->MidPos());
    cent = MultVect(cent, 1.0 / static_cast<double>(backfigures.size()));
    double maxdist = 0.0;
    // A second pass is needed because distances are measured from the finished mean. Middles at x
    // = 0, 1 and 5 give the centre 2, the largest distance 3 and a depth margin of 3.1; a single
    // figure gives 0.1.
    for (const T3dfigure* f : backfigures) maxdist = std::max(maxdist, SubstrVects(f->MidPos(), cent).VectRad());
    return AddCaptionToFigures(text, cent, maxdist + 0.1, font, propsize, textrad, backfigures.front()->_id, false,
                               false);
}

TArCyrcle* AddArCycleToFigures(const TVect& centpos, const TVect& planenormalvect, double cyclerad,
                               const TPen& pen) {
    auto circle = std::make_unique<TArCyrcle>();
    circle->FScPos = centpos;
    circle->scbackrad = 0.5;
    circle->FPlaneNormalOrient = planenormalvect;
    circle->FCyrcleRad = cyclerad;
    circle->FPen = pen;
    return detail::AppendFigure(std::move(circle));
}

void GeneratePutingCaption(T3dfigure* figure, TCaptionData& caption) {
    if (figure == nullptr) return;
    auto label = std::make_unique<TFigureLabel>();
    label->ffigure = figure;
    // The label keeps the address of the caption record besides the text, font and pen set from it
    // below. The figure pointer is borrowed too, so when ClearSceneFrom cuts the figure away, its
    // label must not be among the overlay objects kept.
    label->fcapinfo = &caption;
    label->fText = caption.ftext;
    label->SetFont(caption.ffont);
    label->fpen = caption.flinepen;
    label->Lined = caption.fwithlineto;
    label->centpostofig = {0, 0};
    AddOwnPuting(std::move(label));
}

TFigureBorder* AddFigureBorder(TSphere* sphere, bool whiteselect) {
    auto border = std::make_unique<TFigureBorder>();
    border->SetSelectedFigure(sphere, whiteselect);
    // The raw pointer is taken before the move, since border is empty afterwards.
    TFigureBorder* res = border.get();
    AddOwnPuting(std::move(border));
    return res;
}

}  // namespace qm

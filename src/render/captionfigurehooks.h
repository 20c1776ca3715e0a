#pragma once
// The figures that atoms, bonds and scene generation add with their captions, ring
// circles and selection frames: labelled spheres and cylinders (a caption painted on
// the surface), 3D captions, lines, the two-line bonds of 2D styles, overlay labels
// joined to a figure, aromatic ring circles and selection frames.
//
// These figures belong to the caption-drawing, line-figure and overlay units, which
// install the hooks below at start-up. While a hook is empty:
//  - a labelled sphere or cylinder is added as the plain sphere or cylinder (same
//    place, size, colours and pictures) without its caption;
//  - every other caption, line, 2D bond line, ring circle or selection frame is simply
//    not added.
// The plain sphere and cylinder figures never need a hook.
#include <memory>
#include <span>

#include "foundation/MyStreams_u.h"  // TPen
#include "foundation/geometry.h"
#include "render/declarationsforbitmap.h"
#include "render/objects3dclasses_u.h"

namespace qm {

class TCaptionData;

struct TCaptionFigureHooks {
    // A sphere with the caption painted on it (or a 3D caption at its centre, as the
    // caption asks); returns the sphere.
    TSphere* (*AddLabeledSphereToFigures)(const TVect& pos, double rad, Ident id, const tSurface& col,
                                          const TCaptionData& caption, bool hideframe, bool ignoresmalldigits,
                                          bool addz, PSpheremap pmap, PSpheremap pshmap) = nullptr;
    // A cylinder with the caption painted on it; returns the cylinder.
    TCylinder* (*AddLabeledCylinderToFigures)(const TCaptionData& caption, const TVect& pos1, const TVect& pos2,
                                              double range11, double range12, double rad, Ident id,
                                              const tSurface& col1, const tSurface& col2, double kcol1,
                                              double kmidcol, bool withshadows) = nullptr;
    // A 3D caption at pos over a background circle of radius backrad; the text radius
    // is textrad (angstrom); without fill and small digits.
    void (*AddCaptionToFigures)(const TVect& pos, double backrad, const TCaptionData& caption,
                                double textrad) = nullptr;
    // One 3D caption placed over the given figures.
    void (*AddCaptionOverFigures)(const TCaptionData& caption, double textrad,
                                  std::span<T3dfigure* const> figures) = nullptr;
    // A plain line between two points.
    void (*AddLineToFigures)(const TVect& pos1, const TVect& pos2) = nullptr;
    // The two-line stick of a bond in a 2D style; bondnum orients the second line.
    T3dfigure* (*AddComplexLineToFigures)(const TVect& pos1, const TVect& pos2, T2dLineType linetype,
                                          const TPen& pen1, const TPen& pen2, std::int32_t bondnum) = nullptr;
    // A 2D label drawn beside the figure and joined to it.
    void (*GeneratePutingCaption)(T3dfigure* figure, const TCaptionData& caption) = nullptr;
    // A circle inside an aromatic ring.
    void (*AddArCycleToFigures)(const TVect& centpos, const TVect& planenormal, double rad,
                                const TPen& pen) = nullptr;
    // A selection frame around an atom sphere (black for a white selection, dark grey
    // otherwise), appended to the scene's own overlay objects.
    void (*AddFigureBorder)(TSphere* sphere, bool whiteselect) = nullptr;
    // The caption wrapped onto a sphere, for the atom's own pre-lit picture.
    std::shared_ptr<TsurfMap> (*CreateSphereCaptionMap)(const TCaptionData& caption) = nullptr;
};
extern TCaptionFigureHooks CaptionFigureHooks;

}  // namespace qm

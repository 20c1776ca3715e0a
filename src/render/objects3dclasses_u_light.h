#pragma once
// The lighter figures of the scene beside atoms and bonds:
//  - TSimpleLine: a thin grey 3D segment;
//  - TComplexLine: a bond of the flat drawing styles as 2D strokes (single, double,
//    triple, or a double line whose inner stroke has a second pen), the extra strokes on
//    the side of an orientation point (the centre of the bond's ring);
//  - TTriangle: one lit triangle, one- or two-sided (planes, polyhedra);
//  - TIsoSurface: a whole isosurface mesh drawn as points, lines or smooth triangles;
//  - T3dCaption: a text anchored at a 3D point, drawn in front of it by a depth margin,
//    its height fixed or following the perspective;
//  - TArCyrcle: the circle inside an aromatic ring, flattened as the ring turns.
// The scene store creates them (render/drawmol.h). Captions, 2D bonds and ring circles
// also draw themselves again on a metafile (CanDrawOnMetafile).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/geometry.h"
#include "render/declarationsforbitmap.h"
#include "render/objects3dclasses_u.h"

namespace qm {

class TSimpleLine : public T3dfigure {
public:
    // World ends.
    TVect scpos1, scpos2;
    // Camera ends and projected ends.
    double _x1 = 0.0, _y1 = 0.0, _z1 = 0.0, _x2 = 0.0, _y2 = 0.0, _z2 = 0.0;
    double _vx1 = 0.0, _vy1 = 0.0, _vx2 = 0.0, _vy2 = 0.0;

    TSimpleLine() = default;
    void RecountCoords() override;
    bool Transparent() const override { return false; }
    TVect MidPos() const override { return MidOfVects(scpos1, scpos2); }
    TVPos MidVPos() const override;
    // A grey ($888888) depth-tested line; recorded for picking and edges as a band of
    // radius 1.5 pixels and squares around both ends.
    void Draw() override;
};

class TComplexLine : public T3dfigure {
public:
    // Atom numbers of the ends (kept for the caller; not used in drawing).
    std::int32_t FAtom1 = 0;
    std::int32_t FAtom2 = 0;
    TVect FVectPos1, FVectPos2;
    TVPos FVPos1{}, FVPos2{};
    // The extra strokes go to the right of the direction from end 1 to end 2.
    bool FOrientToRight = false;
    // 0 and 1 one stroke, 2 a double line, 3 a triple line, 4 a double line whose inner
    // stroke is drawn with FPen2.
    T2dLineType FLineType = 0;
    TPen FPen1, FPen2;
    // A world point on the side of the extra strokes (the ring centre).
    TVect FOrientPos;

    TComplexLine() = default;
    void RecountCoords() override;
    bool Transparent() const override { return false; }
    bool CanDrawOnMetafile() const override { return true; }
    TVect MidPos() const override { return MidOfVects(FVectPos1, FVectPos2); }
    TVPos MidVPos() const override;
    void Draw() override;
};

class TTriangle : public T3dfigure {
public:
    TVect scpos1, scpos2, scpos3;
    // World normal.
    TVect scnorm;
    tSurface _col;
    // The normal turned into camera orientation.
    TVect _norm;
    // Depths of the corners (with FAddZ); the other camera fields are not filled.
    double _x1 = 0.0, _y1 = 0.0, _z1 = 0.0, _x2 = 0.0, _y2 = 0.0, _z2 = 0.0, _x3 = 0.0, _y3 = 0.0, _z3 = 0.0;
    double _vx1 = 0.0, _vy1 = 0.0, _vx2 = 0.0, _vy2 = 0.0, _vx3 = 0.0, _vy3 = 0.0;
    // Reserved for shadow coordinates (triangles cast no shadow).
    double _shx1 = 0.0, _shy1 = 0.0, _shz1 = 0.0, _shx2 = 0.0, _shy2 = 0.0, _shz2 = 0.0;
    // Both faces are shown.
    bool fbothsided = false;

    TTriangle() = default;
    // Projected when all three corners are deeper than 1; a one-sided triangle whose
    // normal points away from the camera is invisible.
    void RecountCoords() override;
    bool Transparent() const override { return _col.transparent; }
    TVect MidPos() const override;
    TVPos MidVPos() const override;
    void Draw() override;
};

struct TIsoPoint {
    TVect pos;
    TVect norm;
    tSurface col;
    IntColor coln = 0;
};
struct TIsoTriangle {
    std::int32_t point1 = 0, point2 = 0, point3 = 0;
};
struct TIsoLine {
    std::int32_t point1 = 0, point2 = 0;
};
struct TIsoCountedPoint {
    TVPos pos{};
    TVect norm;
    fColor color;
};

class TIsoSurface : public T3dfigure {
public:
    // Vertices (world position, world normal, surface, flat colour), triangles and edges
    // as vertex numbers (0-based), and per vertex the last frame's projection, camera
    // normal and lit colour.
    std::vector<TIsoPoint> FPoints;
    std::vector<TIsoTriangle> FTriangles;
    std::vector<TIsoLine> FLines;
    std::vector<TIsoCountedPoint> FCountedPoints;
    std::int32_t FCount = 0;
    std::int32_t FTrCount = 0;
    std::int32_t FLcount = 0;
    bool FTransp = false;
    TIsoStyleType Style = TIsoStyleType::istriangles;

    TIsoSurface() : T3dfigure(TFigureKind::IsoSurface) {}
    // Stores the counts and sizes the arrays (vertices and their projections, triangles,
    // edges).
    void SetCount(std::int32_t newcount, std::int32_t newtrcount, std::int32_t newlcount);
    // Projects and lights every vertex; Visible is left as the creator set it.
    void RecountCoords() override;
    bool Transparent() const override { return false; }
    TVect MidPos() const override { return NilVect(); }
    TVPos MidVPos() const override { return NilVPos(); }
    // Points, lines or smooth triangles, without shadows; elements with a vertex at
    // depth below 1 are skipped; a transparent mesh skips back-facing triangles.
    void Draw() override;
};

class T3dCaption : public T3dfigure {
public:
    std::string ftext;
    TFont ffont;
    // The text height follows the perspective (2 textrad).
    bool fpropsize = false;
    // World anchor; depth margin towards the viewer (angstrom); half text height.
    TVect scpos;
    double scbackrad = 0.0;
    double textrad = 0.0;
    bool FFillBefore = false;
    bool SmallDigChars = false;
    // Drawn in this frame's raster pass.
    bool FAlreadyDrawn = false;
    // Camera anchor (_z reduced by scbackrad), projected anchor and text radius.
    double _x = 0.0, _y = 0.0, _z = 0.0;
    double _vx = 0.0, _vy = 0.0, _vr = 0.0;

    T3dCaption();
    void RecountCoords() override;
    bool Transparent() const override { return false; }
    // Not drawn yet in this frame, or the scheme draws automatic labels on atoms.
    bool CanDrawOnMetafile() const override;
    TVect MidPos() const override { return NilVect(); }
    TVPos MidVPos() const override { return {_vx, _vy, _z}; }
    // The text's top-left corner (centred on the anchor) and the font height to draw it
    // with; false while drawing to a metafile without canvas or when the text would be
    // less than 2 pixels high.
    bool GetDrawPos(TPoint& pos, std::int32_t& fontheight) const;
    void Draw() override;
};

class TArCyrcle : public T3dfigure {
public:
    // World centre of the ring, depth margin, normal of the ring plane, radius.
    TVect FScPos;
    double scbackrad = 0.0;
    TVect FPlaneNormalOrient;
    double FCyrcleRad = 0.0;
    TPen FPen;
    // Projected centre (depth less scbackrad) and radius.
    TVPos FVPos{};
    double FVRad = 0.0;

    TArCyrcle() = default;
    // The radius shrinks with the camera z of the plane normal (0 edge-on).
    void RecountCoords() override;
    bool Transparent() const override { return false; }
    bool CanDrawOnMetafile() const override { return true; }
    TVect MidPos() const override { return NilVect(); }
    TVPos MidVPos() const override { return FVPos; }
    void Draw() override;
};

}  // namespace qm

#pragma once
// The figures of the 3D scene and the drawing switches and 2D routines that the
// figures share with the overlay objects.
//
// Every sphere, cylinder, line, triangle, mesh, 3D caption and ring circle the renderer
// draws is a T3dfigure. The scene store (render/drawmol.h) owns the figures; every
// frame it asks each one to project itself through the camera (RecountCoords), keeps
// the visible ones, sorts them far to near by their projected middle (MidVPos), lets
// them draw their shadows and then themselves. STL export asks every figure for its
// triangles (DrawAddToSTL); mouse picking asks atom spheres and bond cylinders whether
// a pixel lies inside them (PointInSelf).
//
// Coordinates: world points in angstrom; camera points from MoveRotate (z is the depth
// in front of the camera, a point is projectable only when its depth is above 1);
// scene pixels with x to the right and y upward from the bottom row. A camera point
// (x, y, z) projects to (xsred + x kamzx / z, ysred + y kamzy / z); a length r at depth
// z to r kamzx / z pixels. Figure rectangles (TRect) have Top the larger y.
//
// Atoms are TSphere figures and bonds TCylinder figures; TLabeledSphere and
// TLabeledCylinder carry a caption painted onto their surface (a caption surface map,
// made and handed over by the caption unit).
//
// Drawing switches (DrawToMetafile, IsDrawingToMetafile, DrawingExport, ...) are plain
// globals read during one frame; every figure and overlay object sees the same values.
// The 2D routines (PutAnyLine, PutComplexString, ...) reach the canvas of the scene
// bitmap and the metafile canvas through PlaneDrawHooks (below).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/MyStreams_u.h"   // TFont, TPen
#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"   // TPoint
#include "render/bitmapfuncs32b3d.h"  // TRect
#include "render/bitmapfuncs32b3d_text.h"
#include "render/declarationsforbitmap.h"
#include "render/withidbuffer.h"      // Ident

namespace qm {

class TsurfMap;      // a caption wrapped onto a sphere or a cylinder
class TStlSurface;   // a list of STL triangles
class TPutingFigure;

// =================================================================================
// Drawing switches and shared values
// =================================================================================

// A metafile picture is being produced (OLE objects draw on the metafile canvas and
// the overlay pass adapts the projection centre).
extern bool DrawToMetafile;
// 2D drawing routines write to the metafile canvas instead of the scene bitmap.
extern bool IsDrawingToMetafile;
// A picture is being exported (labelled spheres are shaded in full).
extern bool DrawingExport;
// Passed as recount to every overlay object's WatchPos before it is put.
extern bool PutingAutomove;
// The overlay object selected with the mouse (drawn with handles); not owned.
extern TPutingFigure* SelectedObject;
// Pen of selection frames, handles and colour-map frames: black, solid, width 1.
extern TPen StandardPen;
// Parent window of the picture control, handed to embedded-object servers.
extern std::uintptr_t parentwindow;
// Redraw request of embedded objects whose server changed them (argument: the sender).
extern std::function<void(void*)> UpdatePic;
// The picture is drawn zoomed: caption heights are multiplied by DrawZoomKoef.
extern bool DrawingZoom;
extern double DrawZoomKoef;
// Caption sizes, 2D line offsets and pen widths are multiplied by FObjectsSizeCoef.
extern bool FRecountObjectsSize;
extern double FObjectsSizeCoef;
// Logical pixels per inch of the screen (96 x 96 until the window layer sets them).
extern TPoint PixPerInch;
// Rows of the 8 x 8 hatch pattern of open embedded objects.
inline constexpr std::array<std::uint16_t, 8> HatchBits = {0x11, 0x22, 0x44, 0x88,
                                                           0x11, 0x22, 0x44, 0x88};

// =================================================================================
// The figure family
// =================================================================================

// What kind of figure an entry of the scene is, for the frame's own decisions (edges,
// overlapping spheres, the mesh drawn last).
enum class TFigureKind : std::uint8_t { Other, Sphere, Cylinder, IsoSurface };

class T3dfigure {
public:
    virtual ~T3dfigure() = default;
    T3dfigure(const T3dfigure&) = delete;
    T3dfigure& operator=(const T3dfigure&) = delete;

    // Identity written into the identity buffer for the figure's pixels; 65535 for a
    // figure without an identity of its own.
    Ident _id = 0;
    // The last RecountCoords could project the figure (every defining point deeper
    // than 1).
    bool CoordsCounted = false;
    // The figure is drawn this frame; set by RecountCoords.
    bool Visible = false;
    // Unclipped screen bounding rectangle of the last projection.
    TRect OrigBorderRect{};
    // Nearest and farthest camera depth the figure covers.
    double borderbegz = 0.0;
    double borderlastz = 0.0;
    // Set for spheres by the frame when the sphere meets another one in space.
    bool Overlapping = false;
    // The figure casts a shadow.
    bool WithShadow = false;
    // Depth offset added to the projected depth (-1 brings a figure in front of its
    // neighbours).
    double FAddZ = 0.0;

    // Projects the figure with the current camera: CoordsCounted, Visible, the
    // projected fields, OrigBorderRect and the depth borders; widens the scene depth
    // range.
    virtual void RecountCoords() = 0;
    // Places the figure in shadow space and widens the shadow range.
    virtual void RecountShadKoords() {}
    // Whether scene pixel (vx, vy) lies inside the projected figure; on true, z gets
    // the depth by which the nearest figure is chosen.
    virtual bool PointInSelf(double vx, double vy, double& z) const;
    virtual bool Transparent() const = 0;
    // Whether the figure draws itself again as vector graphics on a metafile.
    virtual bool CanDrawOnMetafile() const { return false; }
    // Middle of the figure in world coordinates.
    virtual TVect MidPos() const = 0;
    // Projected middle with depth; its z is the key of the far-to-near sort.
    virtual TVPos MidVPos() const = 0;
    // Middle in shadow space; its z is the key of the shadow sort.
    virtual TVPos MidShPos() const { return NilVPos(); }
    // Draws the figure into the shadow map.
    virtual void DrawShadow() {}
    // Rasterises the figure into the scene bitmap.
    virtual void Draw() = 0;
    // Appends the figure's triangles to an STL surface.
    virtual void DrawAddToSTL(TStlSurface& surf) const;
    // For a frame drawn in bands (render/framebands.h): the scene rows lo..hi that Draw
    // can touch, generously (any row when no bound is known); false when the figure
    // must be drawn with the whole window on one thread.
    virtual bool BandRows(int& lo, int& hi) const;

    // OrigBorderRect clipped to the scene window.
    TRect BorderRect() const { return CutRect(OrigBorderRect); }
    // Stores the rectangle; Visible := the clipped rectangle lies in the picture.
    // Inline, as the two above: every figure's projection ends with it.
    void SetBorder(const TRect& origborder) {
        OrigBorderRect = origborder;
        Visible = RectInScene(BorderRect());
    }
    // Widens the scene depth range by borderbegz..borderlastz.
    void UpdateSceneBorders() const;
    // The projected middle rounded (halves to even).
    TPoint CentPos() const;

    TFigureKind Kind() const noexcept { return kind_; }

protected:
    explicit T3dfigure(TFigureKind kind = TFigureKind::Other) : kind_(kind) {}
    // Back to the state of a figure never projected (for a figure given a new place).
    void ForgetProjection();

private:
    TFigureKind kind_;
};

// An atom: a sphere drawn from its pre-lit sphere pictures or shaded per pixel.
class TSphere : public T3dfigure {
public:
    TSphere();

    tSurface _col;
    // Centre (world) and radius (angstrom).
    double scx = 0.0, scy = 0.0, scz = 0.0;
    double scrad = 0.0;
    // Pre-lit 100 x 100 pictures, lit and in shadow; normally shared with the atom
    // style cache, owned only with FTempMaps.
    PSpheremap mappointer = nullptr;
    PSpheremap shmappointer = nullptr;
    // Centre in camera coordinates (_z with FAddZ).
    double _x = 0.0, _y = 0.0, _z = 0.0;
    // Projected centre and radius, pixels.
    double _vx = 0.0, _vy = 0.0, _vr = 0.0;
    // Centre and radius in shadow-map coordinates.
    double _shx = 0.0, _shy = 0.0, _shz = 0.0, _shr = 0.0;
    // The sphere owns its two pictures (see OwnMaps).
    bool FTempMaps = false;
    // Not drawn; still projected, shadowing and pickable.
    bool FHideFrame = false;
    // Carries the ring lines.
    bool FWithEllipse = false;

    // The sphere takes both pictures: mappointer and shmappointer point at them,
    // FTempMaps is set, and they are freed with the sphere.
    void OwnMaps(std::unique_ptr<TSphereMap> map, std::unique_ptr<TSphereMap> shmap);
    // A new centre; everything the frames derived from the old one is forgotten, as if
    // the sphere had just been made there.
    void MoveTo(double x, double y, double z);

    // Final: the frame projects spheres eight at a time by the same steps
    // (detail::RecountSpheres8).
    void RecountCoords() override final;
    // Final: the frame places spheres from the values it kept at their projection
    // (RecountShadKoordsFrom).
    void RecountShadKoords() override final;
    // RecountShadKoords for the centre (x, y, z) in camera space and the radius rad, as
    // it takes them from _x, _y, _z and scrad: the same fields, without reading the
    // object's other lines.
    void RecountShadKoordsFrom(double x, double y, double z, double rad);
    // The nearest surface point under the pixel: z = _z - scrad sqrt(s) / _vr.
    bool PointInSelf(double vx, double vy, double& z) const override;
    bool Transparent() const override final { return _col.transparent; }
    TVect MidPos() const override { return {scx, scy, scz}; }
    // (_vx, _vy, _z + FAddZ): FAddZ counts twice in the sort key.
    TVPos MidVPos() const override { return {_vx, _vy, _z + FAddZ}; }
    TVPos MidShPos() const override final { return {_shx, _shy, _shz}; }
    // The disc DrawShadow gives PutCountedSphereShadow (centre, depth, radius).
    std::array<double, 4> ShadowDisc() const { return ShadowDiscOf(scrad); }
    // The same for the radius rad (scrad).
    std::array<double, 4> ShadowDiscOf(double rad) const { return {_shx, _shy, _shz + rad / 20.0, _shr + 2.0}; }
    // Final: the frame's shadow pass takes the sphere's disc itself (ShadowDisc).
    void DrawShadow() override final;
    void Draw() override;
    void DrawAddToSTL(TStlSurface& surf) const override;
    // Within vr + 2 pixels of the centre; a sphere with ring lines is drawn on one
    // thread (the ring lines keep their state row by row).
    bool BandRows(int& lo, int& hi) const override;

private:
    std::unique_ptr<TSphereMap> ownmap_;
    std::unique_ptr<TSphereMap> ownshmap_;
};

// A sphere with its caption painted on the surface.
class TLabeledSphere : public TSphere {
public:
    TLabeledSphere();

    // The caption picture wrapped on the sphere, owned; made by the caption unit.
    std::shared_ptr<const TsurfMap> surfmap;
    // Reserved for the caption's text, font and proportional size; not drawn.
    std::string ftext;
    TFont ffont;
    bool fpropsize = false;
    // The caption has a filled background.
    bool FLabelSolidStyle = false;
    bool FIgnoreSmallDigits = false;

    void setfont(const TFont& value) { ffont = value; }
    void Draw() override;
    // Drawn on one thread (the caption map may be looked up through a hook).
    bool BandRows(int&, int&) const override { return false; }
};

// A bond: a cylinder (a truncated cone under perspective) between two atom centres,
// trimmed by the parts hidden in the atom spheres, in one or two surfaces.
class TCylinder : public T3dfigure {
public:
    TCylinder();

    // End points (atom centres), world.
    TVect scpos1;
    TVect scpos2;
    // Lengths cut off the axis at end 1 and end 2, angstrom.
    double scrange1 = 0.0;
    double scrange2 = 0.0;
    double scrad = 0.0;
    // Surfaces of the halves at end 1 and end 2.
    tSurface _col1;
    tSurface _col2;
    // Fraction of the axis in the first surface and width of the blend.
    double _kcol1 = 0.0;
    double _kmidcol = 0.0;
    bool Transp = false;
    // Trimmed ends in camera coordinates (_z1, _z2 with FAddZ).
    double _x1 = 0.0, _y1 = 0.0, _z1 = 0.0, _x2 = 0.0, _y2 = 0.0, _z2 = 0.0;
    // Projected trimmed ends and radii, pixels.
    double _vx1 = 0.0, _vy1 = 0.0, _vx2 = 0.0, _vy2 = 0.0;
    double _vr1 = 0.0, _vr2 = 0.0;
    // Share of the axis along the view direction.
    double _kparrrad = 0.0;
    // Ends and radius in shadow-map coordinates.
    double _shx1 = 0.0, _shy1 = 0.0, _shz1 = 0.0, _shx2 = 0.0, _shy2 = 0.0, _shz2 = 0.0, _shr = 0.0;
    // Not drawn.
    bool FHideFrame = false;

    // New ends and cut lengths; everything the frames derived from the old ones is
    // forgotten, as if the cylinder had just been made there.
    void MoveTo(const TVect& pos1, const TVect& pos2, double range1, double range2);

    // Final: the frame projects cylinders eight at a time by the same steps
    // (detail::RecountCylinders8).
    void RecountCoords() override final;
    // Final: the frame places cylinders from the values it kept at their projection
    // (RecountShadKoordsFrom).
    void RecountShadKoords() override final;
    // RecountShadKoords of a projected cylinder for the camera-space ends (x1, y1, z1) and
    // (x2, y2, z2) and the radius rad, as it takes them from _x1 .. _z2 and scrad: the same
    // fields, without reading the object's other lines.
    void RecountShadKoordsFrom(double x1, double y1, double z1, double x2, double y2, double z2, double rad);
    bool PointInSelf(double vx, double vy, double& z) const override;
    bool Transparent() const override final { return Transp; }
    TVect MidPos() const override;
    TVPos MidVPos() const override;
    TVPos MidShPos() const override final;
    // The band DrawShadow gives PutCountedCylinderShadow (both ends with their depths,
    // the half width).
    std::array<double, 7> ShadowBand() const { return ShadowBandOf(scrad); }
    // The same for the radius rad (scrad).
    std::array<double, 7> ShadowBandOf(double rad) const {
        return {_shx1, _shy1, _shz1 + rad / 20.0, _shx2, _shy2, _shz2 + rad / 20.0, _shr};
    }
    // Final: the frame's shadow pass takes the cylinder's band itself (ShadowBand).
    void DrawShadow() override final;
    void Draw() override;
    // An open tube of triangles (no end caps).
    void DrawAddToSTL(TStlSurface& surf) const override;
    // Within the larger end radius (and the outline's margins) of the axis.
    bool BandRows(int& lo, int& hi) const override;
};

// A cylinder with its caption painted on the surface.
class TLabeledCylinder : public TCylinder {
public:
    TLabeledCylinder();

    // The caption picture wrapped on the cylinder, owned; made by the caption unit.
    std::shared_ptr<const TsurfMap> surfmap;

    void Draw() override;
    // Drawn on one thread (the caption map may be looked up through a hook).
    bool BandRows(int&, int&) const override { return false; }
};

// =================================================================================
// Overlay objects
// =================================================================================

// A flat object drawn over the rendered picture (labels, lines, arcs, frames,
// embedded objects). Positions are scene pixels.
class TPutingFigure {
public:
    TPutingFigure() = default;
    virtual ~TPutingFigure() = default;
    TPutingFigure(const TPutingFigure&) = delete;
    TPutingFigure& operator=(const TPutingFigure&) = delete;

    // Number of the shown geometric parameter the object belongs to; -1 for none.
    std::int32_t VariNum = -1;
    // Which parameter list the object belongs to.
    bool InstVari = false;
    Ident id = 0;
    bool Visible = false;
    // Lines and the colour legend ignore the mouse.
    bool FUnClickable = false;

    // Draws the object (nothing when not Visible).
    virtual void Put() = 0;
    // With recount, recomputes the screen position of objects bound to 3D points.
    virtual void WatchPos(bool recount) = 0;
    // The mouse is at (x, y), moved by (dx, dy) since the last call (dy upward).
    virtual void AddToPos(int x, int y, int dx, int dy);
    // Whether (x, y) hits the object.
    virtual bool TryToSelect(int x, int y);
    // A label bound to a 3D figure (it needs the identity buffer to find its place).
    virtual bool IsFigureLabel() const { return false; }
};

// =================================================================================
// Depth and shadow ranges
// =================================================================================

// Widens the frame's depth range ShownBorders (render/drawmol.h).
void UpdateZBorders(double begz, double lastz);
// UpdateShadowBorders, which widens the frame's shadow-space box, stands inline beside
// FShadowBorders in render/drawmol.h.

// =================================================================================
// 2D drawing on the scene bitmap or the metafile canvas
// =================================================================================

// The canvas operations the 2D routines use. The scene-bitmap forms and the text
// measure are those of the text-and-strokes unit (render/bitmapfuncs32b3d_text.h),
// in place from the start; tests may put recorders in their place (and must put them
// back). The metafile unit installs the metafile forms (InstallMetafileHooks); while
// they are empty nothing is drawn on a metafile. Positions are scene coordinates
// (y upward).
struct TPlaneDrawHooks {
    // A pen stroke on the scene bitmap whose pixels are recorded under id.
    void (*PutStandardLine)(TPoint pos1, TPoint pos2, const TPen& pen, Ident id) =
        static_cast<void (*)(TPoint, TPoint, const TPen&, std::uint16_t)>(&qm::PutStandardLine);
    // An ellipse outline in the box (x1, y1)-(x2, y2) on the scene bitmap.
    void (*PutStandardEllipse)(int x1, int y1, int x2, int y2, const TPen& pen) = &qm::PutStandardEllipse;
    // Text with its top-left corner at pos on the scene bitmap, recorded under id.
    void (*PutString)(const std::string& str, const TFont& font, TPoint pos, Ident id,
                      bool fillbefore) = &qm::PutString;
    // The same three on the metafile canvas.
    void (*PutMetLine)(TPoint pos1, TPoint pos2, const TPen& pen) = nullptr;
    void (*PutMetEllipse)(int x1, int y1, int x2, int y2, const TPen& pen) = nullptr;
    void (*PutMetString)(const std::string& str, const TFont& font, TPoint pos,
                         bool fillbefore) = nullptr;
    // The extent of a text in a font (TextSize).
    TTextSize (*TextSizeOnAnyCanvas)(const std::string& str, const TFont& font) = &qm::TextSize;
    // Opens a metafile recording of width x height.
    void (*PrepareMetafile)(int width, int height) = nullptr;
    // Limits canvas drawing on the scene bitmap to a rectangle of canvas coordinates
    // (rows from the top, bounds inclusive), and lifts the limit.
    void (*ClipCanvas)(int left, int top, int right, int bottom) = &ClipSceneCanvas;
    void (*UnclipCanvas)() = &UnclipSceneCanvas;
};
extern TPlaneDrawHooks PlaneDrawHooks;

// A line; a null pen means StandardPen. On the metafile canvas while
// IsDrawingToMetafile, else on the scene bitmap recorded under 65535 (or id).
void PutAnyLine(TPoint pos1, TPoint pos2, const TPen* pen);
void PutAnyLine(TPoint pos1, TPoint pos2, const TPen* pen, Ident id);
// Four lines (x1,y1)-(x1,y2)-(x2,y2)-(x2,y1)-(x1,y1).
void PutAnyRect(int x1, int y1, int x2, int y2, const TPen* pen);
void PutAnyRect(int x1, int y1, int x2, int y2, const TPen* pen, Ident id);
// The square handle of a selected overlay object: the rectangle x1 +- rad, y1 +- rad
// with identity 0.
void PutAnyQuad(int x1, int y1, int rad, const TPen* pen);
void PutAnyEllipse(int x1, int y1, int x2, int y2, const TPen* pen);
// A text with its upper-left corner at pos. With smalldigits (and a text that has a
// letter, digits or signs, and no letter after a digit, as CH3 or NH4+) digits are
// drawn lowered and signs raised, both at 0.65 of the font height and one pixel to
// the right. The identity written is id when withid, else 65535.
void PutComplexString(const std::string& str, TPoint pos, const TFont& font, bool fillbefore,
                      bool smalldigits, bool withid, Ident id);

// =================================================================================
// STL export
// =================================================================================

// What the figures ask of the STL unit and of the program options.
struct TStlHooks {
    // Appends a sphere made by subdividing an icosahedron.
    void (*AddSphereBySmoothingIcosahedr)(TStlSurface& surf, const TVect& centpos, double rad,
                                          double trianglizeangs) = nullptr;
    // Appends a triangle turned so that its normal points to norm's side.
    void (*AddTriangleWithNorm)(TStlSurface& surf, const TVect& pos1, const TVect& pos2,
                                const TVect& pos3, const TVect& norm) = nullptr;
    // The option triangle size in angstrom.
    double (*GetStlTrianglesSizeAngs)() = nullptr;
    // The option millimetres per angstrom, by which the export scales the model; while
    // empty: 1.
    double (*GetStlAngsTommCoef)() = nullptr;
};
extern TStlHooks StlHooks;

// The number of side segments of a cylinder's STL tube: Round(rad 2 pi / trianglesize);
// 0 (no tube) for a size that is not positive or a result below 1.
std::int32_t CylinderStlSegments(double rad, double trianglesize);

}  // namespace qm

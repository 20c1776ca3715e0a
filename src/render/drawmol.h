#pragma once
// The one global scene of the program and its drawing frame.
//
// The scene is a flat list of 3D figures (render/objects3dclasses_u.h) that scene
// generation fills through the figure-creation operations below, plus lists of overlay
// objects drawn over the rasterised picture. Every picture takes the current display
// scheme (SceneScheme), sets the lights, fog and grid switches of the rasteriser,
// prepares the scene bitmap with its optional depth and identity buffers, collects and
// depth-sorts the visible figures, fills the shadow map, draws the figures, the overlay
// objects, the grey conversion and the figure edges.
//
// Ownership: the scene owns its figures (scene) and its own overlay objects
// (OwnPuting); shown, shownshadsorted, AllPuting and PutingPointers only borrow.
// ClearScene frees every figure and own overlay object: a figure referenced elsewhere
// (by shown, by a figure label, by an atom or bond object) is invalid from then on,
// until the next scene generation gives out new ones.
//
// Frame protocol: a scene generation runs ClearScene, adds figures and overlay
// objects, then UnitePuting, SetSceneOverlapping and WatchObjectsInScene; any number
// of frames (DrawImageScene) then draw the unchanged scene. A drag move may instead keep
// the figures, give some of them new places (MoveTo) and make again only those after a
// point (ClearSceneFrom). A frame allocates nothing per figure: the lists keep their
// length between frames and only grow.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"  // TColor
#include "foundation/geometry.h"
#include "render/declarationsforbitmap.h"
#include "render/objects3dclasses_u.h"

namespace qm {

class TCaptionData;
class TSimpleLine;
class TComplexLine;
class TTriangle;
class T3dCaption;
class TArCyrcle;
class TFigureBorder;

// =================================================================================
// What the frame reads of the display scheme and of the current molecule
// =================================================================================

// The settings of the current display scheme that the frame reads, under the scheme's
// own names. The scheme unit keeps this record equal to its current scheme; the
// defaults are the renderer's start-up lights on a white background.
struct TSceneScheme {
    // Shading with the lights; false gives flat colours and no shadows.
    bool enablelighting = true;
    bool drawshadows = false;
    IntColor backcolor = 0x00FFFFFF;
    TVect lightvect{1.0, 1.0, -1.0};
    TVect secondlightvect{-1.0, 1.0, -1.0};
    TLightData mainlight{{1.0, 1.0, 1.0}, 0.7, 0.3, 1.2};
    TLightData secondlight{{1.0, 1.0, 1.0}, 0.0, 0.1, 0.3};
    // Fog strength; 0 or below: no fog.
    std::int32_t FogKoef = 0;
    // Width factor of the edges of atoms and bonds.
    double AtomsEdgesWidth = 1.0;
    bool drawsecondlight = true;
    // Ring lines on atom spheres.
    bool GridOnAtoms = false;
    // Spheres with ring lines are shaded per pixel instead of stamped.
    bool RotateGrid = false;
    // Edges around spheres and cylinders.
    bool DrawAtomsEdges = false;
    // The finished picture is turned grey.
    bool Monochrome = false;
    // One edge width for all figures.
    bool fixededgewidth = false;
};
extern TSceneScheme SceneScheme;

// What the frame asks of the scheme and current-molecule units; those install their
// answers at start-up.
struct TSceneHooks {
    // Whether shadows are drawn for the current molecule; while empty: enablelighting
    // and drawshadows of SceneScheme.
    bool (*GetDrawShadows)() = nullptr;
    // The current molecule's size in angstrom (for the fog); while empty: 5.
    double (*MolSize)() = nullptr;
    // The current molecule's own overlay objects, in list order; while empty: none.
    std::span<TPutingFigure* const> (*MoleculeObjects)() = nullptr;
    // Removes and frees one of the molecule's overlay objects (a legend's value label);
    // while empty: nothing.
    void (*RemoveMoleculeObject)(TPutingFigure* object) = nullptr;
};
extern TSceneHooks SceneHooks;

// The switch of the ring lines on spheres, read by the ring-line unit while a sphere
// is shaded.
extern thread_local constinit bool drawellipses;

// =================================================================================
// Scene store
// =================================================================================

// Every figure of the scene, in the order of creation; entries from numberoffigures on
// are empty.
extern std::vector<std::unique_ptr<T3dfigure>> scene;
extern std::int32_t numberoffigures;
// The visible figures of the current frame, in drawing order.
extern std::vector<T3dfigure*> shown;
extern std::int32_t numberofshown;
// All figures in shadow-drawing order (rebuilt by every shadow pass; length
// numberoffigures).
extern std::vector<T3dfigure*> shownshadsorted;
// Overlay objects made with the scene (figure labels, selection frames); owned.
extern std::vector<std::unique_ptr<TPutingFigure>> OwnPuting;
extern std::int32_t numberofownputing;
// Overlay objects owned elsewhere and drawn with the scene.
extern std::vector<TPutingFigure*> PutingPointers;
extern std::int32_t numberofputingpointers;
// The united list of overlay objects drawn and hit-tested.
extern std::vector<TPutingFigure*> AllPuting;
extern std::int32_t numberofallputing;

// Depth range of the figures of the current frame.
struct TShownBorders {
    double begz = 1e50;
    double lastz = -1e50;
};
extern TShownBorders ShownBorders;

// Extent of all figures in shadow space.
struct TShadowBorders {
    double begx = 1e50;
    double lastx = -1e50;
    double begy = 1e50;
    double lasty = -1e50;
    double begz = 1e50;
    double lastz = -1e50;
};
extern TShadowBorders FShadowBorders;

// While the figures are projected (or placed in shadow space) on several threads, each
// thread widens its own range, joined in the figures' order afterwards; null: the
// frame's ShownBorders and FShadowBorders.
extern thread_local constinit TShownBorders* ShownBordersTarget;
extern thread_local constinit TShadowBorders* ShadowBordersTarget;

// Widens the frame's shadow-space box (this thread's piece of it where ShadowBordersTarget
// is set). Inline: every figure's shadow placement ends with it.
inline void UpdateShadowBorders(double begx, double lastx, double begy, double lasty, double begz, double lastz) {
    TShadowBorders& b = ShadowBordersTarget != nullptr ? *ShadowBordersTarget : FShadowBorders;
    if (begx < b.begx) b.begx = begx;
    if (lastx > b.lastx) b.lastx = lastx;
    if (begy < b.begy) b.begy = begy;
    if (lasty > b.lasty) b.lasty = lasty;
    if (begz < b.begz) b.begz = begz;
    if (lastz > b.lastz) b.lastz = lastz;
}

// Some sphere meets another sphere (the frame then uses the depth buffer).
extern bool sceneoverlapping;
// AllPuting holds a figure label (the frame then uses the identity buffer).
extern bool hasfigurelabels;
// Draw every figure with depth testing.
extern bool fullzbuffering;
// Request for full depth testing, copied into fullzbuffering by scene generation.
extern bool NeedTotalZBuffer;
// Size of the screen picture in pixels.
extern std::int32_t ImageWidth;
extern std::int32_t ImageHeight;

// Above this many visible figures the frame draws unsorted with depth testing.
inline constexpr std::int32_t MaxSortedFigures = 10000;

// First allocation of the five lists (80000, 80000, 12000, 12000, 12000), counts 0.
void InitShowPutingArrays();
// Add one to the count; while the length is below it, the length becomes 4 x length +
// 80000 (scene, shown) or 4 x length + 12000 (the overlay lists). The caller fills
// entry count - 1.
void GrowScene();
void GrowShown();
// n GrowShown at once (n >= 1).
void GrowShownBy(std::int32_t n);
void GrowOwnPuting();
void GrowAllPuting();
void GrowPutingPointers();
// Frees every figure and own overlay object and empties every list (shown too: its
// entries would point at freed figures). Objects of PutingPointers are not freed; a
// freed SelectedObject is forgotten.
void ClearScene();
// ClearScene of what follows the first `figures` figures and `ownputing` own overlay
// objects: those are kept as they are, the rest is freed, every other list emptied.
void ClearSceneFrom(std::int32_t figures, std::int32_t ownputing);
// Counts the changes of the figure list (a figure added, the list emptied or cut):
// while it stays the same, so do the figures in the list.
std::uint64_t SceneEditCount() noexcept;
// Appends an owned overlay object / a borrowed one.
void AddOwnPuting(std::unique_ptr<TPutingFigure> object);
void AddPutingPointer(TPutingFigure* object);
// Rebuilds AllPuting: own objects that are not figure labels, the molecule's objects,
// the own figure labels, then PutingPointers.
void UnitePuting();
// The last object of AllPuting hit at (x, y); null when none.
TPutingFigure* FindAnObject(int x, int y);
// SelectedObject := FindAnObject(x, y); true when something is hit now or was selected.
bool SelectAnObject(int x, int y);
// Recomputes sceneoverlapping and every sphere's Overlapping. The first seenfigures
// figures, unchanged since an earlier call that flagged them, are passed over;
// spheresseen tells whether they hold a sphere.
void SetSceneOverlapping(std::int32_t seenfigures = 0, bool spheresseen = false);
// Recomputes hasfigurelabels.
void SetSceneIdBuffering();
void WatchObjectsInScene();
// Overlay objects exist or a shown figure draws on metafiles.
bool HasMetObjects();

// Figure creation: each appends one figure, fills the fields named and returns it. The
// scene owns it; the pointer is valid until the next ClearScene.
TSphere* AddSphereToFigures(double x, double y, double z, double rad, Ident id,
                            const tSurface& col, bool hideframe, PSpheremap pmap,
                            PSpheremap pshmap, bool withshadow, bool withellipse);
// A sphere with two fresh pictures of its own (lit and in shadow) made from col.
TSphere* AddDisposalSphereToFigures(double x, double y, double z, double rad, Ident id,
                                    const tSurface& col, bool withshadow, bool withellipse);
// A sphere without pictures (shaded per pixel).
TSphere* AddSimpleSphereToFigures(double x, double y, double z, double rad, Ident id,
                                  const tSurface& col, bool withshadow);
TCylinder* AddCylinderToFigures(const TVect& pos1, const TVect& pos2, double range11,
                                double range12, double rad, Ident id, const tSurface& col1,
                                const tSurface& col2, double kcol1, double kmidcol,
                                bool hideframe, bool transp, bool withshadows);
// A sphere with its caption: with a 3D-style caption a TLabeledSphere carrying the
// caption wrapped on it (size factor |fSizeKoef|, letters in fsurf; addz brings it one
// unit nearer), else a plain sphere and a 3D caption at its centre (text radius rad x
// |fSizeKoef|, depth margin 3 in 2D styles and 0.5 otherwise, small digits unless
// ignoresmalldigits). Ring lines follow the scheme's grid. Returns the sphere.
TSphere* AddLabeledSphereToFigures(const TVect& pos, double rad, Ident id, const tSurface& col,
                                   const TCaptionData& caption, bool hideframe, bool ignoresmalldigits,
                                   bool addz, PSpheremap pmap, PSpheremap pshmap);
// An opaque cylinder with the caption wrapped on its visible length (the distance less
// both ranges), size factor fSizeKoef, letters in fsurf.
TCylinder* AddLabeledCylinderToFigures(const TCaptionData& cap, const TVect& pos1, const TVect& pos2,
                                       double range11, double range12, double rad, Ident id,
                                       const tSurface& col1, const tSurface& col2, double kcol1,
                                       double kmidcol, bool withshadows);
// A thin grey line with identity 0.
TSimpleLine* AddSimpleLineToFigures(const TVect& pos1, const TVect& pos2);
// The 2D strokes of bond bondnum (its orientation point from AtomBondHooks.GetOrientPos).
TComplexLine* AddComplexLineToFigures(const TVect& pos1, const TVect& pos2, T2dLineType linetype,
                                      const TPen& pen1, const TPen& pen2, std::int32_t bondnum);
// A one-sided triangle with the given normal, or with the unit normal pointing away from
// posfrom.
TTriangle* AddTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& norm,
                                Ident id, const tSurface& surf);
TTriangle* AddTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, Ident id,
                                const tSurface& surf, const TVect& posfrom);
// A two-sided triangle with the given normal, or with (pos2 - pos1) x (pos3 - pos1)
// normalised.
TTriangle* AddBothSidedTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3,
                                         const TVect& norm, Ident id, const tSurface& surf);
TTriangle* AddBothSidedTriangleToFigures(const TVect& pos1, const TVect& pos2, const TVect& pos3, Ident id,
                                         const tSurface& surf);
// A 3D caption at pos (font copied), with the identity id or 0.
T3dCaption* AddCaptionToFigures(const std::string& text, const TVect& pos, double backrad, const TFont& font,
                                bool propsize, double textrad, Ident id, bool fillbefore, bool smalldigits);
T3dCaption* AddCaptionToFigures(const std::string& text, const TVect& pos, double backrad, const TFont& font,
                                bool propsize, double textrad, bool fillbefore, bool smalldigits);
// One caption over a group of figures (a bond in several pieces): at the mean of their
// middles, the depth margin their largest distance from it plus 0.1, the first
// figure's identity; nothing (null) for an empty group.
T3dCaption* AddCaptionToFigures(const std::string& text, const TFont& font, bool propsize, double textrad,
                                std::span<T3dfigure* const> backfigures);
// The circle inside an aromatic ring (depth margin 0.5, pen copied).
TArCyrcle* AddArCycleToFigures(const TVect& centpos, const TVect& planenormalvect, double cyclerad,
                               const TPen& pen);
// A caption placed beside its figure and joined to it (TFigureLabel), appended to the
// scene's own overlay objects; the label edits the caption record, which must outlive
// the scene. Nothing for a null figure.
void GeneratePutingCaption(T3dfigure* figure, TCaptionData& caption);
// A selection frame around an atom's sphere, appended to the scene's own overlay objects.
TFigureBorder* AddFigureBorder(TSphere* sphere, bool whiteselect);

// =================================================================================
// Drawing frame
// =================================================================================

// The screen picture into the scene bitmap; recount2d lets the overlay objects follow
// their figures.
void DrawImageScene(bool recount2d);
// The screen picture plus a 3x magnified inset of 241 x 241 pixels around (centx, centy).
void DrawImageSceneWithZoom(bool recount2d, int centx, int centy);
// Lights, fog and monochrome switch from the scheme.
void SetCurLight();
// Ring-line switch from the scheme.
void SetCurGrid();
// The steps of the frame.
void PrepareShown();
void SortShown();
void ShadSortShown();
void PrepareShadows();
void PutShown();
void PutPuting();
void DrawEdges();
// Opens the metafile of the overlay objects at ImageWidth x ImageHeight.
void NewMetToImage();
// One 100 x 100 sphere picture of surf under the current scheme (shadow: the picture
// in shadow); labelmap may be null.
void GetSphereMapWithScheme(const tSurface& surf, const TsurfMap* labelmap, bool shadow,
                            bool withellipse, TSphereMap& map);

}  // namespace qm

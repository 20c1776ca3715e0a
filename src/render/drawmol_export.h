#pragma once
// The scene at another size than the screen's: for saved, copied and converted
// pictures and for the anti-aliased redraw after motion stops.
//
// Each output re-renders the current scene (the figures that the last scene generation
// made) with the camera's zoom scaled to the requested size, through the steps of the
// screen frame (render/drawmol.h), and leaves the picture in SceneBitmap or hands back
// a new image object. The camera's kamzx and kamzy are left as they were found.
//
// Anti-aliasing (softing) renders the picture at three times the size in horizontal
// strips of about one million pixels (every buffer is sized to the strip), then
// averages each 3 x 3 block; the visible list and the shadow map are made once for all
// strips. Each inner strip border is rendered one output row further on both sides, so
// that the edges of figures have their neighbours.
//
// Overlay objects (labels, lines, arcs, legends, embedded pictures) are recorded as a
// metafile at the screen's size and drawn scaled over the rendered figures. The
// recording belongs to the metafile unit (render/metafilefuncs.h), which installs
// ExportMetafileHooks; while they are empty the recording step still runs (the objects
// follow their figures when recount2d is set) but nothing is drawn over the figures,
// which loses nothing as long as the scene has no overlay objects.
//
// Besides raster pictures the scene goes out as a GIF frame collection, as a vector
// picture (the figures as one image, the overlay objects and the figures that draw on
// metafiles as vectors) and as an STL model (render/stlsurfaces_u.h).
#include <memory>
#include <span>
#include <string>

class QPicture;

namespace qm {

class TBitmap;
class TGifSaver;
class TJPEGImage;
class TMetafile;
class TStlSurface;

// The overlay recording of exports, installed by the metafile unit. NewMetToImage
// (render/drawmol.h) opens the recording through PlaneDrawHooks.PrepareMetafile.
struct TExportMetafileHooks {
    // Closes the open recording (FinishMetafile).
    void (*FinishMetafile)() = nullptr;
    // The closed recording (SceneMetaFile) and the size it was opened with
    // (MetafileWidth x MetafileHeight, y downward from its top-left corner); null when
    // nothing is held.
    const QPicture* (*SceneMetaFile)(int& width, int& height) = nullptr;
    // Empties the recording once the export has drawn it.
    void (*ClearMetafile)() = nullptr;
};
extern TExportMetafileHooks ExportMetafileHooks;

// The number of pixels of one strip of the three-times picture.
inline constexpr int SupersamplingStripPixels = 1000000;
// Output rows per strip of an anti-aliased picture of this width:
// (1000000 div (3 x width)) div 3, at least 1.
int SupersamplingStripRows(int bitmapwidth);

// The figures of the scene (no overlay objects) into SceneBitmap at bitmapwidth x
// bitmapheight, with the current scheme's background, edges switch and shadows
// (ShadowBuffering, DrawFine and the lights are the caller's). Without softing the zoom
// follows bitmapheight / ImageHeight, so the picture keeps its framing by height; with
// softing it follows the smaller of the height and width ratios. False when the picture
// is too large for the renderer (refused with its message); the camera is restored
// either way.
bool DrawShown(int bitmapwidth, int bitmapheight, bool softing);

// The whole picture into SceneBitmap: switches for an export (no selection frame,
// DrawingExport and DrawToMetafile set, PutingAutomove = recount2d, every sphere shaded
// per pixel unless softing, or always while dihedral planes are on, shadows as the
// scheme and the options say), the figures (DrawShown), grey when the scheme is
// monochrome (the whole picture, whatever the last screen frame left), then the overlay
// objects.
// With cutedges the bitmap is cropped to its drawn part plus a margin of 10 pixels
// (never larger than asked) and the scene window (Scenebegx..Scenelastx,
// Scenebegy..Scenelasty, y upward) and Rows describe the kept area in the coordinates of
// the uncropped picture. False when the picture could not be rendered.
bool DrawSceneOnBitmap(int bitmapwidth, int bitmapheight, bool softing, bool cutedges, bool recount2d);

// DrawSceneOnBitmap, then a new JPEG picture of SceneBitmap (quality 90). Null when the
// picture could not be rendered or compressed (an empty size, for example).
std::unique_ptr<TJPEGImage> DrawSceneOnJPEG(int bitmapwidth, int bitmapheight, bool softing, bool cutedges,
                                            bool recount2d);

// DrawSceneOnBitmap, then a new one-frame GIF collection holding the picture. Null when
// the picture could not be rendered.
std::unique_ptr<TGifSaver> DrawSceneOnGif(int bitmapwidth, int bitmapheight, bool softing, bool cutedges,
                                          bool recount2d);

// A new vector picture declaring metwidth x metheight: the figures rendered at
// bitmapwidth x bitmapheight (grey when the scheme is monochrome) as one image, and over
// it the overlay objects and the figures that draw on metafiles, recorded at the
// screen's size as vectors, scaled to the picture and centred; both stretched into the
// declared size. No cropping; the scene bitmap holds an empty screen-sized picture
// afterwards. Null when the figures could not be rendered.
std::unique_ptr<TMetafile> DrawSceneOnMetafile(int metwidth, int metheight, int bitmapwidth, int bitmapheight,
                                               bool softing);

// Collects the bitmaps, in order, as GIF frames and writes them as one animated GIF file
// (frame delay frameintervalms div 10), or, with saveonlytoclipboard, puts the animation
// on the clipboard as a GIF file (TGifClipboardMode::gcmFile). False when the file
// could not be written (the reason was shown).
bool SaveBitmapsToAniGifOld(std::span<const TBitmap> bitmaps, bool saveonlytoclipboard, const std::string& filename,
                            int frameintervalms);

// Adds the triangles of every visible figure of the scene (after PrepareShown) to the
// surface, then scales all of them by the option millimetres per angstrom
// (StlHooks.GetStlAngsTommCoef). With showprogress the progress dialog "Preparing the
// .stl file" runs; its Cancel returns false at once, the surface keeping what was added,
// unscaled.
bool DrawSceneOnSTL(TStlSurface& stlsurf, bool showprogress);

}  // namespace qm

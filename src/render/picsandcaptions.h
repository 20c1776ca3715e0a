#pragma once
// The caption record that every atom, bond and figure label owns (text and style), the
// measuring and splitting of caption texts, and the caption surface maps: a caption
// drawn large into a bitmap, reduced to the edges of its letters row by row, and
// wrapped onto a unit sphere or a cylinder, so that the sphere and cylinder rasterisers
// can ask for every pixel whether it lies on a letter.
//
// Texts are 8-bit strings of the program's files (shown as UTF-8 when valid, else
// Latin-1); measuring and drawing use the scene fonts (render/scenefonts.h) and need
// Qt's GUI; without it every extent is empty and every caption bitmap too.
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "render/SchemeProps_u.h"             // TCaptionStyleRec
#include "render/bitmapfuncs32b3d_text.h"     // TTextSize
#include "render/declarationsforbitmap.h"

class QPainter;
class QPaintDevice;

namespace qm {

// ---------------------------------------------------------------------------------
// Measuring and splitting texts

// TextSize: render/bitmapfuncs32b3d_text.h.
// TextSize on another canvas (the scene's fonts have pixel sizes: the same numbers).
TTextSize TextSizeOnAnyCanvas(const std::string& str, const TFont& font, const QPaintDevice* canvas);
// 1 for the digits, 2 for "-" and "+", 0 for every other character.
int DetermineSepChar(char ch);
// A character of class 0, one of class 1 or 2, and no class-0 character after a digit
// (CH3 and NH4+ qualify for small digits; H2O does not).
bool StringHasSomeDigChars(const std::string& str);
// The text holds a digit.
bool StringHasAnyDigCharsAnyway(const std::string& str);
// The maximal runs of characters of one class, in order (CH3+ gives CH, 3, +).
std::vector<std::string> GetSepStrings(const std::string& str);

// A caption drawn into a bitmap: the letters are exactly the pixels of pencolor.
struct TCaptionBitmap {
    QImage image;  // Format_RGB32
    QRgb pencolor = 0;
};

// ---------------------------------------------------------------------------------
// The caption record

// The style fields and their stream form (WriteStyleToStream, ReadStyleFromStream) are
// those of TCaptionStyleRec, the record the display schemes keep for new captions.
// Defaults: empty text, black bold 12-point "Courier new", black solid pen of width 1,
// blue letters, with line, on the atom, not 3D, size factor 0.6, proportional size,
// no small digits, transparent background.
class TCaptionData : public TCaptionStyleRec {
public:
    // The caption text; an empty text means the object has no caption.
    std::string ftext;

    TCaptionData() = default;
    // A caption with the given style and no text.
    explicit TCaptionData(const TCaptionStyleRec& style) : TCaptionStyleRec(style) {}

    // The style, then the text.
    void Assign(const TCaptionData& other);
    // The style only: font, line pen, surface, the placement flags and the size factor.
    void AssignPropsOnly(const TCaptionStyleRec& other);
    bool IsNil() const { return ftext.empty(); }
    // fsurf := the caption surface of the font colour.
    void UpdateSurfaceByFont();
    // The fonts agree in height, colour, name and style, the pens in style, colour and
    // width, the six flags are equal and the size factors differ by at most 1e-10. The
    // text and fsurf are not compared.
    bool StyleEqual(const TCaptionStyleRec& other) const;
    // TextSize of the text in the caption's font.
    TTextSize CaptionSize() const;
    // Writes the text in the caption's font and colour with its top-left corner at
    // begpos (canvas coordinates, y downward).
    void DrawOnCanvas(QPainter& canvas, QPoint begpos) const;
    // The caption drawn large (font height 80) without antialiasing, in the font colour
    // on white for black letters and on black for any other colour. Empty without Qt's
    // GUI or text.
    TCaptionBitmap GetBitmapFromCaption() const;
};

// A caption held by value that costs a pointer while it has no text and the style of a
// caption style record given to it: such captions of one style share one record that
// never changes (a bond of a big structure, and its undo snapshot, then carry no style
// of its own). The first Edit makes a record of its own, which stays at its address
// until the holder is destroyed (a label may point at it). Copying shares a shared
// record and copies an own one; an own record takes what is assigned in place.
class TSharedCaption {
public:
    // The caption of TCaptionStyleRec's defaults with no text.
    TSharedCaption() noexcept;
    // A caption of `style` with no text; equal styles share one record.
    explicit TSharedCaption(const TCaptionStyleRec& style);
    TSharedCaption(const TSharedCaption& other);
    TSharedCaption& operator=(const TSharedCaption& other);
    TSharedCaption(TSharedCaption&&) noexcept = default;
    TSharedCaption& operator=(TSharedCaption&&) noexcept = default;
    ~TSharedCaption() = default;

    const TCaptionData& operator*() const noexcept { return fown ? *fown : *fshared; }
    const TCaptionData* operator->() const noexcept { return &**this; }
    // The record to change: made the holder's own on the first call.
    TCaptionData& Edit();
    // TCaptionData::Assign.
    void Assign(const TCaptionData& other);
    // TCaptionData::AssignPropsOnly with the style of `style` (a caption without text,
    // e.g. made from a style record): a shared record is swapped for its, an own one
    // copies the style in place.
    void AssignPropsOnly(const TSharedCaption& style);
    // A copy of `caption`: the record of `style` (as above) when the caption has no text
    // and that very style, else an own copy.
    void AssignSharingStyle(const TCaptionData& caption, const TSharedCaption& style);
    // True while the holder has no record of its own.
    bool IsShared() const noexcept { return !fown; }

private:
    // The shared record while fown is null; shared records live as long as the program.
    const TCaptionData* fshared;
    std::unique_ptr<TCaptionData> fown;
};

// ---------------------------------------------------------------------------------
// Caption maps

// One line of a bitmap's foreground: y, and the ascending horizontal positions where
// the pixels change between background and foreground, the scanned strip's ends first
// and last; firsttrue tells whether the first interval is foreground.
struct TFloatLine {
    double y = 0.0;
    bool firsttrue = false;
    std::vector<float> edges;
};

// A bitmap's foreground described row by row; every pixel row gives two lines with the
// same edges (its lower and upper border), so that a query interpolates the warped
// edges across the row.
class TFloatArr {
public:
    // At most this many edges in a row: a wider strip is cut to its middle.
    static constexpr int MaxRowEdges = 5000;

    std::vector<TFloatLine> farr;

    int linesnum() const { return static_cast<int>(farr.size()); }
    void setlinesnum(int value);
    void Clear() { farr.clear(); }

    // Reads the bitmap: foreground is the pen colour. The strip read is the middle
    // actualwidth pixels (fbegx = width / 2 - actualwidth / 2 to flastx = width / 2 +
    // actualwidth / 2), cut to 4998 pixels.
    void ObtainFromBitmap(const TCaptionBitmap& bitmap, double actualwidth);
    // Reads the bitmap and wraps it onto a unit sphere: its larger side spans sizekoef x
    // pi radians, its centre on the sphere's centre seen from the front; the coordinates
    // are those of the orthographic view in sphere radii.
    void GetOnSphere(const TCaptionBitmap& bitmap, double sizekoef);
    // Reads the bitmap and wraps it onto a cylinder: across the axis the sine of the angle
    // around it, along the axis the fraction 0..1 of the visible length, the text
    // centred; its height spans at most sizekoef x pi radians, its width at most sizekoef
    // of the length.
    void GetOnCylinder(const TCaptionBitmap& bitmap, double cylrad, double cyllength, double sizekoef);
    void RecountPointsToPolar(double centx, double centy, double rad);
    void RecountPointsToCyl(double begx, double centy, double rad, double lengt);
    void GetOnSphereFromCaption(const TCaptionData& cap, double sizekoef);
    void GetOnCylinderFromCaption(const TCaptionData& cap, double cylrad, double cyllength, double sizekoef);
    // Whether (x, y) lies within the caption's area, and res whether on a letter (res is
    // left as it was when the result is false).
    bool boolvalue(double x, double y, bool& res) const;
};

// A caption map with the surface of its letters.
class TsurfMap : public TFloatArr {
public:
    // An empty map with a random surface.
    TsurfMap();
    // The caption wrapped on a sphere with its own size factor; the letters get the
    // caption's surface.
    static std::shared_ptr<TsurfMap> CreateOnSphereFromCaption(const TCaptionData& capinfo);

    tSurface surf;

    // The same caption wrapped on a sphere (size factor sizekoef) or on a cylinder, its
    // letters in the caption's surface, shared with the figures that asked for the same
    // before: a caption map is made once, however often the scene is generated again
    // (the last 1024 kinds are kept).
    static std::shared_ptr<const TsurfMap> SharedOnSphere(const TCaptionData& capinfo, double sizekoef);
    static std::shared_ptr<const TsurfMap> SharedOnCylinder(const TCaptionData& capinfo, double cylrad,
                                                            double cyllength, double sizekoef);

    // boolvalue at (x, y); when true and the point is on a letter, res := surf.
    bool surface(double x, double y, tSurface& res) const;
    // surf := a random surface with diffuse and specular times 3 and no ambient.
    void SetRandomSurfaces();
};

}  // namespace qm

#pragma once
// The colour vocabulary of the renderer and of every dialog that edits a colour:
// the packed pixel colour IntColor, the floating colour fColor, the material
// tSurface, the light record TLightData, the pre-lit sphere picture TSphereMap,
// conversions to and from the window system's TColor, preset surfaces, colour
// arithmetic and the five-colour maps that turn a number in 0..1 into a colour.
//
// Channel layouts:
//  - IntColor: red in bits 16-23, green in 8-15, blue in 0-7 (the layout of
//    QImage::Format_RGB32); bits 24-31 are carried along by the byte-wise operations
//    and mean nothing to the renderer.
//  - TColor (foundation/MyStreams_u.h): red in bits 0-7, green 8-15, blue 16-23; a
//    negative value names a system colour by its low byte.
// Every conversion from fColor clamps each channel to 0..1 and rounds channel x 255
// with halves to even.
#include <array>
#include <cstdint>
#include <span>

#include "foundation/MyStreams_u.h"  // TColor and the standard colour constants
#include "molecule/chemdata_u.h"    // T2dLineType

class QPainter;

namespace qm {

// ---------------------------------------------------------------------------------
// Types

using IntColor = std::uint32_t;
using PIntColor = IntColor*;

// A colour with channels nominally in 0..1; lighting sums may leave that range.
struct fColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    // The colour divided by its largest channel (white when that channel is 0 within
    // 1e-10).
    fColor GetHighColor() const;

    friend constexpr bool operator==(const fColor&, const fColor&) = default;
};

// The material of a figure. ambient doubles as the surface's plain colour; transp is
// the colour transmitted through a transparent surface.
struct tSurface {
    fColor ambient;
    fColor diffuse;
    fColor specular;
    double shininess = 0.0;
    bool transparent = false;
    fColor transp;

    // The surface's plain colour: ambient.
    fColor GetAveCol() const { return ambient; }

    friend constexpr bool operator==(const tSurface&, const tSurface&) = default;
};

// One light of a display scheme: its colour and its ambient, diffuse and specular
// intensities.
struct TLightData {
    fColor color;
    double ambint = 0.0;
    double diffint = 0.0;
    double specint = 0.0;

    friend constexpr bool operator==(const TLightData&, const TLightData&) = default;
};

// A pre-lit 100 x 100 picture of a sphere: [row][column], row 0 at the bottom.
inline constexpr int SphereMapSize = 100;
using TSphereMapRow = std::array<IntColor, SphereMapSize>;
using TSphereMap = std::array<TSphereMapRow, SphereMapSize>;
using PSpheremap = TSphereMap*;


enum class TIsoStyleType : std::uint8_t { ispoints, islines, istriangles };

enum class TColorIntervalsSmoothingType : std::uint8_t {
    cistNoSmoothing,
    cist5Subintervals,
    cistFullSmoothing
};

// Five-colour map: both arrays always hold the same five colours.
struct TColorMapRec {
    std::array<IntColor, 5> rangeintcolors{};
    std::array<fColor, 5> rangecolors{};

    // Exactly five colours; false (and the map unchanged) when they equal the held
    // ones or when the count is not five.
    bool DefineColorsRangeByTColors(std::span<const TColor> newrangecolors);
    // The same with the surfaces' ambient colours.
    bool DefineColorsRangesBySurfaces(std::span<const tSurface> newrangesurfaces);
    // val clamped to 0..1; four intervals, each a linear blend of neighbouring colours.
    fColor GetFColorFromRange(double val) const;
    // The standard map: red, magenta, yellow, cyan, green.
    void SetStandMap();

    friend bool operator==(const TColorMapRec&, const TColorMapRec&) = default;

protected:
    // Stores the five colours when they differ from the held ones.
    bool SetRangeIntColors(const std::array<IntColor, 5>& cols);
};

// Five-colour map with wrap-around and a blending mode.
struct TExtendedColorMapRec : TColorMapRec {
    bool FWithCycles = false;
    TColorIntervalsSmoothingType FSmothingType = TColorIntervalsSmoothingType::cistNoSmoothing;

    // As for TColorMapRec; a change also sets FSmothingType to cistFullSmoothing.
    bool DefineColorsRangeByTColors(std::span<const TColor> newrangecolors);
    bool DefineColorsRangesBySurfaces(std::span<const tSurface> newrangesurfaces);
    // The map of TColors $50C8FF, $A0E6E6, $64C864, $DCC800, $FA6400.
    void SetStandMap();
    fColor GetFColorFromRange(double val) const;
    IntColor GetColorFromRange(double val) const;
    // A horizontal colour bar: column i shows the colour at i / (imagewidth - 1).
    void DrawMapOnCanvas(QPainter& canvas, int imagewidth, int imageheight) const;

    friend bool operator==(const TExtendedColorMapRec&, const TExtendedColorMapRec&) = default;
};

// ---------------------------------------------------------------------------------
// Globals (set once at start; colouring by value may redefine the map)

// The standard map: TColor $0000FF, $FF00FF, $00FFFF, $FFFF00, $00FF00.
extern TColorMapRec StandColorMapRec;
// Ambient and diffuse grey 0.8, specular black, shininess 5, opaque.
extern tSurface SelectSurface;

// ---------------------------------------------------------------------------------
// Conversions

// A system colour is resolved first; then red and blue are swapped; bits 24-31 stay.
IntColor TColorToInt(TColor col);
// Red and blue swapped; bits 24-31 stay.
TColor IntToTColor(IntColor col);
// Reads the raw bytes (system colours are not resolved).
fColor TColorToF(TColor col);
TColor FColorToT(const fColor& col);
fColor IntColorToF(IntColor col);
IntColor FColorToInt(const fColor& col);
IntColor ColorFromSurface(const tSurface& surf);
fColor SurfaceToFColor(const tSurface& surf);
// Clamps every channel to 0..1 in place (a NaN channel becomes 0).
void NormalColor(fColor& col);
// (r + g + b) div 3 in all three colour bytes; bits 24-31 kept.
IntColor SetIntColorGray(IntColor color);
// Each colour byte above 205 loses 50, any other gains 50; the top byte stays.
TColor LightenCol(TColor val);
// Three uniform random bytes: blue, green, red in that order of drawing.
IntColor RandomIntColor();

// ---------------------------------------------------------------------------------
// Arithmetic on fColor

constexpr fColor BlackColor() { return {0.0, 0.0, 0.0}; }
constexpr fColor WhiteColor() { return {1.0, 1.0, 1.0}; }
constexpr fColor GrayColor(double intens) { return {intens, intens, intens}; }
constexpr fColor GrayColor04() { return {0.4, 0.4, 0.4}; }
constexpr fColor SumColors(const fColor& col1, const fColor& col2) {
    return {col1.red + col2.red, col1.green + col2.green, col1.blue + col2.blue};
}
constexpr fColor MultColor(const fColor& col, double kmult) {
    return {col.red * kmult, col.green * kmult, col.blue * kmult};
}
// col1 x kcolor1 + col2 x (1 - kcolor1).
constexpr fColor mixcolors(const fColor& col1, const fColor& col2, double kcolor1) {
    const double k2 = 1.0 - kcolor1;
    return {col1.red * kcolor1 + col2.red * k2, col1.green * kcolor1 + col2.green * k2,
            col1.blue * kcolor1 + col2.blue * k2};
}
constexpr double ColorIntens(const fColor& col) { return (col.red + col.green + col.blue) / 3.0; }
// rescol = sourcecol / m and kmult = m, m being the largest channel made safe.
void WatchColorAndKoef(const fColor& sourcecol, fColor& rescol, double& kmult);
// (green, 1 - red, 1 - blue): the new red is the old green.
constexpr fColor InvertColor(const fColor& col) {
    return {col.green, 1.0 - col.red, 1.0 - col.blue};
}

// ---------------------------------------------------------------------------------
// Operations on packed colours

// Each of the four bytes Round(kcolor1 x b1 + (1 - kcolor1) x b2).
IntColor MixIntColors(IntColor col1, IntColor col2, double kcolor1);
// Each of the four bytes (b1 + b2) shr 1.
constexpr IntColor MixIntColors05(IntColor col1, IntColor col2) {
    // Halve each byte, then add the carry of the two low bits.
    return ((col1 >> 1) & 0x7F7F7F7Fu) + ((col2 >> 1) & 0x7F7F7F7Fu) + (col1 & col2 & 0x01010101u);
}
// Blue and red inverted; green and bits 24-31 kept.
constexpr IntColor InvertIntColor(IntColor col) { return col ^ 0x00FF00FFu; }

// ---------------------------------------------------------------------------------
// Surfaces

tSurface Surface(const fColor& ambient, const fColor& diffuse, const fColor& specular,
                 double shininess);
tSurface CaptionSurface(IntColor col);
tSurface SurfaceFromColor(IntColor col, bool lightened);
tSurface SurfaceFromFColor(const fColor& col, bool lightened);
tSurface GraySurface();
tSurface WhiteGraySurface();
tSurface BlackSurface();
tSurface nilSurface();
tSurface RedSurface();
tSurface BlueSurface();
tSurface GreenSurface();
tSurface VectsGreenSurface();
tSurface VectsBlueSurface();
tSurface TranspYellowSurface();
tSurface RandomSurface();
tSurface FullyRandomSurface();
// Contrasting surfaces for a second structure shown beside the first.
tSurface InvertAlterSurface1(const tSurface& surf);
tSurface InvertAlterSurface2(const tSurface& surf);

// ---------------------------------------------------------------------------------
// The standard map (StandColorMapRec)

fColor ColorFromPreDefinedRange(double k);
bool DefineColorsRangeBySurfaces(std::span<const tSurface> newrangesurfaces);
bool DefineColorsRangeByTColors(std::span<const TColor> newrangecolors);

}  // namespace qm

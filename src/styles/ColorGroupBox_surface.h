#pragma once
// What the surface colour box (styles/ui/ColorGroupBox.h) shows of a surface and the
// surface its controls give back: the arithmetic of WatchComponents and WatchSurface,
// apart from the widgets.
//
// The box edits a tSurface either as one colour (ambient = diffuse = that colour,
// specular a grey) or as separate ambient, diffuse and specular colours, with a
// lightness track (the specular factor 0..3 in steps of 3 / max) and a shininess track
// (100 exp(-6 position / max), from 100 at 0 down to about 0.25 at 15).
#include "foundation/MyStreams_u.h"  // TColor
#include "render/declarationsforbitmap.h"

namespace qm {

// The track bars of the box run from 0 to this.
inline constexpr int ColorBoxTrackMax = 15;

struct TColorBoxControls {
    // The colour buttons of the complex mode: ambient, diffuse and the specular hue
    // (the specular colour divided by its largest channel).
    TColor ambient = 0;
    TColor diffuse = 0;
    TColor specularhue = 0;
    // The one colour of the simple mode: the even mix of ambient and diffuse.
    TColor single = 0;
    // Track positions, 0..trackmax.
    int lightness = 0;
    int shininess = 0;
};

// The controls for a surface (WatchComponents): lightness Round(max k / 3) with k the
// specular's largest channel; shininess Round(-max ln(shininess / 100) / 6), the maximum
// when the logarithm fails (shininess 0 or below); both held to 0..max as a track bar
// holds them; halves round to even.
TColorBoxControls SurfaceToColorBoxControls(const tSurface& surf, int trackmax = ColorBoxTrackMax);

// The surface of the controls (WatchSurface): k = lightness 3 / max; complex: the three
// colours, the specular hue times k; simple: ambient = diffuse = the one colour,
// specular grey k; shininess 100 exp(-6 shininess / max). The transparency members come
// from kept unchanged.
tSurface ColorBoxControlsToSurface(const TColorBoxControls& controls, bool complexcolor, const tSurface& kept,
                                   int trackmax = ColorBoxTrackMax);

}  // namespace qm

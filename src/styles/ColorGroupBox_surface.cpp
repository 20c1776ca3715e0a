// The arithmetic of the surface colour box.
#include "styles/ColorGroupBox_surface.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Converts a surface's colours, specular strength and shininess to button colours and whole track
// positions, and back. TrackPosition rounds and clamps while still in double, so that huge values
// cannot overflow the int; infinity goes to the matching end and NaN to 0.
int TrackPosition(double value, int trackmax) {
    if (!std::isfinite(value)) return value > 0 ? trackmax : 0;
    return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, static_cast<double>(trackmax)));
}

}  // namespace

TColorBoxControls SurfaceToColorBoxControls(const tSurface& surf, int trackmax) {
    TColorBoxControls res;
    fColor hue;
    double k = 0;
    WatchColorAndKoef(surf.specular, hue, k);
    res.ambient = FColorToT(surf.ambient);
    res.diffuse = FColorToT(surf.diffuse);
    res.specularhue = FColorToT(hue);
    res.single = FColorToT(mixcolors(surf.ambient, surf.diffuse, 0.5));
    res.lightness = TrackPosition(trackmax * k / 3.0, trackmax);
    // Shininess 50 on a track of 15 gives 1.73, so position 2, which converts back to about 44.9:
    // a round trip is not exact. Values above 100 end at position 0.
    res.shininess =
        surf.shininess > 0 ? TrackPosition(-trackmax * std::log(surf.shininess / 100.0) / 6.0, trackmax) : trackmax;
    return res;
}

tSurface ColorBoxControlsToSurface(const TColorBoxControls& controls, bool complexcolor, const tSurface& kept,
                                   int trackmax) {
    tSurface res = kept;
    // Keeps the divisions below defined when trackmax is 0.
    const double max = trackmax > 0 ? trackmax : 1;
    const double k = controls.lightness * 3.0 / max;
    if (complexcolor) {
        res.ambient = TColorToF(controls.ambient);
        res.diffuse = TColorToF(controls.diffuse);
        res.specular = MultColor(TColorToF(controls.specularhue), k);
    } else {
        res.ambient = TColorToF(controls.single);
        res.diffuse = res.ambient;
        res.specular = GrayColor(k);
    }
    res.shininess = 100.0 * std::exp(-6.0 * controls.shininess / max);
    return res;
}

}  // namespace qm

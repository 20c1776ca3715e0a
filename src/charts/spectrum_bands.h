#pragma once
// The data of the spectrum window without the window: which bars a job, step or free
// pairs give, their scaling, which bars are visible, their ranges and the frame of the
// chart. The window (ui/spectrum_u.h) and qmprobe's `spectrum` build the same numbers
// with these functions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/declarationsforbitmap.h"  // fColor, IntColor

namespace qm {

class TJobData;
class TStepGeometry;

// The kind of the shown data.
enum TGraphType : std::int32_t {
    gtIRSpec = 0,
    gtRamSpec = 1,
    gtIrAnh1 = 2,   // .. gtIrAnh1 + 9: anharmonic spectrum k of the job
    gtIrAnh10 = 11,
    gtTd1 = 12,     // .. gtTd1 + 6: electronic spectrum t of the step
    gtTd7 = 18,
};

// Units of electronic spectra.
inline constexpr std::int32_t cTdUnitEV = 0;
inline constexpr std::int32_t cTdUnitNM = 1;
inline constexpr std::int32_t cTdUnitCM = 2;

// A bar: visible when its y is above 1e-4 of the largest y.
struct TSpectrumBand {
    double x = 0;
    double y = 0;
    bool visible = false;
    fColor Color;
};

// A free pair.
struct TSpectrumXY {
    double x = 0;
    double y = 0;
};

// The values a rebuild gathers.
struct TSpectrumSource {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<IntColor> colors;  // empty: the bars keep their colours
    std::string xname;
    std::string yname;
};

// Gathers the bars of a kind: the job's modes (x frequency, y IR intensity or Raman
// activity, colour by `coloringmode`), its anharmonic spectrum, or the step's electronic
// spectrum in the unit `tdunit` (energies as stored). A missing job, step or spectrum
// gives no bars. Names: "Frequency, cm^-1" with "IR intensity" or "Raman activity";
// "Energy, eV", "Wavelength, nm" or "Wavenumber, cm^-1" with "f".
TSpectrumSource GatherSpectrum(const TJobData* job, const TStepGeometry* step, std::int32_t kind, std::int32_t tdunit,
                               std::int32_t coloringmode);
// The free pairs with the given names.
TSpectrumSource GatherSpectrum(const std::vector<TSpectrumXY>& pairs, const std::string& xname, const std::string& yname);

// Multiplies x by xfactor (when scalex) and y by yfactor (when scaley), the y factor
// first divided by Safe(largest y) when normalizey.
void ScaleSpectrum(TSpectrumSource& src, bool scalex, double xfactor, bool scaley, double yfactor, bool normalizey);

// The bars and their ranges (the range step of the window).
struct TSpectrumRanges {
    bool HasSourceYValues = false;  // some y differs from 0
    bool HasNegativeY = false;      // the smallest y is below 0
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};
// Sets count, x and y of `bars` (colours taken from `colors` when given, else kept),
// their visibility and the ranges. The x range covers the visible bars, all bars when no
// y differs from 0; equal ends x give 0 .. 2x (ordered, so a negative x gives 2x .. 0).
TSpectrumRanges PlaceSpectrumBars(std::vector<TSpectrumBand>& bars, const TSpectrumSource& src);

// The two invisible points that fix the chart's frame, computed over the points of the
// bar series: none without points; one point gives 0 .. 2x by 0 .. 1.1 y (ordered, so a
// bar at negative x gives 2x .. 0); more widen x by 5 % of the span each side and the
// top by 25 % of the y span. The bottom is never above 0.
struct TSpectrumFrame {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
std::optional<TSpectrumFrame> SpectrumFrame(const std::vector<TSpectrumXY>& points);

// The 1-based number of the visible bar nearest to x (the first on a tie); 0 when no
// bar is visible.
std::int32_t NearestVisibleBand(const std::vector<TSpectrumBand>& bars, double x);

}  // namespace qm

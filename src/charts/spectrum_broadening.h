#pragma once
// Band broadening: every bar of a spectrum becomes a Lorentzian or Gaussian band of one
// full width at half height w (h = w / 2), centred on the bar's x with the bar's y as
// height, summed on an even grid of x values:
//   Lorentzian  y / (1 + (d / h)^2)        Gaussian  y * 2^-(d / h)^2
// (d the distance from the bar). The curve can be scaled and coloured by the bars'
// colours (weighted like the values); its peaks are its strict local maxima.
//
// The sums are formed bar by bar in the bars' order for every grid point, as the plain
// double loop over grid points and bars would. A Gaussian term below e^-40 of its bar's
// height is left out (it changes the curve by less than 1e-13 of its maximum even over
// 10,000 bars); Lorentzian terms are all summed.
#include <cstdint>
#include <vector>

#include "charts/spectrum_bands.h"

namespace qm {

inline constexpr std::int32_t cLorentzianBroadening = 0;
inline constexpr std::int32_t cGaussianBroadening = 1;

// A point of the curve: its value and colour; the x of point i is beg + step * i.
struct TSpectrumCurvePoint {
    double val = 0;
    IntColor col = 0;
};

// The grid points of the window's curve (3000 of them).
inline constexpr std::int32_t cBroadeningGridCount = 3000;

class TSpectrumBroadening {
public:
    std::vector<TSpectrumCurvePoint> FInterpValues;
    double FInterpValuesBeg = 0;
    double FInterpValuesStep = 0;
    double FCurBandWidth = 0;        // full width at half height, x units
    bool FScaleInterpValues = false;
    double FScaleInterpValuesCoef = 1;

    std::int32_t Count() const { return static_cast<std::int32_t>(FInterpValues.size()); }
    double X(std::int32_t i) const { return FInterpValuesBeg + FInterpValuesStep * i; }

    // Resizes the curve to `newcount` (points kept, new ones 0) and sets start and step.
    void SetInterpValuesPositions(std::int32_t newcount, double begx, double stepx);
    // The grid of the bar range: with broadening on, 3000 points from minx - maxbandwidth
    // in steps of (maxx - minx + 2 maxbandwidth) / 3000; off, no points. The arrays are
    // reset only when the count differs or the start or step differs by more than 1e-10.
    void UpdateInterpolationCoordinates(bool enabled, double minx, double maxx, double maxbandwidth);
    // Recomputes every point's value (and colour, with `colors`) for the shape (0
    // Lorentzian, 1 Gaussian) over the given bars: `colors` null gives no colours. A
    // width below 1e-10 computes nothing.
    void BroadenBands(std::int32_t broadentype, const std::vector<double>& x, const std::vector<double>& y,
                      const std::vector<fColor>* colors);
    // The indexes of the peaks: points strictly above both neighbours (an end point
    // needs only its one neighbour).
    std::vector<std::int32_t> Peaks() const;
};

// The broadened curve of bars at `count` points from `beg` in steps of `step` (shape 0
// Lorentzian, 1 Gaussian, full width `width`), as BroadenBands computes it.
std::vector<double> BroadenedCurve(std::int32_t broadentype, double width, const std::vector<double>& x,
                                   const std::vector<double>& y, double beg, double step, std::int32_t count);

}  // namespace qm

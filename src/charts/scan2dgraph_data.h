#pragma once
// The two-parameter scan map without the widgets (the window is charts/ui/
// scan2dgraph_u.h; qmprobe's `scanmap` shows the same data): scattered points (x1, x2,
// value) are checked to lie on a regular grid, placed on it, and every pixel of the
// picture is coloured by interpolation on the grid's triangles, with black isolines.
//
// The grid. The distinct x1 values (closer than a tolerance count as one: 0.001 when
// the x1 range exceeds 10, else 0.0001) must be whole multiples of their smallest
// spacing; so must the x2 values. Node (i, j) stands at x1 = X1Beg + i X1Step, x2 =
// X2Beg + j X2Step; a node no point fell on is empty, and the cells touching it are drawn
// grey (0x808080), as is everything outside the grid (the grid's last column and row
// too: a sample there has no cell to its right or below).
//
// Values. The shown value of a point is (y - FSubstrE) FMultE while the energy recount
// is on, else y; the grid, the table, the colour range, the isolines and the hover
// read-out use it. The colour range [min, max] maps onto the standard five-colour map
// (orange, pale yellow, green, cyan, blue); isolines are drawn at start + m step.
//
// Degenerate input. Equal values (or a colour range typed with equal ends) give a
// one-colour map without isolines; an isoline step of 0 or less draws none (typed, it
// is refused); a grid that cannot be built (irregular spacing, too few distinct values,
// no point with a value) leaves no map at all rather than the previous one; a grid of
// more than cMaxScanMapNodes nodes is refused with a message instead of exhausting
// memory; values that are not finite count as missing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "charts/scangraph_data.h"
#include "render/declarationsforbitmap.h"
#include "styles/bitmap32_u.h"

namespace qm {

class TJobData;

// One source point; HasVal only with all three values.
struct TSource3dValsElement {
    bool hasx1 = false;
    bool hasx2 = false;
    bool hasy = false;
    double x1 = 0;
    double x2 = 0;
    double y = 0;

    bool HasVal() const { return hasx1 && hasx2 && hasy; }
    bool operator==(const TSource3dValsElement&) const = default;
};

// One grid node: the shown value when a point fell on it.
struct TSource2dItem {
    bool hasval = false;
    double val = 0;
};

// The regular grid: points(column = x1 node, row = x2 node).
class TSource2dData {
public:
    TRiAnySimple2dArray<TSource2dItem> points;
    double X1Beg = 0;
    double X1Step = 1;
    double X2Beg = 0;
    double X2Step = 1;

    std::int32_t Width() const { return points.Width(); }
    std::int32_t Height() const { return points.Height(); }
    // The value at (x1, x2) on the triangles of the cell (split along the diagonal from
    // (i, j) to (i + 1, j + 1)); false outside the grid, on its last column or row, or
    // when a corner of the cell is empty.
    bool GetInterpolatedVal(double x1, double x2, double& res) const;
};

// The linear mapping between the parameters and the picture's pixels, per axis: pixel
// column px = Addx1 + x1 X1k, pixel row py = Addx2 + x2 X2k.
struct TParamToPixelRecountData {
    double Addx1 = 0;
    double X1k = 1;
    double Addx2 = 0;
    double X2k = 1;

    double GetParamX1(double px) const { return (px - Addx1) / X1k; }
    double GetParamX2(double py) const { return (py - Addx2) / X2k; }
    double GetPixelPx(double x1) const { return Addx1 + x1 * X1k; }
    double GetPixelPy(double x2) const { return Addx2 + x2 * X2k; }
    // beg falls on pixel 0 and last on pixel `width` (`height`); nothing for an empty
    // range.
    void SetCoordRecountForBestFitX1(double beg, double last, double width);
    void SetCoordRecountForBestFitX2(double beg, double last, double height);
    // Scales an axis by kmult about pixel c (the parameter under c stays there).
    void ZoomInPx(double kmult, double centpospx);
    void ZoomInPy(double kmult, double centpospy);
};

// A linear rescaling of values: RecountVal(v) = ValAdd + ValK v.
struct TStandardValuesRecountRec {
    double ValAdd = 0;
    double ValK = 1;

    double RecountVal(double v) const { return ValAdd + ValK * v; }
    double UnderRecountVal(double w) const { return (w - ValAdd) / ValK; }
    // newbeg maps to 0 and newlast to 1; equal ends map every value to 0.
    void SetIntervals(double newbeg, double newlast);
    void InitAsClear() {
        ValAdd = 0;
        ValK = 1;
    }
};

// The most nodes a grid may have.
inline constexpr double cMaxScanMapNodes = 4e6;
// The colour of pixels without a value.
inline constexpr IntColor cScanMapNoValueColor = 0x808080;
// The scroll bars' maximum position.
inline constexpr std::int32_t cScanMapScrollMax = 100;

// The points of a scan over two parameters: one per scan point, x1 and x2 from its two
// parameter values (a value of -111111 is missing), y its energy; empty unless the job
// has scan steps and exactly two scan parameters.
std::vector<TSource3dValsElement> ScanMapPoints(const TJobData& job);

class TScan2dGraphData : public TEnergyRecount {
public:
    TScan2dGraphData();

    // ---- source points and their ranges (raw y)
    std::vector<TSource3dValsElement> FSourceValues;
    double FSourceX1Min = 1e50, FSourceX1Max = -1e50;
    double FSourceX2Min = 1e50, FSourceX2Max = -1e50;
    double FSourceYMin = 1e50, FSourceYMax = -1e50;

    // ---- the energy recount (the base) and the table's headers
    std::string FX1Name, FX2Name, FYHeading;  // the table's headers

    // ---- the grid and the picture mapping
    TSource2dData FSource2dData;
    bool FHasData = false;
    TParamToPixelRecountData FParamToPixelRecountData;

    // ---- colours and isolines (shown units)
    TExtendedColorMapRec FColMapRec;
    TStandardValuesRecountRec FColValRecountRec;
    double FColRangeMin = 0, FColRangeMax = 0;
    double FColEnPossibleBeg = 0, FColEnPossibleInterval = 0;
    bool FDrawIsoLines = true;
    double FIsoLinesBeg = 0, FIsoLinesStep = 0;
    double FIsoLinesPossibleBeg = 0, FIsoLinesPossibleInterval = 0, FIsoLinesPossibleStepMax = 0;

    // ---- the raster: one IntColor per pixel, row 0 at the top
    TBitmap32 FBitmap;

    // Takes new points with their headers: the recount switched on with unit entry
    // recounttype - 1 when recounttype >= 1, else off with the list preset to
    // "kcal/mol"; the factors, the grid (fitted to width x height) and the colour and
    // isoline defaults. The message of a grid that cannot be built ("" when none).
    std::string ViewCustomGraph(std::vector<TSource3dValsElement> vals, const std::string& x1name,
                                const std::string& x2name, const std::string& yname, std::int32_t recounttype,
                                int width, int height);

    using TEnergyRecount::ShownValue;
    double ShownValue(const TSource3dValsElement& p) const { return ShownValue(p.y); }
    // The six ranges over the points with a value.
    void ComputeRanges();
    // The factors of the recount state (and the value header); with the recount off 0
    // and 1. True when the factor edits should show them (always with the recount off,
    // as 1 and 0; with it on when the entry is one of the list).
    bool UpdateRecountFactors();
    // Rebuilds the grid from the shown values and fits both axes to width x height; on
    // failure the map is cleared. The message of an irregular spacing or a grid too
    // large ("" otherwise).
    std::string BuildGrid(int width, int height);
    // Colour range and isolines from the shown values (only with a grid).
    void ResetColoursAndIsolines();
    // The colour range [a, b] (the map's first colour at a, its last at b).
    void SetColourRange(double a, double b);
    void SetIsoLines(double start, double step);
    // Both axes to the full parameter ranges.
    void FitAxes(int width, int height);

    // The scroll bars (positions 0..100; a span of zero puts them at 0).
    std::int32_t ColourStartPosition() const;
    std::int32_t ColourWidthPosition() const;
    std::int32_t IsoStartPosition() const;
    std::int32_t IsoStepPosition() const;
    // The range and isolines a bar position stands for.
    void ColourRangeFromPositions(std::int32_t startpos, std::int32_t widthpos, double& a, double& b) const;
    double IsoStartFromPosition(std::int32_t pos) const;
    double IsoStepFromPosition(std::int32_t pos) const;

    // Rasterises the map into FBitmap at width x height (resized when it differs);
    // nothing without a grid.
    void Redraw(int width, int height);
    // The shown value interpolated under a pixel; false where there is none.
    bool ValueAtPixel(double px, double py, double& value) const;
    // The data rows of the table: x1, x2 and the shown value by the general number
    // format, "???" for a missing value.
    std::vector<std::array<std::string, 3>> TableRows() const;

private:
    void Clear();
};

// The isoline test: true, with `interval` the lowest level index, when some level
// valbeg + m valstep lies between the values at the four corners (x1 +- dx1/2, x2 +-
// dx2/2); false when a corner has no value.
bool CalculatePointValIsInRange(const TSource2dData& grid, double x1, double x2, double dx1, double dx2, double valbeg,
                                double valstep, double& interval);

}  // namespace qm

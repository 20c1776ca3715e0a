#pragma once
// Small numerical tools of the spectrum tools, the formula and isotope code and the typed
// arrays: a dense linear-equation solver with optional band limits, a point set with
// straight-line fits and resampling onto an even grid, a cubic spline on an even grid
// with a smoothing fit to scattered points, a least-squares polynomial, Lagrange
// interpolation and binomial coefficients.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Linear systems.

// The first and last index (inclusive) of a column or an equation that may hold a
// non-zero coefficient. beg > last means "none".
struct TLinearSystemBand {
    std::int32_t beg = 0;
    std::int32_t last = 0;
    friend bool operator==(const TLinearSystemBand&, const TLinearSystemBand&) = default;
};

// n equations in n unknowns, solved by Gauss-Jordan elimination (without normalisation)
// with pivot search only where a pivot vanishes. The coefficients are kept by columns:
// Item(c, r) is the coefficient of unknown c in equation r.
class TLinearSystem {
public:
    TLinearSystem() = default;
    explicit TLinearSystem(std::int32_t newcount) { setcount(newcount); }

    std::int32_t Count() const noexcept { return FCount; }
    // An all-zero system of Value unknowns (a negative Value counts as 0); the
    // constraints switch is kept.
    void setcount(std::int32_t Value);
    // Releases everything; count 0.
    void Clear();

    // Coefficient of unknown item1 in equation item2; nothing outside 0..n-1.
    void SetItemSafe(std::int32_t item1, std::int32_t item2, double value);
    void AddItemSafe(std::int32_t item1, std::int32_t item2, double value);
    // Adds to the right-hand side of equation index; nothing outside 0..n-1.
    void AddValueSafe(std::int32_t index, double value);

    // Checked reads (0 outside the system).
    double Item(std::int32_t unknown, std::int32_t equation) const;
    double Value(std::int32_t equation) const;
    // The solution after a successful GetResValues.
    double ResValue(std::int32_t unknown) const;
    const std::vector<double>& ResValues() const noexcept { return FResValues; }

    // Band limits: column i and equation i may be non-zero from i - h to i + h,
    // h = maxinrow div 2; switches the limits on.
    void SetDiagonalConstraints(std::int32_t maxinrow);
    // Derives the bands from the present coefficients (magnitude above 1e-10) and
    // switches the limits on.
    void UpdateConstraints();
    bool UseConstraints() const noexcept { return FUseConstraints; }
    void SetUseConstraints(bool value) noexcept { FUseConstraints = value; }
    TLinearSystemBand ColumnBand(std::int32_t column) const;
    TLinearSystemBand RowBand(std::int32_t row) const;

    // The sum of all coefficients of equation rownum (0 outside the system).
    double tfGetSumInRow(std::int32_t rownum) const;

    // Eliminates every coefficient off the diagonal. False when the elimination meets a
    // floating-point failure (a vanished pivot of a singular system, an overflow) or
    // the system holds a value that is not finite.
    bool Diagonalize();
    // Diagonalize, then ResValue(i) = Value(i) / Item(i, i). False when Diagonalize
    // fails or a diagonal element is zero.
    bool GetResValues();

    // The elimination's steps.
    // The first equation begrow..lastrow whose coefficient in column colnum exceeds 1e-10
    // in magnitude, else the one of largest magnitude (the first of equal ones). With
    // limits on, the range is narrowed to the column's band.
    std::int32_t FirstNonZeroOrMaxItemInColumn(std::int32_t colnum, std::int32_t begrow,
                                               std::int32_t lastrow) const;
    // Exchanges two equations: coefficients, right-hand sides and (with limits) bands.
    void SwapRows(std::int32_t row1, std::int32_t row2);
    // Adds equation row times k to equation addtorow (over row's band with limits on, and
    // then addtorow's band becomes the union of both).
    void AddRowToAnother(std::int32_t row, std::int32_t addtorow, double k);

private:
    bool InRange(std::int32_t i) const noexcept { return i >= 0 && i < FCount; }
    void AddRowFrom(std::int32_t row, std::int32_t addtorow, double k, std::int32_t firstcol);
    std::int32_t FindPivotRow(std::int32_t colnum, std::int32_t begrow, std::int32_t lastrow) const;

    std::int32_t FCount = 0;
    std::vector<std::vector<double>> FItems;  // [unknown][equation]
    std::vector<double> FValues;
    std::vector<double> FResValues;
    std::vector<TLinearSystemBand> FColumns;
    std::vector<TLinearSystemBand> FRows;
    bool FUseConstraints = false;
};

// ---------------------------------------------------------------------------------------
// Point sets.

struct TStatPoint {
    double x = 0;
    double y = 0;
    double w = 0;  // weight; 1 for every point stored by an operation
};

class TStatProcessor {
public:
    std::int32_t Count() const noexcept { return FCount; }
    // A positive count resizes the point storage to exactly that many points; 0 keeps
    // the storage; a negative count counts as 0.
    void SetCount(std::int32_t newcount);
    std::int32_t GetCapacity() const noexcept { return static_cast<std::int32_t>(FPoints.size()); }
    // Resizes the storage; a capacity below the count lowers the count with it.
    void SetCapacity(std::int32_t newcapacity);

    // Appends (x, y, 1).
    void AddPoint(double x, double y);
    // Replaces point n by (x, y, 1); nothing for n outside 0..Count()-1.
    void SetItem(std::int32_t n, double x, double y);
    // Count 0 and storage released.
    void Clear();

    const TStatPoint& Point(std::int32_t i) const { return FPoints[static_cast<std::size_t>(i)]; }
    std::span<const TStatPoint> Points() const noexcept {
        return {FPoints.data(), static_cast<std::size_t>(FCount)};
    }

    // Straight line y = a + b x with its statistics. False (outputs unchanged) with fewer
    // than two points or when all x are equal (no slope can be found).
    bool BuildLinearFit(double& a, double& b, double& r, double& StSDy, double& RMSDy, double& MADy, double& CI95,
                        double& CI99) const;
    // The line of slope fixedbval; r, StSDy, CI95 and CI99 are 0. False without points.
    bool BuildLinearFitWithFixedB(double fixedbval, double& a, double& b, double& r, double& StSDy, double& RMSDy,
                                  double& MADy, double& CI95, double& CI99) const;
    bool BuildAnyLinearFit(bool fixb, double fixedbval, double& a, double& b, double& r, double& StSDy, double& RMSDy,
                           double& MADy, double& CI95, double& CI99) const;

    // Resampling onto the grid xbeg + i xstep, i = 0 .. xcount - 1. A point belongs to
    // node i = round((x - xbeg) / xstep) (halves to even) when 0 <= i < xcount.
    // Node i: the mean y of its points, 0 without points.
    TDoubleArray GetAveragedSet(double xbeg, double xstep, std::int32_t xcount) const;
    // Node i: the mean over every pair of its points on opposite sides of the node of the
    // line through them at the node; 0 without such a pair.
    TDoubleArray GetLinInterpolatedSet(double xbeg, double xstep, std::int32_t xcount) const;
    // A smoothing spline of node spacing splinestep over the grid's range, at the nodes.
    TDoubleArray GetSplineSmoothedSet(double xbeg, double xstep, std::int32_t xcount, double splinestep) const;
    // The smoothing spline at each node plus the mean deviation of the node's points
    // from it.
    TDoubleArray GetCorrAveragedSet(double xbeg, double xstep, std::int32_t xcount, double splinestep) const;

private:
    std::int32_t FCount = 0;
    std::vector<TStatPoint> FPoints;  // its size is the capacity
};

// ---------------------------------------------------------------------------------------
// Cubic splines on an even grid. Interval i lies between nodes i and i + 1 and holds the
// cubic c0 + c1 d + c2 d^2 / 2 + c3 d^3 / 6 of d = x - (its right node).

class TSpline {
public:
    using TPol = std::array<double, 4>;

    // The natural cubic spline through values at xbeg + i xstep. False (spline unchanged)
    // when the system of second derivatives cannot be solved or xstep is zero or not
    // finite.
    bool GetFromEqDistValues(std::span<const double> values, double xbeg, double xstep);
    bool GetFromEqDistValues(const TDoubleArray& values, double xbeg, double xstep) {
        return GetFromEqDistValues(values.Items(), xbeg, xstep);
    }
    // A smoothing spline of node spacing xstep through the points of processor over the
    // range xbeg..xlast. False (spline unchanged) for a step that is not positive or a
    // range that would need more than maxarraycount nodes.
    bool GetFromSetByAverage(const TStatProcessor& processor, double xbeg, double xlast, double xstep);
    // ceil((xlast - xbeg) / xstep) - 1 intervals, all coefficients 0.
    void SetZeroSpline(double xbeg, double xlast, double xstep);
    // False outside the spline (the last node lies outside).
    bool GetVal(double x, double& res) const;
    // 0 outside the spline.
    double GetVal(double x) const;
    void Clear();

    double XBeg() const noexcept { return FXBeg; }
    double XStep() const noexcept { return FXStep; }
    std::int32_t PolsCount() const noexcept { return fPolsCount; }
    const TPol& Pol(std::int32_t i) const { return FPols[static_cast<std::size_t>(i)]; }

private:
    double FXBeg = 0;
    double FXStep = 0;
    double FXStepObr = 0;
    std::int32_t fPolsCount = 0;
    std::vector<TPol> FPols;
};

// ---------------------------------------------------------------------------------------
// Least-squares polynomials of degree up to 99.

class TPolynom {
public:
    static constexpr std::int32_t kMaxKoefs = 100;

    // The weighted least-squares polynomial of degree newpower through the points. False
    // when the degree is outside 0..99 or the normal equations cannot be solved (too few
    // distinct x); the polynomial then has no coefficients.
    bool GetFromSet(const TStatProcessor& processor, std::int32_t newpower);
    // The same through the pairs (xvalues[i], yvalues[i]) of the shorter list's length.
    bool GetFromValues(std::span<const double> xvalues, std::span<const double> yvalues, std::int32_t newpower);
    bool GetFromValues(const TDoubleArray& xvalues, const TDoubleArray& yvalues, std::int32_t newpower) {
        return GetFromValues(xvalues.Items(), yvalues.Items(), newpower);
    }
    // The same through values at xbeg + i xstep.
    bool GetFromEqDistValues(std::span<const double> values, double xbeg, double xstep, std::int32_t newpower);
    bool GetFromEqDistValues(const TDoubleArray& values, double xbeg, double xstep, std::int32_t newpower) {
        return GetFromEqDistValues(values.Items(), xbeg, xstep, newpower);
    }
    // Sum of FKoefs[i] x^i; 0 without coefficients.
    double GetValue(double x) const;

    std::int32_t PolCount() const noexcept { return FPolCount; }
    double Koef(std::int32_t i) const { return FKoefs[static_cast<std::size_t>(i)]; }

private:
    std::int32_t FPolCount = 0;
    std::array<double, kMaxKoefs> FKoefs{};
};

// ---------------------------------------------------------------------------------------

// The Lagrange polynomial through the first n points, at x; 0 when n <= 0.
double LagrInterpolatePoints(const double* xvalues, const double* yvalues, std::int32_t n, double x);
// The same over spans; n is limited to the shorter span.
double LagrInterpolatePoints(std::span<const double> xvalues, std::span<const double> yvalues, std::int32_t n,
                             double x);

// C(n, k) as a double, the factors taken in an order that keeps the running value near 1.
// C(1, k) is 1 for every k. Raises Exception "Binomial Coefficient computation error"
// for k > n or k < 0.
double BinominalCoefficient(std::int32_t n, std::int32_t k);

}  // namespace qm

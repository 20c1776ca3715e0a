#pragma once
// The fit-statistics calculator without its window (charts/ui/MAECalculator_u.h): the
// straight line Y = A + B X through pasted pairs, free or with B fixed, with the
// correlation coefficient, the standard, root-mean-square and mean absolute deviations
// of Y from the line and the 95 % and 99 % confidence half-widths (the line fit of
// foundation/mymathfuncs_u.h, TStatProcessor).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class TDoubleArray;

// The labels of the results column, in order.
inline constexpr std::array<const char*, 10> cFitStatsLabels = {
    "N points", "A", "B", "R", "R^2", "SD(y)", "RMSD (y)", "MAD (y)", "CI y (95%)", "CI y (99%)"};

struct TFitStats {
    std::int32_t n = 0;
    double a = 0, b = 0, r = 0, sdy = 0, rmsdy = 0, mady = 0, ci95 = 0, ci99 = 0;
    bool fixedb = false;
    // The results column as the calculator writes it (general format; "-" in the rows
    // of R, R^2, SD(y) and both intervals with B fixed).
    std::array<std::string, 10> Texts() const;
};

// The message that refuses the columns ("The sizes of X and Y tables are different.",
// "No data provided."), or empty.
std::string FitDataProblem(const TDoubleArray& x, const TDoubleArray& y);
// The fit of the pairs in order; none when the fit fails.
std::optional<TFitStats> FitLine(const TDoubleArray& x, const TDoubleArray& y, bool fixb, double fixedb);

}  // namespace qm

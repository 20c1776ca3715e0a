// The fit-statistics calculator's checks and results.
#include "charts/fitstats_data.h"

#include "foundation/arrays.h"
#include "foundation/mymathfuncs_u.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

std::array<std::string, 10> TFitStats::Texts() const {
    std::array<std::string, 10> t{std::to_string(n), FloatToStr(a),     FloatToStr(b),     FloatToStr(r),
                                  FloatToStr(r * r), FloatToStr(sdy),   FloatToStr(rmsdy), FloatToStr(mady),
                                  FloatToStr(ci95),  FloatToStr(ci99)};
    // With a fixed b the places of r, r squared, sdy, ci95 and ci99 show "-"; n, a, b, rmsdy and
    // mady remain. The indices follow the order of the list above.
    if (fixedb)
        for (std::size_t i : {3u, 4u, 5u, 8u, 9u}) t[i].assign(1, '-');
    return t;
}

// An empty text means the data can be fitted. Equal sizes are established first, so testing x
// alone for two points covers y.
std::string FitDataProblem(const TDoubleArray& x, const TDoubleArray& y) {
    if (x.Count() != y.Count()) return "The sizes of X and Y tables are different.";
    if (x.Count() < 2) return "No data provided.";
    return {};
}

std::optional<TFitStats> FitLine(const TDoubleArray& x, const TDoubleArray& y, bool fixb, double fixedb) {
    TStatProcessor stat;
    // Unequal columns are cut to the shorter one, so x[i] and y[i] both exist.
    const std::int32_t n = std::min(x.Count(), y.Count());
    stat.SetCount(n);
    for (std::int32_t i = 0; i < n; ++i) stat.SetItem(i, x[i], y[i]);
    TFitStats f;
    f.n = n;
    f.fixedb = fixb;
    // The fit writes straight into the fields of f, which is handed out only on success.
    if (!stat.BuildAnyLinearFit(fixb, fixedb, f.a, f.b, f.r, f.sdy, f.rmsdy, f.mady, f.ci95, f.ci99)) return std::nullopt;
    return f;
}

}  // namespace qm

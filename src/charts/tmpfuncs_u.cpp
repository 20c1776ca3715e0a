// Chart helpers of the chart windows.
#include "charts/tmpfuncs_u.h"

#include <algorithm>

namespace qm {

// Sets both axis ranges from the smallest and largest coordinates of a series, each end moved by
// its own fraction of the span. With x from 2 to 10 and addleft 0.25, the bottom axis starts at 0.
void ScaleChart(TChart& chart, const TChartSeries& series, double addleft, double addright, double addtop,
                double addbottom) {
    if (!series.HasData()) return;
    const auto [minx, maxx] = std::minmax_element(series.XValues().begin(), series.XValues().end());
    const auto [miny, maxy] = std::minmax_element(series.YValues().begin(), series.YValues().end());
    const double dx = *maxx - *minx;
    const double dy = *maxy - *miny;
    chart.BottomAxis.SetMinMax(*minx - dx * addleft, *maxx + dx * addright);
    chart.LeftAxis.SetMinMax(*miny - dy * addtop, *maxy + dy * addbottom);
}

}  // namespace qm

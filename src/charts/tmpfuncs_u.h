#pragma once
// Chart helpers of the chart windows.
#include "platform/chart.h"

namespace qm {

// Fits the bottom and left axes of `chart` to the points of `series`, widened by the
// given fractions of the x span (left, right) and the y span (top: below the lowest
// value, bottom: above the highest). Both axes get fixed ranges; nothing happens for a
// series without points.
void ScaleChart(TChart& chart, const TChartSeries& series, double addleft, double addright, double addtop,
                double addbottom);

}  // namespace qm

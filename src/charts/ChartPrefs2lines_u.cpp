// The two-line chart style and its file.
#include "charts/ChartPrefs2lines_u.h"

#include "platform/program_files.h"

namespace qm {

namespace {

constexpr std::string_view kCustomGraphStyleFile = "customgraphstyle.dat";

}  // namespace

T2LinesChartPrefs CustomGraphPrefs;

// Curve 1 is the first line; any other number gives the second. The values are listed by position,
// so their order must match the fields of TChartLinePrefs.
TChartLinePrefs T2LinesChartPrefs::Line(int curve) const {
    if (curve == 1)
        return {FLine1Visible,     FLine1Pen,         FShowLine1Points,          FLine1PointsSize,
                FLine1PointsStyle, FLine1PointsColor, FLine1PointsBorderVisible, FLine1PointsBorderPen};
    return {FLine2Visible,     FLine2Pen,         FShowLine2Points,          FLine2PointsSize,
            FLine2PointsStyle, FLine2PointsColor, FLine2PointsBorderVisible, FLine2PointsBorderPen};
}

void T2LinesChartPrefs::SetLine(int curve, const TChartLinePrefs& l) {
    if (curve == 1) {
        FLine1Visible = l.FLineVisible;
        FLine1Pen = l.FLinePen;
        FShowLine1Points = l.FShowLinePoints;
        FLine1PointsSize = l.FLinePointsSize;
        FLine1PointsStyle = l.FLinePointsStyle;
        FLine1PointsColor = l.FLinePointsColor;
        FLine1PointsBorderVisible = l.FLinePointsBorderVisible;
        FLine1PointsBorderPen = l.FLinePointsBorderPen;
    } else {
        FLine2Visible = l.FLineVisible;
        FLine2Pen = l.FLinePen;
        FShowLine2Points = l.FShowLinePoints;
        FLine2PointsSize = l.FLinePointsSize;
        FLine2PointsStyle = l.FLinePointsStyle;
        FLine2PointsColor = l.FLinePointsColor;
        FLine2PointsBorderVisible = l.FLinePointsBorderVisible;
        FLine2PointsBorderPen = l.FLinePointsBorderPen;
    }
}

std::filesystem::path T2LinesChartPrefs::GetPrefsFileName() { return ProgramFile(kCustomGraphStyleFile); }
std::filesystem::path T2LinesChartPrefs::GetPrefsSaveFileName() { return UserFile(kCustomGraphStyleFile); }

void T2LinesChartPrefs::WriteToStream(TStream& s) const {
    WritePrefsHead(s, *this);
    WriteLinePrefs(s, Line(1));
    WriteLinePrefs(s, Line(2));
}

void T2LinesChartPrefs::ReadFromStream(TStream& s) {
    ReadPrefsHead(s, *this);
    for (int curve : {1, 2}) {
        TChartLinePrefs l;
        ReadLinePrefs(s, l);
        SetLine(curve, l);
    }
}

bool T2LinesChartPrefs::LoadFromFile() { return LoadFromFile(GetPrefsFileName()); }

bool T2LinesChartPrefs::LoadFromFile(const std::filesystem::path& filename) {
    // Reads into a copy and assigns it only on success, so a load that returns false leaves the
    // current style whole, even if some fields had already been read.
    T2LinesChartPrefs read = *this;
    if (!LoadStyleFile(filename, [&](TStream& s) { read.ReadFromStream(s); })) return false;
    *this = read;
    return true;
}

void T2LinesChartPrefs::SaveToFile() const { SaveToFile(GetPrefsSaveFileName()); }

void T2LinesChartPrefs::SaveToFile(const std::filesystem::path& filename) const {
    SaveStyleFile(filename, [this](TStream& s) { WriteToStream(s); });
}

// Finds the first two line series in chart order, skipping other kinds: for bar, line, bar, line
// it gives 1 and 3. With a single line series it returns false although curve1 is already set, so
// callers must go by the result and not by the indices.
bool FindTwoLineSeries(const TChart& chart, std::int32_t& curve1, std::int32_t& curve2) {
    curve1 = -1;
    curve2 = -1;
    for (std::int32_t i = 0; i < chart.SeriesCount(); ++i) {
        if (!chart.Series(i).IsLineSeries()) continue;
        if (curve1 < 0) {
            curve1 = i;
        } else {
            curve2 = i;
            return true;
        }
    }
    return false;
}

void T2LinesChartPrefs::UpdateByChart(const TChart& chart) {
    std::int32_t curve1 = -1;
    std::int32_t curve2 = -1;
    // With fewer than two line series nothing is taken over, not even the head.
    if (!FindTwoLineSeries(chart, curve1, curve2)) return;
    ReadHeadFromChart(chart, *this);
    for (const auto& [curve, index] : {std::pair{1, curve1}, std::pair{2, curve2}}) {
        // Starts from the stored style, so whatever ReadLineFromSeries does not set keeps its
        // present value.
        TChartLinePrefs l = Line(curve);
        // The cast is unchecked; it relies on FindTwoLineSeries having picked only indices whose
        // series answered IsLineSeries.
        ReadLineFromSeries(static_cast<const TCustomSeries&>(chart.Series(index)), l);
        SetLine(curve, l);
    }
}

void T2LinesChartPrefs::UpdateChart(TChart& chart) const {
    std::int32_t curve1 = -1;
    std::int32_t curve2 = -1;
    if (!FindTwoLineSeries(chart, curve1, curve2)) return;
    ApplyHeadToChart(*this, chart);
    ApplyLineToSeries(Line(1), static_cast<TCustomSeries&>(chart.Series(curve1)));
    ApplyLineToSeries(Line(2), static_cast<TCustomSeries&>(chart.Series(curve2)));
}

}  // namespace qm

#pragma once
// The style of a chart with two curves (T2LinesChartPrefs): the title and axes of the
// one-series style (charts/ChartPrefs_u.h) and one line block per curve. Curve 1 is the
// chart's first line series, curve 2 the first line series after it; series of other
// kinds are passed over. A chart with fewer than two line series is neither read nor
// changed, not even its title and axes.
//
// The program keeps one such style, CustomGraphPrefs, with one file,
// "customgraphstyle.dat": the writer's build number, the head block of the one-series
// file, then the two line blocks; 471 bytes plus 2 per UTF-16 unit of its eight strings
// (title, two axis titles, five font names). A file that ends early or holds an
// impossible string count counts as missing: LoadFromFile returns false and nothing
// changes. Bytes after the last field are ignored.
#include <filesystem>

#include "charts/ChartPrefs_u.h"

namespace qm {

class T2LinesChartPrefs : public TChartPrefsHead {
public:
    T2LinesChartPrefs() = default;

    bool FLine1Visible = false;
    TPen FLine1Pen;  // its colour is also the series colour
    bool FShowLine1Points = false;
    std::int32_t FLine1PointsSize = 0;
    std::int32_t FLine1PointsStyle = 0;
    TColor FLine1PointsColor = 0;
    bool FLine1PointsBorderVisible = false;
    TPen FLine1PointsBorderPen;
    bool FLine2Visible = false;
    TPen FLine2Pen;
    bool FShowLine2Points = false;
    std::int32_t FLine2PointsSize = 0;
    std::int32_t FLine2PointsStyle = 0;
    TColor FLine2PointsColor = 0;
    bool FLine2PointsBorderVisible = false;
    TPen FLine2PointsBorderPen;

    bool operator==(const T2LinesChartPrefs&) const = default;

    // The line block of curve 1 or 2 as one record (a copy) and back.
    TChartLinePrefs Line(int curve) const;
    void SetLine(int curve, const TChartLinePrefs& line);

    // The file of the program folder ("customgraphstyle.dat": the user's copy, else the
    // shipped one) and the one Save writes (in the user folder).
    static std::filesystem::path GetPrefsFileName();
    static std::filesystem::path GetPrefsSaveFileName();
    // False, with no field changed, when the file does not exist or is damaged; true
    // when every field was read. A file that cannot be opened raises EFOpenError.
    bool LoadFromFile();
    bool LoadFromFile(const std::filesystem::path& filename);
    // Writes the file whole; raises EFCreateError when it cannot be written.
    void SaveToFile() const;
    void SaveToFile(const std::filesystem::path& filename) const;
    void WriteToStream(TStream& stream) const;
    // Raises EReadError when the stream ends before the last field.
    void ReadFromStream(TStream& stream);

    // Reads the head and both curves from the chart; nothing with fewer than two line
    // series.
    void UpdateByChart(const TChart& chart);
    // Applies the head and both curves; nothing with fewer than two line series. No
    // other series and no marks are touched.
    void UpdateChart(TChart& chart) const;
};

// The indexes of the two curves of a chart: its first line series and the first line
// series after it; false when there are fewer than two.
bool FindTwoLineSeries(const TChart& chart, std::int32_t& curve1, std::int32_t& curve2);

// The program's one two-line style (the spectrum peak-area calculator's). Its fields are
// zero until a file or a chart is read.
extern T2LinesChartPrefs CustomGraphPrefs;

}  // namespace qm

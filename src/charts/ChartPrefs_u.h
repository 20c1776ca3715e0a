#pragma once
// Chart styles: the look of a chart that the user may change and keep, one style file
// per chart kind. A chart window loads its kind's file into its TChartPrefs and, when it
// loaded, applies it (UpdateChart); the style editor reads a live chart (UpdateByChart),
// applies the user's changes and saves the file.
//
// The file is the fields in declaration order, little-endian, without signature (see
// the record forms of foundation/MyStreams_u.h): the writer's build number, the general
// block, the Y and X axis blocks, the line, verticals and marks blocks and the three
// presence flags; 536 bytes plus 2 per UTF-16 unit of its nine strings. Fonts and pens
// keep their Windows fields (character set, pixels per inch, pen mode, system colours)
// as read; the chart maps them on drawing. A file that ends early or holds an impossible
// string count counts as missing: LoadFromFile returns false and nothing changes.
//
// Axis ranges and inversion, the legend and the series' data are no part of a style.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/MyStreams_u.h"
#include "platform/chart.h"

namespace qm {

// One axis of a style (17 fields, in file order).
struct TChartAxisPrefs {
    std::string FTitle;
    TFont FTitleFont;
    std::int32_t FMinorTicksCount = 0;
    bool FUseCustomIncrement = false;
    double FCustomIncrement = 0;
    std::int32_t FMinorTicksLength = 0;
    TPen FMinorTicksPen;
    std::int32_t FMajorTicksLength = 0;
    TPen FMajorTicksPen;
    bool FShowMinorGrid = false;
    TPen FMinorGridPen;
    bool FShowMajorGrid = false;
    TPen FMajorGridPen;
    bool FShowLabels = false;
    TFont FLabelsFont;
    std::int32_t FLabelsDigNum = 0;
    double FLabelsSep = 0;  // percent; applied rounded, halves to even

    bool operator==(const TChartAxisPrefs&) const = default;
};

// The head every style file shares (build number aside): background, title, the two
// axes' visibility and the two axis blocks. The two-line style reuses it.
struct TChartPrefsHead {
    TColor FChartColor = 0;
    std::string FChartName;  // one line; empty: no title text
    TFont FChartNameFont;
    TColor FChartNameBackColor = 0;
    bool FShowLeftAxis = false;
    bool FShowBottomAxis = false;
    TChartAxisPrefs FLeftAxis;
    TChartAxisPrefs FBottomAxis;

    bool operator==(const TChartPrefsHead&) const = default;
};

// A string record of a style file whose count must be possible: a negative count (as
// one larger than the bytes left) raises EReadError, which marks a damaged file.
std::string ReadStyleString(TStream& stream);
// The axis block in the stream and back.
void WriteAxisPrefs(TStream& stream, const TChartAxisPrefs& axis);
void ReadAxisPrefs(TStream& stream, TChartAxisPrefs& axis);
// The head block (after the build number) in the stream and back.
void WritePrefsHead(TStream& stream, const TChartPrefsHead& head);
void ReadPrefsHead(TStream& stream, TChartPrefsHead& head);
// Reads the chart's colour, first title line, title font and colour and both axes.
void ReadHeadFromChart(const TChart& chart, TChartPrefsHead& head);
// Applies them: the title becomes one line (none for an empty name); an axis takes a
// custom increment only when ticked and at least 1e-11 (its range then fixed), else
// increment 0; values format "# ##0." and FLabelsDigNum "#"; label separation rounded.
void ApplyHeadToChart(const TChartPrefsHead& head, TChart& chart);
// Reads a line series' fields: line pen visibility, pen with the series colour, pointer
// visibility, size, style, fill, border visibility and pen.
struct TChartLinePrefs {
    bool FLineVisible = false;
    TPen FLinePen;
    bool FShowLinePoints = false;
    std::int32_t FLinePointsSize = 0;
    std::int32_t FLinePointsStyle = 0;
    TColor FLinePointsColor = 0;
    bool FLinePointsBorderVisible = false;
    TPen FLinePointsBorderPen;

    bool operator==(const TChartLinePrefs&) const = default;
};
void WriteLinePrefs(TStream& stream, const TChartLinePrefs& line);
void ReadLinePrefs(TStream& stream, TChartLinePrefs& line);
void ReadLineFromSeries(const TCustomSeries& series, TChartLinePrefs& line);
void ApplyLineToSeries(const TChartLinePrefs& line, TCustomSeries& series);

// Loads a style file bounded by its size: `read` gets the stream after the build number
// and fills a copy; true only when the whole record was read (a short file or an
// impossible count gives false). A missing file gives false. A file that exists but
// cannot be opened raises EFOpenError.
template <class TRead>
bool LoadStyleFile(const std::filesystem::path& filename, TRead&& read);
// Writes the build number and `write`'s fields whole (temporary file and rename); raises
// EFCreateError when the file cannot be written.
template <class TWrite>
void SaveStyleFile(const std::filesystem::path& filename, TWrite&& write);

// The style of a one-series chart (the spectrum and scan-graph windows).
class TChartPrefs : public TChartPrefsHead, public TChartLinePrefs {
public:
    TChartPrefs() = default;

    std::int32_t FVertsStyle = 0;   // bar shape (TBarStyle ordinal)
    std::int32_t FVertsWidth = 0;   // bar width in pixels minus 1
    TColor FVertsColor = 0;
    bool FVertsBorderVisible = false;
    TPen FVerstBorderPen;
    TColor FMarksBackColor = 0;
    bool FMarksTransparent = false;
    TFont FMarksFont;
    bool FMarksBorderVisible = false;
    TPen FMarksBorderPen;
    bool FMarksArrowsVisible = false;
    std::int32_t FMarksArrowsLength = 0;
    TPen FMarksArrowPen;
    std::int32_t FMarksDigitsCount = 0;
    bool FLinesPresent = false;
    bool FVerticalsPresent = false;
    bool FMarksPresent = false;

    bool operator==(const TChartPrefs&) const = default;

    // False, with no field changed, when the file does not exist or is damaged (ends
    // early, impossible string count); true when every field was read.
    bool LoadFromFile(const std::filesystem::path& filename);
    // Writes the file whole; raises EFCreateError when it cannot be written.
    void SaveToFile(const std::filesystem::path& filename) const;
    void WriteToStream(TStream& stream) const;
    // Raises EReadError when the stream ends before the last field.
    void ReadFromStream(TStream& stream);

    // Reads the style from a chart (fields of a block whose series is missing kept).
    void UpdateByChart(const TChart& chart);
    // Applies the style to a chart and every series in it.
    void UpdateChart(TChart& chart) const;
};

// The chart kinds and their style files.
inline constexpr std::int32_t cVibrSpectrumStyle = 0;
inline constexpr std::int32_t cElSpectrumStyle = 1;
inline constexpr std::int32_t cNMRSpectrumStyle = 2;
inline constexpr std::int32_t cScanGraphStyle = 3;
// "vibrspectrumstyle1.bin", "elspectrumstyle1.bin", "nmrspectrumstyle1.bin",
// "scangraphstyle1.bin"; empty for another kind.
std::string_view ChartStyleFileName(std::int32_t charttype);
// The file a chart window loads (the user's copy, else a shipped one) and the one the
// editor saves (in the user folder).
std::filesystem::path ChartStyleLoadPath(std::int32_t charttype);
std::filesystem::path ChartStyleSavePath(std::int32_t charttype);

// ---------------------------------------------------------------------------------

template <class TRead>
bool LoadStyleFile(const std::filesystem::path& filename, TRead&& read) {
    std::error_code ec;
    if (!std::filesystem::exists(filename, ec)) return false;
    TMyFileStream stream(filename, fmOpenRead);
    try {
        stream.hfReadInteger();  // the writer's build number
        read(stream);
    } catch (const EReadError&) {
        return false;
    }
    return true;
}

void WriteStyleBytes(const std::filesystem::path& filename, const std::string& bytes);
std::int32_t StyleBuildNum();

template <class TWrite>
void SaveStyleFile(const std::filesystem::path& filename, TWrite&& write) {
    TMemoryStream stream;
    stream.hfWriteInteger(StyleBuildNum());
    write(stream);
    WriteStyleBytes(filename, stream.Bytes());
}

}  // namespace qm

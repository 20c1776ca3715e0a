// Chart styles: reading them from charts, applying them, and their files.
#include "charts/ChartPrefs_u.h"

#include <cmath>

#include "app/optionsdata.h"
#include "foundation/withtext.h"
#include "platform/program_files.h"

namespace qm {

namespace {

// A double rounded to the nearest integer (halves to even), kept in the int range.
std::int32_t RoundToInt(double v) {
    // A cast of NaN, infinity or an out-of-range double to int is undefined, so non-finite values
    // become 0 here and the two limits below are tested before the cast. With the default rounding
    // mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > 2147483647.0) return 2147483647;
    // The lower limit is spelled as a subtraction because 2147483648 does not fit a 32-bit int, so
    // the minus sign would be applied to a wider type.
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(r);
}

void ReadAxisFromChart(const TChartAxis& a, TChartAxisPrefs& p) {
    p.FTitle = a.Title.Caption;
    p.FTitleFont = a.Title.Font;
    p.FMinorTicksCount = a.MinorTickCount;
    // The flag needs both a fixed axis and a usable increment, but the number itself is stored in
    // either case. An automatic axis with increment 5 is read as flag false and value 5; applying
    // that style sets the increment to 0, not 5.
    p.FUseCustomIncrement = !a.Automatic && a.Increment >= 1e-11;
    p.FCustomIncrement = a.Increment;
    p.FMinorTicksLength = a.MinorTickLength;
    p.FMinorTicksPen = a.MinorTicks.Pen();
    p.FMajorTicksLength = a.TickLength;
    p.FMajorTicksPen = a.Ticks.Pen();
    p.FShowMinorGrid = a.MinorGrid.Visible;
    p.FMinorGridPen = a.MinorGrid.Pen();
    p.FShowMajorGrid = a.Grid.Visible;
    p.FMajorGridPen = a.Grid.Pen();
    p.FShowLabels = a.Labels;
    p.FLabelsFont = a.LabelsFont;
    // Only a digit count is kept, not the format text. ApplyAxisToChart builds a new format from
    // the count, so a hand-made format survives only as far as its count expresses it.
    p.FLabelsDigNum = FormatToDigNum(a.AxisValuesFormat);
    p.FLabelsSep = a.LabelsSeparation;
}

void ApplyAxisToChart(const TChartAxisPrefs& p, TChartAxis& a) {
    a.Title.Caption = p.FTitle;
    a.Title.Font = p.FTitleFont;
    a.MinorTickCount = p.FMinorTicksCount;
    // The threshold is tested again because the fields may come from a file or an editor and not
    // from ReadAxisFromChart. A NaN increment fails the comparison and takes the other branch.
    if (p.FUseCustomIncrement && p.FCustomIncrement >= 1e-11) {
        a.Automatic = false;
        a.Increment = p.FCustomIncrement;
    } else {
        // Automatic is not written in this branch, so the axis keeps the range mode it had before
        // the style was applied.
        a.Increment = 0;
    }
    a.MinorTickLength = p.FMinorTicksLength;
    a.MinorTicks.Assign(p.FMinorTicksPen);
    a.TickLength = p.FMajorTicksLength;
    a.Ticks.Assign(p.FMajorTicksPen);
    a.MinorGrid.Visible = p.FShowMinorGrid;
    a.MinorGrid.Assign(p.FMinorGridPen);
    a.Grid.Visible = p.FShowMajorGrid;
    a.Grid.Assign(p.FMajorGridPen);
    a.Labels = p.FShowLabels;
    a.LabelsFont = p.FLabelsFont;
    a.AxisValuesFormat = DigNumToFormat(p.FLabelsDigNum, false);
    a.LabelsSeparation = RoundToInt(p.FLabelsSep);
}

}  // namespace

std::string ReadStyleString(TStream& s) {
    // The count is read first as a probe. A negative one raises the same exception as a short
    // stream, so LoadStyleFile turns both into a plain false.
    const std::int32_t n = s.hfReadInteger();
    if (n < 0) throw EReadError("Stream read error");
    // The four count bytes are the whole record of an empty string, so the stream already stands
    // at the next field and must not be moved back.
    if (n == 0) return {};
    // Steps back over the four bytes just read, since hfReadStringUtf8 reads the count itself. For
    // a record at offset 100 the position goes 100, 104, 100, and then past the text. Without this
    // step the first characters would be taken for a count.
    s.Seek(-4, TSeekOrigin::soCurrent);
    return s.hfReadStringUtf8();
}

// The order of these calls is the file format: there are no tags or block lengths, so a field
// added, dropped or swapped here shifts everything after it. ReadAxisPrefs must change in the same
// way, and files already saved would no longer match.
void WriteAxisPrefs(TStream& s, const TChartAxisPrefs& a) {
    s.hfWriteString(a.FTitle);
    s.hfWriteFont(a.FTitleFont);
    s.hfWriteInteger(a.FMinorTicksCount);
    s.hfWriteBoolean(a.FUseCustomIncrement);
    s.hfWriteDouble(a.FCustomIncrement);
    s.hfWriteInteger(a.FMinorTicksLength);
    s.hfWritePen(a.FMinorTicksPen);
    s.hfWriteInteger(a.FMajorTicksLength);
    s.hfWritePen(a.FMajorTicksPen);
    s.hfWriteBoolean(a.FShowMinorGrid);
    s.hfWritePen(a.FMinorGridPen);
    s.hfWriteBoolean(a.FShowMajorGrid);
    s.hfWritePen(a.FMajorGridPen);
    s.hfWriteBoolean(a.FShowLabels);
    s.hfWriteFont(a.FLabelsFont);
    s.hfWriteInteger(a.FLabelsDigNum);
    s.hfWriteDouble(a.FLabelsSep);
}

// Fields are filled in place, one by one. If the stream ends midway, the exception leaves the
// earlier fields new and the later ones old, so callers that need all or nothing read into a copy.
void ReadAxisPrefs(TStream& s, TChartAxisPrefs& a) {
    a.FTitle = ReadStyleString(s);
    s.hfReadFont(a.FTitleFont);
    a.FMinorTicksCount = s.hfReadInteger();
    a.FUseCustomIncrement = s.hfReadBoolean();
    a.FCustomIncrement = s.hfReadDouble();
    a.FMinorTicksLength = s.hfReadInteger();
    s.hfReadPen(a.FMinorTicksPen);
    a.FMajorTicksLength = s.hfReadInteger();
    s.hfReadPen(a.FMajorTicksPen);
    a.FShowMinorGrid = s.hfReadBoolean();
    s.hfReadPen(a.FMinorGridPen);
    a.FShowMajorGrid = s.hfReadBoolean();
    s.hfReadPen(a.FMajorGridPen);
    a.FShowLabels = s.hfReadBoolean();
    s.hfReadFont(a.FLabelsFont);
    a.FLabelsDigNum = s.hfReadInteger();
    a.FLabelsSep = s.hfReadDouble();
}

// Both visibility flags come before the two axis blocks. ReadHeadFromChart takes each flag
// together with its axis, which is harmless there because only the stream order has to match
// ReadPrefsHead.
void WritePrefsHead(TStream& s, const TChartPrefsHead& h) {
    s.hfWriteColor(h.FChartColor);
    s.hfWriteString(h.FChartName);
    s.hfWriteFont(h.FChartNameFont);
    s.hfWriteColor(h.FChartNameBackColor);
    s.hfWriteBoolean(h.FShowLeftAxis);
    s.hfWriteBoolean(h.FShowBottomAxis);
    WriteAxisPrefs(s, h.FLeftAxis);
    WriteAxisPrefs(s, h.FBottomAxis);
}

void ReadPrefsHead(TStream& s, TChartPrefsHead& h) {
    h.FChartColor = s.hfReadColor();
    h.FChartName = ReadStyleString(s);
    s.hfReadFont(h.FChartNameFont);
    h.FChartNameBackColor = s.hfReadColor();
    h.FShowLeftAxis = s.hfReadBoolean();
    h.FShowBottomAxis = s.hfReadBoolean();
    ReadAxisPrefs(s, h.FLeftAxis);
    ReadAxisPrefs(s, h.FBottomAxis);
}

void ReadHeadFromChart(const TChart& chart, TChartPrefsHead& h) {
    h.FChartColor = chart.Color;
    // The test for an empty title is needed because front() on an empty list is undefined. A title
    // of two lines loses its second line once the style is read and applied.
    h.FChartName = chart.Title.Text.empty() ? std::string() : chart.Title.Text.front();
    h.FChartNameFont = chart.Title.Font;
    h.FChartNameBackColor = chart.Title.Color;
    h.FShowLeftAxis = chart.LeftAxis.Visible;
    ReadAxisFromChart(chart.LeftAxis, h.FLeftAxis);
    h.FShowBottomAxis = chart.BottomAxis.Visible;
    ReadAxisFromChart(chart.BottomAxis, h.FBottomAxis);
}

void ApplyHeadToChart(const TChartPrefsHead& h, TChart& chart) {
    chart.Color = h.FChartColor;
    // Old lines are removed first, so a longer title does not leave its tail behind. An empty name
    // adds no line at all, which ReadHeadFromChart reads back as an empty name.
    chart.Title.Text.clear();
    if (!h.FChartName.empty()) chart.Title.Text.push_back(h.FChartName);
    chart.Title.Font = h.FChartNameFont;
    chart.Title.Color = h.FChartNameBackColor;
    chart.LeftAxis.Visible = h.FShowLeftAxis;
    ApplyAxisToChart(h.FLeftAxis, chart.LeftAxis);
    chart.BottomAxis.Visible = h.FShowBottomAxis;
    ApplyAxisToChart(h.FBottomAxis, chart.BottomAxis);
}

// This record is one fixed block inside larger files, so a change to its fields alters the layout
// of every file that holds a line block. ReadLinePrefs mirrors it call by call.
void WriteLinePrefs(TStream& s, const TChartLinePrefs& l) {
    s.hfWriteBoolean(l.FLineVisible);
    s.hfWritePen(l.FLinePen);
    s.hfWriteBoolean(l.FShowLinePoints);
    s.hfWriteInteger(l.FLinePointsSize);
    s.hfWriteInteger(l.FLinePointsStyle);
    s.hfWriteColor(l.FLinePointsColor);
    s.hfWriteBoolean(l.FLinePointsBorderVisible);
    s.hfWritePen(l.FLinePointsBorderPen);
}

void ReadLinePrefs(TStream& s, TChartLinePrefs& l) {
    l.FLineVisible = s.hfReadBoolean();
    s.hfReadPen(l.FLinePen);
    l.FShowLinePoints = s.hfReadBoolean();
    l.FLinePointsSize = s.hfReadInteger();
    l.FLinePointsStyle = s.hfReadInteger();
    l.FLinePointsColor = s.hfReadColor();
    l.FLinePointsBorderVisible = s.hfReadBoolean();
    s.hfReadPen(l.FLinePointsBorderPen);
}

void ReadLineFromSeries(const TCustomSeries& series, TChartLinePrefs& l) {
    l.FLineVisible = series.LinePen.Visible;
    l.FLinePen = series.LinePen.Pen();
    // Must follow the pen copy, which would otherwise overwrite it. The pen's own colour is
    // dropped in favour of the series colour, and ApplyLineToSeries gives the stored colour to
    // both.
    l.FLinePen.Color = series.SeriesColor;
    l.FShowLinePoints = series.Pointer.Visible;
    // One size stands for both directions: a pointer 4 wide and 6 high is stored as 4 and applied
    // as 4 by 4.
    l.FLinePointsSize = series.Pointer.HorizSize;
    // Stored as the enum's ordinal, so the numbering of TSeriesPointerStyle is part of the file
    // format; reordering it would change the look of saved styles.
    l.FLinePointsStyle = static_cast<std::int32_t>(series.Pointer.Style);
    l.FLinePointsColor = series.Pointer.Color;
    l.FLinePointsBorderVisible = series.Pointer.Pen.Visible;
    l.FLinePointsBorderPen = series.Pointer.Pen.Pen();
}

void ApplyLineToSeries(const TChartLinePrefs& l, TCustomSeries& series) {
    series.LinePen.Assign(l.FLinePen);
    series.LinePen.Visible = l.FLineVisible;
    series.SeriesColor = l.FLinePen.Color;
    series.Pointer.Visible = l.FShowLinePoints;
    series.Pointer.HorizSize = l.FLinePointsSize;
    series.Pointer.VertSize = l.FLinePointsSize;
    series.Pointer.Style = static_cast<TSeriesPointerStyle>(l.FLinePointsStyle);
    series.Pointer.Color = l.FLinePointsColor;
    series.Pointer.Pen.Visible = l.FLinePointsBorderVisible;
    series.Pointer.Pen.Assign(l.FLinePointsBorderPen);
}

// LoadStyleFile reads this number only to step over it, so a file is accepted whichever build
// wrote it.
std::int32_t StyleBuildNum() { return static_cast<std::int32_t>(Options.BuildNum); }

void WriteStyleBytes(const std::filesystem::path& filename, const std::string& bytes) {
    std::string error;
    // The bytes are complete before the disk is touched, because SaveStyleFile builds them in
    // memory. The reason reported by the writer is appended to the message.
    if (!WriteFileAtomically(filename, bytes, &error))
        throw EFCreateError("Cannot create file \"" + filename.string() + "\". " + error);
}

// ---------------------------------------------------------------------------------
// TChartPrefs

void TChartPrefs::WriteToStream(TStream& s) const {
    // The same object is passed twice, once as its head base and once as its line base. The build
    // number is not written here; SaveStyleFile puts it in front.
    WritePrefsHead(s, *this);
    WriteLinePrefs(s, *this);
    s.hfWriteInteger(FVertsStyle);
    s.hfWriteInteger(FVertsWidth);
    s.hfWriteColor(FVertsColor);
    s.hfWriteBoolean(FVertsBorderVisible);
    s.hfWritePen(FVerstBorderPen);
    s.hfWriteColor(FMarksBackColor);
    s.hfWriteBoolean(FMarksTransparent);
    s.hfWriteFont(FMarksFont);
    s.hfWriteBoolean(FMarksBorderVisible);
    s.hfWritePen(FMarksBorderPen);
    s.hfWriteBoolean(FMarksArrowsVisible);
    s.hfWriteInteger(FMarksArrowsLength);
    s.hfWritePen(FMarksArrowPen);
    s.hfWriteInteger(FMarksDigitsCount);
    s.hfWriteBoolean(FLinesPresent);
    s.hfWriteBoolean(FVerticalsPresent);
    s.hfWriteBoolean(FMarksPresent);
}

void TChartPrefs::ReadFromStream(TStream& s) {
    ReadPrefsHead(s, *this);
    ReadLinePrefs(s, *this);
    FVertsStyle = s.hfReadInteger();
    FVertsWidth = s.hfReadInteger();
    FVertsColor = s.hfReadColor();
    FVertsBorderVisible = s.hfReadBoolean();
    s.hfReadPen(FVerstBorderPen);
    FMarksBackColor = s.hfReadColor();
    FMarksTransparent = s.hfReadBoolean();
    s.hfReadFont(FMarksFont);
    FMarksBorderVisible = s.hfReadBoolean();
    s.hfReadPen(FMarksBorderPen);
    FMarksArrowsVisible = s.hfReadBoolean();
    FMarksArrowsLength = s.hfReadInteger();
    s.hfReadPen(FMarksArrowPen);
    FMarksDigitsCount = s.hfReadInteger();
    FLinesPresent = s.hfReadBoolean();
    FVerticalsPresent = s.hfReadBoolean();
    FMarksPresent = s.hfReadBoolean();
}

bool TChartPrefs::LoadFromFile(const std::filesystem::path& filename) {
    // The copy starts from the current values and replaces them only after a complete read.
    // EFOpenError is not caught on the way and also leaves this object as it was.
    TChartPrefs read = *this;
    if (!LoadStyleFile(filename, [&](TStream& s) { read.ReadFromStream(s); })) return false;
    *this = read;
    return true;
}

void TChartPrefs::SaveToFile(const std::filesystem::path& filename) const {
    SaveStyleFile(filename, [this](TStream& s) { WriteToStream(s); });
}

void TChartPrefs::UpdateByChart(const TChart& chart) {
    const TChartSeries* line = nullptr;
    const TChartSeries* bars = nullptr;
    const TChartSeries* marks = nullptr;
    for (std::int32_t i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries& s = chart.Series(i);
        // Series without data are passed over, and a later match replaces an earlier one. With
        // filled line series at 0 and 2 and an empty one at 3, the line block comes from series 2.
        // The tests are not exclusive: a line series with visible marks supplies both blocks.
        if (!s.HasData()) continue;
        if (s.IsLineSeries()) line = &s;
        if (s.IsBarSeries()) bars = &s;
        if (s.Marks.Visible) marks = &s;
    }
    // The flags record what this chart held and are saved with the style; UpdateChart does not
    // consult them.
    FLinesPresent = line != nullptr;
    FVerticalsPresent = bars != nullptr;
    FMarksPresent = marks != nullptr;
    ReadHeadFromChart(chart, *this);
    if (line) ReadLineFromSeries(static_cast<const TCustomSeries&>(*line), *this);
    if (bars) {
        const auto& b = static_cast<const TCustomBarSeries&>(*bars);
        FVertsStyle = static_cast<std::int32_t>(b.BarStyle);
        // A bar 7 pixels wide is stored as 6, and UpdateChart adds the 1 back. The two places must
        // change together, or the bars would drift in width with each read and apply.
        FVertsWidth = b.CustomBarWidth - 1;
        FVertsColor = b.SeriesColor;
        FVertsBorderVisible = b.BarPen.Visible;
        FVerstBorderPen = b.BarPen.Pen();
    }
    if (marks) {
        const TSeriesMarks& m = marks->Marks;
        FMarksBackColor = m.BackColor;
        FMarksTransparent = m.Transparent;
        FMarksFont = m.Font;
        FMarksBorderVisible = m.Frame.Visible;
        FMarksBorderPen = m.Frame.Pen();
        FMarksArrowsVisible = m.Arrow.Visible;
        FMarksArrowPen = m.Arrow.Pen();
        FMarksArrowsLength = m.ArrowLength;
        FMarksDigitsCount = FormatToDigNum(marks->ValueFormat);
    }
}

void TChartPrefs::UpdateChart(TChart& chart) const {
    ApplyHeadToChart(*this, chart);
    for (std::int32_t i = 0; i < chart.SeriesCount(); ++i) {
        TChartSeries& s = chart.Series(i);
        // Unlike UpdateByChart, which picks one series per block, this visits each series, with or
        // without data. The downcasts rely on the kind tests matching the real class of the
        // series.
        if (s.IsLineSeries()) ApplyLineToSeries(*this, static_cast<TCustomSeries&>(s));
        if (s.IsBarSeries()) {
            auto& b = static_cast<TCustomBarSeries&>(s);
            b.BarStyle = static_cast<TBarStyle>(FVertsStyle);
            b.CustomBarWidth = FVertsWidth + 1;
            b.SeriesColor = FVertsColor;
            b.BarPen.Visible = FVertsBorderVisible;
            b.BarPen.Assign(FVerstBorderPen);
        }
        // Mark visibility decides whether the block applies and is itself never changed, so a
        // style cannot switch marks on or off.
        if (s.Marks.Visible) {
            TSeriesMarks& m = s.Marks;
            m.BackColor = FMarksBackColor;
            m.Transparent = FMarksTransparent;
            m.Font = FMarksFont;
            m.Frame.Visible = FMarksBorderVisible;
            m.Frame.Assign(FMarksBorderPen);
            m.Arrow.Visible = FMarksArrowsVisible;
            m.Arrow.Assign(FMarksArrowPen);
            m.ArrowLength = FMarksArrowsLength;
            s.ValueFormat = DigNumToFormat(FMarksDigitsCount, true);
        }
    }
}

std::string_view ChartStyleFileName(std::int32_t charttype) {
    // The views point to string literals and stay valid for the whole run. Load and save paths
    // both take their name from here, so a renamed entry would no longer find the styles users
    // have saved.
    switch (charttype) {
        case cVibrSpectrumStyle: return "vibrspectrumstyle1.bin";
        case cElSpectrumStyle: return "elspectrumstyle1.bin";
        case cNMRSpectrumStyle: return "nmrspectrumstyle1.bin";
        case cScanGraphStyle: return "scangraphstyle1.bin";
        default: return {};
    }
}

std::filesystem::path ChartStyleLoadPath(std::int32_t charttype) { return ProgramFile(ChartStyleFileName(charttype)); }
std::filesystem::path ChartStyleSavePath(std::int32_t charttype) { return UserFile(ChartStyleFileName(charttype)); }

}  // namespace qm

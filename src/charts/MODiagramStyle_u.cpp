// The orbital diagram's style record, its defaults and its file.
#include "charts/MODiagramStyle_u.h"

#include "charts/ChartPrefs_u.h"
#include "platform/program_files.h"

namespace qm {

namespace {

// Red sits in the lowest byte, as in a Windows COLORREF: RGB(255, 200, 20) is 255 + 51200 +
// 1310720 = 1362175. Components are not masked, so each must be 0 to 255; a red of 256 would spill
// into green.
constexpr TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

// Builds a complete style without any file. TitleFont and YAxisFont are not set here and keep what
// the record's own initialisation gives them; the legend and label fonts get only a colour.
TMODiagramStyle CreateMoDiagramStyle() {
    TMODiagramStyle s;
    s.Background = clWhite;
    s.Title = "MO energy levels";
    s.TitleBackColor = clWhite;
    s.ShowArrows = false;
    s.ArrowsDistance = 0.15;
    s.ArrowsColor = clBlack;
    s.ArrowsWidth = 2;
    s.ArrowsLength = 20;
    s.AlphaMOsTitle = "Alpha MOs";
    s.AlphaOccColor = RGB(220, 0, 0);
    s.AlphaUnOccColor = RGB(255, 200, 20);
    s.BetaMOsTitle = "Beta MOs";
    s.BetaOccColor = RGB(0, 0, 220);
    s.BetaUnOccColor = RGB(20, 200, 255);
    s.ROHFSingleColor = clLime;
    s.HorizWidth = 2;
    s.HorizLength = 1.0;
    s.albethorintersection = 0.4;
    s.ShowLegend = true;
    s.LegendFont.Color = clBlack;
    s.LegendBackColor = clWhite;
    s.ShowLabels = true;
    s.ShownLabelsType = cMOLabelsNumbers;
    s.LabelsFont.Color = clBlack;
    s.LabelsBackCol = RGB(255, 255, 128);
    s.LabelsBorderCol = clBlack;
    s.ShowAxes = true;
    s.UseCustomAxisIncrement = false;
    s.CustomAxisIncrement = 0;
    s.FixedXScale = true;
    return s;
}

// Field order is the file layout and must match ReadMoDiagramStyle exactly. Strings vary in
// length, so there are no fixed offsets after the title: three more UTF-16 units in it move all
// later fields by 6 bytes.
void WriteMoDiagramStyle(TStream& s, const TMODiagramStyle& m) {
    s.hfWriteColor(m.Background);
    s.hfWriteString(m.Title);
    s.hfWriteFont(m.TitleFont);
    s.hfWriteColor(m.TitleBackColor);
    s.hfWriteBoolean(m.ShowArrows);
    s.hfWriteDouble(m.ArrowsDistance);
    s.hfWriteColor(m.ArrowsColor);
    s.hfWriteInteger(m.ArrowsWidth);
    s.hfWriteInteger(m.ArrowsLength);
    s.hfWriteString(m.AlphaMOsTitle);
    s.hfWriteColor(m.AlphaOccColor);
    s.hfWriteColor(m.AlphaUnOccColor);
    s.hfWriteString(m.BetaMOsTitle);
    s.hfWriteColor(m.BetaOccColor);
    s.hfWriteColor(m.BetaUnOccColor);
    s.hfWriteColor(m.ROHFSingleColor);
    s.hfWriteInteger(m.HorizWidth);
    s.hfWriteDouble(m.HorizLength);
    s.hfWriteDouble(m.albethorintersection);
    s.hfWriteBoolean(m.ShowLegend);
    s.hfWriteFont(m.LegendFont);
    s.hfWriteColor(m.LegendBackColor);
    s.hfWriteBoolean(m.ShowLabels);
    s.hfWriteInteger(m.ShownLabelsType);
    s.hfWriteFont(m.LabelsFont);
    s.hfWriteColor(m.LabelsBackCol);
    s.hfWriteColor(m.LabelsBorderCol);
    s.hfWriteBoolean(m.ShowAxes);
    s.hfWriteBoolean(m.UseCustomAxisIncrement);
    s.hfWriteDouble(m.CustomAxisIncrement);
    s.hfWriteFont(m.YAxisFont);
    s.hfWriteBoolean(m.FixedXScale);
}

// Titles go through ReadStyleString, so an impossible count ends the read with EReadError. Fields
// read before that point are already overwritten, which is why LoadMoDiagramStyle passes a copy.
void ReadMoDiagramStyle(TStream& s, TMODiagramStyle& m) {
    m.Background = s.hfReadColor();
    m.Title = ReadStyleString(s);
    s.hfReadFont(m.TitleFont);
    m.TitleBackColor = s.hfReadColor();
    m.ShowArrows = s.hfReadBoolean();
    m.ArrowsDistance = s.hfReadDouble();
    m.ArrowsColor = s.hfReadColor();
    m.ArrowsWidth = s.hfReadInteger();
    m.ArrowsLength = s.hfReadInteger();
    m.AlphaMOsTitle = ReadStyleString(s);
    m.AlphaOccColor = s.hfReadColor();
    m.AlphaUnOccColor = s.hfReadColor();
    m.BetaMOsTitle = ReadStyleString(s);
    m.BetaOccColor = s.hfReadColor();
    m.BetaUnOccColor = s.hfReadColor();
    m.ROHFSingleColor = s.hfReadColor();
    m.HorizWidth = s.hfReadInteger();
    m.HorizLength = s.hfReadDouble();
    m.albethorintersection = s.hfReadDouble();
    m.ShowLegend = s.hfReadBoolean();
    s.hfReadFont(m.LegendFont);
    m.LegendBackColor = s.hfReadColor();
    m.ShowLabels = s.hfReadBoolean();
    m.ShownLabelsType = s.hfReadInteger();
    s.hfReadFont(m.LabelsFont);
    m.LabelsBackCol = s.hfReadColor();
    m.LabelsBorderCol = s.hfReadColor();
    m.ShowAxes = s.hfReadBoolean();
    m.UseCustomAxisIncrement = s.hfReadBoolean();
    m.CustomAxisIncrement = s.hfReadDouble();
    s.hfReadFont(m.YAxisFont);
    m.FixedXScale = s.hfReadBoolean();
}

bool LoadMoDiagramStyle(TMODiagramStyle& modstyle, const std::filesystem::path& filename) {
    // Work is done on a copy, so on false the caller still has its earlier style, for instance the
    // defaults from CreateMoDiagramStyle. The copy is not used after the move.
    TMODiagramStyle read = modstyle;
    if (!LoadStyleFile(filename, [&read](TStream& s) { ReadMoDiagramStyle(s, read); })) return false;
    modstyle = std::move(read);
    return true;
}

void SaveMoDiagramStyle(const TMODiagramStyle& modstyle, const std::filesystem::path& filename) {
    // The lambda writes only the style's fields, since SaveStyleFile has already put the build
    // number in front. It runs against a memory stream, so an exception while writing fields
    // leaves the existing file alone.
    SaveStyleFile(filename, [&modstyle](TStream& s) { WriteMoDiagramStyle(s, modstyle); });
}

// Both paths are built from the same name constant, which is what lets a later load find the file
// that was saved.
std::filesystem::path MODiagramStyleLoadPath() { return ProgramFile(cMODiagramStyleFileName); }
std::filesystem::path MODiagramStyleSavePath() { return UserFile(cMODiagramStyleFileName); }

}  // namespace qm

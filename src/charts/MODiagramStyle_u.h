#pragma once
// The look of the orbital energy diagram (TMODiagramStyle): colours, titles, fonts, the
// geometry of the level lines and electron arrows and which decorations are shown. The
// diagram window holds one record, built from the defaults (CreateMoDiagramStyle) and
// then read from "modiagramstyle1.bin" when that file exists; the style editor writes
// straight into it.
//
// The file holds the writer's build number and then every field in declaration order,
// little-endian, in the record forms of foundation/MyStreams_u.h (integer 4 bytes,
// boolean 1, double 8, string = UTF-16 count and units, font = the font record), without
// signature or version. A file that ends early or holds an impossible string count
// counts as missing: LoadMoDiagramStyle returns false and the record stays as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/MyStreams_u.h"

namespace qm {

// The kinds of level labels, as the diagram's list offers them.
inline constexpr std::int32_t cMOLabelsNumbers = 0;
inline constexpr std::int32_t cMOLabelsNumbersOccupancies = 1;
inline constexpr std::int32_t cMOLabelsSymmetries = 2;
inline constexpr std::int32_t cMOLabelsNumbersSymmetries = 3;

struct TMODiagramStyle {
    TColor Background = 0;
    std::string Title;
    TFont TitleFont;
    TColor TitleBackColor = 0;
    bool ShowArrows = false;
    double ArrowsDistance = 0;  // between the up and down arrow columns, fraction of 0..1
    TColor ArrowsColor = 0;
    std::int32_t ArrowsWidth = 0;   // pixels, at least 1
    std::int32_t ArrowsLength = 0;  // pixels
    std::string AlphaMOsTitle;
    TColor AlphaOccColor = 0;
    TColor AlphaUnOccColor = 0;
    std::string BetaMOsTitle;
    TColor BetaOccColor = 0;
    TColor BetaUnOccColor = 0;
    TColor ROHFSingleColor = 0;
    std::int32_t HorizWidth = 0;  // level lines, pixels, at least 1
    double HorizLength = 0;       // extent of the level lines about the centre
    double albethorintersection = 0;  // overlap of alpha and beta lines about the centre
    bool ShowLegend = false;
    TFont LegendFont;
    TColor LegendBackColor = 0;
    bool ShowLabels = false;
    std::int32_t ShownLabelsType = 0;  // cMOLabels...
    TFont LabelsFont;
    TColor LabelsBackCol = 0;
    TColor LabelsBorderCol = 0;
    bool ShowAxes = false;
    bool UseCustomAxisIncrement = false;
    double CustomAxisIncrement = 0;
    TFont YAxisFont;
    bool FixedXScale = false;

    bool operator==(const TMODiagramStyle&) const = default;
};

// The built-in look: white chart and boxes, title "MO energy levels", arrows black, 2
// pixels wide and 20 long, 0.15 apart, levels red/orange (alpha), blue/cyan (beta), lime
// for singly occupied ones, lines 2 pixels over the whole width, alpha and beta lines
// overlapping by 0.4, legend and labels shown (numbers), label boxes light yellow with a
// black frame, energy axes shown with an automatic increment, horizontal zoom undone.
// Every font is "Tahoma"; the legend and label fonts are black.
TMODiagramStyle CreateMoDiagramStyle();

// The fields in file order (after the build number) and back; reading raises EReadError
// when the stream ends early or a string count is impossible.
void WriteMoDiagramStyle(TStream& stream, const TMODiagramStyle& style);
void ReadMoDiagramStyle(TStream& stream, TMODiagramStyle& style);

// False, the record untouched, when the file does not exist or is damaged; true when
// every field was read. A file that cannot be opened raises EFOpenError.
bool LoadMoDiagramStyle(TMODiagramStyle& modstyle, const std::filesystem::path& filename);
// Creates or overwrites the file whole; raises EFCreateError when it cannot be written.
void SaveMoDiagramStyle(const TMODiagramStyle& modstyle, const std::filesystem::path& filename);

inline constexpr std::string_view cMODiagramStyleFileName = "modiagramstyle1.bin";
// The file the diagram loads (the user's copy, else a shipped one) and the one the
// editor saves (in the user folder).
std::filesystem::path MODiagramStyleLoadPath();
std::filesystem::path MODiagramStyleSavePath();

}  // namespace qm

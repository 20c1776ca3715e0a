// The orbital diagram's style: its defaults, its file field by field, damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "charts/MODiagramStyle_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Copies with memcpy because file offsets need not be aligned (a 4-byte colour sits at 91 below),
// where a cast pointer would be undefined behaviour. Nothing checks the bounds: offset + sizeof(T)
// must not exceed the string's size, and T must be trivially copyable.
template <class T>
T At(const std::string& bytes, std::size_t offset) {
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

TEST(MODiagramStyle, DefaultsAreTheBuiltInLook) {
    const TMODiagramStyle s = CreateMoDiagramStyle();
    EXPECT_EQ(s.Background, 0xFFFFFF);
    // The length of this title and of the other default texts fixes the byte offsets in the next
    // test, so a changed default moves them too.
    EXPECT_EQ(s.Title, "MO energy levels");
    EXPECT_EQ(s.TitleBackColor, 0xFFFFFF);
    EXPECT_FALSE(s.ShowArrows);
    EXPECT_DOUBLE_EQ(s.ArrowsDistance, 0.15);
    EXPECT_EQ(s.ArrowsColor, 0);
    EXPECT_EQ(s.ArrowsWidth, 2);
    EXPECT_EQ(s.ArrowsLength, 20);
    EXPECT_EQ(s.AlphaMOsTitle, "Alpha MOs");
    // Red is the low byte and blue the high one: 0x14C8FF further down splits into FF = 255 red,
    // C8 = 200 green, 14 = 20 blue.
    EXPECT_EQ(s.AlphaOccColor, 0x0000DC);    // RGB (220, 0, 0)
    EXPECT_EQ(s.AlphaUnOccColor, 0x14C8FF);  // RGB (255, 200, 20)
    EXPECT_EQ(s.BetaMOsTitle, "Beta MOs");
    EXPECT_EQ(s.BetaOccColor, 0xDC0000);     // RGB (0, 0, 220)
    EXPECT_EQ(s.BetaUnOccColor, 0xFFC814);   // RGB (20, 200, 255)
    EXPECT_EQ(s.ROHFSingleColor, 0x00FF00);
    EXPECT_EQ(s.HorizWidth, 2);
    EXPECT_DOUBLE_EQ(s.HorizLength, 1.0);
    EXPECT_DOUBLE_EQ(s.albethorintersection, 0.4);
    EXPECT_TRUE(s.ShowLegend);
    EXPECT_EQ(s.LegendBackColor, 0xFFFFFF);
    EXPECT_TRUE(s.ShowLabels);
    EXPECT_EQ(s.ShownLabelsType, 0);
    EXPECT_EQ(s.LabelsBackCol, 0x80FFFF);  // RGB (255, 255, 128)
    EXPECT_EQ(s.LabelsBorderCol, 0);
    EXPECT_TRUE(s.ShowAxes);
    EXPECT_FALSE(s.UseCustomAxisIncrement);
    EXPECT_EQ(s.CustomAxisIncrement, 0);
    EXPECT_TRUE(s.FixedXScale);
    for (const TFont* f : {&s.TitleFont, &s.LegendFont, &s.LabelsFont, &s.YAxisFont}) EXPECT_EQ(f->Name, "Tahoma");
    EXPECT_EQ(s.LegendFont.Color, clBlack);
    EXPECT_EQ(s.LabelsFont.Color, clBlack);
}

TEST(MODiagramStyle, FileHoldsTheFieldsInOrderAndRoundTrips) {
    TempDir dir;
    TMODiagramStyle s = CreateMoDiagramStyle();
    SaveMoDiagramStyle(s, dir / "default.bin");
    const std::string bytes = ReadFile(dir / "default.bin");
    // 254 bytes of fixed fields and 2 per UTF-16 unit of the 3 titles and 4 font names.
    EXPECT_EQ(bytes.size(), 254u + 2 * (16 + 9 + 8 + 4 * 6));
    EXPECT_EQ(At<std::int32_t>(bytes, 0), 818);  // the build number
    EXPECT_EQ(At<std::int32_t>(bytes, 4), 0xFFFFFF);
    // The count is in UTF-16 units, not bytes: 16 units fill bytes 12 to 43, so the title font
    // starts at 44.
    EXPECT_EQ(At<std::int32_t>(bytes, 8), 16);  // title units
    EXPECT_EQ(At<char16_t>(bytes, 12), u'M');
    // The title font (35 bytes + "Tahoma") and its back colour, then the arrows.
    EXPECT_EQ(At<std::int32_t>(bytes, 44 + 47), 0xFFFFFF);
    // The back colour takes bytes 91 to 94. This flag is a single byte with no padding after it,
    // which puts the double at 96.
    EXPECT_EQ(bytes[95], 0);  // ShowArrows
    EXPECT_DOUBLE_EQ(At<double>(bytes, 96), 0.15);
    EXPECT_EQ(At<std::int32_t>(bytes, 104), 0);   // ArrowsColor
    EXPECT_EQ(At<std::int32_t>(bytes, 108), 2);   // ArrowsWidth
    EXPECT_EQ(At<std::int32_t>(bytes, 112), 20);  // ArrowsLength
    EXPECT_EQ(At<std::int32_t>(bytes, 116), 9);   // "Alpha MOs"
    EXPECT_EQ(bytes.back(), 1);                   // FixedXScale closes the file

    // Every field changed, fonts included, comes back; saving again gives the same bytes.
    s.Background = 0x102030;
    // These letters take two bytes each in UTF-8 but one unit in UTF-16, so a count taken from the
    // UTF-8 length would be 16 instead of 8.
    s.Title = "Ορбитали";  // non-Latin text in UTF-16
    s.TitleFont.Name = "DejaVu Serif";
    s.TitleFont.Charset = RUSSIAN_CHARSET;
    s.TitleFont.Color = 0x0000FF;
    s.TitleFont.Height = -17;
    s.TitleFont.Pitch = TFontPitch::fpFixed;
    s.TitleFont.Style = fsBold | fsItalic | fsUnderline | fsStrikeOut;
    s.TitleFont.PixelsPerInch = 120;
    s.TitleBackColor = clBtnFace;
    s.ShowArrows = true;
    s.ArrowsDistance = 0.25;
    s.ArrowsColor = 0x00AA00;
    s.ArrowsWidth = 3;
    s.ArrowsLength = 35;
    s.AlphaMOsTitle = "α";
    // The colours from here on get the distinct values 1 to 8, so two of them swapped in only the
    // saver or only the loader would show.
    s.AlphaOccColor = 1;
    s.AlphaUnOccColor = 2;
    s.BetaMOsTitle = "";
    s.BetaOccColor = 3;
    s.BetaUnOccColor = 4;
    s.ROHFSingleColor = 5;
    s.HorizWidth = 4;
    s.HorizLength = 0.8;
    s.albethorintersection = 0.1;
    s.ShowLegend = false;
    s.LegendFont.Name = "Courier New";
    s.LegendFont.Height = -20;
    s.LegendBackColor = 6;
    s.ShowLabels = false;
    s.ShownLabelsType = 3;
    s.LabelsFont.Style = fsItalic;
    s.LabelsBackCol = 7;
    s.LabelsBorderCol = 8;
    s.ShowAxes = false;
    s.UseCustomAxisIncrement = true;
    s.CustomAxisIncrement = 0.05;
    s.YAxisFont.Charset = SYMBOL_CHARSET;
    s.YAxisFont.Color = 0x123456;
    s.FixedXScale = false;
    SaveMoDiagramStyle(s, dir / "changed.bin");
    // Starts from the defaults, so a changed field that the loader skipped would keep its old
    // value and fail the comparison.
    TMODiagramStyle loaded = CreateMoDiagramStyle();
    ASSERT_TRUE(LoadMoDiagramStyle(loaded, dir / "changed.bin"));
    EXPECT_EQ(loaded, s);
    SaveMoDiagramStyle(loaded, dir / "again.bin");
    EXPECT_EQ(ReadFile(dir / "again.bin"), ReadFile(dir / "changed.bin"));
}

TEST(MODiagramStyle, MissingTruncatedOrDamagedFileLeavesTheRecord) {
    TempDir dir;
    TMODiagramStyle written = CreateMoDiagramStyle();
    // Differs from the default 20 and lies at bytes 112 to 115, so cuts from 120 on hold it whole.
    // A loader that wrote straight into the target would leave 99 behind.
    written.ArrowsLength = 99;
    SaveMoDiagramStyle(written, dir / "good.bin");
    const std::string bytes = ReadFile(dir / "good.bin");
    const TMODiagramStyle before = CreateMoDiagramStyle();
    TMODiagramStyle target = before;
    EXPECT_FALSE(LoadMoDiagramStyle(target, dir / "none.bin"));
    // Cuts all along the file and each of the last bytes count as missing.
    std::vector<std::size_t> cuts;
    // Cut 0 is an empty file. The file has 368 bytes, so this loop ends at 365 and the next adds
    // 364 to 367; the last lacks only FixedXScale.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 5) cuts.push_back(cut);
    for (std::size_t cut = bytes.size() - 4; cut < bytes.size(); ++cut) cuts.push_back(cut);
    for (std::size_t cut : cuts) {
        WriteFile(dir / "cut.bin", bytes.substr(0, cut));
        ASSERT_FALSE(LoadMoDiagramStyle(target, dir / "cut.bin")) << cut;
    }
    // An impossible title count.
    for (std::int32_t count : {-3, 1 << 30}) {
        std::string bad = bytes;
        // Offset 8 holds the title count. A count of 1 << 30 units means 2^31 bytes, one more than
        // a signed 32-bit integer can hold, so doubling it in one would overflow.
        std::memcpy(bad.data() + 8, &count, 4);
        WriteFile(dir / "bad.bin", bad);
        EXPECT_FALSE(LoadMoDiagramStyle(target, dir / "bad.bin")) << count;
    }
    // One target went through all the failed loads, so this single check covers the missing, cut
    // and damaged files together.
    EXPECT_EQ(target, before);
    // The uncut bytes still load into the same target, which shows that the refusals came from the
    // damage and not from the file as written.
    ASSERT_TRUE(LoadMoDiagramStyle(target, dir / "good.bin"));
    EXPECT_EQ(target.ArrowsLength, 99);
}

}  // namespace
}  // namespace qm

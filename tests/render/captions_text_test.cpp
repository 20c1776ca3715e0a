// Caption texts: splitting into character classes, the small-digit rule, measuring, the
// scene's font table, and the caption bitmap drawn for caption maps.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <string>
#include <vector>

#include "render/buffers.h"
#include "render/picsandcaptions.h"
#include "render/scenefonts.h"

namespace qm::test {
namespace {

TEST(CaptionText, RunsOfOneCharacterClass) {
    using V = std::vector<std::string>;
    const struct {
        std::string text;
        V runs;
        bool somedigits;
    } cases[] = {
        {"C2H5OH", {"C", "2", "H", "5", "OH"}, false},  // a letter follows a digit
        {"CH3+", {"CH", "3", "+"}, true},
        {"CH3", {"CH", "3"}, true},
        {"NH4+", {"NH", "4", "+"}, true},
        {"H2O", {"H", "2", "O"}, false},
        {"+-", {"+-"}, false},  // no letter
        {"", {}, false},
        {"Cl-", {"Cl", "-"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSepStrings(c.text), c.runs) << c.text;
        EXPECT_EQ(StringHasSomeDigChars(c.text), c.somedigits) << c.text;
    }
    EXPECT_TRUE(StringHasAnyDigCharsAnyway("H2O"));
    EXPECT_FALSE(StringHasAnyDigCharsAnyway("OH+"));
    EXPECT_EQ(DetermineSepChar('7'), 1);
    EXPECT_EQ(DetermineSepChar('+'), 2);
    EXPECT_EQ(DetermineSepChar('-'), 2);
    EXPECT_EQ(DetermineSepChar('a'), 0);
}

TEST(CaptionText, SizeIsTheExtentWidenedByTheHeight) {
    TFont font;
    font.Name = "Tahoma";
    font.Height = -20;
    const TTextSize plain = SceneTextExtent("C12H22O11", font);
    ASSERT_GT(plain.cx, 40);
    // |-20 div 20| = 1 pixel.
    EXPECT_EQ(TextSize("C12H22O11", font).cx, plain.cx + 1);
    EXPECT_EQ(TextSize("C12H22O11", font).cy, plain.cy);
    // Italic adds |-20 div 5| = 4 more.
    font.Style = fsItalic;
    const TTextSize italic = SceneTextExtent("C12H22O11", font);
    EXPECT_EQ(TextSize("C12H22O11", font).cx, italic.cx + 1 + 4);
    EXPECT_EQ(TextSize("", font).cx, 1 + 4);
}

TEST(SceneFonts, FacesAndHeights) {
    TFont font;
    font.Name = "Courier new";
    EXPECT_EQ(SceneFontFamily(font), "DejaVu Sans Mono");
    font.Name = "Tahoma";
    EXPECT_EQ(SceneFontFamily(font), "DejaVu Sans");
    font.Pitch = TFontPitch::fpFixed;
    EXPECT_EQ(SceneFontFamily(font), "DejaVu Sans Mono");
    // The fonts are really there: the mono face has one advance for every character.
    font.Height = -30;
    const QFontMetrics mono(SceneQFont(font));
    EXPECT_EQ(mono.horizontalAdvance('i'), mono.horizontalAdvance('W'));
    EXPECT_EQ(SceneQFont(font).family(), "DejaVu Sans Mono");

    // A negative height is the character (em) height, a positive one the cell height.
    font.Pitch = TFontPitch::fpDefault;
    font.Height = -20;
    EXPECT_EQ(SceneFontPixelSize(font), 20);
    font.Height = 40;
    EXPECT_NEAR(QFontMetrics(SceneQFont(font)).height(), 40, 1);
    EXPECT_LT(SceneFontPixelSize(font), 40);
    font.Height = 0;
    EXPECT_EQ(SceneFontPixelSize(font), 13);
    font.Height = -2000000;
    EXPECT_EQ(SceneFontPixelSize(font), 4096);
}

TEST(CaptionBitmap, LettersAreExactlyThePenColour) {
    TCaptionData cap;
    cap.ftext = "NH4+";
    cap.ffont.Color = clRed;
    const TCaptionBitmap red = cap.GetBitmapFromCaption();
    ASSERT_FALSE(red.image.isNull());
    TFont big = cap.ffont;
    big.Height = 80;
    EXPECT_EQ(red.image.width(), TextSize(cap.ftext, big).cx);
    EXPECT_EQ(red.image.height(), TextSize(cap.ftext, big).cy);
    int pen = 0, back = 0, other = 0;
    for (int y = 0; y < red.image.height(); ++y)
        for (int x = 0; x < red.image.width(); ++x) {
            const QRgb p = red.image.pixel(x, y) & 0xFFFFFF;
            if (p == (red.pencolor & 0xFFFFFF))
                ++pen;
            else if (p == 0)
                ++back;
            else
                ++other;
        }
    EXPECT_EQ(red.pencolor & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(pen, 500);  // drawn 80 pixels high
    EXPECT_GT(back, pen);
    EXPECT_EQ(other, 0);  // no antialiasing
    // Black letters stand on white.
    cap.ffont.Color = clBlack;
    const TCaptionBitmap black = cap.GetBitmapFromCaption();
    EXPECT_EQ(black.image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(TCaptionData().GetBitmapFromCaption().image.isNull());
}

TEST(RadBuffer, EndsAreZeroAndTheMiddleIsOne) {
    PrepareRadBuffer();
    EXPECT_EQ(radbuffer[0], 0.0f);
    EXPECT_EQ(radbuffer[9999], 0.0f);
    EXPECT_NEAR(radbuffer[4999], 1.0, 1e-8);
    EXPECT_NEAR(radbuffer[5000], 1.0, 1e-8);
    EXPECT_EQ(radbuffer[4999], radbuffer[5000]);
}

}  // namespace
}  // namespace qm::test

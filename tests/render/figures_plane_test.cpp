// The 2D routines shared by figures and overlay objects: lines, rectangles, handles,
// ellipses and formula text, on the scene bitmap or on the metafile canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_fixture.h"

namespace qm::test {
namespace {

// Everything the routines handed to the canvas hooks.
struct TCall {
    std::string what;  // "line", "metline", "ellipse", "metellipse", "text", "mettext"
    TPoint p1{};
    TPoint p2{};
    TPen pen;
    Ident id = 0;
    std::string text;
    std::int32_t height = 0;
    bool fill = false;
};
std::vector<TCall> Calls;

void InstallRecorder() {
    Calls.clear();
    PlaneDrawHooks.PutStandardLine = [](TPoint a, TPoint b, const TPen& pen, Ident id) {
        Calls.push_back({"line", a, b, pen, id, {}, 0, false});
    };
    PlaneDrawHooks.PutMetLine = [](TPoint a, TPoint b, const TPen& pen) {
        Calls.push_back({"metline", a, b, pen, 0, {}, 0, false});
    };
    PlaneDrawHooks.PutStandardEllipse = [](int x1, int y1, int x2, int y2, const TPen& pen) {
        Calls.push_back({"ellipse", {x1, y1}, {x2, y2}, pen, 0, {}, 0, false});
    };
    PlaneDrawHooks.PutMetEllipse = [](int x1, int y1, int x2, int y2, const TPen& pen) {
        Calls.push_back({"metellipse", {x1, y1}, {x2, y2}, pen, 0, {}, 0, false});
    };
    PlaneDrawHooks.PutString = [](const std::string& s, const TFont& f, TPoint pos, Ident id, bool fill) {
        Calls.push_back({"text", pos, {}, {}, id, s, f.Height, fill});
    };
    PlaneDrawHooks.PutMetString = [](const std::string& s, const TFont& f, TPoint pos, bool fill) {
        Calls.push_back({"mettext", pos, {}, {}, 0, s, f.Height, fill});
    };
    // Every character is as wide as the font's height in pixels.
    PlaneDrawHooks.TextSizeOnAnyCanvas = [](const std::string& s, const TFont& f) {
        const int h = f.Height < 0 ? -f.Height : f.Height;
        return TTextSize{static_cast<std::int32_t>(s.size()) * h, h};
    };
}

class FiguresPlane : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        InstallRecorder();
        font_.Height = -14;
    }
    TFont font_;
};

TEST_F(FiguresPlane, NullPenMeansTheStandardPen) {
    StandardPen.Color = 0x123456;
    StandardPen.Width = 3;
    PutAnyLine({1, 2}, {3, 4}, nullptr);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].what, "line");
    EXPECT_EQ(Calls[0].pen, StandardPen);
    EXPECT_EQ(Calls[0].id, 65535);
    EXPECT_EQ(Calls[0].p1, (TPoint{1, 2}));
    EXPECT_EQ(Calls[0].p2, (TPoint{3, 4}));

    TPen red;
    red.Color = clRed;
    PutAnyLine({0, 0}, {5, 5}, &red, 77);
    EXPECT_EQ(Calls[1].pen, red);
    EXPECT_EQ(Calls[1].id, 77);
}

TEST_F(FiguresPlane, MetafileDrawingGoesToTheMetafileCanvas) {
    IsDrawingToMetafile = true;
    PutAnyLine({1, 2}, {3, 4}, nullptr, 9);
    PutAnyEllipse(0, 0, 10, 8, nullptr);
    PutComplexString("OH", {5, 6}, font_, true, false, true, 12);
    ASSERT_EQ(Calls.size(), 3u);
    EXPECT_EQ(Calls[0].what, "metline");
    EXPECT_EQ(Calls[1].what, "metellipse");
    EXPECT_EQ(Calls[2].what, "mettext");
    EXPECT_TRUE(Calls[2].fill);
}

TEST_F(FiguresPlane, RectangleIsFourLinesAroundTheCorners) {
    PutAnyRect(1, 2, 7, 9, nullptr, 5);
    ASSERT_EQ(Calls.size(), 4u);
    const std::vector<std::pair<TPoint, TPoint>> expected = {
        {{1, 2}, {1, 9}}, {{1, 9}, {7, 9}}, {{7, 9}, {7, 2}}, {{7, 2}, {1, 2}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Calls[i].p1, expected[i].first) << i;
        EXPECT_EQ(Calls[i].p2, expected[i].second) << i;
        EXPECT_EQ(Calls[i].id, 5);
    }
    Calls.clear();
    PutAnyRect(1, 2, 7, 9, nullptr);
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[3].id, 65535);
}

TEST_F(FiguresPlane, QuadHandleHasIdentityZero) {
    PutAnyQuad(10, 20, 3, nullptr);
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[0].p1, (TPoint{7, 17}));
    EXPECT_EQ(Calls[1].p2, (TPoint{13, 23}));
    for (const auto& c : Calls) EXPECT_EQ(c.id, 0);
}

struct TextRun {
    std::string text;
    TPoint pos;
    std::int32_t height;
};

struct FormulaCase {
    std::string text;
    bool smalldigits;
    std::vector<TextRun> runs;
};

class FiguresPlaneFormula : public FiguresPlane, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(FiguresPlaneFormula, DigitsLoweredAndSignsRaised) {
    const FormulaCase c = GetParam();
    PutComplexString(c.text, {100, 50}, font_, false, c.smalldigits, false, 0);
    ASSERT_EQ(Calls.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        EXPECT_EQ(Calls[i].text, c.runs[i].text) << c.text;
        EXPECT_EQ(Calls[i].p1, c.runs[i].pos) << c.text << " run " << i;
        EXPECT_EQ(Calls[i].height, c.runs[i].height) << c.text << " run " << i;
        EXPECT_EQ(Calls[i].id, 65535);
    }
}

// Font height -14: small height Round(-9.1) = -9, digits 5 pixels lower. The recorder's
// characters are as wide as the font height.
INSTANTIATE_TEST_SUITE_P(
    Texts, FiguresPlaneFormula,
    ::testing::Values(
        FormulaCase{"CH3", true, {{"CH", {100, 50}, -14}, {"3", {129, 45}, -9}}},
        FormulaCase{"3H", true, {{"3H", {100, 50}, -14}}},
        FormulaCase{"NH4+", true, {{"NH", {100, 50}, -14}, {"4", {129, 45}, -9}, {"+", {139, 50}, -9}}},
        FormulaCase{"H2O", true, {{"H2O", {100, 50}, -14}}},
        FormulaCase{"+-", true, {{"+-", {100, 50}, -14}}},
        FormulaCase{"CH3", false, {{"CH3", {100, 50}, -14}}},
        FormulaCase{"C", true, {{"C", {100, 50}, -14}}},
        FormulaCase{"", true, {{"", {100, 50}, -14}}}));

TEST_F(FiguresPlane, FormulaIdentityAndFill) {
    PutComplexString("CH3", {0, 0}, font_, true, true, true, 321);
    ASSERT_EQ(Calls.size(), 2u);
    for (const auto& c : Calls) {
        EXPECT_EQ(c.id, 321);
        EXPECT_TRUE(c.fill);
    }
}

TEST_F(FiguresPlane, WithoutMetafileCanvasNothingIsDrawnOnIt) {
    // The scene-bitmap forms are in place from the start; the metafile forms only once
    // the metafile unit installs them.
    PlaneDrawHooks = TPlaneDrawHooks{};
    IsDrawingToMetafile = true;
    PutAnyLine({0, 0}, {10, 10}, nullptr);
    PutAnyEllipse(0, 0, 10, 10, nullptr);
    PutComplexString("CH3", {0, 20}, font_, false, true, false, 0);
    PutAnyRect(0, 0, 10, 10, nullptr);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(CountNot(Back), 0);
    IsDrawingToMetafile = false;
    PutAnyLine({0, 0}, {10, 10}, nullptr);
    EXPECT_GT(CountNot(Back), 5);
}

}  // namespace
}  // namespace qm::test

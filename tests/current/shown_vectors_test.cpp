// The shown vectors, planes and labels: drawn geometry, scene figures and the text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current/CurShownVectors.h"
#include "current/ShownVectorsScene.h"
#include "current_fixture.h"
#include "foundation/qm_exception.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_light.h"

namespace qm::test {
namespace {

// Checks the vectors, planes and labels kept in ShownVectors and ConstantShownVectors from two
// sides: as the primitives GenerateScene makes of them and as lines of text. GetText writes both
// lists, the constant one first, and UpdateFromText parses such lines into the list it is given.
// Drawing depends on the styles in info, which outlive a test, so the styles changed here are
// saved before each test and put back after it.
class ShownVectorsTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        ConstantShownVectors.Clear();
        savedcustom = info->VectsStyle[vtcustom];
        saveddipole = info->VectsStyle[vtDipole];
    }
    void TearDown() override {
        ConstantShownVectors.Clear();
        info->VectsStyle[vtcustom] = savedcustom;
        info->VectsStyle[vtDipole] = saveddipole;
        CurrentMoleculeTest::TearDown();
    }

    // The loop is bounded by numberoffigures and not by the size of scene, so only the figures
    // counted by the last generation are looked at.
    static int CountFigures(auto predicate) {
        int n = 0;
        for (std::int32_t i = 0; i < numberoffigures; ++i)
            if (predicate(*scene[static_cast<std::size_t>(i)])) ++n;
        return n;
    }
    static int Triangles() {
        return CountFigures([](const T3dfigure& f) { return dynamic_cast<const TTriangle*>(&f) != nullptr; });
    }
    static int Spheres() {
        return CountFigures([](const T3dfigure& f) { return f.Kind() == TFigureKind::Sphere; });
    }
    static int Cylinders() {
        return CountFigures([](const T3dfigure& f) { return f.Kind() == TFigureKind::Cylinder; });
    }

    // Held by value, so a test's edits in info do not reach the saved styles.
    TVectorStyle savedcustom;
    TVectorStyle saveddipole;
};

void ExpectNear(const TVect& a, const TVect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST_F(ShownVectorsTest, ArrowHeadsAndCapsFollowTheWidths) {
    info->VectsStyle[vtcustom].Length = 1;
    TShownSurface surf;
    surf.ambient = {1, 0, 0};
    // Head wider than the shaft: ten side and ten base triangles, one cap at the start.
    ShownVectors.AddCustomVector({0, 0, 0}, {2, 0, 0}, vetOneArrow, 0.05, 0.3, 0.2, surf);
    GenerateScene();
    EXPECT_EQ(Triangles(), 20);
    EXPECT_EQ(Spheres(), 1);
    EXPECT_EQ(Cylinders(), 1);
    // A head no wider than the shaft is no head: two caps, no triangles.
    ShownVectors.Clear();
    // The three numbers are shaft width, head length and head width. Both widths are 0.2 here, the
    // borderline case that already counts as no head.
    ShownVectors.AddCustomVector({0, 0, 0}, {2, 0, 0}, vetOneArrow, 0.2, 0.3, 0.2, surf);
    GenerateScene();
    EXPECT_EQ(Triangles(), 0);
    EXPECT_EQ(Spheres(), 2);
    // Both heads.
    ShownVectors.Clear();
    ShownVectors.AddCustomVector({0, 0, 0}, {2, 0, 0}, vetBothArrows, 0.05, 0.3, 0.2, surf);
    GenerateScene();
    // Twice the 20 triangles of one head; with a head at either end no blunt end is left to cap.
    EXPECT_EQ(Triangles(), 40);
    EXPECT_EQ(Spheres(), 0);
}

TEST_F(ShownVectorsTest, BothSidedStandardVectorIsCentredOnItsStart) {
    info->VectsStyle[vtDipole].Length = 2;
    info->VectsStyle[vtDipole].LengthRelToMolSize = false;
    info->VectsStyle[vtDipole].BothSided = true;
    ShownVectors.AddVector({1, 1, 1}, {0, 0, 1}, vtDipole);
    TVect s;
    TVect e;
    GetVectorCoords(ShownVectors, 0, s, e);
    // The length of 2 is split evenly around the start at z = 1, one unit each way, which gives z
    // = 0 and z = 2.
    ExpectNear(s, {1, 1, 0});
    ExpectNear(e, {1, 1, 2});
}

TEST_F(ShownVectorsTest, PlaneIsAFanOfEightAroundTheCornerMean) {
    // A non-planar quadrilateral still gives eight triangles meeting at the corner mean.
    AddCustomNonStPlane(ShownVectors, {0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0});
    GenerateScene();
    EXPECT_EQ(Triangles(), 8);
    // The mean of the four corners: x = (0 + 2 + 2 + 0) / 4 = 1, y likewise, and z = 1 / 4 = 0.25.
    const TVect centre{1, 1, 0.25};
    int atcentre = 0;
    for (std::int32_t i = 0; i < numberoffigures; ++i)
        if (const auto* t = dynamic_cast<const TTriangle*>(scene[static_cast<std::size_t>(i)].get()))
            if (CoordsDist2(t->scpos2, centre) < 1e-18) ++atcentre;
    EXPECT_EQ(atcentre, 8);
}

TEST_F(ShownVectorsTest, VaryPlanesRemovedAndAppendDropsOwnColours) {
    ShownVectors.AddPlane({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0, true);
    ShownVectors.AddPlane({1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 3, false);
    ShownVectors.AddPlane({2, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0, true);
    ShownVectors.AddPlane({3, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 4, false);
    // The planes added with true as the last argument go, here those at 0 and 2; types 3 and 4
    // keep their order and move to indices 0 and 1.
    ShownVectors.ClearVaryPlanes();
    ASSERT_EQ(ShownVectors.PlanesCount(), 2);
    EXPECT_EQ(ShownVectors.Plane(0).planetype, 3);
    EXPECT_EQ(ShownVectors.Plane(1).planetype, 4);

    TShownVectors other;
    AddCustomPlane1(other, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, false, {0, 1, 0});
    other.AddLabel({1, 2, 3}, 0.4, "A");
    ConstantShownVectors.Append(other);
    ASSERT_EQ(ConstantShownVectors.PlanesCount(), 1);
    // The plane had a colour of its own in the source list; appended, it is back to the standard
    // style.
    EXPECT_TRUE(ConstantShownVectors.Plane(0).StandardStyle);
    EXPECT_EQ(ConstantShownVectors.LabelsCount(), 1);
}

TEST_F(ShownVectorsTest, TextFormReadsBackWhatItWrites) {
    // The schemes give custom vectors no style length: own-style vectors keep theirs.
    info->VectsStyle[vtcustom].Length = 0;
    TShownSurface surf;
    surf.ambient = {0.25, 0.5, 0.75};
    surf.diffuse = {0.1, 0.2, 0.3};
    surf.shininess = 12;
    TShownVector& v = ShownVectors.AddCustomVector({0, 0, 0}, {1.5, -2, 0.25}, vetBothArrows, 0.04, 0.2, 0.1, surf);
    v.caption = "mu";
    v.captionpos = 1.5;
    v.captionrad = 0.7;
    surf.transparent = true;
    // The coordinate 1e-7 makes sure that a small number, written with an exponent as 1E-7, is
    // also read back.
    ShownVectors.AddCustomNonStPlane({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1e-7}, surf);
    ShownVectors.AddLabel({1, 2, 3}, 0.4, "Cu");
    const std::vector<std::string> written = GetText();
    ASSERT_EQ(written.size(), 3U);
    EXPECT_EQ(written[0].substr(0, 36), "Vector   0   0   0   1.5   -2   0.25");
    EXPECT_EQ(written[2], "Label      1   2   3   0.4   \"Cu\"");
    EXPECT_NE(written[1].find("1E-7    Transp   CAmbR   0.250"), std::string::npos) << written[1];
    // Read into the constant list: the same text, listed before the (now empty) list.
    ShownVectors.Clear();
    UpdateFromText(ConstantShownVectors, written);
    // Comparing the text covers everything that is written, and shows that a line does not depend
    // on which list holds the item.
    EXPECT_EQ(GetText(), written);
    const TShownVector& back = ConstantShownVectors.Vector(0);
    EXPECT_EQ(back.caption, "mu");
    EXPECT_EQ(back.endtype, vetBothArrows);
    EXPECT_FALSE(back.StandardStyle);
    EXPECT_DOUBLE_EQ(back.styledata.surf.shininess, 12);
}

TEST_F(ShownVectorsTest, TextFormLineCases) {
    const std::vector<std::string> lines = {
        "  // a comment line",
        "Vector 0 0 0 1 0 0   // only the keyword and six coordinates",
        "x 1 2 3",
        "Plane 0 0 0 1 0 0 1 1 0 0 1 0 Solid CAmbR 1 CAmbG 0 CAmbB 0 CDiffR 0 CDiffG 0 CDiffB 0 CSpecR 0 "
        "CSpecG 0 CSpecB 0 CShin 0",
        "plane 0 0 0 1 0 0 1 1 0 0 1 0 Transp CAmbR 1 CAmbG 0 CAmbB 0 CDiffR 0 CDiffG 0 CDiffB 0 CSpecR 0 "
        "CSpecG 0 CSpecB 0 CShin 0",
        "Vector 0 0 0 1 0 0 Single \"two words\" Width 0.036 PLength 0.12 PWidth 0.096 CAmbR 0 CAmbG 0 CAmbB 0 "
        "CDiffR 0 CDiffG 0 CDiffB 0 CSpecR 0 CSpecG 0 CSpecB 0 CShin 0 Solid LPos 1.2 LHeight 0.5",
    };
    UpdateFromText(ShownVectors, lines);
    // The comment line and the line with an unknown first word are passed over without an error.
    ASSERT_EQ(ShownVectors.VectorsCount(), 2);
    const TShownVector& plain = ShownVectors.Vector(0);
    EXPECT_FALSE(plain.StandardStyle);
    EXPECT_EQ(plain.endtype, vetOneArrow);
    // The line gives no style words, so a vector with bare coordinates gets these values and a
    // single head.
    EXPECT_DOUBLE_EQ(plain.styledata.width, 0.036);
    EXPECT_DOUBLE_EQ(plain.styledata.arrowlength, 0.12);
    // A caption of two words makes 41 words: a plain vector without caption.
    EXPECT_EQ(ShownVectors.Vector(1).caption, "");
    ASSERT_EQ(ShownVectors.PlanesCount(), 2);
    EXPECT_FALSE(ShownVectors.Plane(0).surf.transparent);
    EXPECT_TRUE(ShownVectors.Plane(1).surf.transparent);
    EXPECT_DOUBLE_EQ(ShownVectors.Plane(0).surf.ambient.red, 1);
}

TEST_F(ShownVectorsTest, BadLineStopsReadingAndIsNamed) {
    const std::vector<std::string> keyword = {
        "Label 0 0 0 0.5 \"A\"",
        "Plane 0 0 0 1 0 0 1 1 0 0 1 0 Solid CAmbX 1 CAmbG 0 CAmbB 0 CDiffR 0 CDiffG 0 CDiffB 0 CSpecR 0 "
        "CSpecG 0 CSpecB 0 CShin 0",
        "Label 1 1 1 0.5 \"B\""};
    // The message is checked as well as the type, hence the try block; FAIL catches the case that
    // nothing is thrown.
    try {
        UpdateFromText(ShownVectors, keyword);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Incorrect substring in line 2");
    }
    EXPECT_EQ(ShownVectors.LabelsCount(), 1);
    EXPECT_EQ(ShownVectors.PlanesCount(), 0);

    // A word that is not a number raises EConvertError, whose message holds the word and the
    // one-based line number.
    const std::vector<std::string> number = {"Label 0 0 zero 0.5 \"A\""};
    try {
        UpdateFromText(ShownVectors, number);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("'zero'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
    }
    // Lines that are too short: a label without its caption, then a plane with 11 of its 12
    // coordinates.
    EXPECT_THROW(UpdateFromText(ShownVectors, std::vector<std::string>{"Label 0 0 0 0.5"}), Exception);
    EXPECT_THROW(UpdateFromText(ShownVectors, std::vector<std::string>{"Plane 0 0 0 1 0 0 1 1 0 0 1"}), Exception);
}

}  // namespace
}  // namespace qm::test

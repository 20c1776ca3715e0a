// The display scheme: defaults, the binary scheme file and the current scheme.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/program_files.h"
#include "platform/random_source.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "support/test_env.h"

namespace qm {
namespace {

std::string Write(const TScheme& s, std::int64_t build = 818) {
    TMemoryStream stream;
    s.WriteToStream(stream, build);
    return stream.Bytes();
}

void Read(TScheme& s, const std::string& bytes) {
    TMemoryStream stream(bytes);
    s.ReadFromStream(stream);
}

std::string ShippedScheme(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(ShippedDataFolder() / "Schemes3" / name, bytes)) << name;
    return bytes;
}

double GetD(const std::string& b, std::size_t off) {
    double v;
    std::memcpy(&v, b.data() + off, 8);
    return v;
}

// A scheme with a value of its own in every stored field.
void FillScheme(TScheme& s) {
    s.name = "Mine";
    s.enablelighting = true;
    s.drawshadows = true;
    s.backcolor = 0x00123456;
    for (int z = 0; z < SchemeAtomTypesCount; ++z) {
        s.atomsinfo[z].Surf = SurfaceFromColor(static_cast<IntColor>(z * 1000), true);
        s.atomsinfo[z].Radius = 0.01 * z;
        s.atomsinfo[z].FHideFrame = z % 3 == 0;
    }
    for (int b = 0; b < SchemeBondTypesCount; ++b) {
        auto& t = s.bondsinfo[b];
        t.Style = static_cast<TBondStyle>(b % 4);
        t.Radius = 0.1 + b;
        t.surf = SurfaceFromColor(0x00FF0000u >> b, false);
        t.Number = b + 1;
        t.KInterColor = 0.25 * b;
        t.F2dStyle = b % 2 == 1;
        t.F2dLineType = t.F2dStyle ? static_cast<T2dLineType>(b) : 0;
        t.F2dStick1Pen.Color = 0x00AA00 + b;
        t.F2dStick2Pen.Width = 7 + b;
        t.F2dStick2Pen.Style = TPenStyle::psDash;
    }
    s.lightvect = {1, 2, 3};
    s.secondlightvect = {-4, 5, -6};
    s.mainlight = {{0.5, 0.6, 0.7}, 0.1, 0.2, 0.3};
    s.secondlight = {{0.9, 0.8, 0.7}, 0.4, 0.5, 0.6};
    s.FogKoef = 42;
    s.AtomsEdgesWidth = 1.75;
    s.drawsecondlight = true;
    s.GridOnAtoms = true;
    s.RotateGrid = false;
    s.DrawAtomsEdges = true;
    s.Monochrome = true;
    s.fixededgewidth = true;
    s.isostyle.Style = TIsoStyleType::islines;
    s.isostyle.Transp = true;
    s.isostyle.Surf1.transparent = true;
    s.captionstyle.fstyle3d = true;
    s.captionstyle.fSizeKoef = 0.9;
    s.captionstyle.ffont.Name = QStringLiteral("Arial");
    s.StructParamsFont.Name = QStringLiteral("Ünïcode");
    s.StructParamsPen.Width = 5;
    s.StructParamsArcPen.Color = 0x0000FF;
    s.StructParamsStyle.DigNumLen = 4;
    s.StructParamsStyle.DigNumAng = 1;
    s.VectsStyle[vtcustom].Length = 3.5;
    s.VectsStyle[vtcustom].BothSided = true;
    // A positive height does not survive the file (the size read after it wins).
    s.AxesLabelsFont.SetSize(10);
    s.AxesLabelsFont.Style = fsItalic | fsUnderline;
    s.AxesLabelDraggable = true;
    s.SymPlaneColor = {0.1, 0.2, 0.3};
    s.SymPlaneTransp = false;
    s.SymPlaneSize = 2.5;
    s.AtomPropLabelsSizeCoef = 0.5;
    s.AutoLabelsOnAtoms = true;
    s.AddHydrogensToLabels = true;
    s.AddAtomToLabelsTypes = TIntArray{1, 9, 17};
    s.AddHydrogensToCarbonsOnly = true;
    s.HideCertainCaptionsOnAtoms = true;
    s.CertainCaptionsOnAtomsToHide = {QStringLiteral("C"), QStringLiteral("H1")};
    s.HideCertainFragments = true;
    s.CertainFrasgmentsToHide = {QStringLiteral("CH3")};
    s.SelectAtomsWithBorder = true;
}

void ExpectSameStored(const TScheme& a, const TScheme& b) {
    EXPECT_EQ(a.enablelighting, b.enablelighting);
    EXPECT_EQ(a.drawshadows, b.drawshadows);
    EXPECT_EQ(a.backcolor, b.backcolor);
    for (int z = 0; z < SchemeAtomTypesCount; ++z) {
        EXPECT_EQ(a.atomsinfo[z].Surf, b.atomsinfo[z].Surf) << z;
        EXPECT_EQ(a.atomsinfo[z].Radius, b.atomsinfo[z].Radius) << z;
        EXPECT_EQ(a.atomsinfo[z].FHideFrame, b.atomsinfo[z].FHideFrame) << z;
    }
    for (int i = 0; i < SchemeBondTypesCount; ++i) {
        const auto& x = a.bondsinfo[i];
        const auto& y = b.bondsinfo[i];
        EXPECT_EQ(x.Style, y.Style);
        EXPECT_EQ(x.Radius, y.Radius);
        EXPECT_EQ(x.surf, y.surf);
        EXPECT_EQ(x.Number, y.Number);
        EXPECT_EQ(x.KInterColor, y.KInterColor);
        EXPECT_EQ(x.F2dStyle, y.F2dStyle);
        EXPECT_EQ(x.F2dLineType, y.F2dLineType);
        EXPECT_EQ(x.F2dStick1Pen, y.F2dStick1Pen);
        EXPECT_EQ(x.F2dStick2Pen, y.F2dStick2Pen);
    }
    EXPECT_EQ(a.lightvect.x, b.lightvect.x);
    EXPECT_EQ(a.secondlightvect.z, b.secondlightvect.z);
    EXPECT_EQ(a.mainlight, b.mainlight);
    EXPECT_EQ(a.secondlight, b.secondlight);
    EXPECT_EQ(a.FogKoef, b.FogKoef);
    EXPECT_EQ(a.AtomsEdgesWidth, b.AtomsEdgesWidth);
    EXPECT_EQ(a.drawsecondlight, b.drawsecondlight);
    EXPECT_EQ(a.GridOnAtoms, b.GridOnAtoms);
    EXPECT_EQ(a.RotateGrid, b.RotateGrid);
    EXPECT_EQ(a.DrawAtomsEdges, b.DrawAtomsEdges);
    EXPECT_EQ(a.Monochrome, b.Monochrome);
    EXPECT_EQ(a.fixededgewidth, b.fixededgewidth);
    EXPECT_EQ(a.isostyle, b.isostyle);
    EXPECT_EQ(a.captionstyle, b.captionstyle);
    EXPECT_EQ(a.StructParamsFont, b.StructParamsFont);
    EXPECT_EQ(a.StructParamsPen, b.StructParamsPen);
    EXPECT_EQ(a.StructParamsArcPen, b.StructParamsArcPen);
    EXPECT_EQ(a.StructParamsStyle.DigNumLen, b.StructParamsStyle.DigNumLen);
    EXPECT_EQ(a.StructParamsStyle.DigNumAng, b.StructParamsStyle.DigNumAng);
    EXPECT_EQ(a.VectsStyle, b.VectsStyle);
    EXPECT_EQ(a.AxesLabelsFont, b.AxesLabelsFont);
    EXPECT_EQ(a.AxesLabelDraggable, b.AxesLabelDraggable);
    EXPECT_EQ(a.SymPlaneColor, b.SymPlaneColor);
    EXPECT_EQ(a.SymPlaneTransp, b.SymPlaneTransp);
    EXPECT_EQ(a.SymPlaneSize, b.SymPlaneSize);
    EXPECT_EQ(a.AtomPropLabelsSizeCoef, b.AtomPropLabelsSizeCoef);
    EXPECT_EQ(a.AutoLabelsOnAtoms, b.AutoLabelsOnAtoms);
    EXPECT_EQ(a.AddHydrogensToLabels, b.AddHydrogensToLabels);
    EXPECT_TRUE(a.AddAtomToLabelsTypes.ValuesEqual(b.AddAtomToLabelsTypes));
    EXPECT_EQ(a.AddHydrogensToCarbonsOnly, b.AddHydrogensToCarbonsOnly);
    EXPECT_EQ(a.HideCertainCaptionsOnAtoms, b.HideCertainCaptionsOnAtoms);
    EXPECT_EQ(a.CertainCaptionsOnAtomsToHide, b.CertainCaptionsOnAtomsToHide);
    EXPECT_EQ(a.HideCertainFragments, b.HideCertainFragments);
    EXPECT_EQ(a.CertainFrasgmentsToHide, b.CertainFrasgmentsToHide);
    EXPECT_EQ(a.SelectAtomsWithBorder, b.SelectAtomsWithBorder);
}

TEST(SchemeDefaults, ConstructorSetsTheDocumentedStyles) {
    const TScheme s;
    EXPECT_EQ(s.isostyle.Style, TIsoStyleType::istriangles);
    EXPECT_EQ(s.isostyle.Color1, 7869540u);
    EXPECT_EQ(s.isostyle.Color2, InvertIntColor(7869540));
    EXPECT_EQ(s.isostyle.Surf1, SurfaceFromColor(0x00E66450, true));
    EXPECT_EQ(s.isostyle.mapsurfaces[3], SurfaceFromColor(0x0000C8C8, true));
    EXPECT_EQ(s.StructParamsPen.Color, 9868950);
    EXPECT_EQ(s.StructParamsPen.Style, TPenStyle::psDot);
    EXPECT_EQ(s.StructParamsArcPen.Width, 2);
    EXPECT_EQ(s.IntParamsPen.Color, 8026746);
    EXPECT_EQ(s.IntParamsPen.Width, 3);
    EXPECT_EQ(s.StructParamsFont.Size(), 12);
    EXPECT_EQ(s.StructParamsStyle.Font, &s.StructParamsFont);
    EXPECT_EQ(s.StructParamsStyle.DigNumLen, 3);
    EXPECT_EQ(s.IntParamsStyle.DigNumAng, 2);
    EXPECT_DOUBLE_EQ(s.VectsStyle[vtDispl].Length, 1.4);
    EXPECT_TRUE(s.VectsStyle[vtDispl].BothSided);
    EXPECT_DOUBLE_EQ(s.VectsStyle[vtForce].Thickness, 0.0151);
    EXPECT_TRUE(s.VectsStyle[vtDipole].LengthRelToMolSize);
    EXPECT_EQ(s.VectsStyle[vtDipole].surf.ambient, (fColor{0.1, 0.4, 0.5}));
    EXPECT_TRUE(s.VectsStyle[vtAxes].ThicknessRelToMolSize);
    EXPECT_EQ(s.VectsStyle[vtAxes].surf, VectsGreenSurface());
    EXPECT_DOUBLE_EQ(s.VectsStyle[vtSymAxes].RelPointerLength, 4.0);
    EXPECT_DOUBLE_EQ(s.VectsStyle[vtCrystCell].Length, 0.0);
    EXPECT_DOUBLE_EQ(s.VectsStyle[vtCrystCell].RelPointerThickness, 0.0);
    EXPECT_EQ(s.SymPlaneColor, (fColor{0.8, 1.0, 0.6}));
    EXPECT_TRUE(s.SymPlaneTransp);
    EXPECT_DOUBLE_EQ(s.AtomPropLabelsSizeCoef, 0.22);
    EXPECT_EQ(s.captionstyle.fsurf, BlueSurface());
    EXPECT_EQ(s.captionstyle.ffont.Name, QStringLiteral("Courier new"));
    EXPECT_EQ(s.atomsinfo[6].Radius, 0.0);
    EXPECT_EQ(s.bondsinfo[0].Style, notexist);
}

TEST(SchemeNames, VectTypeNames) {
    const std::pair<int, const char*> cases[] = {
        {vtDispl, "Vibrational displacements"}, {vtForce, "Forces (energy gradient)"},
        {vtDipole, "Dipole moment"},           {vtAxes, "Axes"},
        {vtSymAxes, "Symmetry axes"},          {vtCrystAxes, "Crystal lattice vectors"},
        {vtCrystCell, "Crystal cell"},         {vtcustom, "Custom vectors"}};
    for (const auto& [kind, text] : cases) {
        std::string r = "x";
        VectTypeName(kind, r);
        EXPECT_EQ(r, text);
    }
    std::string unchanged = "keep";
    VectTypeName(8, unchanged);
    VectTypeName(-1, unchanged);
    EXPECT_EQ(unchanged, "keep");
}

TEST(SchemeFile, LayoutOffsetsOfTheFixedPart) {
    TScheme s;
    FillScheme(s);
    const std::string b = Write(s, 1234);
    std::int64_t build;
    std::memcpy(&build, b.data(), 8);
    EXPECT_EQ(build, 1234);
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(static_cast<unsigned char>(b[10]), 0x56);
    // Element 5: Radius after its 112-byte surface.
    EXPECT_DOUBLE_EQ(GetD(b, 14 + 5 * 121 + 112), 0.05);
    // Bond type 1: Style as 64-bit at 12840 + 181.
    std::int64_t style;
    std::memcpy(&style, b.data() + 12840 + 181, 8);
    EXPECT_EQ(style, 1);
    EXPECT_DOUBLE_EQ(GetD(b, 13745), 1.0);          // lightvect.x
    EXPECT_DOUBLE_EQ(GetD(b, 13769 + 16), -6.0);    // secondlightvect.z
    EXPECT_DOUBLE_EQ(GetD(b, 13793 + 24), 0.1);     // mainlight.ambint
    std::int32_t fog;
    std::memcpy(&fog, b.data() + 13889, 4);
    EXPECT_EQ(fog, 42);
    EXPECT_DOUBLE_EQ(GetD(b, 13893), 1.75);
    EXPECT_EQ(b[13907], 1);  // isostyle.Style = islines
    // Padding bytes are zeros: surface of element 0 at 14, bytes 81..87.
    for (int i = 81; i < 88; ++i) EXPECT_EQ(b[14 + i], 0);
    EXPECT_EQ(b.back(), 1);  // SelectAtomsWithBorder ends the file
}

TEST(SchemeFile, WriteReadGivesBackEveryStoredField) {
    TScheme a;
    FillScheme(a);
    TScheme b;
    b.IntParamsPen.Width = 9;
    b.FAddThicknessToCrystVect = true;
    b.name = "Kept";
    Read(b, Write(a));
    ExpectSameStored(a, b);
    EXPECT_EQ(b.OldQLBuildNum, 818);
    EXPECT_EQ(b.name, "Kept");
    EXPECT_EQ(b.IntParamsPen.Width, 9);
    EXPECT_TRUE(b.FAddThicknessToCrystVect);
    EXPECT_EQ(b.CavityStyle.Style, TIsoStyleType::islines);
    EXPECT_TRUE(b.CavityStyle.Transp);
    EXPECT_EQ(b.CavityStyle.Surf, GreenSurface());
    EXPECT_EQ(b.CavityStyle.Col, FColorToInt(GreenSurface().ambient));
    EXPECT_TRUE(b.PCMSpheresStyle.surf.transparent);
    EXPECT_EQ(b.PCMSpheresStyle.surf.ambient, a.isostyle.Surf1.ambient);
    EXPECT_TRUE(Write(b) == Write(a));
}

TEST(SchemeFile, LineTypeIsTakenOnlyForTwoDimensionalBonds) {
    TScheme a;
    FillScheme(a);
    a.bondsinfo[0].F2dStyle = false;
    a.bondsinfo[0].F2dLineType = 3;  // stored, but must be ignored
    a.bondsinfo[1].F2dStyle = true;
    a.bondsinfo[1].F2dLineType = 4;
    TScheme b;
    b.bondsinfo[0].F2dLineType = 2;
    Read(b, Write(a));
    EXPECT_EQ(b.bondsinfo[0].F2dLineType, 2);
    EXPECT_EQ(b.bondsinfo[1].F2dLineType, 4);
}

TEST(SchemeFile, BackColorHighByteIsCleared) {
    TScheme a;
    std::string bytes = Write(a);
    const std::uint32_t stored = 0xAB654321u;
    std::memcpy(bytes.data() + 10, &stored, 4);
    TScheme b;
    Read(b, bytes);
    EXPECT_EQ(b.backcolor, 0x00654321u);
}

TEST(SchemeFile, PaddingBytesAreIgnoredAndWrittenAsZeros) {
    TScheme a;
    FillScheme(a);
    const std::string clean = Write(a);
    std::string dirty = clean;
    for (int i = 81; i < 88; ++i) dirty[14 + i] = '\x5A';       // element 0 surface
    for (int i = 1; i < 8; ++i) dirty[13907 + i] = '\x77';      // isostyle after Style
    TScheme b;
    Read(b, dirty);
    EXPECT_TRUE(Write(b) == clean);
}

TEST(SchemeFile, DamagedOrShortFileIsRejectedAndLeavesTheScheme) {
    TScheme a;
    FillScheme(a);
    const std::string good = Write(a);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", ""});
    cases.push_back({"header only", good.substr(0, 14)});
    cases.push_back({"cut in the elements", good.substr(0, 5000)});
    cases.push_back({"cut before the last byte", good.substr(0, good.size() - 1)});
    std::string badstyle = good;
    const std::int64_t huge = 1LL << 40;
    std::memcpy(badstyle.data() + 12840, &huge, 8);
    cases.push_back({"bond style out of range", badstyle});
    // A string count far beyond the file: the last string list's count; make it huge.
    std::string badcount = good;
    const std::int32_t many = 0x7FFFFFF0;
    std::memcpy(badcount.data() + good.size() - 1 - (4 + 2 * 3) - 4, &many, 4);
    cases.push_back({"string list count", badcount});
    for (const auto& c : cases) {
        TScheme b;
        b.backcolor = 0x00ABCDEF;
        b.name = "Untouched";
        EXPECT_THROW(Read(b, c.bytes), EReadError) << c.what;
        EXPECT_EQ(b.backcolor, 0x00ABCDEFu) << c.what;
        EXPECT_EQ(b.atomsinfo[5].Radius, 0.0) << c.what;
        EXPECT_EQ(b.name, "Untouched") << c.what;
    }
}

TEST(SchemeFile, SaveAndLoadThroughFiles) {
    test::TempDir dir;
    TScheme a;
    FillScheme(a);
    a.sourcefilename = (dir / "mine.bin").string();
    a.SaveToFile(900);
    TScheme b;
    b.LoadFromFile(dir / "mine.bin");
    EXPECT_EQ(b.sourcefilename, (dir / "mine.bin").string());
    EXPECT_EQ(b.OldQLBuildNum, 900);
    ExpectSameStored(a, b);

    TScheme c;
    EXPECT_THROW(c.LoadFromFile(dir / "missing.bin"), EFOpenError);
    c.sourcefilename = (dir / "no" / "such" / "folder" / "x.bin").string();
    std::filesystem::create_directories(dir / "no");
    test::WriteFile(dir / "no" / "such", "a file in the way");
    EXPECT_THROW(c.SaveToFile(818), EFCreateError);
}

TEST(SchemeFile, ShippedSchemesRoundTripByteForByte) {
    for (const char* name : {"ballstick.bin", "sticks.bin", "spacefill.bin", "covalent.bin", "wire.bin"}) {
        const std::string bytes = ShippedScheme(name);
        ASSERT_FALSE(bytes.empty()) << name;
        TScheme s;
        Read(s, bytes);
        EXPECT_TRUE(Write(s, s.OldQLBuildNum) == bytes) << name;
        EXPECT_TRUE(s.enablelighting) << name;
        EXPECT_EQ(s.backcolor, 0x00FFFFFFu) << name;
        EXPECT_GT(s.atomsinfo[6].Radius, 0.0) << name;
        // Carbon grey and oxygen red as in the usual element colours.
        EXPECT_EQ(FColorToInt(s.atomsinfo[6].Surf.ambient), 0x00909090u) << name;
        EXPECT_EQ(FColorToInt(s.atomsinfo[8].Surf.ambient), 0x00FF0D0Du) << name;
    }
    TScheme fill;
    Read(fill, ShippedScheme("spacefill.bin"));
    EXPECT_DOUBLE_EQ(fill.atomsinfo[6].Radius, 1.70);
    EXPECT_EQ(fill.bondsinfo[0].Style, notexist);
    TScheme ball;
    Read(ball, ShippedScheme("ballstick.bin"));
    EXPECT_EQ(ball.bondsinfo[0].Style, normalcylinder);
    EXPECT_LT(ball.atomsinfo[1].Radius, ball.atomsinfo[6].Radius);
}

TEST(SchemeStyles, VectorLengthAndWidth) {
    TScheme s;
    s.VectsStyle[vtAxes].Thickness = 0.001;
    s.VectsStyle[vtAxes].ThicknessRelToMolSize = true;
    EXPECT_DOUBLE_EQ(s.GetVectFinalWidth(vtAxes, 5), 0.02);
    s.VectsStyle[vtAxes].Thickness = 0.01;
    EXPECT_DOUBLE_EQ(s.GetVectFinalWidth(vtAxes, 5), 0.05);
    s.VectsStyle[vtCrystAxes].Thickness = 0.001;
    s.VectsStyle[vtCrystAxes].ThicknessRelToMolSize = true;
    s.FAddThicknessToCrystVect = true;
    EXPECT_DOUBLE_EQ(s.GetVectFinalWidth(vtCrystAxes, 5), 0.04);
    EXPECT_DOUBLE_EQ(s.GetVectFinalWidth(vtCrystCell, 5), 0.0);
    EXPECT_DOUBLE_EQ(s.GetVectFinalLengthCoef(vtDipole, 10), 7.0);
    EXPECT_DOUBLE_EQ(s.GetVectFinalLengthCoef(vtDispl, 10), 1.4);
    EXPECT_DOUBLE_EQ(s.GetVectFinalLengthCoef(99, 10), 0.0);
}

TEST(SchemeStyles, AssignCopiesStoredFieldsDeeply) {
    TScheme a;
    FillScheme(a);
    a.sourcefilename = "a.bin";
    TScheme b;
    b.sourcefilename = "b.bin";
    b.Assign(a);
    ExpectSameStored(a, b);
    EXPECT_EQ(b.name, "Mine");
    EXPECT_EQ(b.sourcefilename, "b.bin");
    EXPECT_EQ(b.StructParamsStyle.Font, &b.StructParamsFont);
    a.AddAtomToLabelsTypes.Add(35);
    EXPECT_EQ(b.AddAtomToLabelsTypes.Count(), 3);
    b.AssignWithSourceFileName(a);
    EXPECT_EQ(b.sourcefilename, "a.bin");
}

TEST(SchemeStyles, RandomColorsChangeEverySurface) {
    SetRandomSeed(7);
    TScheme s;
    s.SetRandomColors();
    int changed = 0;
    for (const auto& a : s.atomsinfo) changed += a.Surf == tSurface{} ? 0 : 1;
    for (const auto& b : s.bondsinfo) changed += b.surf == tSurface{} ? 0 : 1;
    EXPECT_EQ(changed, SchemeAtomTypesCount + SchemeBondTypesCount);
}

struct ShadowCase {
    bool option;
    int atoms;
    bool lighting;
    bool shadows;
    bool expected;
};

bool g_option = false;
int g_atoms = 0;

TEST(SchemeCurrent, DrawShadowsFollowsOptionAtomsAndLighting) {
    const ShadowCase cases[] = {
        {true, 201, true, true, false}, {true, 200, true, true, true}, {true, 200, true, false, false},
        {false, 5000, true, true, true}, {false, 10, false, true, false}};
    SchemeHooks.HideShadowsIfManyAtoms = [] { return g_option; };
    SchemeHooks.AtomsCount = [] { return static_cast<std::int32_t>(g_atoms); };
    TScheme* old = info;
    TScheme s;
    info = &s;
    for (const auto& c : cases) {
        g_option = c.option;
        g_atoms = c.atoms;
        s.enablelighting = c.lighting;
        s.drawshadows = c.shadows;
        EXPECT_EQ(infodata.GetDrawShadows(), c.expected) << c.atoms;
    }
    info = old;
    SchemeHooks = {};
}

int g_changed = 0;

TEST(SchemeCurrent, SetCurSchemeMovesInfoAndTheFrameRecord) {
    RemoveAllSchemes();
    auto a = std::make_unique<TScheme>();
    auto b = std::make_unique<TScheme>();
    b->backcolor = 0x00102030;
    b->FogKoef = 7;
    b->lightvect = {0, 0, -1};
    TScheme* pb = b.get();
    ASSERT_TRUE(AddScheme(std::move(a)));
    ASSERT_TRUE(AddScheme(std::move(b)));
    SchemeHooks.AllSchemeChanged = [] { ++g_changed; };
    g_changed = 0;
    SchemesData.SetCurScheme(1);
    EXPECT_EQ(info, pb);
    EXPECT_EQ(SchemesData.curscheme, 1);
    EXPECT_EQ(SceneScheme.backcolor, 0x00102030u);
    EXPECT_EQ(SceneScheme.FogKoef, 7);
    EXPECT_EQ(SceneScheme.lightvect.z, -1.0);
    EXPECT_EQ(g_changed, 1);
    // An index of no loaded scheme changes nothing.
    SchemesData.SetCurScheme(2);
    SchemesData.SetCurScheme(-1);
    EXPECT_EQ(info, pb);
    EXPECT_EQ(g_changed, 1);
    RemoveAllSchemes();
    EXPECT_EQ(info, &DefaultScheme());
    SchemeHooks = {};
    SceneScheme = {};
    SceneHooks = {};
}

}  // namespace
}  // namespace qm

#pragma once
// A test fixture for the figures and the scene frame: an empty scene, a camera at the
// origin looking along +z, the default scheme, no hooks; every global the figures and
// the frame read or set is put back afterwards. Also builds the small water scene of
// the picture tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_hooks.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/withidbuffer.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"

namespace qm::test {

class SceneTest : public ::testing::Test {
protected:
    static constexpr IntColor Back = 0x00FFFFFF;

    void SetUp() override {
        saved_.kamera = Kamera;
        saved_.kam = {kamzx, kamzy, xsred, ysred, optionsvycoef};
        saved_.light = light;
        saved_.second = secondlight;
        saved_.secondcounting = SecondLightCounting;
        saved_.fogging = Fogging;
        saved_.fog = {FoggingOrig, FoggingKoef, FoggingBegZ};
        saved_.lightkamera = LightKamera;
        saved_.quick = QuickLightMatrix;
        saved_.shad = {Shadk, ShadZKoef};
        saved_.scheme = SceneScheme;
        saved_.scenehooks = SceneHooks;
        saved_.planehooks = PlaneDrawHooks;
        saved_.stlhooks = StlHooks;
        saved_.surfmap = SurfMapQuery;
        saved_.rings = RingLinesHooks;
        saved_.standardpen = StandardPen;

        RestoreSceneFromMap();
        ClearScene();
        InitShowPutingArrays();
        ResetSwitches();
        SceneScheme = TSceneScheme{};
        SceneHooks = TSceneHooks{};
        PlaneDrawHooks = TPlaneDrawHooks{};
        StlHooks = TStlHooks{};
        Kamera = TPosition{NilVect(), BlankMatrix()};
        optionsvycoef = 1.0;
        SetImageSize(64, 48);
        kamzx = 100.0;
        kamzy = 100.0;
    }

    void TearDown() override {
        ClearScene();
        ResetSwitches();
        ShadowBuffering = false;
        AllocShadows();
        FreeDepthBuffer();
        FreeIdBuffer();
        FreeSectors();
        FreeDrawnData();
        RememberDrawing = false;
        Kamera = saved_.kamera;
        kamzx = saved_.kam[0];
        kamzy = saved_.kam[1];
        xsred = saved_.kam[2];
        ysred = saved_.kam[3];
        optionsvycoef = saved_.kam[4];
        light = saved_.light;
        secondlight = saved_.second;
        SecondLightCounting = saved_.secondcounting;
        Fogging = saved_.fogging;
        FoggingOrig = saved_.fog[0];
        FoggingKoef = saved_.fog[1];
        FoggingBegZ = saved_.fog[2];
        LightKamera = saved_.lightkamera;
        QuickLightMatrix = saved_.quick;
        Shadk = saved_.shad[0];
        ShadZKoef = saved_.shad[1];
        SceneScheme = saved_.scheme;
        SceneHooks = saved_.scenehooks;
        PlaneDrawHooks = saved_.planehooks;
        StlHooks = saved_.stlhooks;
        SurfMapQuery = saved_.surfmap;
        RingLinesHooks = saved_.rings;
        StandardPen = saved_.standardpen;
    }

    static void ResetSwitches() {
        fullzbuffering = false;
        sceneoverlapping = false;
        hasfigurelabels = false;
        SelectedObject = nullptr;
        IsDrawingToMetafile = false;
        DrawToMetafile = false;
        DrawingExport = false;
        DrawingZoom = false;
        DrawFine = false;
        SceneIsMonochrome = false;
        AlwaysInShadow = false;
        drawellipses = false;
        Fogging = false;
    }

    // The picture size used by the frame, with the bitmap prepared for it (no buffers)
    // so that the projection centre and the scene window are set.
    static void SetImageSize(int width, int height) {
        ImageWidth = width;
        ImageHeight = height;
        FreeDepthBuffer();
        FreeIdBuffer();
        ASSERT_TRUE(PrepareFullBitmap(width, height, Back, false, false, false, false));
    }

    static IntColor Pixel(int x, int y) { return Rows[y][x] & 0x00FFFFFFu; }

    // The number of pixels that differ from the colour col.
    static int CountNot(IntColor col) {
        int n = 0;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                if ((Rows[y][x] & 0x00FFFFFFu) != (col & 0x00FFFFFFu)) ++n;
        return n;
    }

private:
    struct Saved {
        TPosition kamera;
        std::array<double, 5> kam{};
        TMainLight light;
        TSecondLight second;
        bool secondcounting = true;
        bool fogging = true;
        std::array<double, 3> fog{};
        TPosition lightkamera;
        TPosition quick;
        std::array<double, 2> shad{};
        TSceneScheme scheme;
        TSceneHooks scenehooks;
        TPlaneDrawHooks planehooks;
        TStlHooks stlhooks;
        TSurfMapQuery surfmap = nullptr;
        TRingLinesHooks rings;
        TPen standardpen;
    };
    Saved saved_;
};

// A figure that records what the frame does with it. Its projected middle is (vx, vy)
// at depth; it is visible unless told otherwise.
class TProbeFigure : public T3dfigure {
public:
    struct TDrawRecord {
        int tag = 0;
        bool zbuffering = false;
        bool shadowbuffering = false;
    };

    TProbeFigure(int tag, double depth, TFigureKind kind = TFigureKind::Other)
        : T3dfigure(kind), tag_(tag), depth_(depth) {}
    ~TProbeFigure() override {
        if (destroyed_ != nullptr) ++*destroyed_;
    }

    static inline std::vector<TDrawRecord> Drawn;
    static inline std::vector<int> ShadowsDrawn;

    bool visible = true;
    bool transparent = false;
    double shadowkey = 0.0;
    double vx = 10.0, vy = 10.0;
    int* destroyed_ = nullptr;

    void RecountCoords() override {
        CoordsCounted = true;
        Visible = visible;
        borderbegz = borderlastz = depth_;
        UpdateSceneBorders();
    }
    void RecountShadKoords() override {
        UpdateShadowBorders(400.0, 600.0, 400.0, 600.0, shadowkey, shadowkey + 1.0);
    }
    bool Transparent() const override { return transparent; }
    TVect MidPos() const override { return {0.0, 0.0, depth_}; }
    TVPos MidVPos() const override { return {vx, vy, depth_}; }
    TVPos MidShPos() const override { return {0.0, 0.0, shadowkey}; }
    void DrawShadow() override { ShadowsDrawn.push_back(tag_); }
    void Draw() override { Drawn.push_back({tag_, zBuffering, ShadowBuffering}); }
    int Tag() const { return tag_; }

private:
    int tag_;
    double depth_;
};

// The strokes handed to PlaneDrawHooks.PutStandardLine after RecordStrokes, recorded
// instead of drawn (the fixture puts the hooks back).
struct TStroke {
    TPoint a, b;
    TPen pen;
};
inline std::vector<TStroke> Strokes;
inline void RecordStrokes() {
    Strokes.clear();
    PlaneDrawHooks.PutStandardLine = [](TPoint a, TPoint b, const TPen& pen, Ident) { Strokes.push_back({a, b, pen}); };
}

// Appends a probe figure to the scene and returns it.
inline TProbeFigure* AddProbe(int tag, double depth, TFigureKind kind = TFigureKind::Other) {
    auto figure = std::make_unique<TProbeFigure>(tag, depth, kind);
    TProbeFigure* res = figure.get();
    GrowScene();
    scene[static_cast<std::size_t>(numberoffigures - 1)] = std::move(figure);
    return res;
}

// The tags of the shown figures in drawing order.
inline std::vector<int> ShownTags() {
    std::vector<int> tags;
    for (std::int32_t i = 0; i < numberofshown; ++i)
        tags.push_back(static_cast<const TProbeFigure*>(shown[static_cast<std::size_t>(i)])->Tag());
    return tags;
}

// Sphere pictures of one surface, lit and in shadow, made under the current scheme.
struct TSpherePictures {
    std::unique_ptr<TSphereMap> lit = std::make_unique<TSphereMap>();
    std::unique_ptr<TSphereMap> shadowed = std::make_unique<TSphereMap>();

    explicit TSpherePictures(const tSurface& surf) {
        GetSphereMapWithScheme(surf, nullptr, false, false, *lit);
        GetSphereMapWithScheme(surf, nullptr, true, false, *shadowed);
    }
};

// A water molecule in ball-and-stick style, turned so that one hydrogen stands in
// front of the oxygen as seen from the light, 3.2 angstrom in front of a camera looking
// along +z. The pictures must outlive the scene.
struct TWaterScene {
    TSpherePictures oxygen{SurfaceFromColor(0xE02020, true)};
    TSpherePictures hydrogen{SurfaceFromColor(0xD8D8D8, true)};

    TWaterScene() {
        const double turn = 40.0 * std::numbers::pi / 180.0;
        const auto place = [turn](double x, double y, double z) {
            return TVect{x * std::cos(turn) + z * std::sin(turn), y, -x * std::sin(turn) + z * std::cos(turn) + 3.2};
        };
        const TVect o = place(0.0, -0.2, 0.0);
        const TVect h1 = place(0.757, 0.386, 0.0);
        const TVect h2 = place(-0.757, 0.386, 0.0);
        const double ro = 0.40, rh = 0.28, rb = 0.10;
        const tSurface so = SurfaceFromColor(0xE02020, true);
        const tSurface sh = SurfaceFromColor(0xD8D8D8, true);
        AddSphereToFigures(o.x, o.y, o.z, ro, 1, so, false, oxygen.lit.get(), oxygen.shadowed.get(), true, false);
        AddSphereToFigures(h1.x, h1.y, h1.z, rh, 2, sh, false, hydrogen.lit.get(), hydrogen.shadowed.get(), true,
                           false);
        AddSphereToFigures(h2.x, h2.y, h2.z, rh, 3, sh, false, hydrogen.lit.get(), hydrogen.shadowed.get(), true,
                           false);
        const double io = std::sqrt(ro * ro - rb * rb);
        const double ih = std::sqrt(rh * rh - rb * rb);
        AddCylinderToFigures(o, h1, io, ih, rb, 4, so, sh, 0.5, 0.1, false, false, true);
        AddCylinderToFigures(o, h2, io, ih, rb, 5, so, sh, 0.5, 0.1, false, false, true);
    }
};

}  // namespace qm::test

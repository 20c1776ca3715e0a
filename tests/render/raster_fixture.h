#pragma once
// A test fixture for the rasterisers: a small scene bitmap with depth and identity
// buffers, the default lights and fog, no shadows; every global the rasterisers read
// is put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_hooks.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/rastersimd.h"
#include "render/withidbuffer.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"

namespace qm::test {

// Random numbers from a fixed sequence that starts at the seed: words, or numbers in 0..1.
struct TUniforms {
    std::uint32_t seed;
    std::uint32_t Word() {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    }
    double operator()() { return static_cast<double>(Word() >> 8) / 16777216.0; }
};

// The shadow map's cells at random depths between zlo and zhi, empty in patches: where
// (x / patchw + y / patchh) is a multiple of every.
inline void FillShadowsInPatches(int patchw, int patchh, int every, double zlo, double zhi, TUniforms& next) {
    for (int y = 0; y < ShadowMapSize; ++y)
        for (int x = 0; x < ShadowMapSize; ++x) {
            const bool empty = ((x / patchw) + (y / patchh)) % every == 0;
            (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                empty ? EmptyShadow : static_cast<std::int16_t>(zlo + (zhi - zlo) * next());
        }
}

// Every pixel, depth and identity of a window, and the recorded spans: a form's whole
// result, to compare with another form's.
struct TWindowBits {
    std::vector<IntColor> pixels;
    std::vector<std::uint32_t> depths;
    std::vector<Ident> ids;
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> drawn;
};

// Shadows from a main light along the line of sight: the shadow map on, the light's
// camera the scene camera itself, the map's depths the scene's (no scaling).
inline void CastShadowsAlongTheView() {
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    LightKamera.rotmatrix = BlankMatrix();
    Shadk = 1.0;
    ShadZKoef = 1.0;
    CountQuickMatrix();
}

class RasterTest : public ::testing::Test {
protected:
    static constexpr IntColor Back = 0x00FFFFFF;

    void SetUp() override {
        savedlight_ = light;
        savedsecond_ = secondlight;
        savedsecondcounting_ = SecondLightCounting;
        savedalwaysinshadow_ = AlwaysInShadow;
        savedfogging_ = Fogging;
        savedfog_[0] = FoggingOrig;
        savedfog_[1] = FoggingKoef;
        savedfog_[2] = FoggingBegZ;
        savedlightkamera_ = LightKamera;
        savedquick_ = QuickLightMatrix;
        savedshadk_ = Shadk;
        savedshadz_ = ShadZKoef;
        savedkam_[0] = kamzx;
        savedkam_[1] = kamzy;
        savedkam_[2] = xsred;
        savedkam_[3] = ysred;
        savedkam_[4] = optionsvycoef;
        savedsurfmap_ = SurfMapQuery;
        savedrings_ = RingLinesHooks;

        RestoreSceneFromMap();
        SceneIsMonochrome = false;
        ShadowBuffering = false;
        AllocShadows();
        Prepare(40, 30, true, true);
        kamzx = 100.0;
        kamzy = 100.0;
        optionsvycoef = 1.0;
    }

    void TearDown() override {
        RestoreSceneFromMap();
        ShadowBuffering = false;
        AllocShadows();
        FreeDepthBuffer();
        FreeIdBuffer();
        FreeSectors();
        FreeDrawnData();
        RememberDrawing = false;
        light = savedlight_;
        secondlight = savedsecond_;
        SecondLightCounting = savedsecondcounting_;
        AlwaysInShadow = savedalwaysinshadow_;
        Fogging = savedfogging_;
        FoggingOrig = savedfog_[0];
        FoggingKoef = savedfog_[1];
        FoggingBegZ = savedfog_[2];
        LightKamera = savedlightkamera_;
        QuickLightMatrix = savedquick_;
        Shadk = savedshadk_;
        ShadZKoef = savedshadz_;
        kamzx = savedkam_[0];
        kamzy = savedkam_[1];
        xsred = savedkam_[2];
        ysred = savedkam_[3];
        optionsvycoef = savedkam_[4];
        SurfMapQuery = savedsurfmap_;
        RingLinesHooks = savedrings_;
    }

    // A fresh width x height scene with the white background.
    void Prepare(int width, int height, bool zbuffer, bool idbuffer) {
        FreeDepthBuffer();
        FreeIdBuffer();
        ASSERT_TRUE(PrepareFullBitmap(width, height, Back, zbuffer, idbuffer, false, false));
        ClearSceneBitmap();
        if (zbuffer) ClearDepthBuffer();
        if (idbuffer) ClearIdBuffer();
    }

    // Switches to one form of the lanes (0 the plain form, 1 the AVX2 lanes, 2 the AVX-512
    // lanes) and prepares a fresh width x height scene that records its drawn spans.
    void PrepareForForm(int form, int width, int height, bool zbuffer = true) {
        raster::AllowAvx2(form > 0);
        raster::AllowAvx512(form > 1);
        Prepare(width, height, zbuffer, true);
        RememberDrawing = true;
        PrepareDrawnData();
    }
    // Every form of the lanes allowed again (where the processor has it).
    static void AllowEveryForm() {
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
    }

    static IntColor Pixel(int x, int y) { return Rows[y][x]; }
    static float DepthAt(int x, int y) { return Depth[y][x]; }
    static Ident IdAt(int x, int y) { return IdBuffer[y][x].id; }

    // The window as drawn (its depths taken as 0 without the depth buffer).
    static TWindowBits WindowBits(int w, int h, bool zbuffer = true) {
        TWindowBits r;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                r.pixels.push_back(Pixel(x, y));
                r.depths.push_back(zbuffer ? std::bit_cast<std::uint32_t>(DepthAt(x, y)) : 0u);
                r.ids.push_back(IdAt(x, y));
            }
        const IntColor* bits = SceneBitmap.Bits();
        for (int i = 0; i < numberofdrawnhorlines; ++i) {
            const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
            r.drawn.emplace_back(s.first - bits, s.last - bits);
        }
        return r;
    }
    static void ExpectSameWindowBits(const TWindowBits& got, const TWindowBits& want, int w) {
        for (std::size_t i = 0; i < want.pixels.size(); ++i) {
            const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
            ASSERT_EQ(got.pixels[i], want.pixels[i]) << "pixel " << x << "," << y;
            ASSERT_EQ(got.depths[i], want.depths[i]) << "depth " << x << "," << y;
            ASSERT_EQ(got.ids[i], want.ids[i]) << "identity " << x << "," << y;
        }
        EXPECT_EQ(got.drawn, want.drawn);
    }
    // Each form of the lanes where the processor has it (draw(form): 1 the AVX2 lanes, 2
    // the AVX-512 lanes) gives the plain form's window.
    template <class Draw>
    static void ExpectEveryFormAsPlain(const Draw& draw, const TWindowBits& plain, int w) {
        for (int form = 1; form <= (raster::Avx512Enabled() ? 2 : 1); ++form) {
            SCOPED_TRACE(form == 1 ? "AVX2" : "AVX-512");
            ExpectSameWindowBits(draw(form), plain, w);
        }
    }

    // The pixels that differ from the background.
    static std::set<std::pair<int, int>> Painted() {
        std::set<std::pair<int, int>> res;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                if ((Rows[y][x] & 0xFFFFFF) != (Back & 0xFFFFFF)) res.insert({x, y});
        return res;
    }

    static int Red(IntColor c) { return static_cast<int>((c >> 16) & 0xFF); }
    static int Green(IntColor c) { return static_cast<int>((c >> 8) & 0xFF); }
    static int Blue(IntColor c) { return static_cast<int>(c & 0xFF); }

    // Shadows from an oblique main light over a width x height window: the shadow map on,
    // the light's camera set, the window prepared with depth and identity buffers. Gives
    // the lowest and highest depth of the shadow points of the window's corners at the
    // depths z0 and z1 (a test fills the map between them).
    std::pair<double, double> CastObliqueShadows(int width, int height, double z0, double z1) {
        ShadowBuffering = true;
        AllocShadows();
        SetFirstLightKamera();
        Shadk = 6.0;
        ShadZKoef = 100.0;
        SetLightVect({0.4, 0.3, -1.0});
        Prepare(width, height, true, true);
        double zlo = 1e300, zhi = -1e300;
        for (const double z : {z0, z1})
            for (const double x : {0.0, static_cast<double>(width)})
                for (const double y : {0.0, static_cast<double>(height)}) {
                    const double sz = ShadPos((x - xsred) * z / kamzx, (y - ysred) * z / kamzy, z).z;
                    zlo = std::min(zlo, sz);
                    zhi = std::max(zhi, sz);
                }
        return {zlo, zhi};
    }

private:
    TMainLight savedlight_;
    TSecondLight savedsecond_;
    bool savedsecondcounting_ = true;
    bool savedalwaysinshadow_ = false;
    bool savedfogging_ = true;
    double savedfog_[3] = {};
    TPosition savedlightkamera_;
    TPosition savedquick_;
    double savedshadk_ = 1.0;
    double savedshadz_ = 1.0;
    double savedkam_[5] = {};
    TSurfMapQuery savedsurfmap_ = nullptr;
    TRingLinesHooks savedrings_;
};

}  // namespace qm::test

// Whole frames of ball-and-stick blocks (the scenes of the frame benchmark) compared to
// the bit with the frames of a known-good build: the picture, the depth buffer, the
// identity buffer, the pixels recorded for erasing (drawn spans, depth spans, identity
// spans) and the update sectors, each as a 64-bit hash. Three frames are drawn per case:
// the first into fresh buffers, the second the same picture again (erasing the recorded
// spans), the third after a small turn of the scene.
//
// The speed-ups of the rasterisers must leave every one of these bits alone; a change
// that is meant to alter pictures updates the table below. Run the test program with
// QM_PRINT_FRAME_HASHES=1 in the environment to print the table of the current build;
// QM_FRAME_HASHES_LARGE=1 adds 100,000-atom blocks (slow, printed only).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "render/framebands.h"
#include "render/rastersimd.h"
#include "scene_fixture.h"
#include "support/block_scene.h"

namespace qm::test {
namespace {

constexpr int Width = 1280;
constexpr int Height = 960;

// FNV-1a over bytes.
class THash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// Which elements of a block the recorded spans [first, last] cover, as a hash of the
// mask (so that spans split or joined differently but covering the same pixels agree).
template <class T, class Span>
std::uint64_t CoveredHash(const T* block, std::size_t size, const THugeVector<Span>& spans, int count) {
    std::vector<unsigned char> mask(size, 0);
    for (int i = 0; i < count; ++i) {
        const Span& s = spans[static_cast<std::size_t>(i)];
        for (const T* p = s.first; p <= s.last; ++p) {
            const std::ptrdiff_t k = p - block;
            if (k >= 0 && static_cast<std::size_t>(k) < size) mask[static_cast<std::size_t>(k)] = 1;
        }
    }
    THash h;
    h.Add(mask.data(), mask.size());
    return h.Value();
}

struct TFrameHashes {
    std::uint64_t picture = 0;
    std::uint64_t depth = 0;
    std::uint64_t ident = 0;
    std::uint64_t recorded = 0;  // drawn spans, depth spans, identity spans and sectors

    bool operator==(const TFrameHashes&) const = default;
};

TFrameHashes HashFrame() {
    TFrameHashes r;
    THash pic;
    pic.Add(SceneBitmap.Bits(), SceneBitmap.PixelCount() * sizeof(IntColor));
    r.picture = pic.Value();
    THash depth;
    if (zBuffering && !SceneDepthBuffer.empty())
        depth.Add(SceneDepthBuffer.data(), SceneDepthBuffer.size() * sizeof(float));
    r.depth = depth.Value();
    THash ident;
    if (IDBuffering && !SceneIdBuffer.empty())
        ident.Add(SceneIdBuffer.data(), SceneIdBuffer.size() * sizeof(IdentInfo));
    r.ident = ident.Value();
    THash rec;
    rec.AddValue(CoveredHash(SceneBitmap.Bits(), SceneBitmap.PixelCount(), drawnhorlines, numberofdrawnhorlines));
    CompleteDepthRecord();
    if (zBuffering && rememberzlines)
        rec.AddValue(CoveredHash(SceneDepthBuffer.data(), SceneDepthBuffer.size(), drawnzlines, drawnzlinescount));
    if (IDBuffering && rememberidlines)
        rec.AddValue(CoveredHash(SceneIdBuffer.data(), SceneIdBuffer.size(), drawnidlines, drawnidlinescount));
    for (const auto& row : sectors)
        for (const TSceneSector& s : row) {
            rec.AddValue(s.curborder);
            rec.AddValue(s.oldborder);
        }
    r.recorded = rec.Value();
    return r;
}

struct TCase {
    const char* name;
    int atoms;
    bool shadows;
    bool edges;
    bool fog;
    bool transparent;  // hydrogen spheres and every bond transparent
    bool mono;
    bool zoom;
    TFrameHashes expected[3];
};

using TStyle = TBlockStyle;

class SceneFrameBits : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetImageSize(Width, Height);
    }

    void TearDown() override {
        FrameBands = 0;
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        SceneTest::TearDown();
    }

    // The three frames of one case.
    std::vector<TFrameHashes> Frames(const TCase& c) {
        SceneScheme = TSceneScheme{};
        SceneScheme.drawshadows = c.shadows;
        SceneScheme.DrawAtomsEdges = c.edges;
        SceneScheme.FogKoef = c.fog ? 4 : 0;
        SceneScheme.Monochrome = c.mono;
        SceneHooks.MolSize = [] { return 40.0; };
        const TStyle carbon(0x909090, 0.35, false);
        const TStyle hydrogen(0xE8E8E8, 0.25, c.transparent);
        BuildBlockScene(c.atoms, carbon, hydrogen, Height, c.transparent);
        // Each case starts from fresh buffers, records and sectors.
        FreeDepthBuffer();
        FreeIdBuffer();
        FreeDrawnData();
        FreeSectors();
        SetImageSize(Width, Height);
        std::vector<TFrameHashes> res;
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 2) RotateSceneByy(0.05);
            if (c.zoom)
                DrawImageSceneWithZoom(false, Width / 3, Height / 2);
            else
                DrawImageScene(false);
            // The frame was drawn in as many bands as asked for.
            if (FrameBands > 0) {
                EXPECT_EQ(LastShownBands, FrameBands) << c.name;
            }
            res.push_back(HashFrame());
        }
        ClearScene();
        return res;
    }

    void Check(std::span<const TCase> cases);
};

bool PrintOnly() {
    const char* v = std::getenv("QM_PRINT_FRAME_HASHES");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

void Print(const TCase& c, const std::vector<TFrameHashes>& got) {
    std::printf("    {\"%s\", %d, %s, %s, %s, %s, %s, %s,\n     {", c.name, c.atoms, c.shadows ? "true" : "false",
                c.edges ? "true" : "false", c.fog ? "true" : "false", c.transparent ? "true" : "false",
                c.mono ? "true" : "false", c.zoom ? "true" : "false");
    for (std::size_t i = 0; i < got.size(); ++i)
        std::printf("%s{0x%016llxull, 0x%016llxull, 0x%016llxull, 0x%016llxull}", i == 0 ? "" : ",\n      ",
                    static_cast<unsigned long long>(got[i].picture), static_cast<unsigned long long>(got[i].depth),
                    static_cast<unsigned long long>(got[i].ident), static_cast<unsigned long long>(got[i].recorded));
    std::printf("}},\n");
}

// clang-format off
const TCase Cases[] = {
    {"1000 plain", 1000, false, false, false, false, false, false,
     {{0xdd3a7159d91522c4ull, 0xce86d12e2224ed1full, 0xcbf29ce484222325ull, 0xfd7c241b9b97ebaaull},
      {0xdd3a7159d91522c4ull, 0xce86d12e2224ed1full, 0xcbf29ce484222325ull, 0xfd7c241b9b97ebaaull},
      {0x01623f0bc3c9a213ull, 0x8405eb863f43348aull, 0xcbf29ce484222325ull, 0x413baa22933bf73dull}}},
    {"1000 edges", 1000, false, true, false, false, false, false,
     {{0xddf7a16c22fa12c5ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0xddf7a16c22fa12c5ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0xceab7f1aaaa5edbaull, 0x8405eb863f43348aull, 0xa898a6548cb510d1ull, 0x27587d8f9659d4e3ull}}},
    {"1000 shadows edges", 1000, true, true, false, false, false, false,
     {{0x753bf776e703bd20ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0x753bf776e703bd20ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0xcd714a98911eca62ull, 0x8405eb863f43348aull, 0xa898a6548cb510d1ull, 0x27587d8f9659d4e3ull}}},
    {"1000 fog transparent edges", 1000, false, true, true, true, false, false,
     {{0x0312ffb028391fb1ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0x0312ffb028391fb1ull, 0xce86d12e2224ed1full, 0xede3a8eb9f2f1c7aull, 0x51b8cde3289660bfull},
      {0x14799c00d2b49c6bull, 0x8405eb863f43348aull, 0xa898a6548cb510d1ull, 0x27587d8f9659d4e3ull}}},
    {"1000 fog shadows transparent", 1000, true, false, true, true, false, false,
     {{0xad9ebcf81f96b743ull, 0xce86d12e2224ed1full, 0xcbf29ce484222325ull, 0xfd7c241b9b97ebaaull},
      {0xad9ebcf81f96b743ull, 0xce86d12e2224ed1full, 0xcbf29ce484222325ull, 0xfd7c241b9b97ebaaull},
      {0xcbfe551d3bbf0b7dull, 0x8405eb863f43348aull, 0xcbf29ce484222325ull, 0x413baa22933bf73dull}}},
    {"1000 grey zoom edges", 1000, false, true, false, false, true, true,
     {{0x07e492c585a855fcull, 0xa90ba52d60ec724dull, 0xa2c9307dceffb976ull, 0x678c6dbd548dcee4ull},
      {0x07e492c585a855fcull, 0xa90ba52d60ec724dull, 0xa2c9307dceffb976ull, 0x678c6dbd548dcee4ull},
      {0x427ed0626f749bf9ull, 0xedeed9c59b375bc5ull, 0x018abdc4d84f6b2aull, 0x75da55c8627aa97bull}}},
    {"1000 shadows zoom", 1000, true, false, false, false, false, true,
     {{0x1a602060a9ebcc63ull, 0xa90ba52d60ec724dull, 0xcbf29ce484222325ull, 0x7c7561e7b92f5676ull},
      {0x1a602060a9ebcc63ull, 0xa90ba52d60ec724dull, 0xcbf29ce484222325ull, 0x7c7561e7b92f5676ull},
      {0x6293f95c98ee9379ull, 0xedeed9c59b375bc5ull, 0xcbf29ce484222325ull, 0xfb69eb3bc18088d8ull}}},
    {"10000 plain", 10000, false, false, false, false, false, false,
     {{0xcfe594105eeb9c4dull, 0x47f41fa7db09f915ull, 0xcbf29ce484222325ull, 0xc6df7ae57c4bc221ull},
      {0xcfe594105eeb9c4dull, 0x47f41fa7db09f915ull, 0xcbf29ce484222325ull, 0xc6df7ae57c4bc221ull},
      {0xce1df3c245196f23ull, 0x3aa16efb5012a805ull, 0xcbf29ce484222325ull, 0x60b2a1617a317e5aull}}},
    {"10000 edges", 10000, false, true, false, false, false, false,
     {{0x93345fc519144b79ull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0x93345fc519144b79ull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0x53fc2c8f43a01030ull, 0x3aa16efb5012a805ull, 0x214b3c00d746d157ull, 0xe4e347d55d5f04e7ull}}},
    {"10000 shadows edges", 10000, true, true, false, false, false, false,
     {{0x6688741a7a18ca28ull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0x6688741a7a18ca28ull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0xfede9290f039a3ceull, 0x3aa16efb5012a805ull, 0x214b3c00d746d157ull, 0xe4e347d55d5f04e7ull}}},
    {"10000 fog shadows edges", 10000, true, true, true, false, false, false,
     {{0x3d8beda79d7bb9faull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0x3d8beda79d7bb9faull, 0x47f41fa7db09f915ull, 0xf949f3c054e45596ull, 0x33061890b40513a2ull},
      {0x988b24775f96134full, 0x3aa16efb5012a805ull, 0x214b3c00d746d157ull, 0xe4e347d55d5f04e7ull}}},
    {"10000 fog transparent", 10000, false, false, true, true, false, false,
     {{0x24b29f8260da6befull, 0x8c58f692e905f42dull, 0xcbf29ce484222325ull, 0xc6df7ae57c4bc221ull},
      {0x24b29f8260da6befull, 0x8c58f692e905f42dull, 0xcbf29ce484222325ull, 0xc6df7ae57c4bc221ull},
      {0xd0f44bdf028caa5aull, 0xef7deb38e5a920ddull, 0xcbf29ce484222325ull, 0x60b2a1617a317e5aull}}},
    {"10000 zoom edges", 10000, false, true, false, false, false, true,
     {{0xbebcb32a56ffd6cdull, 0x13ee2cd79fcaeac5ull, 0xca980b2de7e26ec1ull, 0x770dca659da95cefull},
      {0xbebcb32a56ffd6cdull, 0x13ee2cd79fcaeac5ull, 0xca980b2de7e26ec1ull, 0x770dca659da95cefull},
      {0x8f8d90c5c05e9aeaull, 0x860eae77824760f7ull, 0xbed191eb7529403bull, 0x4efcb476a1ea7b8full}}},
};

// The 100,000-atom blocks of the benchmark, drawn only on request (slow).
const TCase LargeCases[] = {
    {"100000 plain", 100000, false, false, false, false, false, false,
     {{0xc1345322340d8ff3ull, 0xba2c4396f26b70e2ull, 0xcbf29ce484222325ull, 0xdc258537b5969263ull},
      {0xc1345322340d8ff3ull, 0xba2c4396f26b70e2ull, 0xcbf29ce484222325ull, 0xdc258537b5969263ull},
      {0x24baf1f47e7d3a55ull, 0x0a3a3bf3ddd3f81dull, 0xcbf29ce484222325ull, 0x93806ea5c77ac2a1ull}}},
    {"100000 shadows edges", 100000, true, true, false, false, false, false,
     {{0x11a63de66aa7a9b5ull, 0xba2c4396f26b70e2ull, 0x1a0e235c9378e919ull, 0xfe512c2852c9fc1cull},
      {0x11a63de66aa7a9b5ull, 0xba2c4396f26b70e2ull, 0x1a0e235c9378e919ull, 0xfe512c2852c9fc1cull},
      {0x85b00d218ed9637aull, 0x0a3a3bf3ddd3f81dull, 0x8b7866d46baf7c47ull, 0xd3613612c339febfull}}},
};
// clang-format on

void SceneFrameBits::Check(std::span<const TCase> cases) {
    const bool printonly = PrintOnly();
    for (const TCase& c : cases) {
        const std::vector<TFrameHashes> got = Frames(c);
        if (printonly) {
            Print(c, got);
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const TFrameHashes& e = c.expected[i];
            const TFrameHashes& g = got[static_cast<std::size_t>(i)];
            EXPECT_EQ(g.picture, e.picture) << c.name << ", frame " << i << ": picture";
            EXPECT_EQ(g.depth, e.depth) << c.name << ", frame " << i << ": depth buffer";
            EXPECT_EQ(g.ident, e.ident) << c.name << ", frame " << i << ": identity buffer";
            EXPECT_EQ(g.recorded, e.recorded) << c.name << ", frame " << i << ": recorded spans and sectors";
        }
    }
}

// One band: the figures drawn on the calling thread.
// The cases of 1,000 atoms (for the forms checked besides the usual one).
std::vector<TCase> SmallCases() {
    std::vector<TCase> cases;
    for (const TCase& c : Cases)
        if (c.atoms == 1000) cases.push_back(c);
    return cases;
}

TEST_F(SceneFrameBits, FramesMatchTheKnownBits) {
    FrameBands = 1;
    Check(Cases);
}

// The same frames with the plain forms of the rasterisers only, as on a processor
// without AVX2 (the test above draws with the AVX2 forms where the processor has them).
TEST_F(SceneFrameBits, PlainFormsGiveTheKnownBits) {
    if (PrintOnly()) GTEST_SKIP();
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the test above drew with the plain forms";
    raster::AllowAvx2(false);
    FrameBands = 1;
    Check(SmallCases());
}

// The same frames with the AVX2 forms where a rasteriser also has an AVX-512 form, as on
// a processor with AVX2 but without AVX-512.
TEST_F(SceneFrameBits, Avx2FormsGiveTheKnownBits) {
    if (PrintOnly()) GTEST_SKIP();
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the first test drew with the AVX2 forms";
    raster::AllowAvx512(false);
    FrameBands = 1;
    Check(SmallCases());
}

TEST_F(SceneFrameBits, LargeFramesMatchTheKnownBits) {
    const char* v = std::getenv("QM_FRAME_HASHES_LARGE");
    if (v == nullptr || std::strcmp(v, "1") != 0) GTEST_SKIP() << "QM_FRAME_HASHES_LARGE=1 draws them";
    Check(LargeCases);
}

// The frame drawn in bands on the worker threads gives the bits of one band, whatever
// the band count (band borders cut through spheres, cylinders and their outlines, the
// identity buffer's edges and the zoomed inset).
TEST_F(SceneFrameBits, EveryBandCountGivesTheSameBits) {
    if (PrintOnly()) GTEST_SKIP();
    // Every kind of 1,000-atom frame (shadows, edges, fog, transparency, grey, the
    // magnified inset) in seven bands; the frames with shadows and edges and with the
    // inset in two, three and sixteen.
    struct TBandCases {
        int bands;
        bool all;  // every 1,000-atom case, or the two named below
    };
    for (const TBandCases& t : {TBandCases{7, true}, TBandCases{2, false}, TBandCases{3, false}, TBandCases{16, false}}) {
        SCOPED_TRACE("bands " + std::to_string(t.bands));
        std::vector<TCase> cases;
        for (const TCase& c : Cases)
            if (c.atoms == 1000 && (t.all || std::strcmp(c.name, "1000 shadows edges") == 0 ||
                                    std::strcmp(c.name, "1000 grey zoom edges") == 0))
                cases.push_back(c);
        FrameBands = t.bands;
        Check(cases);
    }
}

// What the shadow pass leaves besides the picture: every cell of the shadow map, the cells
// its span record covers (erasing takes them all back) and the shadow order.
std::uint64_t ShadowPassHash() {
    THash h;
    if (!Shadows) return h.Value();
    const std::int16_t* cells = (*Shadows)[0].data();
    constexpr std::size_t size = std::size_t{ShadowMapSize} * ShadowMapSize;
    h.Add(cells, size * sizeof(std::int16_t));
    std::vector<unsigned char> covered(size, 0);
    for (int i = 0; i < DrawnShadowLinesCount; ++i) {
        const TDrawnShadowLine& s = DrawnShadowLines[static_cast<std::size_t>(i)];
        for (const std::int16_t* p = s.beg; p <= s.last; ++p) covered[static_cast<std::size_t>(p - cells)] = 1;
    }
    h.Add(covered.data(), covered.size());
    for (const T3dfigure* f : shownshadsorted) {
        h.AddValue(f->_id);
        h.AddValue(f->MidShPos().z);
    }
    return h.Value();
}

// The shadow pass on the worker threads (its map cut into bands by the cost of the last
// frame's figures, each band sorting its own figures, the order merged from pieces, the
// span records copied as the bands finish) leaves the map, the span record and the order
// of the pass on one thread, frame after frame.
TEST_F(SceneFrameBits, ShadowPassInBandsLeavesTheMapOfOnePass) {
    if (PrintOnly()) GTEST_SKIP();
    const auto frames = [](int bands, int atoms) {
        FrameBands = bands;
        SceneScheme = TSceneScheme{};
        SceneScheme.drawshadows = true;
        const TStyle carbon(0x909090, 0.35, false);
        const TStyle hydrogen(0xE8E8E8, 0.25, true);  // transparent: no shadow of their own
        BuildBlockScene(atoms, carbon, hydrogen, Height, false);
        // A new map with its first room for spans: the bands' records outgrow it.
        ReleaseShadowMap();
        std::vector<std::uint64_t> got;
        for (int frame = 0; frame < 4; ++frame) {
            if (frame >= 2) RotateSceneByy(0.3);
            DrawImageScene(false);
            got.push_back(ShadowPassHash());
        }
        ClearScene();
        return got;
    };
    for (const int atoms : {1000, 10000}) {
        const std::vector<std::uint64_t> one = frames(1, atoms);
        for (const int bands : {2, 3, 7, 16, 64}) {
            SCOPED_TRACE("atoms " + std::to_string(atoms) + ", bands " + std::to_string(bands));
            EXPECT_EQ(frames(bands, atoms), one);
        }
    }
}

TEST_F(SceneFrameBits, EveryBandCountGivesTheSameLargeBits) {
    const char* v = std::getenv("QM_FRAME_HASHES_LARGE");
    if (v == nullptr || std::strcmp(v, "1") != 0 || PrintOnly()) GTEST_SKIP() << "QM_FRAME_HASHES_LARGE=1 draws them";
    for (const int bands : {1, 2, 3, 7, 16}) {
        SCOPED_TRACE("bands " + std::to_string(bands));
        FrameBands = bands;
        Check(LargeCases);
    }
}

}  // namespace
}  // namespace qm::test

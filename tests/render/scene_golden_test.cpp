// Whole frames of a small water scene compared with stored pictures: plain, with
// shadows, with edges. Each channel may differ by a few levels, and a handful of
// pixels (rounding at silhouettes) by more.
//
// Setting QM_WRITE_GOLDEN=1 in the environment writes the pictures instead of comparing
// (tests/data/render/); look at them before keeping them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scene_fixture.h"
#include "support/golden_picture.h"

namespace qm::test {
namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int ChannelTolerance = 3;
// At most this share of the pixels may exceed the channel tolerance.
constexpr double OutlierShare = 0.002;

class SceneGolden : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetImageSize(Width, Height);
        kamzx = Height / std::tan(40.0 * std::numbers::pi / 180.0);
        kamzy = kamzx;
        SceneScheme.backcolor = 0x00FFFFFF;
    }

    void Check(const std::string& name) {
        water_ = std::make_unique<TWaterScene>();
        UnitePuting();
        SetSceneOverlapping();
        WatchObjectsInScene();
        DrawImageScene(false);
        ExpectMatchesGolden(SceneBitmap.ToImage(), name, ChannelTolerance, OutlierShare);
    }

    std::unique_ptr<TWaterScene> water_;
};

TEST_F(SceneGolden, PlainWater) {
    Check("scene_water_plain.png");
}

TEST_F(SceneGolden, WaterWithShadows) {
    SceneScheme.drawshadows = true;
    Check("scene_water_shadows.png");
}

TEST_F(SceneGolden, WaterWithEdges) {
    SceneScheme.DrawAtomsEdges = true;
    SceneScheme.AtomsEdgesWidth = 0.3;
    Check("scene_water_edges.png");
}

}  // namespace
}  // namespace qm::test

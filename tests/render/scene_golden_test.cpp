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
#include "support/test_env.h"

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
        const QImage picture = SceneBitmap.ToImage();
        const std::filesystem::path file = TestData("render/" + name);
        if (const char* write = std::getenv("QM_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
            GTEST_SKIP() << "written " << file;
        }
        QImage golden(QString::fromStdString(file.string()));
        ASSERT_FALSE(golden.isNull()) << "missing " << file;
        golden = golden.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(golden.size(), picture.size());
        int outliers = 0;
        int worst = 0;
        for (int y = 0; y < Height; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
            for (int x = 0; x < Width; ++x) {
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                worst = std::max(worst, d);
                if (d > ChannelTolerance) ++outliers;
            }
        }
        EXPECT_LE(outliers, static_cast<int>(OutlierShare * Width * Height))
            << name << ": " << outliers << " pixels differ, by up to " << worst;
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

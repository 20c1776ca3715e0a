// Preset surfaces, surface constructors and the contrasting surfaces.
#include <gtest/gtest.h>

#include <string>

#include "platform/random_source.h"
#include "render/declarationsforbitmap.h"

namespace qm {
namespace {

struct PresetCase {
    std::string name;
    tSurface surf;
    fColor ambient, diffuse, specular;
    double shininess;
    bool transparent;
};

TEST(ColorsSurfaces, PresetSurfaces) {
    const PresetCase cases[] = {
        {"GraySurface", GraySurface(), GrayColor(0.6), GrayColor(0.6), BlackColor(), 1, false},
        {"WhiteGraySurface", WhiteGraySurface(), GrayColor(1.1), GrayColor(0.3), BlackColor(), 1, false},
        {"BlackSurface", BlackSurface(), BlackColor(), BlackColor(), BlackColor(), 0, false},
        {"nilSurface", nilSurface(), BlackColor(), BlackColor(), BlackColor(), 1, false},
        {"RedSurface", RedSurface(), {0.7, 0, 0.5}, {0.9, 0.5, 0}, {1, 1, 1}, 10, false},
        {"BlueSurface", BlueSurface(), {0.1, 0, 0.8}, {0.1, 0, 0.8}, {1, 1, 1}, 10, false},
        {"GreenSurface", GreenSurface(), {0.1, 0.8, 0}, {0.1, 0.8, 0}, {1, 1, 1}, 10, false},
        {"VectsGreenSurface", VectsGreenSurface(), {0.1, 0.7, 0.2}, {0.05, 0.4, 0.05}, GrayColor(0.3), 3, false},
        {"VectsBlueSurface", VectsBlueSurface(), {0.1, 0.2, 0.8}, {0.1, 0.2, 0.8}, GrayColor(0.3), 3, false},
        {"TranspYellowSurface", TranspYellowSurface(), {0.1, 0.2, 0.8}, {0.1, 0.2, 0.8}, BlackColor(), 0, true},
        {"SelectSurface", SelectSurface, GrayColor(0.8), GrayColor(0.8), BlackColor(), 5, false},
        {"CaptionSurface", CaptionSurface(0xFF0000u), {1, 0, 0}, {1, 0, 0}, GrayColor(0.6), 1.5, false},
        {"SurfaceFromColor lit", SurfaceFromColor(0x00FF00u, true), {0, 1, 0}, {0, 1, 0}, GrayColor(0.4), 2.5, false},
        {"SurfaceFromColor flat", SurfaceFromColor(0x00FF00u, false), {0, 1, 0}, BlackColor(), BlackColor(), 0, false},
        {"SurfaceFromFColor lit", SurfaceFromFColor({0.2, 0.3, 0.4}, true), {0.2, 0.3, 0.4}, {0.2, 0.3, 0.4}, GrayColor(0.4), 2.5, false},
        {"Surface", Surface({0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}, 7), {0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.surf.ambient, c.ambient);
        EXPECT_EQ(c.surf.diffuse, c.diffuse);
        EXPECT_EQ(c.surf.specular, c.specular);
        EXPECT_DOUBLE_EQ(c.surf.shininess, c.shininess);
        EXPECT_EQ(c.surf.transparent, c.transparent);
    }
    EXPECT_EQ(TranspYellowSurface().transp, GrayColor(0.8));
}

TEST(ColorsSurfaces, RandomSurfacesStayInTheirRanges) {
    SetRandomSeed(5);
    for (int i = 0; i < 200; ++i) {
        const tSurface s = RandomSurface();
        for (double ch : {s.ambient.red, s.ambient.green, s.ambient.blue}) {
            EXPECT_GE(ch, 0.0);
            EXPECT_LT(ch, 1.0);
        }
        EXPECT_EQ(s.diffuse, s.ambient);
        EXPECT_GE(s.specular.red, 0.5);
        EXPECT_LT(s.specular.red, 1.0);
        EXPECT_GE(s.shininess, 1.0);
        EXPECT_LT(s.shininess, 11.0);
        EXPECT_FALSE(s.transparent);

        const tSurface f = FullyRandomSurface();
        for (double ch : {f.ambient.red, f.ambient.green, f.ambient.blue, f.diffuse.red, f.diffuse.green,
                          f.diffuse.blue}) {
            EXPECT_GT(ch, -1.0);
            EXPECT_LE(ch, 1.0);
        }
        EXPECT_GE(f.specular.red, 0.5);
        EXPECT_LT(f.specular.red, 1.2);
    }
}

TEST(ColorsSurfaces, RandomSurfaceDrawsRedGreenBlueThenSpecularThenShininess) {
    SetRandomSeed(11);
    double r[5];
    for (double& v : r) v = Random();
    SetRandomSeed(11);
    const tSurface s = RandomSurface();
    EXPECT_DOUBLE_EQ(s.ambient.red, r[0]);
    EXPECT_DOUBLE_EQ(s.ambient.green, r[1]);
    EXPECT_DOUBLE_EQ(s.ambient.blue, r[2]);
    EXPECT_DOUBLE_EQ(s.specular.green, 0.5 + 0.5 * r[3]);
    EXPECT_DOUBLE_EQ(s.shininess, 1 + 10 * r[4]);
}

TEST(ColorsSurfaces, ContrastingSurfaces) {
    tSurface s = Surface({0.2, 0.5, 0.1}, {0.3, 0.6, 0.9}, {1, 0.5, 0}, 4);
    s.transparent = true;
    s.transp = {0.1, 0.2, 0.3};

    const tSurface a = InvertAlterSurface1(s);
    EXPECT_DOUBLE_EQ(a.ambient.red, 0.2);  // the given red restored
    EXPECT_DOUBLE_EQ(a.ambient.green, 0.8);
    EXPECT_DOUBLE_EQ(a.ambient.blue, 0.9);
    EXPECT_EQ(a.diffuse, InvertColor(s.diffuse));
    EXPECT_EQ(a.specular, InvertColor(s.specular));
    EXPECT_DOUBLE_EQ(a.shininess, 4);
    EXPECT_TRUE(a.transparent);
    EXPECT_EQ(a.transp, s.transp);

    const tSurface b = InvertAlterSurface2(s);
    EXPECT_DOUBLE_EQ(b.ambient.red, 0.3);
    EXPECT_DOUBLE_EQ(b.ambient.green, 0.1);
    EXPECT_DOUBLE_EQ(b.ambient.blue, 0.5);
    EXPECT_EQ(b.diffuse, InvertColor(s.diffuse));
    s.ambient.red = 0.95;
    EXPECT_DOUBLE_EQ(InvertAlterSurface2(s).ambient.red, 1.0);
}

}  // namespace
}  // namespace qm

// Cylinder figures: projection with trimmed ends, the thin cylinder, shadows that a
// cylinder does not receive, picking at a slant and the STL tube.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

// Shared base of the cylinder cases. The numbers below follow from a 64 x 48 picture centred on
// (31.5, 23.5) with a zoom of 100: at depth 10 one scene unit is 100 / 10 = 10 pixels.
class FiguresCylinder : public SceneTest {
protected:
    // A cylinder along x at depth 10, from x = -1 to x = 1 (picture x 21.5 .. 41.5).
    static std::unique_ptr<TCylinder> Horizontal(double rad, double range1, double range2) {
        auto c = std::make_unique<TCylinder>();
        c->scpos1 = {-1.0, 0.0, 10.0};
        c->scpos2 = {1.0, 0.0, 10.0};
        c->scrad = rad;
        c->scrange1 = range1;
        c->scrange2 = range2;
        c->_col1 = RedSurface();
        c->_col2 = BlueSurface();
        c->_kcol1 = 0.5;
        c->_kmidcol = 0.1;
        return c;
    }

    // Collects each pixel of the scene window that differs from the background, both window
    // borders included. The alpha byte of Back is masked off so that colours alone are compared.
    static std::set<std::pair<int, int>> Painted() {
        std::set<std::pair<int, int>> res;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                if (Pixel(x, y) != (Back & 0xFFFFFFu)) res.insert({x, y});
        return res;
    }
};

TEST_F(FiguresCylinder, WithoutRangesSpansTheWholeDistance) {
    auto c = Horizontal(0.5, 0.0, 0.0);
    // RecountCoords widens these shared borders, so they are emptied first; the 9.5 checked below
    // can then come from this cylinder alone.
    ShownBorders = TShownBorders{};
    c->RecountCoords();
    ASSERT_TRUE(c->CoordsCounted);
    EXPECT_TRUE(c->Visible);
    EXPECT_DOUBLE_EQ(c->_vx1, 21.5);
    EXPECT_DOUBLE_EQ(c->_vx2, 41.5);
    EXPECT_DOUBLE_EQ(c->_vy1, 23.5);
    EXPECT_DOUBLE_EQ(c->_vr1, 5.0);
    EXPECT_DOUBLE_EQ(c->_vr2, 5.0);
    EXPECT_DOUBLE_EQ(c->_x1, -1.0);
    EXPECT_DOUBLE_EQ(c->_x2, 1.0);
    EXPECT_DOUBLE_EQ(c->_z1, 10.0);
    // Both ends lie at the same depth, so no part of the axis runs along the view.
    EXPECT_DOUBLE_EQ(c->_kparrrad, 0.0);
    // The outline runs from 21.5 - 5 = 16.5 to 46.5 across and from 18.5 to 28.5 in height. The
    // borders are rounded inwards, to the whole pixels it encloses: 17 to 46 and 19 to 28.
    EXPECT_EQ(c->OrigBorderRect, (TRect{17, 28, 46, 19}));
    EXPECT_DOUBLE_EQ(c->borderbegz, 9.5);
    EXPECT_DOUBLE_EQ(c->borderlastz, 10.5);
    EXPECT_DOUBLE_EQ(ShownBorders.begz, 9.5);
    EXPECT_EQ(c->MidVPos(), (TVPos{31.5, 23.5, 10.0}));
    EXPECT_EQ(c->MidPos(), (TVect{0.0, 0.0, 10.0}));
}

TEST_F(FiguresCylinder, RangesOfTheAtomRadiiStartAtTheSphereSurfaces) {
    // Atoms of radius 0.5 at both ends: seen from the side the cylinder starts at the
    // spheres' outlines, 5 pixels from their centres.
    auto c = Horizontal(0.1, 0.5, 0.5);
    c->RecountCoords();
    // The range of 0.5 is 5 pixels at depth 10: 21.5 + 5 = 26.5 and 41.5 - 5 = 36.5. Projected
    // back, that is x = -0.5 and 0.5.
    EXPECT_DOUBLE_EQ(c->_vx1, 26.5);
    EXPECT_DOUBLE_EQ(c->_vx2, 36.5);
    EXPECT_DOUBLE_EQ(c->_x1, -0.5);
    EXPECT_DOUBLE_EQ(c->_x2, 0.5);
}

TEST_F(FiguresCylinder, RangesAtASlantFollowThePerspective) {
    // End 1 nearer than end 2: the trimmed ends move along the projected axis, the depth
    // and the projected radius in the same proportion.
    TCylinder c;
    c.scpos1 = {-1.0, 0.5, 8.0};
    c.scpos2 = {1.0, -0.5, 12.0};
    c.scrad = 0.2;
    c.scrange1 = 0.4;
    c.scrange2 = 0.6;
    c.RecountCoords();
    ASSERT_TRUE(c.Visible);
    const double s1x = 31.5 - 100.0 / 8.0, s2x = 31.5 + 100.0 / 12.0;
    // The shares of the projected axis cut off at each end. Here s1x is 19 and s2x about 39.83; k1
    // comes to 0.4 / 4.413, about 0.091, so the first end moves to about 20.9.
    const double k1 = (c._vx1 - s1x) / (s2x - s1x);
    const double k2 = (s2x - c._vx2) / (s2x - s1x);
    EXPECT_GT(k1, 0.0);
    EXPECT_GT(k2, 0.0);
    EXPECT_NEAR(c._z1, 8.0 + 4.0 * k1, 1e-12);
    EXPECT_NEAR(c._z2, 12.0 - 4.0 * k2, 1e-12);
    // The radius of 0.2 projects to 2.5 pixels at depth 8 and to 20 / 12 at depth 12; the trimmed
    // end takes the value at share k1 between them.
    EXPECT_NEAR(c._vr1, 2.5 + (20.0 / 12.0 - 2.5) * k1, 1e-12);
    // The trimmed length is the range measured from each end's depth.
    EXPECT_NEAR(k1 * std::sqrt(std::pow(1.0 * 8.0 / 12.0 + 1.0, 2) + std::pow(-0.5 * 8.0 / 12.0 - 0.5, 2) + 16.0),
                0.4, 1e-12);
    // Depth difference over true length, 4 / sqrt(21) or about 0.87: 0 for a cylinder seen from
    // the side, 1 for one seen end-on. It is taken from the untrimmed ends.
    EXPECT_NEAR(c._kparrrad, 4.0 / std::sqrt(4.0 + 1.0 + 16.0), 1e-12);
}

struct EndDepthCase {
    double z1, z2;
    bool counted;
};

class FiguresCylinderDepth : public FiguresCylinder, public ::testing::WithParamInterface<EndDepthCase> {};

TEST_P(FiguresCylinderDepth, BothEndsMustLieBeyondDepthOne) {
    const EndDepthCase p = GetParam();
    TCylinder c;
    c.scpos1 = {0.0, 0.0, p.z1};
    c.scpos2 = {0.1, 0.0, p.z2};
    c.scrad = 0.1;
    // Set beforehand, so that a false afterwards must have been written by RecountCoords.
    c.Visible = true;
    c.RecountCoords();
    EXPECT_EQ(c.CoordsCounted, p.counted);
    EXPECT_EQ(c.Visible, p.counted);
}

// Depth 1 itself is refused and 1.0001 accepted. The NaN case fixes the direction of the
// comparison: z > 1 is false for NaN and refuses it, while a check for z <= 1 would let it
// through.
INSTANTIATE_TEST_SUITE_P(Depths, FiguresCylinderDepth,
                         ::testing::Values(EndDepthCase{1.0, 5.0, false}, EndDepthCase{5.0, 1.0, false},
                                           EndDepthCase{1.0001, 5.0, true}, EndDepthCase{-2.0, 5.0, false},
                                           EndDepthCase{5.0, std::nan(""), false}));

// The projection works out both ends at once; each value is the one worked out for one
// end at a time (written out below), to the bit, under a turned and moved camera, for
// cylinders near and far, short and long, seen at a slant and almost end-on, with ranges
// longer than the cylinder.
TEST_F(FiguresCylinder, BothEndsAtOnceGiveTheValuesOfOneEndAtATime) {
    Kamera.pos = {1.5, -2.0, -30.0};
    Kamera.rotmatrix = RotateMatrixByz(RotateMatrixByx(RotateMatrixByy(BlankMatrix(), 0.7), -1.1), 2.3);
    // The fixed seed gives the same cylinders on every run, so a failing index can be looked up
    // again.
    test::TUniforms next{77u};
    // Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 count as different,
    // and a NaN matches an identical NaN.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    int projected = 0;
    for (int i = 0; i < 500; ++i) {
        TCylinder c;
        c.scpos1 = {-10.0 + 20.0 * next(), -10.0 + 20.0 * next(), -10.0 + 20.0 * next()};
        // Every tenth cylinder is almost a point, which drives the divisors guarded by Safe close
        // to zero.
        const double len = i % 10 == 0 ? 1e-6 : 0.5 + 5.0 * next();
        c.scpos2 = {c.scpos1.x + len * (next() - 0.5), c.scpos1.y + len * (next() - 0.5),
                    c.scpos1.z + len * (next() - 0.5)};
        c.scrad = 0.05 + 0.4 * next();
        // For draws between 0 and 1 no cylinder is longer than 5.5 x sqrt(3) / 2, about 4.8, so a
        // range of 10 exceeds the whole length.
        c.scrange1 = i % 7 == 0 ? 10.0 : 0.6 * next();
        c.scrange2 = 0.6 * next();
        // Not zero, so the checks can tell which results include it: the end depths _z1 and _z2
        // do, the depth borders do not.
        c.FAddZ = 0.25;
        c.RecountCoords();
        // One end at a time.
        TVect p1 = c.scpos1, p2 = c.scpos2;
        // Brings copies of the ends into camera space; the cylinder keeps its scene coordinates.
        MoveRotate(p1);
        MoveRotate(p2);
        ASSERT_EQ(c.CoordsCounted, p1.z > 1.0 && p2.z > 1.0);
        if (!c.CoordsCounted) continue;
        ++projected;
        const double s1x = xsred + p1.x * kamzx / p1.z, s1y = ysred + p1.y * kamzy / p1.z;
        const double s2x = xsred + p2.x * kamzx / p2.z, s2y = ysred + p2.y * kamzy / p2.z;
        const double r1 = c.scrad * kamzx / p1.z, r2 = c.scrad * kamzx / p2.z;
        const auto sq = [](double v) { return v * v; };
        // The far end is first slid along its line of sight to this end's depth, p2.x * p1.z /
        // p2.z, and the range is divided by the distance so found. That is not the true length of
        // the cylinder. The second end is treated the same way with the roles exchanged.
        const double k1 = std::sqrt(sq(c.scrange1) / Safe(sq(p2.x * p1.z / p2.z - p1.x) +
                                                          sq(p2.y * p1.z / p2.z - p1.y) + sq(p2.z - p1.z)));
        const double k2 = std::sqrt(sq(c.scrange2) / Safe(sq(p1.x * p2.z / p1.z - p2.x) +
                                                          sq(p1.y * p2.z / p1.z - p2.y) + sq(p1.z - p2.z)));
        // Keep the order of operations in these formulas in step with the projection: a
        // rearrangement that is equal on paper may round differently and fail the bitwise checks.
        const double vx1 = s1x + k1 * (s2x - s1x), vy1 = s1y + k1 * (s2y - s1y);
        const double vx2 = s2x - k2 * (s2x - s1x), vy2 = s2y - k2 * (s2y - s1y);
        const double z1 = p1.z + k1 * (p2.z - p1.z), z2 = p2.z - k2 * (p2.z - p1.z);
        SCOPED_TRACE(::testing::Message() << "cylinder " << i);
        EXPECT_EQ(bits(c._vx1), bits(vx1));
        EXPECT_EQ(bits(c._vy1), bits(vy1));
        EXPECT_EQ(bits(c._vx2), bits(vx2));
        EXPECT_EQ(bits(c._vy2), bits(vy2));
        EXPECT_EQ(bits(c._vr1), bits(r1 + k1 * (r2 - r1)));
        EXPECT_EQ(bits(c._vr2), bits(r2 - k2 * (r2 - r1)));
        // The trimmed end is projected back at the depth of the untrimmed end, p1.z and not z1, so
        // _x1 and _z1 do not describe one point once a slanted cylinder has been trimmed.
        EXPECT_EQ(bits(c._x1), bits(p1.z / kamzx * (vx1 - xsred)));
        EXPECT_EQ(bits(c._y1), bits(p1.z / kamzy * (vy1 - ysred)));
        EXPECT_EQ(bits(c._x2), bits(p2.z / kamzx * (vx2 - xsred)));
        EXPECT_EQ(bits(c._y2), bits(p2.z / kamzy * (vy2 - ysred)));
        EXPECT_EQ(bits(c._z1), bits(z1 + c.FAddZ));
        EXPECT_EQ(bits(c._z2), bits(z2 + c.FAddZ));
        EXPECT_EQ(bits(c._kparrrad), bits(std::fabs(p2.z - p1.z) / Safe(CoordsDist(p1, p2))));
        EXPECT_EQ(bits(c.borderbegz), bits(std::min(z1, z2) - c.scrad));
        EXPECT_EQ(bits(c.borderlastz), bits(std::max(z1, z2) + c.scrad));
    }
    // Cylinders behind the camera are skipped above; without this floor a broken projection that
    // refused them all would pass.
    EXPECT_GT(projected, 300);
}

TEST_F(FiguresCylinder, ThinCylinderIsOneLine) {
    auto c = Horizontal(0.04, 0.0, 0.0);  // 0.4 pixel radius
    c->RecountCoords();
    c->Draw();
    const auto painted = Painted();
    ASSERT_FALSE(painted.empty());
    std::set<int> rows;
    std::map<int, int> percolumn;
    for (const auto& [x, y] : painted) {
        rows.insert(y);
        ++percolumn[x];
    }
    // A radius under half a pixel must still leave a mark: a single row, one pixel per column. The
    // axis from 21.5 to 41.5 holds the centres of 20 columns, and one may be missing at an end.
    EXPECT_EQ(rows.size(), 1u);
    for (const auto& [x, n] : percolumn) EXPECT_EQ(n, 1) << x;
    EXPECT_GE(percolumn.size(), 19u);
}

TEST_F(FiguresCylinder, HiddenFrameDrawsNothing) {
    auto c = Horizontal(0.3, 0.0, 0.0);
    c->FHideFrame = true;
    c->RecountCoords();
    c->Draw();
    EXPECT_EQ(CountNot(Back), 0);
    auto l = std::make_unique<TLabeledCylinder>();
    l->scpos1 = c->scpos1;
    l->scpos2 = c->scpos2;
    l->scrad = 0.3;
    l->FHideFrame = true;
    l->RecountCoords();
    l->Draw();
    EXPECT_EQ(CountNot(Back), 0);
    // The flag is read while drawing, so switching it needs no new RecountCoords.
    l->FHideFrame = false;
    l->Draw();
    EXPECT_GT(CountNot(Back), 100);
    EXPECT_TRUE(l->WithShadow);
}

// Every camera-space point lies in shadow: the map holds the nearest depth everywhere.
void ShadowEverywhere() {
    // Turns shadows on and sets up the light; the map is filled afterwards, one full-width line of
    // depth 0 per row.
    test::CastShadowsAlongTheView();
    for (int y = 0; y < ShadowMapSize; ++y) PutShadowLine(0, ShadowMapSize - 1, y, std::int16_t{0});
}

TEST_F(FiguresCylinder, CylinderWithoutShadowReceivesNone) {
    // Reference: drawn without any shadows.
    ShadowBuffering = false;
    // AllocShadows follows each change of ShadowBuffering in these cases, so that the shadow
    // storage matches the flag.
    AllocShadows();
    auto ref = Horizontal(0.4, 0.0, 0.0);
    ref->WithShadow = false;
    ref->RecountCoords();
    ref->Draw();
    std::vector<IntColor> plain;
    // Columns 22 to 41 are the pixel centres between the ends at 21.5 and 41.5, and row 23 lies
    // along the axis. These 20 colours are what both later drawings are measured against.
    for (int x = 22; x <= 41; ++x) plain.push_back(Pixel(x, 23));

    SetImageSize(64, 48);
    ShadowEverywhere();
    auto c = Horizontal(0.4, 0.0, 0.0);
    c->WithShadow = false;
    c->RecountCoords();
    // The map would shade these pixels, so equality with the reference shows that the cylinder's
    // own flag overrides the global one while it draws.
    c->Draw();
    EXPECT_TRUE(ShadowBuffering);  // put back after drawing
    for (int x = 22; x <= 41; ++x) EXPECT_EQ(Pixel(x, 23), plain[static_cast<std::size_t>(x - 22)]) << x;

    // A shadow-casting cylinder is darkened by the same map.
    SetImageSize(64, 48);
    auto d = Horizontal(0.4, 0.0, 0.0);
    d->WithShadow = true;
    d->RecountCoords();
    d->Draw();
    int darker = 0;
    for (int x = 22; x <= 41; ++x) darker += Pixel(x, 23) != plain[static_cast<std::size_t>(x - 22)] ? 1 : 0;
    // More than half of the 20 pixels must change. This also proves that the map above really
    // shades, without which the equality before it would mean nothing.
    EXPECT_GT(darker, 10);
    // The flag is global and outlives the case, so it is switched off again for whatever runs
    // next.
    ShadowBuffering = false;
    AllocShadows();
}

TEST_F(FiguresCylinder, ShadowBandAndItsPlace) {
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    // With no rotation the light looks along the view, and light coordinates equal camera ones:
    // the middle keeps its depth of 10.
    LightKamera.rotmatrix = BlankMatrix();
    Shadk = 10.0;
    ShadZKoef = 100.0;
    auto c = Horizontal(0.2, 0.0, 0.0);
    c->WithShadow = true;
    c->RecountCoords();
    FShadowBorders = TShadowBorders{};
    c->RecountShadKoords();
    // The light's picture has 10 cells per unit around 499.5, so the ends at -1 and 1 land on
    // 489.5 and 509.5, and the radius of 0.2 becomes 2 cells.
    EXPECT_DOUBLE_EQ(c->_shx1, 489.5);
    EXPECT_DOUBLE_EQ(c->_shx2, 509.5);
    EXPECT_DOUBLE_EQ(c->_shr, 2.0);
    EXPECT_DOUBLE_EQ(FShadowBorders.begx, 488.5);
    EXPECT_DOUBLE_EQ(FShadowBorders.lastx, 511.5);
    EXPECT_DOUBLE_EQ(FShadowBorders.begz, 8.0);
    EXPECT_EQ(c->MidShPos(), (TVPos{499.5, 499.5, 10.0}));
    c->DrawShadow();
    // Depth 10 + 0.2 / 20, scaled by 100 (the band's fixed-point depth may round down).
    EXPECT_NEAR(ShadowCell(499, 499), 1001, 1);
    // Row 505 is 5.5 cells from the axis at 499.5, well outside the radius of 2, so nothing may be
    // written there.
    EXPECT_EQ(ShadowCell(499, 505), EmptyShadow);

    // A cylinder that could not be projected takes no part.
    FShadowBorders = TShadowBorders{};
    auto behind = Horizontal(0.2, 0.0, 0.0);
    // One end behind the camera makes RecountCoords refuse the cylinder; the two shadow steps must
    // then leave the borders at their empty value and draw no line.
    behind->scpos1.z = -1.0;
    behind->WithShadow = true;
    behind->RecountCoords();
    behind->RecountShadKoords();
    EXPECT_EQ(FShadowBorders.begx, 1e50);
    const int before = DrawnShadowLinesCount;
    behind->DrawShadow();
    EXPECT_EQ(DrawnShadowLinesCount, before);
    ShadowBuffering = false;
    AllocShadows();
}

// --- Picking ----------------------------------------------------------------------------

struct PickCase {
    double x, y;
    bool hit;
};

class FiguresCylinderPick : public FiguresCylinder, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FiguresCylinderPick, SlantedCylinder) {
    // Projected ends (10, 20) radius 4 and (30, 20) radius 3, a third of the axis along
    // the view: the small end's pixels reach 20 + 3 x 0.5 from the big end.
    TCylinder c;
    // The projected values are filled in by hand in place of RecountCoords, so Visible has to be
    // set as well: a hidden cylinder is never hit.
    c.Visible = true;
    c._vx1 = 10.0;
    c._vy1 = 20.0;
    c._vx2 = 30.0;
    c._vy2 = 20.0;
    c._vr1 = 4.0;
    c._vr2 = 3.0;
    c._kparrrad = 0.5;
    c._z1 = 10.0;
    c._z2 = 12.0;
    const PickCase p = GetParam();
    double z = -1.0;
    EXPECT_EQ(c.PointInSelf(p.x, p.y, z), p.hit) << p.x << "," << p.y;
    if (p.hit) {
        // Each hit reports 11, the mean of the end depths 10 and 12, wherever along the axis the
        // point lies.
        EXPECT_DOUBLE_EQ(z, 11.0);
    }
}

// Halfway along, the radius is 3.5, so 3.4 pixels off the axis hits and 3.6 misses. Past the small
// end the reach is 3 x 0.5 = 1.5: x = 31.5 still hits and 31.6 does not. Nothing is added at the
// large end, so x = 9 misses although it is just one pixel away.
INSTANTIATE_TEST_SUITE_P(Pixels, FiguresCylinderPick,
                         ::testing::Values(PickCase{20.0, 20.0, true}, PickCase{31.0, 20.0, true},
                                           PickCase{31.5, 20.0, true}, PickCase{31.6, 20.0, false},
                                           PickCase{20.0, 23.4, true}, PickCase{20.0, 23.6, false},
                                           PickCase{9.0, 20.0, false}, PickCase{20.0, 16.6, true},
                                           PickCase{40.0, 20.0, false}));

// The cylinder of the cases above with its ends exchanged. The answers must stay the same, as they
// depend on which end is larger and not on which comes first.
TEST_F(FiguresCylinder, PickingMeasuresFromTheLargerEnd) {
    TCylinder c;
    c.Visible = true;
    c._vx1 = 30.0;
    c._vy1 = 20.0;
    c._vx2 = 10.0;
    c._vy2 = 20.0;
    c._vr1 = 3.0;
    c._vr2 = 4.0;
    c._kparrrad = 0.5;
    double z = 0.0;
    EXPECT_TRUE(c.PointInSelf(31.5, 20.0, z));
    EXPECT_FALSE(c.PointInSelf(31.6, 20.0, z));
    EXPECT_FALSE(c.PointInSelf(9.0, 20.0, z));
}

TEST_F(FiguresCylinder, CoincidingProjectedEndsClaimNoPixel) {
    TCylinder c;
    c.Visible = true;
    c._vx1 = c._vx2 = 20.0;
    c._vy1 = c._vy2 = 20.0;
    c._vr1 = c._vr2 = 5.0;
    c._kparrrad = 1.0;
    double z = 0.0;
    // An axis of zero length has no direction to measure along, so the answer is no even for the
    // centre itself, despite the radius of 5.
    EXPECT_FALSE(c.PointInSelf(20.0, 20.0, z));
    c.Visible = false;
    // The axis is now sound and the point lies on it, which leaves Visible as the sole reason for
    // the refusal.
    c._vx2 = 30.0;
    EXPECT_FALSE(c.PointInSelf(25.0, 20.0, z));
}

// --- STL ----------------------------------------------------------------------------------

struct StlTriangle {
    TVect p1, p2, p3, norm;
};
// Kept outside the fixture so that the hooks, which capture nothing, can reach them. The list is
// cleared before each case; the size is not, so each case that exports sets its own.
std::vector<StlTriangle> StlTriangles;
double StlSize = 0.5;

class FiguresCylinderStl : public FiguresCylinder {
protected:
    void SetUp() override {
        FiguresCylinder::SetUp();
        StlTriangles.clear();
        // Replaces the STL writer with a recorder: triangles and their normals are stored in the
        // order they are produced.
        StlHooks.AddTriangleWithNorm = [](TStlSurface&, const TVect& a, const TVect& b, const TVect& c,
                                          const TVect& n) { StlTriangles.push_back({a, b, c, n}); };
        StlHooks.GetStlTrianglesSizeAngs = [] { return StlSize; };
    }
    static void Export(const TCylinder& c) {
        // The recording hook never touches the surface, so any storage stands for it.
        alignas(16) unsigned char storage[16] = {};
        c.DrawAddToSTL(*reinterpret_cast<TStlSurface*>(storage));
    }
};

struct SegmentsCase {
    double rad, size;
    int segments;
};

class FiguresCylinderSegments : public ::testing::TestWithParam<SegmentsCase> {};

TEST_P(FiguresCylinderSegments, RoundOfCircumferenceOverTriangleSize) {
    const SegmentsCase c = GetParam();
    EXPECT_EQ(CylinderStlSegments(c.rad, c.size), c.segments) << c.rad << " / " << c.size;
}

// The circumference 2 x pi x rad over the size, rounded: 0.628 / 0.5 gives 1.26 and so 1; 0.314 /
// 0.5 gives 0.63, again 1; 0.188 / 0.5 gives 0.38 and so 0; 6.28 / 0.5 gives 12.57 and so 13. A
// size that is zero, negative or NaN gives 0 instead of a division.
INSTANTIATE_TEST_SUITE_P(Table, FiguresCylinderSegments,
                         ::testing::Values(SegmentsCase{0.1, 0.5, 1}, SegmentsCase{0.05, 0.5, 1},
                                           SegmentsCase{0.03, 0.5, 0}, SegmentsCase{1.0, 0.5, 13},
                                           SegmentsCase{0.2, 0.0, 0}, SegmentsCase{0.2, -1.0, 0},
                                           SegmentsCase{0.2, std::nan(""), 0}, SegmentsCase{0.0, 0.5, 0}));

TEST_F(FiguresCylinderStl, ThinBondGivesOneSegmentOfTwoTriangles) {
    StlSize = 0.5;
    TCylinder c;
    c.scpos1 = {0.0, 0.0, 0.0};
    c.scpos2 = {1.5, 0.0, 0.0};
    c.scrad = 0.1;
    Export(c);
    // One segment is accepted although it encloses no volume: a flat strip of two triangles stands
    // for the bond.
    EXPECT_EQ(StlTriangles.size(), 2u);
}

TEST_F(FiguresCylinderStl, TubeLiesOnTheCylinderWithoutCaps) {
    StlSize = 0.1;
    TCylinder c;
    c.scpos1 = {1.0, 2.0, 3.0};
    c.scpos2 = {2.0, 4.0, 5.0};
    c.scrad = 0.3;
    Export(c);
    const int n = CylinderStlSegments(0.3, 0.1);
    // 2 x pi x 0.3 / 0.1 is 18.85, so 19 segments. Two triangles each make 38 in total, which
    // leaves no room for end caps.
    ASSERT_EQ(n, 19);
    ASSERT_EQ(StlTriangles.size(), static_cast<std::size_t>(2 * n));
    const TVect axis = NormalizedVect(SubstrVects(c.scpos2, c.scpos1));
    for (const auto& t : StlTriangles) {
        for (const TVect& p : {t.p1, t.p2, t.p3}) {
            EXPECT_NEAR(DistBetweenVectorAndCoord(c.scpos1, c.scpos2, p), 0.3, 1e-9);
            const double along = ScalMult(SubstrVects(p, c.scpos1), axis);
            // The axis (1, 2, 2) has length 3, so each corner must lie on one end circle or the
            // other, with none in between.
            EXPECT_TRUE(std::fabs(along) < 1e-9 || std::fabs(along - 3.0) < 1e-9) << along;
        }
        // The normals are not unit vectors: they point straight out from the axis with the length
        // of the radius.
        EXPECT_NEAR(t.norm.VectRad(), 0.3, 1e-9);
        EXPECT_NEAR(ScalMult(t.norm, axis), 0.0, 1e-9);
    }
}

TEST_F(FiguresCylinderStl, NothingForCoincidingEndsOrTooFewSegments) {
    StlSize = 0.5;
    TCylinder c;
    // Two separate reasons for no output: here the axis has no direction, though the radius would
    // give 6 segments; below the axis is sound, but a radius of 0.03 rounds to 0 segments.
    c.scpos1 = c.scpos2 = {1.0, 1.0, 1.0};
    c.scrad = 0.5;
    Export(c);
    c.scpos2 = {2.0, 1.0, 1.0};
    c.scrad = 0.03;
    Export(c);
    EXPECT_TRUE(StlTriangles.empty());
}

}  // namespace
}  // namespace qm::test

// Camera set-up and view fitting for the current molecule.
#include <cmath>
#include <numbers>
#include <random>

#include "current_fixture.h"
#include "render/bitmapfuncs32b3d_lights.h"

namespace qm::test {
namespace {

// The tests build a molecule, let UpdateShownKoordinates() or its parts place the global camera,
// and then project the atoms themselves to see where they land. That keeps the check independent
// of the fitting code's own sums.
class CameraFitting : public CurrentMoleculeTest {
protected:
    // The largest share of the picture (from its centre) that an atom's centre plus its
    // drawn radius reaches, horizontally or vertically.
    static double LargestPictureShare() {
        double share = 0.0;
        for (int i = 0; i < AtomsCount; ++i) {
            const TVect c = MoveRotateVect(Atom(i).pos, Kamera);
            const double r = Atom(i).FCurStyle->Radius;
            // The division by c.z below makes sense only for a positive depth, and a depth no
            // greater than the radius would put the camera inside the sphere.
            EXPECT_GT(c.z, r) << "atom " << i << " is not in front of the camera";
            // Offset plus radius is scaled to pixels at the atom's depth and divided by the full
            // picture width. The edge is therefore at 0.5, and the limit of 0.45 used below leaves
            // a twentieth free on each side: 288 of 320 pixels in a picture 640 wide.
            share = std::max(share, (std::fabs(c.x) + r) * std::fabs(kamzx) / c.z / ImageWidth);
            share = std::max(share, (std::fabs(c.y) + r) * std::fabs(kamzy) / c.z / ImageHeight);
        }
        return share;
    }

    // n carbon atoms scattered in an elongated cloud along (1, 2, 3), flattened across.
    static void BuildCloud(int n) {
        // The fixed seed gives the same cloud in every run, so the limits tested below can't fail
        // by chance.
        std::mt19937 gen(7);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        const TVect along = NormalizedVect({1, 2, 3});
        // The cross product is at right angles to `along`, so the cloud is flat: up to 8 either
        // way on its long axis and 3 across it.
        const TVect across = NormalizedVect(VectMult(along, {0, 0, 1}));
        for (int i = 0; i < n; ++i)
            AddAtom(SumVects(MultVect(along, 8.0 * u(gen)), MultVect(across, 3.0 * u(gen))), 6);
    }

    static TRotMatrix DefaultOrientation() {
        return RotateMatrixByx(RotateMatrixByy(BlankMatrix(), std::numbers::pi / 2), std::numbers::pi / 2);
    }
};

TEST_F(CameraFitting, EveryAtomFitsWithinTheMargin) {
    BuildWater();
    UpdateShownKoordinates();
    EXPECT_LE(LargestPictureShare(), 0.45 + 1e-9);
    EXPECT_TRUE(KameraUpdatedForMol);
    EXPECT_FALSE(KameraInitiated);

    ClearMolecule();
    BuildCloud(250);
    UpdateShownKoordinates();
    const double share = LargestPictureShare();
    EXPECT_LE(share, 0.45 + 1e-9);
    EXPECT_GT(share, 0.3);  // fitted, not merely far away
    GenerateScene();
    DrawImageScene(false);
    EXPECT_FALSE(HasAtomsOutOfImage());
    EXPECT_TRUE(AllAtomsWithinScreen());
}

TEST_F(CameraFitting, NinetyNineAtomsGetTheBestViewAndAHundredDoNot) {
    BuildCloud(99);
    UpdateShownKoordinates();
    const TRotMatrix best = Kamera.rotmatrix;
    EXPECT_NE(best, DefaultOrientation());
    // The long axis of the cloud lies in the picture plane.
    const TVect along = RotateVect(NormalizedVect({1, 2, 3}), best);
    // For a unit vector, a z part of 0.2 means a tilt of about 11.5 degrees out of the picture
    // plane.
    EXPECT_LT(std::fabs(along.z), 0.2);
    EXPECT_LE(LargestPictureShare(), 0.45 + 1e-9);

    // The hundredth atom sits at the origin, inside the cloud, so the change of orientation comes
    // from the count and not from a new shape.
    AddAtom(0.0, 0.0, 0.0, 6);
    UpdateShownKoordinates();
    EXPECT_EQ(Kamera.rotmatrix, DefaultOrientation());
    EXPECT_LE(LargestPictureShare(), 0.45 + 1e-9);
}

TEST_F(CameraFitting, AnEmptyMoleculePutsTheCamera10InFrontOfTheOrigin) {
    // An arbitrary size is set first to show that an empty molecule leaves MolSize alone instead
    // of resetting it.
    MolSize = 12.5;
    UpdateShownKoordinates();
    const TVect origin = MoveRotateVect(NilVect(), Kamera);
    EXPECT_NEAR(origin.x, 0.0, 1e-12);
    EXPECT_NEAR(origin.y, 0.0, 1e-12);
    EXPECT_NEAR(origin.z, 10.0, 1e-12);
    EXPECT_NEAR(Kamera.pos.VectRad(), 10.0, 1e-12);
    EXPECT_EQ(RotationPoint, NilVect());
    EXPECT_FALSE(KameraUpdatedForMol);
    EXPECT_TRUE(KameraInitiated);
    EXPECT_DOUBLE_EQ(MolSize, 12.5);
}

TEST_F(CameraFitting, FewAtomsAreCentredWithoutTheBestView) {
    Build({{6, {3, 4, 5}}, {8, {4.2, 4, 5}}});
    UpdateShownKoordinates();
    EXPECT_EQ(Kamera.rotmatrix, DefaultOrientation());
    // The box of the spheres is centred on the view axis.
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (int i = 0; i < 2; ++i) {
        const TVect c = MoveRotateVect(Atom(i).pos, Kamera);
        const double r = Atom(i).FCurStyle->Radius;
        lo[0] = std::min(lo[0], c.x - r);
        hi[0] = std::max(hi[0], c.x + r);
        lo[1] = std::min(lo[1], c.y - r);
        hi[1] = std::max(hi[1], c.y + r);
    }
    // Equal distances on both sides of the axis make the lowest and highest edge cancel out. The
    // spheres are centred, not the atom centres, which matters here because carbon and oxygen can
    // have different radii.
    EXPECT_NEAR(lo[0] + hi[0], 0.0, 1e-9);
    EXPECT_NEAR(lo[1] + hi[1], 0.0, 1e-9);
    EXPECT_LE(LargestPictureShare(), 0.45 + 1e-9);
    EXPECT_NEAR(RotationPoint.x, 3.6, 1e-12);
    // The atoms differ only in x, by 4.2 - 3 = 1.2, and a fixed 5 is added to the largest extent.
    // RotationPoint is their midpoint, (3 + 4.2) / 2 = 3.6.
    EXPECT_DOUBLE_EQ(MolSize, 1.2 + 5.0);
    EXPECT_NEAR(FoggingBegZ, CoordsDist(RotationPoint, Kamera.pos) - MolSize * 0.5 + 1.5, 1e-12);
}

TEST_F(CameraFitting, ALargeSphereKeepsTheCameraOutsideIt) {
    Build({{6, {0, 0, 0}}});
    TAtomTypeInfo big;
    big.Assign(info->atomsinfo[6]);
    big.Radius = 30.0;
    Atom(0).SetNewStyle(big);
    Atom(0).UpdateCurStyle();
    UpdateShownKoordinates();
    const TVect c = MoveRotateVect(Atom(0).pos, Kamera);
    // The camera stays at least 1 outside the surface, so a radius of 30 needs a depth of 31 or
    // more.
    EXPECT_GE(c.z, 31.0 - 1e-9);
    // The sphere covers at most a tenth of the picture.
    EXPECT_LE(30.0 * kamzx / c.z, 0.1 * ImageWidth + 1e-6);
    EXPECT_DOUBLE_EQ(MolSize, 5.0);  // one atom: no extent
}

TEST_F(CameraFitting, WithASelectionOnlyTheSelectedAtomsAreFitted) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {6, {0, 40, 40}}});
    Atom(0).FHide = true;
    AddSelected(0, true, false);
    AddSelected(1, true, false);
    InitKamera();
    const TVect move = MoveToScale();
    MoveKamera(move);
    // The middle of atoms 0 and 1 is at x = 0.75. Finding it on the axis shows that atom 0 counts
    // although it is hidden, because it is selected; atom 1 alone would centre the view at 1.5.
    const TVect mid = MoveRotateVect({0.75, 0, 0}, Kamera);
    EXPECT_NEAR(mid.x, 0.0, 1e-9);
    EXPECT_NEAR(mid.y, 0.0, 1e-9);
    const TVect far = MoveRotateVect({0, 40, 40}, Kamera);
    const double share = std::max(std::fabs(far.x) * kamzx / far.z / ImageWidth,
                                  std::fabs(far.y) * kamzy / far.z / ImageHeight);
    EXPECT_TRUE(far.z < 1.0 || share > 0.45);  // left out of the fit
}

TEST_F(CameraFitting, MoveToScaleWithNothingListedKeepsTheDistance) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}});
    Atom(0).FHide = true;
    Atom(1).FHide = true;
    InitKamera();
    MoveKamera(0.0, 0.0, -20.0);
    const TPosition before = Kamera;
    const TVect move = MoveToScale();
    // MoveToScale() returns the move and leaves applying it to the caller, so Kamera must be
    // unchanged. With no atom to fit, the move has to be finite and keep the depth.
    EXPECT_EQ(Kamera, before);
    EXPECT_TRUE(std::isfinite(move.x) && std::isfinite(move.y));
    EXPECT_DOUBLE_EQ(move.z, 0.0);
    UpdateShownKoordinates();
    EXPECT_LT(Kamera.pos.VectRad(), 1e3);
}

TEST_F(CameraFitting, AtomsBehindTheCameraAreNotOutOfTheImage) {
    Build({{6, {0, 0, 5}}, {6, {50, 0, -5}}});
    Kamera = TPosition{NilVect(), BlankMatrix()};
    kamzx = kamzy = 500.0;
    PrepareFullBitmap(640, 480, 0x00FFFFFF, false, false, false, false);
    // At depth -5 the second atom would project to 50 * 500 / -5 = -5000 pixels, far outside, yet
    // it must be ignored. Moved to depth 5 it lands at 5000 and counts.
    EXPECT_FALSE(HasAtomsOutOfImage());
    Atom(1).pos = {50, 0, 5};
    EXPECT_TRUE(HasAtomsOutOfImage());
}

TEST_F(CameraFitting, AnAtomAddedAtAPixelProjectsBackOntoIt) {
    BuildWater();
    UpdateShownKoordinates();
    const TVect p = PosForAtomAddition(100, 50);
    const TVPos v = CountVPos(p);
    EXPECT_NEAR(v.vx, 100.0, 1e-6);
    EXPECT_NEAR(v.vy, 50.0, 1e-6);
    // A pixel fixes a line of sight but no depth, so the new atom takes the depth of the
    // molecule's middle.
    EXPECT_NEAR(v.z, MoveRotateVect(MidOfAll(), Kamera).z, 1e-9);
}

TEST_F(CameraFitting, ViewAngleAndMolSize) {
    SetAngleOfView(45.0);
    EXPECT_NEAR(kamzx, ImageHeight, 1e-9);
    EXPECT_DOUBLE_EQ(kamzy, kamzx * optionsvycoef);
    Build({{6, {0, 0, 0}}, {6, {3, 1, -2}}});
    WatchMolSize();
    // The extents are 3, 1 and 2, and the largest plus 5 gives 8; the diagonal of about 3.74 would
    // give 8.74.
    EXPECT_DOUBLE_EQ(MolSize, 8.0);
    EXPECT_GT(GetCurMolSize(), 3.0);
    EXPECT_DOUBLE_EQ(MidOfVisible().x, 1.5);
}

}  // namespace
}  // namespace qm::test

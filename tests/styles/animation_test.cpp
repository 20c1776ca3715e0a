// The frames of an animation and the preparation of rotation, vibration and step
// animations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "current/CurShownVectors.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "render/bitmapfuncs32b3d.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "styles/AnimPrepare.h"
#include "styles/Animation_u.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Checks animation frames at two levels. The plan tests compare the results of StepsAnimationPlan
// and EvenFramesPlan, plain lists of items with shares or of evenly spaced values, with numbers
// worked out by hand. The AnimationTest cases then look at the frames stored in a TAnimation,
// which are taken from the current molecule, camera and shown vectors and can be put back into
// them. That current state is global and shared by the cases, so the fixture empties the molecule,
// the vectors and the animation before a case runs.
std::vector<std::int32_t> Items(const std::vector<TAnimPlanFrame>& plan) {
    std::vector<std::int32_t> res;
    for (const TAnimPlanFrame& f : plan) res.push_back(f.item);
    return res;
}

// A count of 0 leaves its switch off, so Params(0, 0, 2) interpolates without thinning. Direction
// 0 walks forwards, 1 backwards, 2 forwards and then back.
TScanAnimParams Params(std::int32_t direction, std::int32_t skip, std::int32_t smooth) {
    return {direction, skip > 0, skip, smooth > 0, smooth};
}

TEST(AnimationPlan, InterpolatedWalksAndTheirFrameBounds) {
    // Two frames go between neighbours: 5 + 4 x 2 = 13. The last frame names item 4 twice with
    // share 0, since nothing follows it.
    const auto forward = StepsAnimationPlan(5, Params(0, 0, 2), TAnimTurn::NoRepeat);
    ASSERT_EQ(forward.size(), 13u);
    EXPECT_EQ(forward[1], (TAnimPlanFrame{0, 1, 1.0 / 3}));
    EXPECT_EQ(forward.back(), (TAnimPlanFrame{4, 4, 0}));
    const auto both = StepsAnimationPlan(5, Params(2, 0, 2), TAnimTurn::NoRepeat);
    // Two whole walks of 13 frames: with interpolation the turning item stays doubled even under
    // NoRepeat.
    ASSERT_EQ(both.size(), 26u);
    EXPECT_EQ(both[12].item, 4);  // the last geometry in two consecutive frames
    EXPECT_EQ(both[13].item, 4);
    EXPECT_EQ(both[14], (TAnimPlanFrame{4, 3, 1.0 / 3}));
    EXPECT_EQ(AnimFramesBound(5, Params(2, 0, 2)), 26);
    const auto backward = StepsAnimationPlan(4, Params(1, 0, 0), TAnimTurn::NoRepeat);
    EXPECT_EQ(Items(backward), (std::vector<std::int32_t>{3, 2, 1, 0}));
    // A trajectory of 4 structures with 2 interpolated frames.
    EXPECT_EQ(StepsAnimationPlan(4, Params(0, 0, 2), TAnimTurn::NoRepeat).size(), 10u);
}

// The counter runs over positions in the walk, not item numbers. With the turn repeated, 5 items
// are walked as 0 1 2 3 4 4 3 2 1 0, and positions 0, 2, 4, 6, 8 hold 0 2 4 3 1.
TEST(AnimationPlan, ThinningKeepsEveryNthItemByOneRunningCounter) {
    EXPECT_EQ(Items(StepsAnimationPlan(10, Params(0, 3, 0), TAnimTurn::NoRepeat)),
              (std::vector<std::int32_t>{0, 3, 6, 9}));
    EXPECT_EQ(Items(StepsAnimationPlan(10, Params(1, 3, 0), TAnimTurn::NoRepeat)),
              (std::vector<std::int32_t>{9, 6, 3, 0}));
    // Forward and back over 0..4 and 3..0 (the turn once), every 2nd: 0 2 4 3(idx 6)...
    EXPECT_EQ(Items(StepsAnimationPlan(5, Params(2, 2, 0), TAnimTurn::NoRepeat)),
              (std::vector<std::int32_t>{0, 2, 4, 2, 0}));
    // Scan points walk back from the last one again.
    EXPECT_EQ(Items(StepsAnimationPlan(5, Params(2, 2, 0), TAnimTurn::Repeat)),
              (std::vector<std::int32_t>{0, 2, 4, 3, 1}));
    // An upper bound, not the exact count: the same parameters give a plan of 4 frames above.
    EXPECT_EQ(AnimFramesBound(10, Params(0, 3, 0)), 13);
    // Params derives the switch from the count, so thinning by a step of 0 has to be set by hand.
    TScanAnimParams zero = Params(0, 0, 0);
    zero.skipsteps = true;
    EXPECT_THROW(StepsAnimationPlan(10, zero, TAnimTurn::NoRepeat), Exception);
}

TEST(AnimationPlan, EvenFramesStopOneStepBeforeTheEnd) {
    // The step is 360 / 100 = 3.6 and the end value is left out, so a full turn played in a loop
    // does not show its first position twice.
    EXPECT_NEAR(EvenFramesPlan(100, 0, 360).back(), 356.4, 1e-9);
    EXPECT_NEAR(EvenFramesPlan(20, 0, 1).back(), 0.95, 1e-12);
    EXPECT_TRUE(EvenFramesPlan(0, 0, 1).empty());
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static initialised by a lambda runs once per process, so the bond data and the readers
        // are set up for the first case and kept for the later ones.
        static const bool ready = [] {
            InitCurrentMolecule();
            LoadAndPrepareBondsData();
            RegisterGaussianReaders();
            return true;
        }();
        (void)ready;
        ClearMolecule();
        ShownVectors.Clear();
        anim.Clear();
    }
    void TearDown() override { ClearMolecule(); }

    TAnimation anim;
};

TEST_F(AnimationTest, FramesHoldTheMoleculeCameraAndVectorsAndSlotsAreReused) {
    AddAtom(0, 0, 0, 6);
    ShownVectors.AddVector({0, 0, 0}, {1, 0, 0}, vtcustom);
    Kamera.pos = {1, 2, 3};
    anim.UpdateCurShot();  // no frames: nothing
    EXPECT_EQ(anim.ShotsCount(), 0);
    // Lowering the count keeps the slots: 20 frames are in use, 100 stay allocated, and AddShot
    // fills slot 20 instead of growing the list.
    anim.SetShotsCount(100);
    anim.SetShotsCount(20);
    EXPECT_EQ(anim.ShotsCapacity(), 100);
    anim.AddShot();
    ASSERT_EQ(anim.ShotsCount(), 21);
    EXPECT_EQ(anim.Shot(20).Fmoldata.AtomsCount(), 1);
    EXPECT_EQ(anim.Shot(20).FShownVectors.VectorsCount(), 1);
    EXPECT_EQ(anim.Shot(20).FKamera.pos.z, 3);
    EXPECT_EQ(anim.Shot(0).Fmoldata.AtomsCount(), 0);

    // Back into the current state.
    ClearMolecule();
    ShownVectors.Clear();
    Kamera.pos = {0, 0, 0};
    // FCurShot picks the frame that is copied back, so it has to be set before the call.
    anim.FCurShot = 20;
    anim.UpdateCurMolByShot();
    EXPECT_EQ(AtomsCount, 1);
    EXPECT_EQ(ShownVectors.VectorsCount(), 1);
    EXPECT_EQ(Kamera.pos.y, 2);

    // Deleting gives up the slot as well, so the capacity falls from 100 to 99 along with the
    // count.
    anim.DeleteShot(20);
    EXPECT_EQ(anim.ShotsCount(), 20);
    EXPECT_EQ(anim.ShotsCapacity(), 99);
    anim.DeleteShot(20);  // beyond the count
    EXPECT_EQ(anim.ShotsCount(), 20);
    anim.Clear();
    EXPECT_EQ(anim.ShotsCapacity(), 0);
}

TEST_F(AnimationTest, RotationFramesTurnTheCameraAboutThePoint) {
    AddAtom(0, 0, 0, 6);
    Kamera.pos = {0, 0, -10};
    Kamera.rotmatrix = BlankMatrix();
    const TPosition start = Kamera;
    // Four frames over a full turn stand at 0, 90, 180 and 270 degrees.
    PrepareRotationFrames(anim, 4, 0, 2 * std::numbers::pi, {0, 0, 0}, {0, 1, 0}, false);
    ASSERT_EQ(anim.ShotsCount(), 4);
    EXPECT_TRUE(anim.FCycled);
    EXPECT_EQ(anim.Shot(0).FKamera, start);
    // A quarter turn about the vertical axis through the origin: the camera stays 10 away
    // from the point and looks at it from the side.
    const TPosition& q = anim.Shot(1).FKamera;
    EXPECT_NEAR(q.pos.VectRad(), 10, 1e-9);
    // The absolute value leaves the sense of the rotation open.
    EXPECT_NEAR(std::abs(q.pos.x), 10, 1e-9);
    // Preparing the frames moves the current camera too, which ends at the last frame's position.
    EXPECT_EQ(Kamera, anim.Shot(3).FKamera);
}

TEST_F(AnimationTest, SegmentAndVibrationFramesFromRealOutputs) {
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, TestData("gaussian/steps_dvb_gopt.out"), jftUnknown, error)) << error;
    TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 5);
    ASSERT_TRUE(PrepareOptFrames(anim, job, 0, Params(0, 0, 2), cStandardOrient));
    ASSERT_EQ(anim.ShotsCount(), 13);
    EXPECT_FALSE(anim.FCycled);
    // The interpolated frame a third of the way from the first geometry to the second.
    const TVect a = job.Geometry(0).SourceCoords(0).Coords[0];
    const TVect b = job.Geometry(1).SourceCoords(0).Coords[0];
    const TVect m = anim.Shot(1).Fmoldata.Atom(0).Pos;
    EXPECT_NEAR(m.x, a.x + (b.x - a.x) / 3, 1e-9);
    // With two frames in between, the geometries themselves are frames 0, 3, 6, 9 and 12.
    EXPECT_NEAR(anim.Shot(3).Fmoldata.Atom(0).Pos.x, b.x, 1e-9);
    EXPECT_FALSE(PrepareOptFrames(anim, job, 1, Params(0, 0, 0), cStandardOrient));

    TResultData freqs;
    ASSERT_TRUE(LoadFileIntoStore(freqs, TestData("gaussian/freq_dvb_ir.out"), jftUnknown, error)) << error;
    TJobData& fjob = freqs.Job(freqs.JobsCount() - 1);
    // Four frames over phases 0 to 1 stand at 0, 0.25, 0.5 and 0.75; the displacement is zero at
    // phase 0 and reaches the amplitude 0.5 at 0.25.
    ASSERT_TRUE(PrepareFrequencyFrames(anim, fjob, 0, 4, 0, 1, 0.5, false));
    ASSERT_EQ(anim.ShotsCount(), 4);
    EXPECT_TRUE(anim.FCycled);
    // Phase 0.25: every atom at b + 0.5 d.
    const TVect rest = fjob.GetMainGeometry()[0];
    const TVect d = fjob.Frequency(0)[0];
    EXPECT_NEAR(anim.Shot(1).Fmoldata.Atom(0).Pos.x, rest.x + 0.5 * d.x, 1e-9);
    EXPECT_NEAR(anim.Shot(0).Fmoldata.Atom(0).Pos.x, rest.x, 1e-9);
    // The count is one past the last frequency index, so the request is refused.
    EXPECT_FALSE(PrepareFrequencyFrames(anim, fjob, fjob.FrequenciesCount(), 4, 0, 1, 0.5, false));
}

}  // namespace
}  // namespace qm::test

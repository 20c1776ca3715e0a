// The scene store: list growth, clearing, the united overlay list and hit tests,
// overlapping spheres, figure labels, and the figure-creation operations.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace qm::test {
namespace {

// An overlay object that answers hit tests inside its box and records what it is asked.
class TProbePuting : public TPutingFigure {
public:
    // The default box has its right and bottom at -1, below its left and top at 0, so no point
    // lies in it and such a probe never answers a hit test.
    TProbePuting(int tag, bool label, int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1)
        : tag_(tag), label_(label), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
    // The counter belongs to the test and must outlive the probe. A test that has a probe as a
    // local therefore declares the counter before it, as locals are destroyed in reverse order.
    ~TProbePuting() override {
        if (destroyed != nullptr) ++*destroyed;
    }

    // One log for all probes, so calls on different objects stay in the order they came. Being
    // static it outlives a test, which is why SetUp empties it.
    static inline std::vector<std::string> Log;
    int* destroyed = nullptr;

    void Put() override { Log.push_back("put " + std::to_string(tag_)); }
    void WatchPos(bool recount) override {
        Log.push_back("watch " + std::to_string(tag_) + (recount ? " recount" : ""));
    }
    // All four edges belong to the box: with 0, 0, 10, 10 both (0, 0) and (10, 10) are hits.
    bool TryToSelect(int x, int y) override { return x >= x1_ && x <= x2_ && y >= y1_ && y <= y2_; }
    bool IsFigureLabel() const override { return label_; }
    int Tag() const { return tag_; }

private:
    int tag_;
    bool label_;
    int x1_, y1_, x2_, y2_;
};

// Reads the united list up to its count, not its length, since the lists are kept longer than what
// they hold. The cast is unchecked: use this only when every object in the list is a TProbePuting.
std::vector<int> AllPutingTags() {
    std::vector<int> tags;
    for (std::int32_t i = 0; i < numberofallputing; ++i)
        tags.push_back(static_cast<const TProbePuting*>(AllPuting[static_cast<std::size_t>(i)])->Tag());
    return tags;
}

// At namespace scope because the hook that returns a span over it is a lambda without captures.
// The objects belong to the test that lists them, so SetUp drops the pointers before the next one.
std::vector<TPutingFigure*> MoleculeObjects;

class SceneStore : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        MoleculeObjects.clear();
        TProbePuting::Log.clear();
    }
};

TEST_F(SceneStore, FirstAllocationAndGrowth) {
    // The fixture ran the start-up allocation; the lists keep what earlier tests grew
    // them to (they never shrink), and the first allocation is the growth from empty.
    EXPECT_GE(scene.size(), 80000u);
    EXPECT_GE(shown.size(), 80000u);
    EXPECT_GE(OwnPuting.size(), 12000u);
    EXPECT_GE(AllPuting.size(), 12000u);
    EXPECT_GE(PutingPointers.size(), 12000u);
    EXPECT_EQ(numberoffigures, 0);
    EXPECT_EQ(numberofshown, 0);
    EXPECT_EQ(numberofownputing, 0);
    EXPECT_EQ(numberofallputing, 0);
    EXPECT_EQ(numberofputingpointers, 0);

    // The counts grow one by one; the length only when the count passes it.
    const std::size_t length = scene.size();
    // After exactly this many calls the count equals the length and the list is full, but it must
    // not have been enlarged yet.
    for (std::size_t i = 0; i < length; ++i) GrowScene();
    EXPECT_EQ(scene.size(), length);
    // The first call past the end enlarges the list to four times its length plus 80000: a list of
    // 80000 becomes 400000, and an empty one would become 80000.
    GrowScene();
    EXPECT_EQ(scene.size(), 4 * length + 80000);
    EXPECT_EQ(numberoffigures, static_cast<std::int32_t>(length + 1));
    ClearScene();
    EXPECT_EQ(scene.size(), 4 * length + 80000);  // lists never shrink

    const std::size_t plength = PutingPointers.size();
    // The bound is inclusive, so there is one call more than the list has room for and the last
    // one forces the growth. The count has to start at zero for this, as checked above.
    for (std::size_t i = 0; i <= plength; ++i) GrowPutingPointers();
    EXPECT_EQ(PutingPointers.size(), 4 * plength + 12000);
    const std::size_t olength = OwnPuting.size();
    for (std::size_t i = 0; i <= olength; ++i) GrowOwnPuting();
    EXPECT_EQ(OwnPuting.size(), 4 * olength + 12000);
    ClearScene();
}

TEST_F(SceneStore, ClearFreesFiguresAndOwnObjectsOnly) {
    int figuresgone = 0;
    int objectsgone = 0;
    for (int i = 0; i < 3; ++i) AddProbe(i, 5.0)->destroyed_ = &figuresgone;
    auto own = std::make_unique<TProbePuting>(1, false);
    own->destroyed = &objectsgone;
    // Taken before the move below. Moving the unique_ptr leaves the object where it is, so the
    // pointer stays good until ClearScene frees it.
    SelectedObject = own.get();
    AddOwnPuting(std::move(own));
    // A local lent by its address: the scene must never delete it, and its own destructor raises
    // the counter only after the checks have run.
    TProbePuting lent(2, false);
    lent.destroyed = &objectsgone;
    AddPutingPointer(&lent);
    // Uniting and preparing fill the lists that merely borrow pointers, so that the clear has
    // something to drop from them. Without the three shown figures the later check for zero would
    // prove nothing.
    UnitePuting();
    PrepareShown();
    ASSERT_EQ(numberofshown, 3);

    ClearScene();
    EXPECT_EQ(figuresgone, 3);
    EXPECT_EQ(objectsgone, 1);  // the lent object lives on
    EXPECT_EQ(numberoffigures, 0);
    EXPECT_EQ(numberofownputing, 0);
    EXPECT_EQ(numberofallputing, 0);
    EXPECT_EQ(numberofputingpointers, 0);
    // Nothing borrowed from the freed figures and objects stays reachable.
    EXPECT_EQ(numberofshown, 0);
    EXPECT_EQ(SelectedObject, nullptr);
    EXPECT_FALSE(HasMetObjects());
}

TEST_F(SceneStore, UnitedListOrder) {
    // Own objects: 1 (label), 2, 3 (label), 4; the molecule's: 5, 6; lent: 7.
    AddOwnPuting(std::make_unique<TProbePuting>(1, true));
    AddOwnPuting(std::make_unique<TProbePuting>(2, false));
    AddOwnPuting(std::make_unique<TProbePuting>(3, true));
    AddOwnPuting(std::make_unique<TProbePuting>(4, false));
    TProbePuting m5(5, false), m6(6, false), l7(7, true);
    MoleculeObjects = {&m5, &m6};
    SceneHooks.MoleculeObjects = [] { return std::span<TPutingFigure* const>(MoleculeObjects); };
    AddPutingPointer(&l7);
    UnitePuting();
    // Own objects without a label come first, then the molecule's, then the own labels, then the
    // lent ones, each group in the order it was added. Object 7 is a label too but stays in the
    // lent group at the end.
    EXPECT_EQ(AllPutingTags(), (std::vector<int>{2, 4, 5, 6, 1, 3, 7}));
    // Uniting again gives the same list.
    UnitePuting();
    // Seven and not fourteen: the list is built anew each time instead of being appended to.
    EXPECT_EQ(numberofallputing, 7);
}

TEST_F(SceneStore, HitTestsPreferTheObjectDrawnLast) {
    AddOwnPuting(std::make_unique<TProbePuting>(1, false, 0, 0, 10, 10));
    // The two boxes share the square from 5 to 10, so (7, 7) lies in both and the later object
    // must win, while (2, 2) lies in the first alone.
    AddOwnPuting(std::make_unique<TProbePuting>(2, false, 5, 5, 20, 20));
    UnitePuting();
    // Zero stands for no object, which works because the tags used here start at 1.
    auto tagof = [](TPutingFigure* f) { return f == nullptr ? 0 : static_cast<TProbePuting*>(f)->Tag(); };
    EXPECT_EQ(tagof(FindAnObject(7, 7)), 2);
    EXPECT_EQ(tagof(FindAnObject(2, 2)), 1);
    EXPECT_EQ(tagof(FindAnObject(30, 30)), 0);

    SelectedObject = nullptr;
    EXPECT_FALSE(SelectAnObject(30, 30));  // nothing hit, nothing was selected
    EXPECT_TRUE(SelectAnObject(2, 2));
    EXPECT_EQ(tagof(SelectedObject), 1);
    EXPECT_TRUE(SelectAnObject(30, 30));  // a selection was dropped
    EXPECT_EQ(SelectedObject, nullptr);
}

TEST_F(SceneStore, FigureLabelsNeedTheIdentityBuffer) {
    AddOwnPuting(std::make_unique<TProbePuting>(1, false));
    UnitePuting();
    // Set against the expected result, so that the false below shows the call really wrote the
    // flag.
    hasfigurelabels = true;
    WatchObjectsInScene();
    EXPECT_FALSE(hasfigurelabels);
    AddOwnPuting(std::make_unique<TProbePuting>(2, true));
    UnitePuting();
    // The label has joined the united list by now. This call alone must bring the flag up to date,
    // as WatchObjectsInScene is not run a second time.
    SetSceneIdBuffering();
    EXPECT_TRUE(hasfigurelabels);
    EXPECT_TRUE(HasMetObjects());
}

struct OverlapCase {
    const char* name;
    int spheres;
    double spacing;
    double rad;
    bool expected;
};

class SceneStoreOverlap : public SceneStore, public ::testing::WithParamInterface<OverlapCase> {};

// A sphere lies in its own neighbourhood, so a single one is enough to count as overlapping. The
// expected value is therefore true in each case that has a sphere, however far apart they are.
TEST_P(SceneStoreOverlap, EverySphereCountsAgainstItsOwnNeighbourhood) {
    const OverlapCase c = GetParam();
    for (int i = 0; i < c.spheres; ++i)
        AddSphereToFigures(i * c.spacing, 0.0, 10.0, c.rad, 1, RedSurface(), false, nullptr, nullptr, true, false);
    // A figure that is no sphere: it must neither raise the scene's flag, which the case without
    // spheres shows, nor be marked itself.
    TCylinder* cyl = AddCylinderToFigures({0, 0, 0}, {1, 0, 0}, 0, 0, 0.1, 2, RedSurface(), RedSurface(), 2.0, 0.0,
                                          false, false, true);
    // Starts from the opposite of the expected value, so a call that left the flag alone would
    // fail.
    sceneoverlapping = !c.expected;
    SetSceneOverlapping();
    EXPECT_EQ(sceneoverlapping, c.expected) << c.name;
    for (std::int32_t i = 0; i < numberoffigures; ++i) {
        const T3dfigure* f = scene[static_cast<std::size_t>(i)].get();
        if (f->Kind() == TFigureKind::Sphere) {
            EXPECT_EQ(f->Overlapping, c.expected) << c.name << " " << i;
        }
    }
    EXPECT_FALSE(cyl->Overlapping);
}

// Centres 5.0 apart with radius 1.0 leave a gap of 3.0, while at 1.9 the spheres cut into each
// other by 0.1. The 700 spheres put the last centre at 699 * 3.0 = 2097.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneStoreOverlap,
                         ::testing::Values(OverlapCase{"no sphere", 0, 1.0, 1.0, false},
                                           OverlapCase{"one sphere", 1, 1.0, 1.0, true},
                                           OverlapCase{"apart", 3, 5.0, 1.0, true},
                                           OverlapCase{"touching", 3, 1.9, 1.0, true},
                                           OverlapCase{"many apart", 700, 3.0, 0.5, true}));

TEST_F(SceneStore, OverlapIgnoresCentresThatAreNoNumbers) {
    // Neither this centre nor the 1e300 below can be converted to an integer with a defined
    // result, and every ordering comparison with a NaN is false. The call has to finish and still
    // count the spheres.
    AddSphereToFigures(std::nan(""), 0.0, 0.0, 1.0, 1, RedSurface(), false, nullptr, nullptr, true, false);
    AddSphereToFigures(1e300, -1e300, 0.0, std::numeric_limits<double>::infinity(), 1, RedSurface(), false,
                       nullptr, nullptr, true, false);
    SetSceneOverlapping();
    EXPECT_TRUE(sceneoverlapping);
}

TEST_F(SceneStore, FiguresOfAClearedSceneStartAsNewOnes) {
    // A scene whose spheres and cylinders were drawn, flagged and given pictures, then
    // cleared: the figures of the next scene must carry nothing of them.
    for (int round = 0; round < 2; ++round) {
        // The second round builds on whatever the first clear left behind, so figures that might
        // be used again are dirtied twice.
        TSphere* s = AddDisposalSphereToFigures(0, 0, 0, 1.0, 5, RedSurface(), true, true);
        TCylinder* c = AddCylinderToFigures({0, 0, 0}, {1, 0, 0}, 0.1, 0.2, 0.3, 6, RedSurface(), BlueSurface(), 2.0,
                                            0.5, true, true, true);
        s->Overlapping = c->Overlapping = true;
        s->Visible = c->Visible = true;
        s->FAddZ = c->FAddZ = -1.0;
        s->_vr = 7.0;
        ClearScene();
    }
    // A default-constructed figure serves as the reference, so the test follows the class when its
    // defaults change.
    const TSphere fresh;
    TSphere* s = AddSimpleSphereToFigures(1, 2, 3, 0.5, 9, BlueSurface(), false);
    // The spheres cleared above had pictures of their own; a simple sphere must show no pointer
    // left over from them.
    EXPECT_EQ(s->mappointer, nullptr);
    EXPECT_EQ(s->shmappointer, nullptr);
    EXPECT_EQ(s->Overlapping, fresh.Overlapping);
    EXPECT_EQ(s->Visible, fresh.Visible);
    EXPECT_EQ(s->FAddZ, fresh.FAddZ);
    EXPECT_EQ(s->_vr, fresh._vr);
    EXPECT_EQ(s->FHideFrame, fresh.FHideFrame);
    EXPECT_EQ(s->FWithEllipse, fresh.FWithEllipse);
    EXPECT_EQ(s->FTempMaps, fresh.FTempMaps);
    const TCylinder freshcyl;
    TCylinder* c = AddCylinderToFigures({0, 0, 0}, {0, 1, 0}, 0, 0, 0.1, 2, RedSurface(), RedSurface(), 2.0, 0.0,
                                        false, false, false);
    EXPECT_EQ(c->Overlapping, freshcyl.Overlapping);
    EXPECT_EQ(c->Visible, freshcyl.Visible);
    EXPECT_EQ(c->FAddZ, freshcyl.FAddZ);
    // These two are given as false in the call, so they are compared with the argument and not
    // with the fresh cylinder.
    EXPECT_FALSE(c->Transp);
    EXPECT_FALSE(c->FHideFrame);
    EXPECT_EQ(numberoffigures, 2);
}

// --- Figure creation --------------------------------------------------------------------

TEST_F(SceneStore, SphereFieldsAsGiven) {
    // The test keeps ownership of both pictures and the sphere only borrows them. They are gone
    // before TearDown runs, so FTempMaps must be false: it is true for spheres that own their
    // pictures.
    const auto map = std::make_unique<TSphereMap>();
    const auto shmap = std::make_unique<TSphereMap>();
    const tSurface col = BlueSurface();
    TSphere* s = AddSphereToFigures(1, 2, 3, 0.5, 77, col, true, map.get(), shmap.get(), false, true);
    ASSERT_EQ(numberoffigures, 1);
    EXPECT_EQ(scene[0].get(), s);
    EXPECT_EQ((TVect{s->scx, s->scy, s->scz}), (TVect{1, 2, 3}));
    EXPECT_EQ(s->scrad, 0.5);
    EXPECT_EQ(s->_id, 77);
    EXPECT_EQ(s->_col, col);
    EXPECT_TRUE(s->FHideFrame);
    EXPECT_EQ(s->mappointer, map.get());
    EXPECT_EQ(s->shmappointer, shmap.get());
    EXPECT_FALSE(s->WithShadow);
    EXPECT_TRUE(s->FWithEllipse);
    EXPECT_FALSE(s->FTempMaps);
    EXPECT_EQ(s->FAddZ, 0.0);

    // The last argument is the shadow flag here: it is true, and of the three flags checked below
    // only WithShadow follows it.
    TSphere* simple = AddSimpleSphereToFigures(4, 5, 6, 0.25, 78, col, true);
    EXPECT_EQ(numberoffigures, 2);
    EXPECT_EQ(simple->mappointer, nullptr);
    EXPECT_EQ(simple->shmappointer, nullptr);
    EXPECT_TRUE(simple->WithShadow);
    EXPECT_FALSE(simple->FHideFrame);
    EXPECT_FALSE(simple->FWithEllipse);
    EXPECT_EQ(simple->_id, 78);
}

TEST_F(SceneStore, DisposalSphereOwnsPicturesOfItsSurface) {
    const tSurface col = GreenSurface();
    TSphere* s = AddDisposalSphereToFigures(0, 0, 10, 1, 5, col, true, false);
    ASSERT_NE(s->mappointer, nullptr);
    ASSERT_NE(s->shmappointer, nullptr);
    EXPECT_TRUE(s->FTempMaps);
    EXPECT_FALSE(s->FHideFrame);
    TSphereMap lit{}, dark{};
    // The expected pictures are made separately from the same surface; the third argument chooses
    // between the lit picture and the one in shadow.
    GetSphereMapWithScheme(col, nullptr, false, false, lit);
    GetSphereMapWithScheme(col, nullptr, true, false, dark);
    EXPECT_EQ(*s->mappointer, lit);
    EXPECT_EQ(*s->shmappointer, dark);
    // Guards the two comparisons above: if both pictures were equal, a sphere that had them
    // swapped would pass.
    EXPECT_NE(lit, dark);
    // Making the shadow picture must not leave this global switched on for later drawing.
    EXPECT_FALSE(AlwaysInShadow);
}

TEST_F(SceneStore, CylinderFieldsAsGiven) {
    const tSurface c1 = RedSurface(), c2 = BlueSurface();
    // The positions, ranges, radius, number and colours all differ from one another, so two of
    // them exchanged on the way to their fields would be noticed.
    TCylinder* c = AddCylinderToFigures({1, 2, 3}, {4, 5, 6}, 0.3, 0.4, 0.1, 9, c1, c2, 0.5, 0.05, true, true, false);
    EXPECT_EQ(c->scpos1, (TVect{1, 2, 3}));
    EXPECT_EQ(c->scpos2, (TVect{4, 5, 6}));
    EXPECT_EQ(c->scrange1, 0.3);
    EXPECT_EQ(c->scrange2, 0.4);
    EXPECT_EQ(c->scrad, 0.1);
    EXPECT_EQ(c->_id, 9);
    EXPECT_EQ(c->_col1, c1);
    EXPECT_EQ(c->_col2, c2);
    EXPECT_EQ(c->_kcol1, 0.5);
    EXPECT_EQ(c->_kmidcol, 0.05);
    EXPECT_TRUE(c->FHideFrame);
    EXPECT_TRUE(c->Transp);
    EXPECT_TRUE(c->Transparent());
    EXPECT_FALSE(c->WithShadow);
}

}  // namespace
}  // namespace qm::test

// The scene of a drag move, where only the moved atoms' figures are put in place, draws
// and picks exactly as a scene generated anew for the same molecule: the picture, the
// depth and identity buffers and the figure under every point.
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "current/CameraFitting.h"
#include "mainform_fixture.h"
#include "render/SchemeProps_u.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm::test {
namespace {

// What a frame left: the picture, the depth and identity buffers, what a click picks on
// a grid of points (-1 nothing, an atom's index, -2 - a bond's index), and the scene's
// figures (kind, identity, and the places of spheres and cylinders, bit for bit).
struct TFrameRecord {
    std::vector<std::uint64_t> figures;
    std::vector<IntColor> pixels;
    std::vector<std::uint32_t> depth;
    std::vector<Ident> ids;
    std::vector<std::int32_t> picks;
    bool operator==(const TFrameRecord&) const = default;
};

TFrameRecord RecordFrame(int pickstep = 3) {
    TFrameRecord r;
    const auto add = [&r](double v) { r.figures.push_back(std::bit_cast<std::uint64_t>(v)); };
    for (std::int32_t i = 0; i < numberoffigures; ++i) {
        const T3dfigure& f = *scene[static_cast<std::size_t>(i)];
        r.figures.push_back(static_cast<std::uint64_t>(f.Kind()) << 32 | f._id);
        if (f.Kind() == TFigureKind::Sphere) {
            const auto& sphere = static_cast<const TSphere&>(f);
            for (const double v : {sphere.scx, sphere.scy, sphere.scz, sphere.scrad}) add(v);
        } else if (f.Kind() == TFigureKind::Cylinder) {
            const auto& c = static_cast<const TCylinder&>(f);
            for (const double v : {c.scpos1.x, c.scpos1.y, c.scpos1.z, c.scpos2.x, c.scpos2.y, c.scpos2.z, c.scrange1,
                                   c.scrange2, c.scrad})
                add(v);
        }
    }
    r.pixels.assign(SceneBitmap.Bits(), SceneBitmap.Bits() + SceneBitmap.PixelCount());
    for (int y = Depth.BegY(); y <= Depth.LastY(); ++y)
        if (const float* row = Depth.Ptr(Depth.BegX(), y); row != nullptr)
            for (int x = 0; x < Depth.Width(); ++x) r.depth.push_back(std::bit_cast<std::uint32_t>(row[x]));
    for (int y = IdBuffer.BegY(); y <= IdBuffer.LastY(); ++y)
        if (const IdentInfo* row = IdBuffer.Ptr(IdBuffer.BegX(), y); row != nullptr)
            for (int x = 0; x < IdBuffer.Width(); ++x) r.ids.push_back(row[x].id);
    for (int y = 0; y < ImageHeight; y += pickstep)
        for (int x = 0; x < ImageWidth; x += pickstep) {
            std::int32_t num = -1;
            bool isbond = false;
            r.picks.push_back(FindAFigure(x, y, num, isbond) ? (isbond ? -2 - num : num) : -1);
        }
    return r;
}

// Ethanol (C C O, then the hydrogens; the oxygen has two bonds) with shadows and atom
// edges, so that the shadow map and the identity buffer take part.
class DragSceneTest : public StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(form->OpenFile(TestData("ethanol.xyz").string(), jftUnknown));
        ASSERT_EQ(AtomsCount, 9);
        savedshadows = info->drawshadows;
        savededges = info->DrawAtomsEdges;
        info->drawshadows = true;
        info->DrawAtomsEdges = true;
        SyncSceneScheme(*info);
        for (std::int32_t i = 0; i < AtomsCount; ++i) start.push_back(atoms[static_cast<std::size_t>(i)]->pos);
        GenerateScene();
        form->DrawOnImage(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        if (form != nullptr) {
            info->drawshadows = savedshadows;
            info->DrawAtomsEdges = savededges;
            SyncSceneScheme(*info);
        }
        StopWindow();
    }

    void RestoreStart() {
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            atoms[static_cast<std::size_t>(i)]->pos = start[static_cast<std::size_t>(i)];
        GenerateScene();
        form->DrawOnImage(true);
    }

    // A drag of the atom through the pointer offsets; after each move the frame, taken
    // either as the move left it or after the scene was generated anew.
    std::vector<TFrameRecord> Drag(std::int32_t atom, int type, bool regenerate) {
        RestoreStart();
        const TVPos p = CountVPos(atoms[static_cast<std::size_t>(atom)]->pos);
        const int x0 = static_cast<int>(std::lround(p.vx));
        const int y0 = ImageHeight - static_cast<int>(std::lround(p.vy)) - 1;
        form->flastx = x0;
        form->flasty = y0;
        form->EnableAtomDragging(atom, type);
        // The drag's scenes are put in place, not generated anew.
        EXPECT_TRUE(GenerateSceneAfterMove({}));
        std::vector<TFrameRecord> frames;
        for (const auto& [dx, dy] : {std::pair{6, 2}, {-3, 9}, {14, -7}, {-25, -12}, {2, 1}, {30, 18}}) {
            TPictureMouseEvent e;
            e.buttons = Qt::LeftButton;
            e.x = x0 + dx;
            e.y = y0 + dy;
            form->AtomMoving(e);
            if (regenerate) {
                GenerateScene();
                form->DrawOnImage(true);
            }
            frames.push_back(RecordFrame());
        }
        form->DisableAtomDragging();
        return frames;
    }

    // The atoms moved to `to` and drawn as a drag move draws them; whether the figures
    // were put in place.
    bool MoveOnly(const std::vector<std::int32_t>& moved, const std::vector<TVect>& to) {
        for (std::size_t k = 0; k < moved.size(); ++k) atoms[static_cast<std::size_t>(moved[k])]->pos = to[k];
        const bool inplace = GenerateSceneAfterMove(moved);
        form->DrawOnImage(true);
        return inplace;
    }

    // The frame after the atoms moved to `to` with the scene put in place (or
    // generated, as GenerateSceneAfterMove decides), against the frame of a scene
    // generated anew; whether the figures were put in place.
    bool MoveAndCompare(const std::vector<std::int32_t>& moved, const std::vector<TVect>& to) {
        for (std::size_t k = 0; k < moved.size(); ++k) atoms[static_cast<std::size_t>(moved[k])]->pos = to[k];
        const bool inplace = GenerateSceneAfterMove(moved);
        form->DrawOnImage(true);
        const TFrameRecord fast = RecordFrame(pickstep);
        GenerateScene();
        form->DrawOnImage(true);
        EXPECT_TRUE(fast == RecordFrame(pickstep));
        return inplace;
    }

    std::vector<TVect> start;
    // The spacing of the points picked at (pixels).
    int pickstep = 3;
    bool savedshadows = false;
    bool savededges = false;
};

TEST_F(DragSceneTest, DragMovesDrawAndPickAsScenesGeneratedAnew) {
    // Type 0 moves the oxygen alone and shows its two bond lengths and its angle; type 2
    // moves the whole molecule.
    for (const int type : {0, 2}) {
        SCOPED_TRACE(type);
        const std::vector<TFrameRecord> fast = Drag(2, type, false);
        const std::vector<TVect> fastpos = [] {
            std::vector<TVect> v;
            for (std::int32_t i = 0; i < AtomsCount; ++i) v.push_back(atoms[static_cast<std::size_t>(i)]->pos);
            return v;
        }();
        const std::vector<TFrameRecord> full = Drag(2, type, true);
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            ASSERT_EQ(CoordsDist2(fastpos[static_cast<std::size_t>(i)], atoms[static_cast<std::size_t>(i)]->pos), 0.0);
        ASSERT_EQ(fast.size(), full.size());
        for (std::size_t k = 0; k < fast.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_FALSE(fast[k].depth.empty());
            EXPECT_FALSE(fast[k].ids.empty());
            EXPECT_TRUE(fast[k].figures == full[k].figures);
            EXPECT_TRUE(fast[k].pixels == full[k].pixels);
            EXPECT_TRUE(fast[k].depth == full[k].depth);
            EXPECT_TRUE(fast[k].ids == full[k].ids);
            EXPECT_TRUE(fast[k].picks == full[k].picks);
        }
        // The drag changed the picture.
        EXPECT_FALSE(fast.front().pixels == fast.back().pixels);
    }
}

TEST_F(DragSceneTest, MovesThatChangeWhichFiguresExistGenerateTheScene) {
    const TVect c = start[1];
    const TVect o = start[2];
    const TVect along = MultVect(SubstrVects(o, c), 1.0 / std::sqrt(CoordsDist2(o, c)));
    // An ordinary move: in place.
    EXPECT_TRUE(MoveAndCompare({2}, {SumVects(o, {0.2, -0.1, 0.3})}));
    // The oxygen 0.2 angstrom from its carbon: the spheres swallow the C-O cylinder.
    EXPECT_FALSE(MoveAndCompare({2}, {SumVects(c, MultVect(along, 0.2))}));
    // Still inside: the bond stays without a cylinder, in place.
    EXPECT_TRUE(MoveAndCompare({2}, {SumVects(c, MultVect(along, 0.25))}));
    // Out again: the cylinder comes back.
    EXPECT_FALSE(MoveAndCompare({2}, {o}));
    // A hydrogen moved onto another (within 0.1 angstrom): one of them is drawn over.
    EXPECT_FALSE(MoveAndCompare({7}, {SumVects(start[6], {0.05, 0.0, 0.0})}));
    // While two atoms coincide, every move generates the scene.
    EXPECT_FALSE(MoveAndCompare({3}, {SumVects(start[3], {0.1, 0.1, 0.0})}));
    // Apart again, and then in place once more.
    EXPECT_FALSE(MoveAndCompare({7}, {start[7]}));
    EXPECT_TRUE(MoveAndCompare({7, 8}, {SumVects(start[7], {0.0, 0.3, 0.0}), SumVects(start[8], {0.0, 0.3, 0.0})}));
    // A selected atom is drawn in the selection's colour: a selection change since the
    // last scene sends the move to a full generation.
    selected.AddSelected(0, false);
    EXPECT_FALSE(MoveAndCompare({0}, {SumVects(start[0], {0.1, 0.0, 0.0})}));
    EXPECT_TRUE(MoveAndCompare({0}, {SumVects(start[0], {0.2, 0.0, 0.0})}));
    selected.DeselectAll();
}

TEST_F(DragSceneTest, ManyMovedAtomsAreCheckedForCoincidenceAmongThemselvesAndWithTheOthers) {
    // A block of 13 x 13 x 13 carbon atoms 1.54 angstrom apart, bonded along x: enough
    // moved atoms for the checks that do not compare every pair.
    constexpr int Side = 13;
    ClearMolecule();
    for (int k = 0; k < Side; ++k)
        for (int j = 0; j < Side; ++j)
            for (int i = 0; i < Side; ++i) {
                AddAtom(i * 1.54, j * 1.54, k * 1.54, 6);
                if (i > 0) AddBond(AtomsCount - 2, AtomsCount - 1, btSingle);
            }
    AtomsChanged_NoLog(true);
    UpdateShownKoordinates();
    pickstep = 24;  // picking looks at every atom and bond
    start.clear();
    for (std::int32_t i = 0; i < AtomsCount; ++i) start.push_back(atoms[static_cast<std::size_t>(i)]->pos);
    RestoreStart();
    const auto shifted = [this](const std::vector<std::int32_t>& moved, const TVect& by) {
        std::vector<TVect> to;
        for (const std::int32_t a : moved) to.push_back(SumVects(atoms[static_cast<std::size_t>(a)]->pos, by));
        return to;
    };
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < AtomsCount; ++i) all.push_back(i);
    // The whole block, twice in a row: found apart the first time, still apart (shifted
    // alike) the second.
    EXPECT_TRUE(MoveOnly(all, shifted(all, {0.3, -0.2, 0.1})));
    EXPECT_TRUE(MoveAndCompare(all, shifted(all, {-0.1, 0.4, 0.2})));
    // After a move of the block, one moved atom onto another moved one (not bonded to it:
    // its cylinders stay).
    EXPECT_TRUE(MoveOnly(all, shifted(all, {0.1, 0.0, 0.0})));
    std::vector<TVect> to = shifted(all, {0.1, 0.1, 0.1});
    to[0] = SumVects(to[Side * Side], {0.0, 0.05, 0.0});
    EXPECT_FALSE(MoveAndCompare(all, to));
    EXPECT_FALSE(MoveAndCompare(all, start));
    EXPECT_TRUE(MoveAndCompare(all, shifted(all, {0.2, 0.0, 0.0})));
    // All but the last 297 atoms: apart among themselves; then one layer up and a little,
    // which puts moved atoms 0.05 angstrom from the unmoved ones of the layer above
    // (bonded only along x: no cylinder changes).
    const std::vector<std::int32_t> most(all.begin(), all.begin() + 1900);
    EXPECT_TRUE(MoveOnly(most, shifted(most, {0.0, 0.3, 0.0})));
    EXPECT_TRUE(MoveAndCompare(most, shifted(most, {0.0, -0.3, 0.0})));
    EXPECT_TRUE(MoveOnly(most, shifted(most, {0.0, 0.1, 0.0})));
    EXPECT_FALSE(MoveAndCompare(most, shifted(most, {0.0, -0.1, 1.59})));
}

}  // namespace
}  // namespace qm::test

// The free helpers of the atom and bond objects, the sphere-picture cache and the
// caption record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/MyStreams_u.h"
#include "render/SchemeProps_u.h"
#include "render/atombondclasses_u.h"
#include "render/picsandcaptions.h"
#include "render/withspheremaps.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

TEST(BondOrderToType, Table) {
    const struct {
        double order;
        TBondType type;
    } cases[] = {{0.0, btHBond},  {0.55, btHBond},    {0.56, btSingle}, {1.0, btSingle}, {1.19, btSingle},
                 {1.2, btAromatic}, {1.5, btAromatic}, {1.65, btDouble}, {2.0, btDouble}, {2.49, btDouble},
                 {2.5, btTriple}, {3.0, btTriple}};
    for (const auto& c : cases) EXPECT_EQ(BondOrderToType(c.order), c.type) << c.order;
}

TEST(SetCylsToRound, OneCentredOffsetOrACircleOfThem) {
    std::vector<TVect> cyls;
    SetCylsToRound(0.1, 1, cyls);
    ASSERT_EQ(cyls.size(), 1u);
    EXPECT_EQ(cyls[0], NilVect());
    SetCylsToRound(0.1, 3, cyls);
    ASSERT_EQ(cyls.size(), 3u);
    const double r = 0.1 * 0.8 / std::sin(std::numbers::pi / 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cyls[i].VectRad(), r, 1e-12);
        EXPECT_EQ(cyls[i].z, 0.0);
    }
    EXPECT_NEAR(cyls[0].x, r, 1e-12);
    SetCylsToRound(0.1, 0, cyls);
    EXPECT_TRUE(cyls.empty());
}

TEST(CountLineCoordsToAvoidSphereIntersection, EndsOffTheSurfaces) {
    TVect p1, p2;
    ASSERT_TRUE(CountLineCoordsToAvoidSphereIntersection({0, 0, 0}, {4, 0, 0}, 1.0, 0.5, 0.1, p1, p2));
    EXPECT_NEAR(p1.x, 1.1, 1e-12);
    EXPECT_NEAR(p2.x, 3.4, 1e-12);
    // Closer than the smaller of the radii sum plus gap and 0.05.
    const TVect keep{9, 9, 9};
    p1 = keep;
    EXPECT_FALSE(CountLineCoordsToAvoidSphereIntersection({0, 0, 0}, {0.04, 0, 0}, 1.0, 1.0, 0.1, p1, p2));
    EXPECT_EQ(p1, keep);
    EXPECT_TRUE(CountLineCoordsToAvoidSphereIntersection({0, 0, 0}, {0.06, 0, 0}, 1.0, 1.0, 0.1, p1, p2));
}

// Making sphere pictures sets the lights and fog from the scheme: the fixture puts them
// back for the tests that follow.
class SphereMaps : public SceneTest {};

TEST_F(SphereMaps, FreeMapPointersKeepsHydrogenCarbonAndOxygen) {
    for (const int t : {1, 6, 7, 8, 17}) ASSERT_NE(MapPointer(t), nullptr);
    for (const int t : {1, 6, 7, 8, 17}) ASSERT_NE(ShMapPointer(t), nullptr);
    AddAtomOfType(17);
    FreeMapPointers();
    EXPECT_NE(mappointers[1].pmap, nullptr);
    EXPECT_NE(mappointers[6].pmap, nullptr);
    EXPECT_NE(mappointers[8].pmap, nullptr);
    EXPECT_NE(shmappointers[8].pmap, nullptr);
    EXPECT_NE(mappointers[17].pmap, nullptr);  // still used
    EXPECT_EQ(mappointers[7].pmap, nullptr);
    EXPECT_EQ(shmappointers[7].pmap, nullptr);
    RemovedAtomOfType(17);
    FreeMapPointers();
    EXPECT_EQ(mappointers[17].pmap, nullptr);
    // Out-of-table types are the dummy atom's picture; unknown vector kinds have none.
    EXPECT_EQ(MapPointer(300), MapPointer(0));
    EXPECT_EQ(GetVectsMapPointer(VectTypesCount), nullptr);
    EXPECT_NE(GetVectsMapPointer(vtDipole), nullptr);
}

TEST_F(SphereMaps, ASchemeChangeDropsEveryPictureAndRescalesTheSelection) {
    ASSERT_NE(MapPointer(6), nullptr);
    ASSERT_NE(SelWhiteMapPointer(), nullptr);
    ASSERT_NE(VanMapPointer(), nullptr);
    const tSurface saved = SelectSurface;
    AllSchemeChanged();
    EXPECT_EQ(mappointers[6].pmap, nullptr);
    EXPECT_EQ(pselwhitemap, nullptr);
    EXPECT_EQ(pvanmap, nullptr);
    EXPECT_NEAR(SelectSurface.ambient.red * (info->mainlight.ambint + 0.0001), 0.7, 1e-9);
    EXPECT_NEAR(SelectSurface.diffuse.blue * (info->mainlight.diffint + 0.0001), 0.28, 1e-9);
    SelectSurface = saved;
    InstallSphereMapsHooks();
    EXPECT_EQ(SchemeHooks.AllSchemeChanged, &AllSchemeChanged);
    SchemeHooks.AllSchemeChanged = nullptr;
}

TEST(CaptionData, DefaultsAndStyleComparison) {
    const TCaptionData c;
    EXPECT_TRUE(c.IsNil());
    EXPECT_EQ(c.ffont.Name, QStringLiteral("Courier new"));
    EXPECT_EQ(c.ffont.Size(), 12);
    EXPECT_EQ(c.ffont.Style, fsBold);
    EXPECT_EQ(c.ffont.Color, clBlack);
    EXPECT_TRUE(c.fOnAtom);
    EXPECT_TRUE(c.fwithlineto);
    EXPECT_FALSE(c.fstyle3d);
    EXPECT_DOUBLE_EQ(c.fSizeKoef, 0.6);
    EXPECT_TRUE(c.fpropsize);
    EXPECT_EQ(c.fsurf, BlueSurface());

    TCaptionData d;
    d.ftext = "C1";
    d.fsurf = RedSurface();
    EXPECT_TRUE(c.StyleEqual(d));
    d.ffont.Color = clRed;
    EXPECT_FALSE(c.StyleEqual(d));
    d.UpdateSurfaceByFont();
    EXPECT_EQ(d.fsurf, CaptionSurface(TColorToInt(clRed)));

    TCaptionData e;
    e.Assign(d);
    EXPECT_EQ(e.ftext, "C1");
    EXPECT_TRUE(e.StyleEqual(d));
    TCaptionData f;
    f.ftext = "kept";
    f.AssignPropsOnly(d);
    EXPECT_EQ(f.ftext, "kept");
    EXPECT_TRUE(f.StyleEqual(d));
}

TEST(CaptionData, StyleStreamRoundTripIsByteIdentical) {
    TCaptionData c;
    c.ftext = "not stored";
    c.fSizeKoef = 0.75;
    c.FSmallDigits = true;
    c.ffont.Color = 0x008000;
    TMemoryStream first;
    c.WriteStyleToStream(first);
    TMemoryStream reread(first.Bytes());
    TCaptionData back;
    back.ReadStyleFromStream(reread);
    EXPECT_TRUE(back.IsNil());
    EXPECT_TRUE(back.StyleEqual(c));
    TMemoryStream second;
    back.WriteStyleToStream(second);
    EXPECT_EQ(first.Bytes(), second.Bytes());
}

TEST(SharedCaption, CaptionsWithoutTextShareTheRecordOfTheirStyleUntilEdited) {
    TCaptionStyleRec odd;
    odd.fOnAtom = !odd.fOnAtom;
    odd.ffont.Name = QStringLiteral("Odd font");
    const TSharedCaption fresh;
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(*fresh), TCaptionStyleRec());
    EXPECT_TRUE(fresh->ftext.empty());
    const TSharedCaption a(odd), b(odd);
    EXPECT_EQ(&*a, &*b);
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(*a), odd);

    // A copy of a shared caption shares; the first edit gives the holder its own record,
    // which stays where it is through later edits and assignments.
    TSharedCaption c = a;
    EXPECT_EQ(&*c, &*a);
    TCaptionData& own = c.Edit();
    EXPECT_NE(&own, &*a);
    own.ftext = "OH";
    EXPECT_TRUE(a->ftext.empty());
    c.AssignPropsOnly(TSharedCaption());
    c = fresh;
    EXPECT_EQ(&*c, &own);
    EXPECT_FALSE(c.IsShared());
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(*c), TCaptionStyleRec());

    // Copies of an own record are records of their own: a change of one (as a label
    // makes) leaves the other (as an undo snapshot holds it) as it was.
    own.ftext = "OH";
    TSharedCaption kept = c;
    EXPECT_NE(&*kept, &*c);
    c.Edit().ftext = "changed";
    EXPECT_EQ(kept->ftext, "OH");

    // The style given to a shared caption replaces its record; an own record takes it in
    // place with its text.
    TSharedCaption d;
    d.AssignPropsOnly(a);
    EXPECT_EQ(&*d, &*a);
    kept.AssignPropsOnly(a);
    EXPECT_EQ(kept->ftext, "OH");
    EXPECT_TRUE(kept->StyleEqual(odd));

    // A caption copied into a holder shares the style's record only when it has neither
    // a text nor another style.
    TCaptionData plain(odd), labelled(odd), other(odd);
    labelled.ftext = "C1";
    other.fSizeKoef = 0.7;
    TSharedCaption e, f, g;
    e.AssignSharingStyle(plain, a);
    f.AssignSharingStyle(labelled, a);
    g.AssignSharingStyle(other, a);
    EXPECT_EQ(&*e, &*a);
    EXPECT_FALSE(f.IsShared());
    EXPECT_EQ(f->ftext, "C1");
    EXPECT_FALSE(g.IsShared());
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(*g), static_cast<const TCaptionStyleRec&>(other));
}

}  // namespace
}  // namespace qm::test

// Applying the current display scheme: only a change or the mixed display applies, and
// applying gives every caption the scheme's style while keeping its text.
#include "current/SchemeApplying.h"
#include "current_fixture.h"

namespace qm::test {
namespace {

class SchemeApplying : public CurrentMoleculeTest {
protected:
    void TearDown() override {
        SchemesData.curscheme = 0;
        SchemesData.MixedSchemesMode = false;
        ApplyCurScheme();
        CurrentMoleculeTest::TearDown();
    }
    static TCaptionStyleRec OddStyle() {
        TCaptionStyleRec style;
        style.fSizeKoef = 3.25;
        style.fstyle3d = !style.fstyle3d;
        return style;
    }
};

TEST_F(SchemeApplying, AChosenSchemeIsAppliedWithItsCaptionStyle) {
    ASSERT_GE(SchemesData.SchemesCount, 3);
    SchemesData.curscheme = 0;
    SchemesData.appliedscheme = 0;
    Build({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}}, {{0, 1}});
    atoms[0]->caption.ftext = "C1 label";
    atoms[0]->caption.AssignPropsOnly(OddStyle());
    bonds[0]->caption.Edit().AssignPropsOnly(OddStyle());

    // The applied scheme again, without the mixed display: nothing happens.
    ApplyCurScheme();
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(atoms[0]->caption), OddStyle());

    SchemesData.curscheme = 2;
    SchemesData.MixedSchemesMode = true;
    ApplyCurScheme();
    EXPECT_EQ(SchemesData.appliedscheme, 2);
    EXPECT_EQ(info, SchemesData.schemes[2].get());
    EXPECT_FALSE(SchemesData.MixedSchemesMode);
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(atoms[0]->caption), info->captionstyle);
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(*bonds[0]->caption), info->captionstyle);
    // The new scheme's automatic labels are recomputed: without them every caption
    // text goes, the typed one too.
    ASSERT_FALSE(info->AutoLabelsOnAtoms);
    EXPECT_EQ(atoms[0]->caption.ftext, "");

    // The mixed display applies the same scheme again.
    atoms[0]->caption.AssignPropsOnly(OddStyle());
    SchemesData.MixedSchemesMode = true;
    ApplyCurScheme();
    EXPECT_EQ(static_cast<const TCaptionStyleRec&>(atoms[0]->caption), info->captionstyle);
}

TEST_F(SchemeApplying, AnIndexOutsideTheListChangesNothing) {
    SchemesData.curscheme = 0;
    ApplyCurScheme();
    SchemesData.curscheme = SchemesData.SchemesCount;
    ApplyCurScheme();
    EXPECT_EQ(SchemesData.appliedscheme, 0);
    EXPECT_EQ(info, SchemesData.schemes[0].get());
}

}  // namespace
}  // namespace qm::test

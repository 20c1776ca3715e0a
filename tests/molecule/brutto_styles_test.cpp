// The display styles of atom and bond types that schemes store.
#include <gtest/gtest.h>

#include "molecule/BasicMolDecl_u_styles.h"

namespace qm {
namespace {

TEST(BruttoStyles, AssignCopiesTheStyle) {
    TAtomTypeInfo a;
    EXPECT_EQ(a.Radius, 0.0);
    EXPECT_FALSE(a.FHideFrame);
    a.unusedbuff = 5;
    a.Surf.ambient.red = 0.5;
    a.Surf.shininess = 12;
    a.Radius = 0.7;
    a.FHideFrame = true;
    a.FWithEllipse = true;
    TAtomTypeInfo b;
    b.Assign(a);
    EXPECT_EQ(b.Surf, a.Surf);
    EXPECT_EQ(b.Radius, 0.7);
    EXPECT_TRUE(b.FHideFrame);
    EXPECT_TRUE(b.FWithEllipse);
    EXPECT_EQ(b.unusedbuff, 0);

    TBondTypeInfo s;
    s.Style = doublecylinder;
    s.Radius = 0.1;
    s.surf.diffuse.green = 1;
    s.unusedbuffer = 3;
    s.Number = 2;
    s.KInterColor = 0.25;
    s.F2dStyle = true;
    s.F2dLineType = 4;
    s.F2dStick1Pen.Width = 3;
    s.F2dStick2Pen.Color = 0x00FF00;
    TBondTypeInfo t;
    t.Assign(s);
    EXPECT_EQ(t.Style, doublecylinder);
    EXPECT_EQ(t.surf, s.surf);
    EXPECT_EQ(t.Number, 2);
    EXPECT_EQ(t.KInterColor, 0.25);
    EXPECT_TRUE(t.F2dStyle);
    EXPECT_EQ(t.F2dLineType, 4);
    EXPECT_EQ(t.F2dStick1Pen, s.F2dStick1Pen);
    EXPECT_EQ(t.F2dStick2Pen, s.F2dStick2Pen);
    EXPECT_EQ(t.unusedbuffer, 0.0);
    s.F2dStick1Pen.Width = 9;  // the copy has pens of its own
    EXPECT_EQ(t.F2dStick1Pen.Width, 3);
}

}  // namespace
}  // namespace qm

#include "foundation/QuillomarProgData_u.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ProgramVersion, IsBuildNumberAndSuffix) {
    const std::string v = GetQuillomarFullVerNum();
    EXPECT_EQ(v, "818b");
    EXPECT_EQ(v, GetQuillomarFullVerNum());
    EXPECT_EQ(v.find(' '), std::string::npos);
    EXPECT_NE(v.front(), '0');
}

}  // namespace
}  // namespace qm

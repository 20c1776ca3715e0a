// The file-kind enumeration: its order (the loader dispatches by index) and its names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "results/filetypes_u.h"

namespace qm {
namespace {

TEST(FileKindNames, OrderIsFixed) {
    EXPECT_EQ(JobFileTypesCount, 68);
    const std::pair<TJobFileType, int> fixed[] = {
        {jftGauss, 0},          {jftGaussOrGamess, 3},      {jftCube, 7},          {jftMultyStructXYZ, 15},
        {jftStandInp, 22},      {jftMolden, 30},            {jftSpartanOut, 31},   {jftMultXYZEmpire, 39},
        {jftMDL, 44},           {jftVaspMovie, 48},         {jftMDLMol2, 53},      {jftGaussFreqChk, 54},
        {jftxtbGauss, 58},      {jftGamessTRJ, 63},         {jftSTLSurf, 64},      {jftQuillomarData, 65},
        {jftQuillomarJobsList, 66}, {jftUnknown, 67},
    };
    for (const auto& [kind, index] : fixed) EXPECT_EQ(static_cast<int>(kind), index) << JobFileTypeName(kind);
}

TEST(FileKindNames, EveryKindHasItsOwnNameAndReadsBack) {
    std::set<std::string> names;
    for (int i = 0; i < JobFileTypesCount; ++i) {
        const auto kind = static_cast<TJobFileType>(i);
        const std::string name(JobFileTypeName(kind));
        ASSERT_TRUE(name.starts_with("jft")) << i;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(JobFileTypeFromName(name), kind);
    }
    EXPECT_EQ(JobFileTypeName(jftGauss), "jftGauss");
    EXPECT_EQ(JobFileTypeName(jftpriroda), "jftpriroda");
    EXPECT_EQ(JobFileTypeName(jftQuillomarJobsList), "jftQuillomarJobsList");
    EXPECT_EQ(JobFileTypeName(jftUnknown), "jftUnknown");
}

TEST(FileKindNames, UnknownNamesAndValues) {
    EXPECT_EQ(JobFileTypeName(static_cast<TJobFileType>(68)), "");
    EXPECT_EQ(JobFileTypeName(static_cast<TJobFileType>(255)), "");
    EXPECT_FALSE(JobFileTypeFromName("jftgauss").has_value());  // the spelling is exact
    EXPECT_FALSE(JobFileTypeFromName("").has_value());
    EXPECT_FALSE(JobFileTypeFromName("Gauss").has_value());
}

}  // namespace
}  // namespace qm

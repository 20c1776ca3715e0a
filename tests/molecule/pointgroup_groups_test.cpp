// Point groups by name: the generators and main operations of every family, the
// group's frame, the names and symmetry numbers of the group table, GAMESS group lines
// and the correspondence tables of a fitted group.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/PointGroup_U.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;
using ::testing::HasSubstr;

constexpr double pi = std::numbers::pi;

bool MatricesNear(const TRotMatrix& a, const TRotMatrix& b, double tol = 1e-7) {
    const TRotMatrixAsArr x = MatToMatAsArr(a);
    const TRotMatrixAsArr y = MatToMatAsArr(b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(x[i][j] - y[i][j]) > tol) return false;
    return true;
}

// Every product of the generators: the elements of the group they generate, or an empty
// list when more than `limit` elements appear (the generators do not close).
std::vector<TRotMatrix> Closure(const TPointGroup& group, std::size_t limit = 400) {
    std::vector<TRotMatrix> elements{BlankMatrix()};
    for (std::size_t k = 0; k < elements.size(); ++k) {
        for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) {
            const TRotMatrix next = MultMatrixes(elements[k], group.GetGenerator(g));
            bool known = false;
            for (const TRotMatrix& e : elements)
                if (MatricesNear(e, next)) {
                    known = true;
                    break;
                }
            if (!known) elements.push_back(next);
            if (elements.size() > limit) return {};
        }
    }
    return elements;
}

struct GroupCase {
    const char* name;
    int generators;
    int mainoperations;
    int order;         // elements of the group
    int maxaxisorder;  // MaxAxisOrder
};

// Group orders: Cn n, Cnh 2n, Cnv 2n, Sn n (even n), Dn 2n, Dnh and Dnd 4n, T 12,
// Td Th O 24, Oh 48, I 60, Ih 120.
const GroupCase kGroups[] = {
    {"C1", 1, 1, 1, 1},      {"Ci", 1, 1, 2, 1},      {"Cs", 1, 1, 2, 1},     {"C2", 1, 1, 2, 2},
    {"C5", 1, 1, 5, 5},      {"C16", 1, 1, 16, 16},   {"C2v", 2, 3, 4, 2},    {"C3v", 2, 4, 6, 3},
    {"C6v", 2, 7, 12, 6},    {"C16v", 2, 17, 32, 16}, {"C2h", 2, 2, 4, 2},    {"C3h", 2, 2, 6, 3},
    {"C16h", 2, 2, 32, 16},  {"S4", 1, 1, 4, 4},      {"S6", 1, 1, 6, 6},     {"S16", 1, 1, 16, 16},
    {"D2", 2, 3, 4, 2},      {"D3", 2, 4, 6, 3},      {"D16", 2, 17, 32, 16}, {"D2d", 2, 5, 8, 4},
    {"D3d", 2, 7, 12, 6},    {"D8d", 2, 17, 32, 16},  {"D2h", 3, 4, 8, 2},    {"D3h", 3, 5, 12, 3},
    {"D6h", 3, 8, 24, 6},    {"D16h", 3, 18, 64, 16}, {"T", 2, 4, 12, 3},     {"Td", 3, 4, 24, 3},
    {"Th", 3, 4, 24, 3},     {"O", 3, 9, 24, 4},      {"Oh", 4, 7, 48, 4},    {"I", 3, 11, 60, 5},
    {"Ih", 3, 11, 120, 5},
};

TEST(PointGroupFromName, FamiliesHaveTheirGeneratorsOperationsAndOrders) {
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.name);
        const TPointGroup group = GetPointGroupFromName(c.name);
        EXPECT_EQ(group.GeneratorsCount(), c.generators);
        EXPECT_EQ(group.MainOperationsCount(), c.mainoperations);
        EXPECT_EQ(group.MaxAxisOrder(), c.maxaxisorder);
        EXPECT_EQ(static_cast<int>(Closure(group).size()), c.order);
        for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g)
            EXPECT_NEAR(std::fabs(GetMatrixDet(group.GetGenerator(g))), 1.0, 1e-12);
    }
}

TEST(PointGroupFromName, MainOperationsAreElementsOfTheGroup) {
    // The displayed elements of the axial families and of O, Oh, I and Ih lie in the group.
    for (const char* name : {"C2v", "C5v", "D4", "D3d", "D5h", "C4h", "S8", "O", "Oh", "I", "Ih"}) {
        SCOPED_TRACE(name);
        const TPointGroup group = GetPointGroupFromName(name);
        const std::vector<TRotMatrix> elements = Closure(group);
        ASSERT_FALSE(elements.empty());
        for (std::int32_t k = 0; k < group.MainOperationsCount(); ++k) {
            const TRotMatrix m = group.MainOperationSlot(k).rotmatrix;
            bool member = false;
            for (const TRotMatrix& e : elements) member = member || MatricesNear(e, m, 1e-6);
            EXPECT_TRUE(member) << "main operation " << k;
            EXPECT_TRUE(group.MainOperationSlot(k).ShouldBeShown);
        }
    }
}

TEST(PointGroupFromName, KeepsTheNameAsWrittenAndIgnoresCaseAndBlanks) {
    const TPointGroup group = GetPointGroupFromName(" C2v ");
    EXPECT_EQ(group.Name(), " C2v ");
    EXPECT_EQ(group.GeneratorsCount(), 2);
    EXPECT_EQ(group.MainOperationsCount(), 3);
    EXPECT_TRUE(MatrixIsBlank(group.SpecMatrix()));
    EXPECT_EQ(GetPointGroupFromName("oH").GeneratorsCount(), 4);
}

TEST(PointGroupFromName, D3dAndS4UseRotationReflections) {
    const TPointGroup d3d = GetPointGroupFromName("d3d");
    EXPECT_EQ(d3d.GetGeneratorOperation(0).FType, potSAxis);
    EXPECT_NEAR(d3d.GetGeneratorOperation(0).FAxisAngle, pi / 3, 1e-15);
    EXPECT_EQ(d3d.MainOperationsCount(), 7);
    EXPECT_EQ(d3d.MaxAxisOrder(), 6);

    const TPointGroup s4 = GetPointGroupFromName("s4");
    ASSERT_EQ(s4.GeneratorsCount(), 1);
    EXPECT_EQ(s4.GetGeneratorOperation(0).FType, potSAxis);
    EXPECT_NEAR(s4.GetGeneratorOperation(0).FAxisAngle, pi / 2, 1e-15);
    EXPECT_EQ(s4.MaxAxisOrder(), 4);
    EXPECT_EQ(GetMatrixOrder(s4.GetGenerator(0)), 4);
}

TEST(PointGroupFromName, CubicThreefoldAxisIsAnExactPermutation) {
    for (const char* name : {"t", "td", "th"}) {
        const TPointGroup group = GetPointGroupFromName(name);
        const TRotMatrix m = group.GetGenerator(1);
        EXPECT_EQ(m, (TRotMatrix{0, 1, 0, 0, 0, 1, 1, 0, 0})) << name;
        // Stored as written, not normalised.
        EXPECT_EQ(group.GetGeneratorOperation(1).FVect, (TVect{1, 1, 1})) << name;
    }
}

TEST(PointGroupFromName, RejectsUnknownNames) {
    for (const char* name : {"x2", "kh", "", "   ", "c0", "d0h", "c2.5v", "c99999999999", "c40v", "d39h", "d20d",
                             "q", "cinfv", "2v", "tt"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { (void)GetPointGroupFromName(name); },
                    ThrowsMessage<Exception>(HasSubstr("Incorrect point group name!")));
    }
    // The largest members that fit the operation slots.
    EXPECT_EQ(GetPointGroupFromName("c39v").MainOperationsCount(), 40);
    EXPECT_EQ(GetPointGroupFromName("d38h").MainOperationsCount(), 40);
    EXPECT_EQ(GetPointGroupFromName("d19d").MainOperationsCount(), 39);
}

TEST(PointGroupFrame, RotatedGeneratorActsInMoleculeCoordinates) {
    // C2v with its twofold axis turned from z onto x.
    TPointGroup group = GetPointGroupFromName("C2v");
    const TRotMatrix turn = AxisRotationMatrix({0, 1, 0}, pi / 2);  // z -> x
    group.Rotate(turn);
    EXPECT_TRUE(MatricesNear(group.SpecMatrix(), turn, 1e-12));
    const TVect onaxis = RotateVect({1, 0, 0}, group.GetRotatedGenerator(0));
    EXPECT_NEAR(onaxis.x, 1.0, 1e-12);
    const TVect off = RotateVect({0, 1, 0}, group.GetRotatedGenerator(0));
    EXPECT_NEAR(off.y, -1.0, 1e-12);
    // The standard frame is untouched.
    EXPECT_TRUE(MatricesNear(group.GetGenerator(0), GetPointGroupFromName("C2v").GetGenerator(0), 1e-15));
}

TEST(PointGroupFrame, ChangeAxesAndMainOperationsEqual) {
    TPointGroup a = GetPointGroupFromName("C2v");
    TPointGroup b = GetPointGroupFromName("C2v");
    EXPECT_TRUE(a.MainOperationsEqual(b));
    b.ChangeAxes(2, 1, 0);
    EXPECT_FALSE(a.MainOperationsEqual(b));
    a.Rotate(AxesChangeMatrix({2, 1, 0}));
    EXPECT_TRUE(a.MainOperationsEqual(b));
    EXPECT_FALSE(a.MainOperationsEqual(GetPointGroupFromName("C3v")));
    EXPECT_FALSE(GetPointGroupFromName("C2").MainOperationsEqual(GetPointGroupFromName("Cs")));
    // Axes of the opposite sense do not match.
    TPointGroup c = GetPointGroupFromName("C2");
    TPointGroup d = GetPointGroupFromName("C2");
    d.Rotate(AxisRotationMatrix({1, 0, 0}, pi));
    EXPECT_FALSE(c.MainOperationsEqual(d));
}

TEST(PointGroupFrame, AssignCopiesOperationsAndFrame) {
    TPointGroup source = GetPointGroupFromName("D3h");
    source.Rotate(AxisRotationMatrix({1, 2, 3}, 0.7));
    TPointGroup copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), "D3h");
    EXPECT_EQ(copy.GeneratorsCount(), 3);
    EXPECT_EQ(copy.SpecMatrix(), source.SpecMatrix());
    EXPECT_TRUE(copy.MainOperationsEqual(source));
    TVect v{1, 0, 0};
    copy.PerformOperation(0, v);  // C3 about z
    EXPECT_NEAR(v.x, -0.5, 1e-12);
    EXPECT_NEAR(v.y, std::sqrt(3.0) / 2, 1e-12);
}

TEST(PointGroupFrame, UpdateMainOperationsFromGenerators) {
    TPointGroup group = GetPointGroupFromName("Oh");
    group.UpdateMainOperationsFromGenerators();
    ASSERT_EQ(group.MainOperationsCount(), group.GeneratorsCount());
    for (std::int32_t k = 0; k < group.GeneratorsCount(); ++k)
        EXPECT_EQ(group.GetMainOperation(k).FType, group.GetGeneratorOperation(k).FType);
}

TEST(PointGroupTable, NamesAndNumbers) {
    EXPECT_EQ(AllPointGroups.size(), 99u);
    EXPECT_EQ(AllPointGroups[0], "Ci");
    EXPECT_EQ(AllPointGroups[17], "Ci");
    EXPECT_EQ(AllPointGroups[18], "S4");
    EXPECT_EQ(AllPointGroups[25], "C2v");
    EXPECT_EQ(AllPointGroups[77], "D2h");
    EXPECT_EQ(AllPointGroups[93], "Td");
    EXPECT_EQ(AllPointGroups[98], "Ih");
    EXPECT_EQ(GetAnyPointGroupName(99), "Cinfv");
    EXPECT_EQ(GetAnyPointGroupName(100), "Dinfh");
    EXPECT_EQ(GetAnyPointGroupName(101), "Spher");
    EXPECT_EQ(GetAnyPointGroupName(-1), "C1");
    EXPECT_EQ(GetAnyPointGroupName(81), "D6h");
    EXPECT_EQ(GetAnyPointGroupName(-7), "C1");
    EXPECT_EQ(GetAnyPointGroupName(102), "C1");
    EXPECT_EQ(GetAnyPointGroupNum("D6h"), 81);
    EXPECT_EQ(GetAnyPointGroupNum("Dinfh"), 100);
    EXPECT_EQ(GetAnyPointGroupNum("C1"), -1);
    EXPECT_EQ(GetAnyPointGroupNum("nonsense"), -2);
    // Every table name builds a group.
    for (const std::string_view name : AllPointGroups) EXPECT_NO_THROW((void)GetPointGroupFromName(name)) << name;
}

TEST(PointGroupTable, SymmetryNumbers) {
    const struct {
        int groupnum;
        int sigma;
    } cases[] = {{-1, 1}, {0, 1},  {1, 1},   {2, 2},   {16, 16}, {17, 1},  {18, 2},  {19, 3},  {24, 8},
                 {25, 2}, {26, 3}, {39, 16}, {40, 2},  {54, 16}, {55, 4},  {69, 32}, {70, 4},  {71, 6},
                 {76, 16}, {77, 4}, {81, 12}, {91, 32}, {92, 12}, {93, 12}, {94, 12}, {95, 24}, {96, 24},
                 {97, 60}, {98, 60}, {99, 1},  {100, 2}, {101, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AllPointGroupSigmas[static_cast<std::size_t>(c.groupnum + 1)], c.sigma) << c.groupnum;
        EXPECT_EQ(GetPointGroupSigma(c.groupnum), c.sigma) << c.groupnum;
    }
    EXPECT_EQ(GetPointGroupSigma(500), 1);
    // The number is the count of proper rotations of each table group.
    for (std::int32_t k = 0; k < PointGroupsCount; ++k) {
        const TPointGroup group = GetPointGroupFromName(AllPointGroups[static_cast<std::size_t>(k)]);
        int rotations = 0;
        for (const TRotMatrix& e : Closure(group))
            if (GetMatrixDet(e) > 0) ++rotations;
        EXPECT_EQ(GetPointGroupSigma(k), rotations) << AllPointGroups[static_cast<std::size_t>(k)];
    }
}

TEST(PointGroupTable, GamessGroupLines) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {{"C2v", "Cnv       2"}, {"D3h", "Dnh       3"}, {"S4", "S2n       2"}, {"C1", "Cn        1"},
                 {"OH", "Oh"},           {"td", "Td"},           {" ci ", "Ci"},        {"D4d", "Dnd       4"},
                 {"C16h", "Cnh       16"}, {"d5", "Dn        5"}, {"S6", "S2n       3"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(GetGAMESSGroupName(c.name), c.line) << c.name;
    EXPECT_THROW((void)GetGAMESSGroupName("c2.5v"), Exception);
}

TEST(NumsGroup, FingerprintEqualityAndCopies) {
    TNumsGroup a;
    a.SetCount(1, 2);
    a.Nums(0)[0] = 1;
    a.Nums(0)[1] = 0;
    EXPECT_EQ(a.GetNumsDescr(), 1);
    a.Nums(0)[0] = 0;
    a.Nums(0)[1] = 1;
    EXPECT_EQ(a.GetNumsDescr(), 2);

    TNumsGroup b;
    b.Assign(a);
    EXPECT_TRUE(a.Equal(b));
    b.Nums(0)[1] = 0;
    EXPECT_FALSE(a.Equal(b));
    TNumsGroup c;
    c.SetCount(2, 2);
    EXPECT_FALSE(a.Equal(c));
    EXPECT_TRUE(a.FitsCounts(1, 2));
    EXPECT_FALSE(a.FitsCounts(1, 1));  // entry 1 names no atom of one
    a.Clear();
    EXPECT_EQ(a.GeneratorsCount(), 0);
    EXPECT_EQ(a.AtomsCount(), 0);
    EXPECT_THROW(a.SetCount(-1, 2), Exception);
}

TEST(NumsGroup, FingerprintWrapsAndKeepsTheSign) {
    // 3 generators x 40000 atoms of entry 39999: the sum overflows 32 bits.
    TNumsGroup big;
    big.SetCount(3, 40000);
    std::uint32_t sum = 0;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 40000; ++i) {
            big.Nums(g)[i] = 39999;
            sum += static_cast<std::uint32_t>(g + 1) * static_cast<std::uint32_t>(i + 1) * 39999u;
        }
    EXPECT_EQ(big.GetNumsDescr(), static_cast<std::int32_t>(sum) % 10000000);
    EXPECT_GT(std::abs(big.GetNumsDescr()), 0);
    EXPECT_LT(std::abs(big.GetNumsDescr()), 10000000);
}

TEST(PointGroupSupplDescr, AssignCopiesAllButTheDeletedMark) {
    TPointGroupSupplDescr source;
    source.Init();
    source.group = GetPointGroupFromName("C3v");
    source.DisplVal = 0.25;
    source.Nums.SetCount(2, 3);
    source.Nums.Nums(1)[2] = 1;
    source.BadBonds = true;
    source.Deleted = true;
    TPointGroupSupplDescr copy;
    copy.Init();
    copy.Assign(source);
    EXPECT_EQ(copy.group.Name(), "C3v");
    EXPECT_DOUBLE_EQ(copy.DisplVal, 0.25);
    EXPECT_TRUE(copy.Nums.Equal(source.Nums));
    EXPECT_TRUE(copy.BadBonds);
    EXPECT_FALSE(copy.Deleted);
    copy.Free();
    EXPECT_EQ(copy.group.GeneratorsCount(), 0);
    EXPECT_EQ(copy.Nums.GeneratorsCount(), 0);
}

}  // namespace
}  // namespace qm

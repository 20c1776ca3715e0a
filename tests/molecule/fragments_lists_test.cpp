// Sorting molecule lists by size and formula, and the records of trajectory structures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "molecule/MolData_mxyz.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"

namespace qm {
namespace {

using test::MakeMol;

TMolData Water(double shift) {
    return MakeMol({{8, {shift, 0, 0}}, {1, {shift + 0.96, 0, 0}}, {1, {shift - 0.24, 0.93, 0}}}, {{0, 1}, {0, 2}});
}

TMolData Methanol() {
    return MakeMol({{6, {0, 0, 0}}, {8, {1.43, 0, 0}}, {1, {-0.5, 0.9, 0}}, {1, {-0.5, -0.9, 0}},
                    {1, {-0.5, 0, 0.9}}, {1, {1.8, 0.9, 0}}});
}

TMolData Diatomic(int type1, int type2) { return MakeMol({{type1, {0, 0, 0}}, {type2, {1.2, 0, 0}}}); }

// The formulas and tags of a list, in list order.
std::vector<std::string> Summary(const TMolDatasList& list) {
    std::vector<std::string> v;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        v.push_back(list.Mol(i).GetBruttoName() + "/" + std::to_string(list.Mol(i).Tag()));
    return v;
}

TEST(MoleculeListSort, MergesDuplicates) {
    TMolDatasList list;
    list.Add(std::make_unique<TMolData>(Water(0)));
    list.Add(std::make_unique<TMolData>(Water(5)));
    list.Add(std::make_unique<TMolData>(Methanol()));
    list.Add(std::make_unique<TMolData>(Water(10)));
    const TMolData* firstwater = list[0].get();
    list.SortBySizeAndMolFormula(true);
    EXPECT_EQ(Summary(list), (std::vector<std::string>{"CH4O/1", "H2O/3"}));
    // The water that stands for the others is the first one of the list.
    EXPECT_EQ(list[1].get(), firstwater);
}

TEST(MoleculeListSort, KeepsAllWithoutMerging) {
    TMolDatasList list;
    for (int i = 0; i < 3; ++i) list.Add(std::make_unique<TMolData>(Water(i)));
    list.Add(std::make_unique<TMolData>(Methanol()));
    std::vector<const TMolData*> waters = {list[0].get(), list[1].get(), list[2].get()};
    list[0]->SetTag(17);
    list.SortBySizeAndMolFormula(false);
    EXPECT_EQ(Summary(list), (std::vector<std::string>{"CH4O/1", "H2O/1", "H2O/1", "H2O/1"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i + 1].get(), waters[static_cast<std::size_t>(i)]);
}

TEST(MoleculeListSort, EqualSizesInReverseAlphabeticalOrderIgnoringCase) {
    TMolDatasList list;
    list.Add(std::make_unique<TMolData>(Diatomic(17, 17)));  // Cl2
    list.Add(std::make_unique<TMolData>(Diatomic(6, 8)));    // CO
    list.Add(std::make_unique<TMolData>(Diatomic(7, 7)));    // N2
    list.Add(std::make_unique<TMolData>(MakeMol({{6, {0, 0, 0}}})));
    list.Add(std::make_unique<TMolData>(Diatomic(27, 27)));  // Co2
    list.SortBySizeAndMolFormula(true);
    EXPECT_EQ(Summary(list), (std::vector<std::string>{"N2/1", "Co2/1", "CO/1", "Cl2/1", "C/1"}));
}

TEST(MoleculeListSort, SizesBeyondFiveDigits) {
    TMolDatasList list;
    list.Add(std::make_unique<TMolData>(Water(0)));
    auto big = std::make_unique<TMolData>();
    big->SetAtomsCapacity(100000);
    for (int i = 0; i < 100000; ++i) big->AddAtom(6, {static_cast<double>(i), 0, 0});
    list.Add(std::move(big));
    auto mid = std::make_unique<TMolData>();
    for (int i = 0; i < 99999; ++i) mid->AddAtom(6, {static_cast<double>(i), 0, 0});
    list.Add(std::move(mid));
    list.SortBySizeAndMolFormula(true);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Mol(0).AtomsCount(), 100000);
    EXPECT_EQ(list.Mol(1).AtomsCount(), 99999);
    EXPECT_EQ(list.Mol(2).AtomsCount(), 3);
}

TEST(MoleculeListSort, EmptyList) {
    TMolDatasList list;
    list.SortBySizeAndMolFormula(true);
    EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------------------------------

TMXYZMol FullRecord() {
    TMXYZMol rec;
    rec.MolData = std::make_unique<TMolData>(Water(1));
    rec.str = "step 7";
    rec.HasEnergy = true;
    rec.Energy = -76.4;
    rec.description = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"line 1", "line 2"});
    rec.HasJobCPUTime = true;
    rec.JobCPUTimeSecs = 12.5;
    rec.sourcestripbeg = 100;
    rec.sourcestriplast = 120;
    rec.FileDataForQJL = std::make_unique<TFileReadDataForQJL>();
    rec.FileDataForQJL->filename = "job.log";
    rec.FileDataForQJL->IsComplete = true;
    return rec;
}

TEST(TrajectoryRecord, AssignMakesDeepCopies) {
    const TMXYZMol source = FullRecord();
    TMXYZMol copy;
    copy.HasJobCPUTime = false;
    copy.JobCPUTimeSecs = 3;
    copy.Assign(source);
    ASSERT_TRUE(copy.MolData);
    EXPECT_NE(copy.MolData.get(), source.MolData.get());
    EXPECT_EQ(copy.MolData->AtomsCount(), 3);
    EXPECT_EQ(copy.MolData->BondsCount(), 2);
    EXPECT_EQ(copy.MolData->Atom(0).Pos, source.MolData->Atom(0).Pos);
    EXPECT_EQ(copy.str, "step 7");
    EXPECT_TRUE(copy.HasEnergy);
    EXPECT_EQ(copy.Energy, -76.4);
    EXPECT_EQ(copy.sourcestripbeg, 100);
    EXPECT_EQ(copy.sourcestriplast, 120);
    ASSERT_TRUE(copy.description);
    EXPECT_NE(copy.description.get(), source.description.get());
    EXPECT_EQ(*copy.description, (std::vector<std::string>{"line 1", "line 2"}));
    ASSERT_TRUE(copy.FileDataForQJL);
    EXPECT_NE(copy.FileDataForQJL.get(), source.FileDataForQJL.get());
    EXPECT_EQ(copy.FileDataForQJL->filename, "job.log");
    EXPECT_TRUE(copy.FileDataForQJL->IsComplete);
    // The CPU time is not copied.
    EXPECT_FALSE(copy.HasJobCPUTime);
    EXPECT_EQ(copy.JobCPUTimeSecs, 3);
}

TEST(TrajectoryRecord, AssignWithoutOptionalFields) {
    TMXYZMol source;
    source.MolData = std::make_unique<TMolData>(Methanol());
    TMXYZMol copy = FullRecord();
    copy.Assign(source);
    EXPECT_FALSE(copy.description);
    EXPECT_FALSE(copy.FileDataForQJL);
    EXPECT_EQ(copy.str, "");
    EXPECT_FALSE(copy.HasEnergy);
    EXPECT_EQ(copy.MolData->AtomsCount(), 6);

    TMXYZMol none;
    copy.Assign(none);
    EXPECT_FALSE(copy.MolData);
}

TEST(TrajectoryRecord, AssignToItself) {
    TMXYZMol rec = FullRecord();
    rec.Assign(rec);
    ASSERT_TRUE(rec.MolData);
    EXPECT_EQ(rec.MolData->AtomsCount(), 3);
    EXPECT_EQ(rec.str, "step 7");
}

TEST(TrajectoryRecord, ClearFreesWhatItOwnsOnly) {
    TMXYZMol rec = FullRecord();
    rec.Clear();
    EXPECT_FALSE(rec.MolData);
    EXPECT_FALSE(rec.description);
    EXPECT_FALSE(rec.FileDataForQJL);
    EXPECT_EQ(rec.str, "");
    EXPECT_TRUE(rec.HasEnergy);
    EXPECT_EQ(rec.Energy, -76.4);
    EXPECT_TRUE(rec.HasJobCPUTime);
    EXPECT_EQ(rec.JobCPUTimeSecs, 12.5);
    EXPECT_EQ(rec.sourcestripbeg, 100);
    EXPECT_EQ(rec.sourcestriplast, 120);

    TMXYZMol other = FullRecord();
    other.Finalize();
    EXPECT_FALSE(other.MolData);
    EXPECT_EQ(other.str, "");
}

TEST(TrajectoryRecord, LivesInTheGenericList) {
    TAnyStandardArray<TMXYZMol> list;
    list.Add(FullRecord());
    TMXYZMol& slot = list.AddElement();
    slot.Assign(list[0]);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1].MolData->AtomsCount(), 3);
    list[0].Finalize();
    EXPECT_EQ(list[1].str, "step 7");
}

}  // namespace
}  // namespace qm

// The orbital sets of a step: finishing, usability, the limit of 200 sets, binding to a
// basis, and the queries over all sets.
#include <gtest/gtest.h>

#include <string>

#include "orbital_sets.h"

namespace qm {
namespace {

using test::AddShell;
using test::RecordingJob;

// A list of `sets` sets over a basis of an S and a P shell, read but not yet finished.
struct ReadList {
    // One S and one P shell give four AOs, matched by four MOs with energies -1, -0.5, 0 and 0.5.
    // The AOs are not yet bound to shells; AssignBasisData does that.
    explicit ReadList(std::int32_t sets) {
        AddShell(basis, 0, false);
        AddShell(basis, 1, false);
        list.SetSourceData(nullptr, TVectsArray{{0, 0, 0}}, TIntArray{1}, &basis, &job);
        list.SetCount(sets);
        for (std::int32_t i = 0; i < sets; ++i) {
            TOrbitalsMatrix& set = list.GetMatrix(i);
            set.SetCount(4, 4);
            set.MatExisting = true;
            for (std::int32_t mo = 0; mo < 4; ++mo) {
                set.FMolOrbitalsData[static_cast<std::size_t>(mo)].name = "MO";
                set.FMolOrbitalsData[static_cast<std::size_t>(mo)].HasEnergy = true;
                set.FMolOrbitalsData[static_cast<std::size_t>(mo)].Energy = -1 + 0.5 * mo;
            }
        }
        list.OrbExisting = true;
    }

    // The list is given the addresses of the job and the basis, so both are declared before it and
    // outlive it.
    RecordingJob job;
    TBasisData basis;
    TOrbitalsMatrixList list;
};

TEST(OrbitalsList, FinishingBindsFlagsAndNames) {
    ReadList r(2);
    r.basis.FAlphaOccupiedCount = 3;
    r.basis.FBetaOccupiedCount = 2;
    // The counts above come from the basis; the job's flag says that occupations are known.
    r.job.hasoccupied = true;
    r.list.GetMatrix(1).FIsBeta = true;
    r.list.AssignBasisData();
    EXPECT_TRUE(r.list.OrbExisting);
    EXPECT_EQ(r.list.GetMatrix(0).GetOccupiedCount(), 3);
    EXPECT_EQ(r.list.GetMatrix(1).GetOccupiedCount(), 2);
    EXPECT_EQ(r.list.GetMatrix(0).FMolOrbitalsData[0].name, "MO (Occ., E=-1.00000)");
    // The beta set takes its own count of 2, so its third MO is unoccupied, while the alpha set
    // with 3 would have it occupied. Its energy is -1 + 0.5 * 2 = 0.
    EXPECT_EQ(r.list.GetMatrix(1).FMolOrbitalsData[2].name, "MO (Unocc., E=0.00000)");
    // AO 0 is the S function and AOs 1 to 3 belong to the P shell, which is shell 1.
    EXPECT_EQ(r.list.GetMatrix(0).FAtomOrbitalsData[3].basisfunc, &r.basis.Shell(1));
    EXPECT_EQ(r.job.readerrors, 0);
}

TEST(OrbitalsList, WithoutOccupiedCountsTheReadersFlagsStay) {
    ReadList r(1);
    // A count would fill the MOs from the first one up. An occupied MO 1 above an unoccupied MO 0
    // can therefore only be the reader's own flag.
    r.list.GetMatrix(0).FMolOrbitalsData[1].occupied = true;
    r.list.AssignBasisData();
    EXPECT_FALSE(r.list.GetMatrix(0).FMolOrbitalsData[0].occupied);
    EXPECT_TRUE(r.list.GetMatrix(0).FMolOrbitalsData[1].occupied);
}

// With OrbExisting off, AssignBasisData returns without naming, flagging or binding anything, so
// the AOs keep their null shell pointers.
TEST(OrbitalsList, FinishingAnUnusableListChangesNothing) {
    ReadList r(1);
    r.list.OrbExisting = false;
    r.basis.FAlphaOccupiedCount = 2;
    r.list.AssignBasisData();
    EXPECT_EQ(r.list.GetMatrix(0).FMolOrbitalsData[0].name, "MO");
    EXPECT_FALSE(r.list.GetMatrix(0).FMolOrbitalsData[0].occupied);
    EXPECT_EQ(r.list.GetMatrix(0).FAtomOrbitalsData[0].basisfunc, nullptr);
    EXPECT_FALSE(r.list.OrbExisting);
}

TEST(OrbitalsList, UsableOnlyWhenEverySetIs) {
    // A list without sets is not usable, so "every set is usable" does not hold by default for
    // zero sets.
    TOrbitalsMatrixList empty;
    empty.UpdateExisting();
    EXPECT_FALSE(empty.OrbExisting);

    ReadList r(2);
    r.list.UpdateExisting();
    EXPECT_TRUE(r.list.OrbExisting);
    r.list.GetMatrix(1).MatExisting = false;
    r.list.UpdateExisting();
    EXPECT_FALSE(r.list.OrbExisting);

    // A set bound to more components than it has AOs spoils the list when finished.
    ReadList shorter(2);
    // The second argument is the number of AOs: three, against the four components of the S and P
    // shells. The mismatch makes the list unusable but is not reported to the job as a read error.
    shorter.list.GetMatrix(1).SetCount(4, 3);
    shorter.list.GetMatrix(1).MatExisting = true;
    shorter.list.AssignBasisData();
    EXPECT_FALSE(shorter.list.OrbExisting);
    EXPECT_EQ(shorter.job.readerrors, 0);

    // Here the set itself is usable and only the basis is lacking, which is enough to make the
    // list unusable.
    TOrbitalsMatrixList nobasis;
    nobasis.SetCount(1);
    nobasis.GetMatrix(0).MatExisting = true;
    nobasis.UpdateExisting();
    EXPECT_FALSE(nobasis.OrbExisting);
}

TEST(OrbitalsList, SignificantReadErrorOfASetMarksTheJob) {
    ReadList r(2);
    r.list.GetMatrix(1).FSignificantReadError = true;
    r.list.UpdateExisting();
    EXPECT_EQ(r.job.readerrors, 1);
    EXPECT_TRUE(r.list.OrbExisting);  // the mark does not make the list unusable
}

// A reader that would add a set beyond the 200 a list holds adds no more; the job is
// marked and nothing is thrown at the reader.
TEST(OrbitalsList, TheSetAfterTheLastPlaceIsRefused) {
    RecordingJob job;
    TOrbitalsMatrixList list(nullptr, &job);
    // Fills 199 places, so the next AddCount takes the last one and the one after it is the first
    // to fail.
    EXPECT_TRUE(list.SetCount(MaxOrbMatrixesCount - 1));
    EXPECT_TRUE(list.AddCount(1));
    EXPECT_EQ(job.readerrors, 0);
    EXPECT_FALSE(list.AddCount(1));  // the 201st
    EXPECT_EQ(list.Count(), MaxOrbMatrixesCount);
    EXPECT_EQ(job.readerrors, 1);
    EXPECT_EQ(list.GetMatrix(MaxOrbMatrixesCount - 1).FParentMatrixList, &list);

    // A refused request changes nothing: the list is not filled up to the limit, cut or emptied.
    // Each refusal adds one read error, so the 201st set, the count of 250 and the negative step
    // make three.
    EXPECT_FALSE(list.SetCount(MaxOrbMatrixesCount + 50));
    EXPECT_EQ(list.Count(), MaxOrbMatrixesCount);
    EXPECT_FALSE(list.AddCount(-1));
    EXPECT_EQ(list.Count(), MaxOrbMatrixesCount);
    EXPECT_EQ(job.readerrors, 3);
    EXPECT_TRUE(list.SetCount(0));
    EXPECT_EQ(list.Count(), 0);
}

TEST(OrbitalsList, HighestShellTypeAndSphericalSets) {
    TBasisData basis;
    TOrbitalsMatrixList list;
    // Without a basis, and likewise with a basis that has no shells, the answer is 0, the same as
    // for S shells only.
    EXPECT_EQ(list.MaxFuncType(), 0);
    list.SetSourceData(nullptr, TVectsArray{}, TIntArray{}, &basis, nullptr);
    EXPECT_EQ(list.MaxFuncType(), 0);
    AddShell(basis, 0, false);
    AddShell(basis, 3, false);
    AddShell(basis, 1, false);
    EXPECT_EQ(list.MaxFuncType(), 3);

    // The flags start as true to show that a false result leaves them untouched. After a true
    // result they tell the shell types apart: only the F shell was made spherical, so d turns
    // false and f stays true.
    bool d = true, f = true, g = true, h = true;
    list.SetCount(2);
    EXPECT_FALSE(list.HasInternalFuncs(d, f, g, h));
    EXPECT_TRUE(d && f && g && h);
    basis.Shell(1).SetInternal(true);
    EXPECT_TRUE(list.HasInternalFuncs(d, f, g, h));
    EXPECT_FALSE(d);
    EXPECT_TRUE(f);
}

// Bound AOs follow the list to another basis; none keeps pointing at a basis the list
// released.
TEST(OrbitalsList, RebindingRepointsTheAOs) {
    TBasisData first;
    AddShell(first, 0, false);
    AddShell(first, 1, false);
    TOrbitalsMatrixList list;
    test::MakeBoundList(list, first, 1, 1, TIntArray{1});

    // The list takes ownership of the copy, and AO 2, a P function, must now point into that copy
    // instead of into `first`.
    list.SetOwnBasisData(first.DublicateWithoutInternalFuncs());
    const TBasisData* owned = list.BasisData();
    EXPECT_EQ(list.GetMatrix(0).FAtomOrbitalsData[2].basisfunc, &owned->Shell(1));

    TBasisData second;
    AddShell(second, 0, false);
    // Binding to another basis releases the owned copy, so `owned` must not be used from here on.
    // An AO whose shell number does not exist in the new basis gets null, since its old pointer
    // would lead into released memory.
    list.SetSourceData(nullptr, TVectsArray{{0, 0, 0}}, TIntArray{1}, &second, nullptr);
    EXPECT_FALSE(list.FHasOwnBasisData());
    EXPECT_EQ(list.GetMatrix(0).FAtomOrbitalsData[0].basisfunc, &second.Shell(0));
    EXPECT_EQ(list.GetMatrix(0).FAtomOrbitalsData[2].basisfunc, nullptr);  // no shell 1 there
    EXPECT_EQ(list.GetMatrix(0).FBasisData, &second);
}

// A Cartesian F shell has ten components, whose order differs between the two programs. Going to
// the Gaussian order and back must end at 0 to 9 again, and in each set, not just the first.
TEST(OrbitalsList, ReorderingEverySet) {
    TBasisData basis;
    AddShell(basis, 3, false);
    TOrbitalsMatrixList list;
    test::MakeBoundList(list, basis, 2, 1, TIntArray{1});
    list.ArrangeAOsInGaussOrder();
    for (std::int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(test::Subnums(list.GetMatrix(i)), std::vector<std::int32_t>(FOrbsGaussOrder.begin(), FOrbsGaussOrder.end()));
    list.ArrangeAOsInGAMESSOrder();
    EXPECT_EQ(test::Subnums(list.GetMatrix(1)), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace qm

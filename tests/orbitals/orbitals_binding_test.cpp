// Orbital sets bound to the basis: components from printed labels, shells' spherical
// flags, binding failures, other programs' orders and the MO names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbital_sets.h"

namespace qm {
namespace {

using test::AddShell;
using test::RecordingJob;

// Gives the set one MO and one AO per label. An empty `atoms` puts all AOs on atom 0; otherwise it
// needs an entry for each label. The output type is left to the caller and must be set before the
// labels are interpreted, since each program writes them differently.
void SetLabels(TOrbitalsMatrix& set, const std::vector<std::string>& labels, const std::vector<std::int32_t>& atoms) {
    set.SetCount(1, static_cast<std::int32_t>(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        set.FAtomOrbitalsData[i].orbname = labels[i];
        set.FAtomOrbitalsData[i].atomnum = atoms.empty() ? 0 : atoms[i];
    }
}

// A Gaussian output: the shells' spherical flags are not known until the labels of the
// first set give them.
TEST(OrbitalsBinding, GaussianLabelsGiveComponentsAndSphericalFlags) {
    TBasisData basis;
    basis.FOutputType = TOrbsOutputType::ootGauss;
    AddShell(basis, 0, false);
    AddShell(basis, 1, false);
    // The flags of the D and F shells start out opposite to what the labels say, so the checks
    // below can pass only if binding rewrites them.
    AddShell(basis, 2, false);
    AddShell(basis, 3, true);  // Cartesian in the output: the labels say so
    TOrbitalsMatrix set;
    // The 19 labels are 1 + 3 + 5 + 10 AOs. The flags as first set would ask for 1 + 3 + 6 + 7 =
    // 17, so the count fits only once the labels have corrected both shells.
    SetLabels(set,
              {"1S", "2PX", "2PY", "2PZ", "3D 0", "3D+1", "3D-1", "3D+2", "3D-2", "4XXX", "4YYY", "4ZZZ", "4XYY",
               "4XXY", "4XXZ", "4XZZ", "4YZZ", "4YYZ", "4XYZ"},
              {});
    set.FOutputType = TOrbsOutputType::ootGauss;
    set.FBasisData = &basis;
    set.MatExisting = true;
    // The labels have to be read before binding, because AssignBasisData takes the shells'
    // spherical flags from the types found here.
    set.DetermineOrbitalTypesByNames();
    set.AssignBasisData();

    EXPECT_TRUE(set.MatExisting);
    EXPECT_FALSE(basis.Shell(1).finternal);
    EXPECT_TRUE(basis.Shell(2).finternal);
    EXPECT_FALSE(basis.Shell(3).finternal);
    // Row 5 is "3D+1"; the spherical components count 0, +1, -1, and so on, which makes it
    // component 1.
    EXPECT_EQ(set.FAtomOrbitalsData[5].orbtype, (TOrbitalType{2, 1, true}));
    EXPECT_EQ(set.FAtomOrbitalsData[12].orbtype, (TOrbitalType{3, 5, false}));  // XYY
    std::vector<std::int32_t> fsubnums;
    for (std::int32_t i = 9; i < 19; ++i) fsubnums.push_back(set.FAtomOrbitalsData[static_cast<std::size_t>(i)].orbtype.subnum);
    // The F labels were listed in Gaussian's own order, so their internal component numbers must
    // reproduce the order table.
    EXPECT_EQ(fsubnums, std::vector<std::int32_t>(FOrbsGaussOrder.begin(), FOrbsGaussOrder.end()));
    for (std::int32_t i = 0; i < 19; ++i) {
        const TAtomOrbitalData& ao = set.FAtomOrbitalsData[static_cast<std::size_t>(i)];
        // Rows 0, 1 to 3, 4 to 8 and 9 to 18 belong to the S, P, D and F shells.
        const std::int32_t shell = i == 0 ? 0 : i < 4 ? 1 : i < 9 ? 2 : 3;
        EXPECT_EQ(ao.shellnum, shell) << i;
        EXPECT_EQ(ao.basisfunc, &basis.Shell(shell)) << i;
    }
}

TEST(OrbitalsBinding, GaussianLabelsGiveShellNumbersAcrossAtoms) {
    TOrbitalsMatrix set;
    // A shell number is the printed number less 1, plus the highest printed numbers of the atoms
    // before. "10D+1" on atom 1 gives 2 + 9 = 11, which also needs both digits read as the number;
    // "2PX" on atom 2 gives 2 + 10 + 1 = 13.
    SetLabels(set, {"1S", "2S", "2PX", "1S", "10D+1", "2PX"}, {0, 0, 0, 1, 1, 2});
    set.FOutputType = TOrbsOutputType::ootGauss;
    // No basis is attached: the shell numbers and types come from the labels alone.
    set.DetermineOrbitalTypesByNames();
    std::vector<std::int32_t> shells;
    for (const TAtomOrbitalData& ao : set.FAtomOrbitalsData) shells.push_back(ao.shellnum);
    // Atom 1 starts after the 2 shells of atom 0; atom 2 after the 10 of atom 1.
    EXPECT_EQ(shells, (std::vector<std::int32_t>{0, 1, 1, 2, 11, 13}));
    EXPECT_EQ(set.FAtomOrbitalsData[4].orbtype, (TOrbitalType{2, 1, true}));
    EXPECT_EQ(set.FAtomOrbitalsData[2].orbtype, (TOrbitalType{1, 0, false}));
    EXPECT_TRUE(set.FOrbTypesSet);
}

TEST(OrbitalsBinding, GamessAndOrcaLabels) {
    TOrbitalsMatrix set;
    RecordingJob job;
    set.FJobLink = &job;
    // The order of the letters does not matter: "YYX" is the component that Gaussian prints as
    // XYY, number 5.
    SetLabels(set, {"S", "X", "YYX", "ZZXY"}, {});
    set.FOutputType = TOrbsOutputType::ootGamess;
    set.DetermineOrbitalTypesByNames();
    EXPECT_EQ(test::Subnums(set), (std::vector<std::int32_t>{0, 0, 5, 14}));
    EXPECT_EQ(set.FAtomOrbitalsData[3].orbtype.typenum, 4);

    // The same set is filled again, now with spherical labels: "3dx2y2" must become component 3 of
    // a spherical D, and none of the four may count as a read error.
    SetLabels(set, {"1s", "2pz", "3dx2y2", "4f-1"}, {});
    set.FOutputType = TOrbsOutputType::ootOrca;
    set.DetermineOrbitalTypesByNames();
    EXPECT_EQ(job.readerrors, 0);
    EXPECT_EQ(set.FAtomOrbitalsData[2].orbtype, (TOrbitalType{2, 3, true}));
    // The count was still 0 after the two readable sets of labels, so the 1 below comes from this
    // set alone.
    SetLabels(set, {"1s", "2qq", "3zz"}, {});
    set.DetermineOrbitalTypesByNames();
    EXPECT_EQ(job.readerrors, 1);  // the job is marked once for the set
}

// One row of the binding table: the size of the set, the way it is bound and the state expected
// afterwards.
struct TBindCase {
    std::string what;
    std::int32_t aos;        // AOs of the set; the basis has S + P + spherical D = 9
    bool molden;
    bool matexisting;        // after binding
    bool significanterror;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description when a case
// fails, instead of the bytes of the struct.
void PrintTo(const TBindCase& c, std::ostream* os) { *os << c.what; }

class OrbitalsBindingFailures : public ::testing::TestWithParam<TBindCase> {};

TEST_P(OrbitalsBindingFailures, Table) {
    const TBindCase& c = GetParam();
    TBasisData basis;
    AddShell(basis, 0, false);
    AddShell(basis, 1, false);
    // For Molden the D shell starts as Cartesian, and only has5d tells the binding that it is
    // spherical. That is why 10 AOs, which would fit S + P + Cartesian D, are too many in the
    // table.
    AddShell(basis, 2, !c.molden);
    basis.FInternalFuncs.has5d = true;
    TOrbitalsMatrix set;
    set.SetCount(2, c.aos);
    set.FBasisData = &basis;
    set.MatExisting = true;
    if (c.molden)
        set.AssignMoldenBasisData();
    else
        set.AssignBasisData();
    EXPECT_EQ(set.MatExisting, c.matexisting);
    // Only a Molden set with too few AOs is a significant read error; the other mismatches merely
    // switch the set off.
    EXPECT_EQ(set.FSignificantReadError, c.significanterror);
    // The types count as set and the D shell is spherical even where binding fails.
    EXPECT_TRUE(set.FOrbTypesSet);
    EXPECT_TRUE(basis.Shell(2).finternal);
    // Row 8 is the last D component, 1 + 3 + 4. It is filled in even when surplus AOs make the set
    // unusable; shorter sets have no such row.
    if (c.aos >= 9) {
        EXPECT_EQ(set.FAtomOrbitalsData[8].orbtype, (TOrbitalType{2, 4, true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OrbitalsBindingFailures,
                         ::testing::Values(TBindCase{"as many AOs as components", 9, false, true, false},
                                           TBindCase{"fewer AOs", 7, false, false, false},
                                           TBindCase{"more AOs", 11, false, false, false},
                                           TBindCase{"Molden, as many", 9, true, true, false},
                                           TBindCase{"Molden, fewer AOs", 8, true, false, true},
                                           TBindCase{"Molden, more AOs", 10, true, false, false}));

TEST(OrbitalsBinding, WithoutBasisNothingIsBound) {
    TOrbitalsMatrix set;
    set.SetCount(1, 3);
    // Switched on first, so that the check below shows the call itself clearing it.
    set.MatExisting = true;
    set.AssignBasisData();
    EXPECT_FALSE(set.MatExisting);
    EXPECT_EQ(set.FAtomOrbitalsData[0].basisfunc, nullptr);
}

TEST(OrbitalsBinding, ComponentListsOfTheBasis) {
    TBasisData basis;
    basis.AddFunc(1, 1).PrimType = 0;
    TBasisShell& d = basis.AddFunc(1, 5);
    d.PrimType = 2;
    d.SetInternal(true);
    basis.FHasGaussiansOrderData = true;
    // The D shell lists its components backwards, 4 down to 0. The result 0, 4, 3, 2, 1, 0 can
    // therefore come only from this list, not from counting the AOs through.
    for (std::int32_t w = 0; w < 5; ++w) basis.FGaussiansOrderData[1].Gaussians[static_cast<std::size_t>(w)] = {2, 4 - w, true};
    // The lists describe 1 + 5 = 6 AOs; one fewer and one more must both leave the set unusable.
    for (const std::int32_t aos : {6, 5, 7}) {
        TOrbitalsMatrix set;
        set.SetCount(1, aos);
        set.FBasisData = &basis;
        set.MatExisting = true;
        set.AssignGaussiansOrderFromBasisData();
        EXPECT_EQ(set.MatExisting, aos == 6) << aos;
        if (aos == 6) {
            EXPECT_EQ(test::Subnums(set), (std::vector<std::int32_t>{0, 4, 3, 2, 1, 0}));
        }
    }
}

TEST(OrbitalsBinding, OtherProgramsCartesianOrders) {
    TOrbitalsMatrix set;
    set.SetCount(1, 12);
    for (std::int32_t k = 0; k < 10; ++k) set.FAtomOrbitalsData[static_cast<std::size_t>(k)].orbtype = {3, k, false};
    set.FAtomOrbitalsData[10].orbtype = {3, 5, true};
    set.FAtomOrbitalsData[11].orbtype = {4, 14, false};
    // Only the component numbers are replaced, k by entry k of the order table; no rows move.
    set.ChangeGaussianFGOrder();
    std::vector<std::int32_t> expected(FOrbsGaussOrder.begin(), FOrbsGaussOrder.end());
    expected.push_back(5);                    // spherical: untouched
    expected.push_back(GOrbsGaussOrder[14]);  // G: 0
    EXPECT_EQ(test::Subnums(set), expected);

    // The call above has already replaced these numbers, so they are put back to 0 to 9 before the
    // other order is tried; otherwise two mappings would be applied on top of each other.
    for (std::int32_t k = 0; k < 10; ++k) set.FAtomOrbitalsData[static_cast<std::size_t>(k)].orbtype = {3, k, false};
    set.FAtomOrbitalsData[11].orbtype = {4, 3, false};
    set.ChangeMoldenFGOrder();
    EXPECT_EQ(set.FAtomOrbitalsData[3].orbtype.subnum, 5);
    EXPECT_EQ(set.FAtomOrbitalsData[11].orbtype.subnum, 3);  // Molden's G order is the internal one
}

TEST(OrbitalsBinding, AtomNumbersFromTheShells) {
    TBasisData basis;
    AddShell(basis, 0, false, 0);
    AddShell(basis, 1, false, 3);
    TOrbitalsMatrix set;
    test::MakeBoundSet(set, basis, 1);
    set.AssignAtomNumsFromBasisData();
    EXPECT_EQ(set.FAtomOrbitalsData[0].atomnum, 0);
    EXPECT_EQ(set.FAtomOrbitalsData[3].atomnum, 3);
    // A number that no shell has: it survives the second call only if a set with MatExisting off
    // is left alone.
    set.FAtomOrbitalsData[3].atomnum = 9;
    set.MatExisting = false;
    set.AssignAtomNumsFromBasisData();
    EXPECT_EQ(set.FAtomOrbitalsData[3].atomnum, 9);
}

TEST(OrbitalsBinding, SphericalShellsPresent) {
    TBasisData basis;
    // S and P shells carry the flag here, yet they do not count as spherical functions, since the
    // two forms differ only from D upwards.
    AddShell(basis, 0, true);
    AddShell(basis, 1, true);
    TOrbitalsMatrix set;
    set.FBasisData = &basis;
    // All four start as true, so that a write shows: without spherical shells they must keep this
    // value, and with some even the types not found must be set to false.
    bool d = true;
    bool f = true;
    bool g = true;
    bool h = true;
    EXPECT_FALSE(set.HasInternalFuncs(d, f, g, h));
    EXPECT_TRUE(d && f && g && h);  // untouched
    AddShell(basis, 3, true);
    AddShell(basis, 5, true);
    AddShell(basis, 2, false);
    EXPECT_TRUE(set.HasInternalFuncs(d, f, g, h));
    // The D shell present is Cartesian and there is no G shell, so both come back false.
    EXPECT_FALSE(d);
    EXPECT_TRUE(f);
    EXPECT_FALSE(g);
    EXPECT_TRUE(h);
    EXPECT_TRUE(set.HasInternalFuncs());
}

// One row of the name table: the occupation, symmetry and energy known for an MO, and the name
// they must produce.
struct TNameCase {
    bool jobhasocc;
    bool hasoccval;
    double occval;
    bool occupied;
    std::string sym;
    bool hasenergy;
    double energy;
    std::string name;  // the name afterwards
};

void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.name; }

class OrbitalsNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(OrbitalsNames, Bracket) {
    const TNameCase& c = GetParam();
    RecordingJob job;
    job.hasoccupied = c.jobhasocc;
    TOrbitalsMatrix set;
    set.FJobLink = &job;
    set.SetCount(1, 1);
    // Taken after SetCount, which sizes the records; the reference is read again once
    // FinalizeNames has changed the name in place.
    TMolOrbitalData& mo = set.FMolOrbitalsData[0];
    mo.name = "MO 5";
    mo.HasOccupiedVal = c.hasoccval;
    mo.OccupiedVal = c.occval;
    mo.occupied = c.occupied;
    mo.sym = c.sym;
    mo.HasEnergy = c.hasenergy;
    mo.Energy = c.energy;
    set.FinalizeNames();
    EXPECT_EQ(mo.name, c.name);
}

// The bracket holds occupation, symmetry and energy in this order, numbers with five decimals:
// -20.123456 becomes -20.12346. A job without occupation data suppresses the occupation even if
// the MO has a value. With a value the number is shown, without one "Occ." or "Unocc."; if nothing
// remains, the name gets no bracket.
INSTANTIATE_TEST_SUITE_P(
    Table, OrbitalsNames,
    ::testing::Values(TNameCase{true, false, 0, true, "A1", true, -0.51234, "MO 5 (Occ., A1, E=-0.51234)"},
                      TNameCase{true, true, 2, true, "", false, 0, "MO 5 (Occ.=2.00000)"},
                      TNameCase{true, true, 0.0012345, false, "B2", false, 0, "MO 5 (Occ.=0.00123, B2)"},
                      TNameCase{true, false, 0, false, "", true, 0.12, "MO 5 (Unocc., E=0.12000)"},
                      TNameCase{false, true, 2, true, "B2", false, 0, "MO 5 (B2)"},
                      TNameCase{false, false, 0, true, "", true, -1.5, "MO 5 (E=-1.50000)"},
                      TNameCase{false, false, 0, true, "E'", true, -20.123456, "MO 5 (E', E=-20.12346)"},
                      TNameCase{false, true, 2, true, "", false, 0, "MO 5"}));

TEST(OrbitalsNames, EmptySetAndSetWithoutJob) {
    // With no MOs and no job, finalizing must simply do nothing.
    TOrbitalsMatrix empty;
    empty.FinalizeNames();
    EXPECT_EQ(empty.GetOccupiedCount(), 0);
    TOrbitalsMatrix set;
    set.SetCount(1, 1);
    set.FMolOrbitalsData[0].name = "x";
    set.FMolOrbitalsData[0].occupied = true;
    set.FinalizeNames();  // no job: no occupation data
    EXPECT_EQ(set.FMolOrbitalsData[0].name, "x");
}

}  // namespace
}  // namespace qm

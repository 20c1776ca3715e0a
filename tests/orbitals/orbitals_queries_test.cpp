// The queries over the orbital sets of a step and the composition text of chosen MOs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbitals/orbital_sets.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {
namespace {

// The defaults describe an ordinary alpha set with one occupied MO, so {} in the table stands for
// one such set and {false} for a set that is not ordinary.
struct SetKind {
    bool normal = true;
    bool beta = false;
    bool initial = false;
    std::int32_t occupied = 1;
};

struct QueryCase {
    const char* what;
    std::vector<SetKind> sets;
    // In the table, `usual` counts the ordinary sets at the front, two at most, while `allnormal`
    // counts them wherever they stand. A natural set between two ordinary ones therefore gives 1
    // and 2. `normal` equals `usual` except for a lone set that is not ordinary, where it is 1.
    std::int32_t usual, normal, allnormal, occupied;
    bool onlynormal, hasnormal, sumdensity;
};

TEST(OrbitalQueries, OrdinarySetsAndDensities) {
    const std::vector<QueryCase> cases{
        {"no sets", {}, 0, 0, 0, 0, false, false, false},
        {"one ordinary set", {{}}, 1, 1, 1, 1, true, true, true},
        {"alpha and beta", {{true, false, false, 2}, {true, true, false, 1}}, 2, 2, 2, 3, true, true, true},
        {"one set not ordinary", {{false}}, 0, 1, 0, 1, false, false, false},
        {"natural set between ordinary ones", {{}, {false}, {true, true}}, 1, 1, 2, 3, false, true, true},
        {"three ordinary sets", {{}, {}, {}}, 2, 2, 3, 3, true, false, false},
        {"initial guess first", {{true, false, true}, {}}, 2, 2, 2, 2, true, true, false},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.what);
        TBasisData basis;
        test::AddShell(basis, 0, false);
        // Two S shells give two AOs for the two MOs, so an occupation of 2 still fits.
        test::AddShell(basis, 0, false);
        TOrbitalsMatrixList list;
        test::MakeBoundList(list, basis, static_cast<std::int32_t>(c.sets.size()), 2, {1});
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            TOrbitalsMatrix& set = list.GetMatrix(static_cast<std::int32_t>(i));
            set.FIsNormal = c.sets[i].normal;
            set.FIsBeta = c.sets[i].beta;
            set.FIsInitial = c.sets[i].initial;
            set.SetOccupied(c.sets[i].occupied);
        }
        EXPECT_EQ(list.GetUsualMatrixesCount(), c.usual);
        EXPECT_EQ(list.GetNormalMatrixesCount(), c.normal);
        EXPECT_EQ(list.GetAllNormalMatrixesCount(), c.allnormal);
        // Occupied MOs are added up over all sets, ordinary or not: 1 + 1 + 1 = 3 with the natural
        // set in between.
        EXPECT_EQ(list.GetAllOccupoedCount(), c.occupied);
        EXPECT_EQ(list.HasOnlyNormalOrbitals(), c.onlynormal);
        EXPECT_EQ(list.HasNormalOrbitals(), c.hasnormal);
        EXPECT_EQ(list.CanComputeSumSCFDensity(), c.sumdensity);
    }
}

TEST(OrbitalQueries, HasAllOrbitals) {
    TBasisData basis;
    test::AddShell(basis, 1, false);  // 3 AOs
    struct Case {
        std::int32_t mos;
        std::int32_t firstnum;
        bool expected;
    };
    // The three AOs call for orbital numbers 0, 1 and 2. A fourth MO does no harm, two MOs are too
    // few, and three MOs numbered 1 to 3 fail because number 0 is absent.
    for (const Case c : {Case{3, 0, true}, Case{4, 0, true}, Case{2, 0, false}, Case{3, 1, false}}) {
        TOrbitalsMatrixList list;
        test::MakeBoundList(list, basis, 1, c.mos, {1});
        list.GetMatrix(0).FIsNormal = true;
        for (std::int32_t i = 0; i < c.mos; ++i) list.GetMatrix(0).FMolOrbitalsData[static_cast<std::size_t>(i)].orbnum = c.firstnum + i;
        EXPECT_EQ(list.HasAllOrbitals(), c.expected) << c.mos << " " << c.firstnum;
    }
}

// A set of three AOs (S on O, Pz on O, S on H) and three MOs.
struct AnalyzeSet {
    TBasisData basis;
    TOrbitalsMatrixList list;
    // The three shells give five AOs: 0 is S on O, 1 to 3 are Px, Py and Pz on O, and 4 is S on H.
    // The text numbers them from 1, as N1 to N5.
    AnalyzeSet() {
        test::AddShell(basis, 0, false, 0);
        test::AddShell(basis, 1, false, 0);
        test::AddShell(basis, 0, false, 1);
        test::MakeBoundList(list, basis, 1, 3, {8, 1});
        TOrbitalsMatrix& set = Set();
        set.FSecName = "EIGENVECTORS";
        set.AssignAtomNumsFromBasisData();
        for (std::int32_t i = 0; i < 3; ++i) {
            TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(i)];
            mo.briefname = "molecular orbital " + std::to_string(i + 1);
        }
    }
    TOrbitalsMatrix& Set() { return list.GetMatrix(0); }
};

TEST(OrbitalComposition, AnalyzeLines) {
    AnalyzeSet a;
    TOrbitalsMatrix& set = a.Set();
    // MO 1: Pz of O leads, then S of H; the rest is below the 0.9 share.
    const std::vector<double> mo1{0.1, 0.611, 0.0, 0.0, -0.402};
    for (std::int32_t ao = 0; ao < set.FYCount; ++ao) set.Coef(ao, 0) = ao < 5 ? mo1[static_cast<std::size_t>(ao)] : 0;
    TMolOrbitalData& m1 = set.FMolOrbitalsData[0];
    m1.occupied = true;
    m1.sym = "A1";
    m1.HasEnergy = true;
    m1.Energy = -0.51234;
    // MO 2: one dominant AO.
    set.Coef(2, 1) = 0.99;
    set.Coef(0, 1) = 0.1;
    // A known occupation value replaces the word "occupied" or "unoccupied" and is rounded to two
    // decimals, so 1.987 becomes 1.99.
    set.FMolOrbitalsData[1].HasOccupiedVal = true;
    set.FMolOrbitalsData[1].OccupiedVal = 1.987;
    // MO 3: every coefficient below 0.0005.
    set.Coef(0, 2) = 0.0004;

    std::vector<std::string> text;
    // An empty selection writes nothing at all, not even the heading.
    set.Analyze({}, text);
    EXPECT_TRUE(text.empty());
    // The set has MOs 0 to 2, so index 7 is skipped without an error or a line of its own.
    set.Analyze({0, 1, 2, 7}, text);
    // AOs are ranked by the size of the coefficient without its sign, which puts -0.402 ahead of
    // 0.1. They are listed until the share is reached, so MO 1 names two. MO 3 has no coefficient
    // large enough and keeps its opening words with no AO after them.
    const std::vector<std::string> expected{
        "Analysis of data from \"EIGENVECTORS\" section:",
        "",
        "In molecular orbital 1 (occupied, A1, E=-0.512340) main atomic orbitals are: N2 (Px on atom O1) [0.611], "
        "N5 (S on atom H2) [-0.402]",
        "",
        "In molecular orbital 2 (occ.=1.99) main atomic orbitals are: N3 (Py on atom O1) [0.990]",
        "",
        "In molecular orbital 3 (unoccupied) main atomic orbitals are: ",
        "",
    };
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace qm

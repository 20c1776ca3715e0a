// The current geometric parameter, branches, setting parameters, standard geometry and
// the parameters shown while an atom is dragged.
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>

#include "current/CurVari.h"
#include "current/MoleculeText.h"
#include "current/MolCopies.h"
#include "current/ShownVaries.h"
#include "current/VariValues.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_possiblebonds.h"
#include "current_fixture.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

constexpr double Deg = 180.0 / std::numbers::pi;

class CurVariTest : public CurrentMoleculeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }

    // Ethane, carbons first: hydrogens 2-4 on carbon 0, 5-7 on carbon 1.
    static void BuildEthane() {
        Build({{6, {0, 0, 0}},
               {6, {1.54, 0, 0}},
               {1, {-0.36, 1.03, 0}},
               {1, {-0.36, -0.51, 0.89}},
               {1, {-0.36, -0.51, -0.89}},
               {1, {1.90, -1.03, 0}},
               {1, {1.90, 0.51, 0.89}},
               {1, {1.90, 0.51, -0.89}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}});
    }
    // Benzene: carbons 0-5 around the ring, hydrogen 6 + i on carbon i.
    static void BuildBenzene() {
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3;
            AddAtom(1.39 * std::cos(a), 1.39 * std::sin(a), 0, 6);
        }
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3;
            AddAtom(2.47 * std::cos(a), 2.47 * std::sin(a), 0, 1);
        }
        for (int i = 0; i < 6; ++i) {
            AddBond(i, (i + 1) % 6, btAromatic);
            AddBond(i, i + 6, btSingle);
        }
    }
    static void Select(std::initializer_list<std::int32_t> list) {
        selected.DeselectAll();
        for (const std::int32_t a : list) AddSelected(a, true, true);
    }
    static std::vector<std::int32_t> Items(const TIntArray& a) { return {a.begin(), a.end()}; }
};

TEST_F(CurVariTest, TheSelectionDefinesTheCurrentParameter) {
    BuildEthane();
    Select({2, 0, 1});
    ASSERT_TRUE(hascurvari);
    EXPECT_EQ(curvari.typ, vtAngle);
    EXPECT_EQ(curvari.num1, 2);
    EXPECT_EQ(curvari.num2, 0);
    EXPECT_EQ(curvari.num3, 1);
    EXPECT_NEAR(curvalue, AtomsAngle(2, 0, 1), 1e-12);
    EXPECT_EQ(AtomsPosArray.Count(), AtomsCount);

    Select({2, 0, 1, 5});
    EXPECT_EQ(curvari.typ, vtAngle2);
    EXPECT_NEAR(curvalue, AtomsAngle2(2, 0, 1, 5), 1e-12);
    Select({2, 0, 1, 5, 6});
    EXPECT_FALSE(hascurvari);
    Select({3});
    EXPECT_FALSE(hascurvari);

    // A deselecting click recomputes the parameter; a click that may not deselect
    // changes nothing.
    Select({2, 0, 1});
    AddSelected(1, true, false);
    EXPECT_EQ(curvari.typ, vtAngle);
    AddSelected(1, true, true);
    EXPECT_EQ(curvari.typ, vtRange);
    EXPECT_NEAR(curvalue, AtomsRange(2, 0), 1e-12);

    // Emptying the molecule takes the parameter with the selection.
    ClearMolecule();
    EXPECT_FALSE(hascurvari);
}

TEST_F(CurVariTest, VariesSimilarComparesAtomTypes) {
    // C0-C1-O2, and O3 bonded nowhere.
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {8, {2, 1, 0}}, {8, {5, 5, 5}}, {1, {-1, 0, 0}}, {1, {0, 0, -1}}});
    struct Case {
        TVariInfo a, b;
        bool similar;
    };
    const Case cases[] = {
        {AngleVari(0, 1, 2), AngleVari(2, 1, 0), true},    // C-C-O and O-C-C
        {AngleVari(0, 1, 2), AngleVari(0, 2, 1), false},   // C-C-O and C-O-C
        {RangeVari(0, 2), RangeVari(3, 1), true},          // C-O and O-C
        {RangeVari(0, 2), RangeVari(0, 1), false},         // C-O and C-C
        {RangeVari(0, 1), AngleVari(0, 1, 2), false},      // other kinds
        {Angle2Vari(4, 0, 1, 2), Angle2Vari(3, 1, 0, 5), true},   // H-C-C-O and O-C-C-H
        {Angle2Vari(4, 0, 1, 2), Angle2Vari(4, 1, 0, 2), true},   // the middle pair crosswise
        {Angle2Vari(4, 0, 1, 2), Angle2Vari(4, 0, 2, 2), false},  // the middle C-O
    };
    for (const Case& c : cases) EXPECT_EQ(VariesSimilar(c.a, c.b), c.similar) << c.a.GetName() << " " << c.b.GetName();
}

TEST_F(CurVariTest, BranchesOfABondAndOfARingDistance) {
    BuildEthane();
    bool cycled = true;
    TValuedVari v = GetRangeFullVari(0, 1, 1.6, true, cycled);
    EXPECT_FALSE(cycled);
    EXPECT_EQ(Items(v.vari.branch1), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(Items(v.vari.branch2), (std::vector<std::int32_t>{5, 6, 7}));
    // An angle: neither side passes its vertex.
    v = GetAngleFullVari(2, 0, 1, 2.0, true, cycled);
    EXPECT_TRUE(v.vari.branch1.IsEmpty());
    EXPECT_EQ(Items(v.vari.branch2), (std::vector<std::int32_t>{5, 6, 7}));

    ClearMolecule();
    BuildBenzene();
    v = GetRangeFullVari(0, 1, 1.5, true, cycled);
    EXPECT_TRUE(cycled);
    // The rest of the ring is reached from both ends; each end keeps its hydrogen.
    EXPECT_EQ(Items(v.vari.branch1), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(Items(v.vari.branch2), (std::vector<std::int32_t>{7}));
    // A hidden bond is no path.
    bonds[static_cast<std::size_t>(FindBond(1, 7))]->FHide = true;
    v = GetRangeFullVari(0, 1, 1.5, true, cycled);
    EXPECT_TRUE(v.vari.branch2.IsEmpty());
}

TEST_F(CurVariTest, SettingTheCurrentDistanceMovesBothSidesOrTheLastOne) {
    BuildEthane();
    for (const bool symmetric : {true, false}) {
        ClearMolecule();
        BuildEthane();
        const TVect before0 = AtomCoord(0);
        const TVect before2 = AtomCoord(2);
        Select({0, 1});
        SetCurVariValue(2.0, symmetric);
        EXPECT_NEAR(AtomsRange(0, 1), 2.0, 1e-9) << symmetric;
        // The methyl groups keep their shape.
        EXPECT_NEAR(AtomsRange(0, 2), 1.0910, 1e-3);
        EXPECT_NEAR(AtomsRange(1, 5), 1.0910, 1e-3);
        const double moved = CoordsDist(before0, AtomCoord(0)) + CoordsDist(before2, AtomCoord(2));
        if (symmetric)
            EXPECT_NEAR(moved, 2 * 0.23, 1e-9);
        else
            EXPECT_EQ(moved, 0.0);
    }
}

TEST_F(CurVariTest, StandardAnglesOfDistortedEthyleneAndMethane) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, TVect>> atoms;
        std::vector<std::pair<int, int>> bonds;  // the first one double when doublefirst
        bool doublefirst;
        double angle;  // degrees
    };
    const Case cases[] = {
        {"ethylene",
         {{6, {0, 0, 0}}, {6, {1.34, 0.05, 0}}, {1, {-0.6, 0.95, 0.1}}, {1, {-0.5, -0.85, 0}},
          {1, {1.9, 0.8, 0.2}}, {1, {1.95, -1.0, -0.1}}},
         {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}},
         true,
         120.0},
        {"methane",
         {{6, {0, 0, 0}}, {1, {0.63, 0.63, 0.63}}, {1, {-0.55, -0.7, 0.6}}, {1, {-0.7, 0.5, -0.7}},
          {1, {0.6, -0.6, -0.75}}},
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}},
         false,
         109.47122063449069},
    };
    for (const Case& c : cases) {
        ClearMolecule();
        Build(c.atoms);
        for (std::size_t k = 0; k < c.bonds.size(); ++k)
            AddBond(c.bonds[k].first, c.bonds[k].second, k == 0 && c.doublefirst ? btDouble : btSingle);
        std::vector<double> lengths;
        for (const auto& [a, b] : c.bonds) lengths.push_back(AtomsRange(a, b));
        SetStandardAngles();
        int angles = 0;
        for (std::int32_t centre = 0; centre < AtomsCount; ++centre) {
            const TIntArray near = FirstBondedAtoms(centre, false);
            if (near.Count() < 2) continue;
            for (std::int32_t i = 0; i < near.Count(); ++i)
                for (std::int32_t j = i + 1; j < near.Count(); ++j) {
                    EXPECT_NEAR(AtomsAngle(near[i], centre, near[j]) * Deg, c.angle, 1e-4) << c.name;
                    ++angles;
                }
        }
        EXPECT_EQ(InstantVaries.Count(), angles) << c.name;
        for (std::size_t k = 0; k < c.bonds.size(); ++k)
            EXPECT_NEAR(AtomsRange(c.bonds[k].first, c.bonds[k].second), lengths[k], 1e-8) << c.name << " bond " << k;
    }
}

TEST_F(CurVariTest, StandardLengthsLeaveRingBondsAlone) {
    BuildBenzene();
    // Stretch one C-H bond and one ring bond.
    atoms[6]->pos = {3.0, 0, 0};
    atoms[1]->pos = MultVect(atoms[1]->pos, 1.1);
    const double ring = AtomsRange(0, 1);
    SetStandardLengths();
    EXPECT_NEAR(AtomsRange(0, 1), ring, 1e-12);
    double standard = 0;
    ASSERT_TRUE(StandardBondLength(6, 1, btSingle, standard));
    EXPECT_NEAR(AtomsRange(0, 6), standard, 1e-4);
    // Only the C-H bonds were set and shown.
    EXPECT_EQ(InstantVaries.Count(), 6);
}

TEST_F(CurVariTest, ListsOfLengthsFollowTheSelection) {
    BuildEthane();
    std::vector<TValuedVari> list;
    GetAllLengthVaries(list);
    EXPECT_EQ(list.size(), 28u);
    Select({5, 0, 1});
    list.clear();
    GetAllLengthVaries(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(VariInfo(list[0]).GetName(), "R(6-1)");
    EXPECT_NEAR(list[0].value, AtomsRange(5, 0), 1e-12);
    list.clear();
    GetLengthVaries(list, true, true);
    ASSERT_EQ(list.size(), 2u);  // the bonds 0-1 and 1-5
    EXPECT_NEAR(list[0].value, 1.54, 1e-12);
}

TEST_F(CurVariTest, DraggedAtomShowsItsDistancesAndAnglesAndTheUserListComesBack) {
    BuildEthane();
    ShownVaries.AddVari(RangeVari(2, 7));
    // Hydrogen 5 on carbon 1, which has three other neighbours.
    SetVariesForMovingAtom(5, -1);
    ASSERT_TRUE(VariesForMovingAtomShown());
    ASSERT_EQ(ShownVaries.Count(), 4);
    EXPECT_EQ(ShownVaries.Entry(0).variinfo.vari.GetName(), "R(6-2)");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(ShownVaries.Entry(i).variinfo.vari.typ, vtAngle);
    // A carbon with four neighbours shows only the distances.
    SetVariesForMovingAtom(0, -1);
    EXPECT_EQ(ShownVaries.Count(), 4);
    // With a base atom: the distance, and angles at the base when it has at most two
    // other neighbours.
    SetVariesForMovingAtom(2, 0);
    EXPECT_EQ(ShownVaries.Count(), 1);
    ResetVariesForMovingAtom();
    EXPECT_FALSE(VariesForMovingAtomShown());
    ASSERT_EQ(ShownVaries.Count(), 1);
    EXPECT_EQ(ShownVaries.Entry(0).variinfo.vari.GetName(), "R(3-8)");
}

TEST_F(CurVariTest, CountElPairs) {
    struct Case {
        const char* name;
        std::vector<int> types;
        std::vector<std::tuple<int, int, TBondType>> bonds;
        std::int32_t expected;  // of atom 0
    };
    const Case cases[] = {
        {"H2O", {8, 1, 1}, {{0, 1, btSingle}, {0, 2, btSingle}}, 4},
        {"NH3", {7, 1, 1, 1}, {{0, 1, btSingle}, {0, 2, btSingle}, {0, 3, btSingle}}, 4},
        {"CH4", {6, 1, 1, 1, 1}, {{0, 1, btSingle}, {0, 2, btSingle}, {0, 3, btSingle}, {0, 4, btSingle}}, 4},
        {"pyridine", {7, 6, 6}, {{0, 1, btAromatic}, {0, 2, btAromatic}}, 3},
        {"BF3", {5, 9, 9, 9}, {{0, 1, btSingle}, {0, 2, btSingle}, {0, 3, btSingle}}, 3},
        {"CO2", {6, 8, 8}, {{0, 1, btDouble}, {0, 2, btDouble}}, 2},
        // A hydrogen bond to the oxygen changes nothing.
        {"H2O...H", {8, 1, 1, 1}, {{0, 1, btSingle}, {0, 2, btSingle}, {0, 3, btHBond}}, 4},
        // Fewer outer electrons than the bond orders: the bond count.
        {"BH4-like", {5, 1, 1, 1, 1}, {{0, 1, btSingle}, {0, 2, btSingle}, {0, 3, btSingle}, {0, 4, btSingle}}, 4},
    };
    for (const Case& c : cases) {
        ClearMolecule();
        for (std::size_t i = 0; i < c.types.size(); ++i) AddAtom(1.0 * static_cast<double>(i), 0, 0, c.types[i]);
        for (const auto& [a, b, t] : c.bonds) AddBond(a, b, t);
        EXPECT_EQ(CountElPairs(0), c.expected) << c.name;
    }
}

TEST_F(CurVariTest, ButaneParametersAgreeWithOpenBabel) {
    // Butane from Open Babel's 3D builder and Open Babel's own measures of it.
    TParserList list;
    list.LoadFromFile(TestData("butane_gen3d.xyz"));
    ASSERT_TRUE(parserlisttomolecule(list));
    ASSERT_EQ(AtomsCount, 14);
    std::map<std::string, double> expected;
    std::ifstream in(TestData("butane_gen3d_measures.txt"));
    std::string name;
    double value = 0;
    while (in >> name >> value) expected[name] = value;
    ASSERT_EQ(expected.size(), 4u);
    const TVariInfo varies[] = {RangeVari(0, 3), AngleVari(0, 1, 2), Angle2Vari(0, 1, 2, 3), Angle2Vari(5, 0, 1, 2)};
    for (const TVariInfo& v : varies) {
        const double k = v.typ == vtRange ? 1.0 : Deg;
        ASSERT_TRUE(expected.contains(v.GetName())) << v.GetName();
        EXPECT_NEAR(GetVariValue(v) * k, expected[v.GetName()], 1e-6) << v.GetName();
    }
    // The same through the selection.
    Select({0, 1, 2, 3});
    ASSERT_TRUE(hascurvari);
    EXPECT_NEAR(curvalue * Deg, expected["D(1-2-3-4)"], 1e-6);
}

}  // namespace
}  // namespace qm::test

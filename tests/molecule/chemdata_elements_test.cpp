// The constant element tables and the tables derived from them at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"

namespace qm {
namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// ---------------------------------------------------------------------------------------
// Constant tables

TEST(ChemDataElements, SymbolsAreThePeriodicTableWithDummyAndTwoOldNames) {
    const auto expected = Words(
        "X H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se "
        "Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho "
        "Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm "
        "Md No Lr Ku Ns");
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(AtomTypesCount));
    for (int t = 0; t < AtomTypesCount; ++t) EXPECT_EQ(atomstypenames[t], expected[t]) << "type " << t;
}

struct ElementRow {
    int type;
    const char* symbol;
    const char* gamess;
    double vdw;
    double cov;
    bool metal;
    bool trans;
};

TEST(ChemDataElements, RowsAsTabulated) {
    const ElementRow rows[] = {
        {0, "X", "X", 0.25, 1.0, false, false},
        {1, "H", "HYDROGEN", 0.87, 0.43, false, false},
        {2, "He", "HELIUM", 0.59, 0.741, false, false},
        {6, "C", "CARBON", 1.21, 0.9, false, false},
        {11, "Na", "SODIUM", 2.87, 1.17, true, false},
        {13, "Al", "ALUMINUM", 2.03, 1.55, false, false},
        {15, "P", "PHOSPHOROUS", 1.54, 1.25, false, false},
        {21, "Sc", "SCANDIUM", 2.61, 1.64, true, true},
        {26, "Fe", "IRON", 2.03, 1.54, true, true},
        {31, "Ga", "GALLIUM", 2.01, 1.42, false, false},
        {36, "Kr", "KRYPTON", 1.35, 1.069, false, false},
        {55, "Cs", "CESIUM", 3.91, 1.87, true, false},
        {59, "Pr", "PRASEODYNIUM", 3.04, 2.02, true, true},
        {61, "Pm", "PROMETHEUM", 3.11, 2.0, true, true},
        {80, "Hg", "MERCURY", 1.79, 1.9, true, true},
        {81, "Tl", "THALLIUM", 1.96, 1.75, false, false},
        {85, "At", "ASTATINE", 1.82, 0.2, false, false},
        {87, "Fr", "FRANCIUM", 3.65, 0.2, true, false},
        {94, "Pu", "PLUTONIUM", 2.9, 0.2, true, true},
        {98, "Cf", "CALIFORNIUM", 2.74, 1.73, true, true},
        {99, "Es", "UNDEFINED", 2.7, 1.7, true, true},
        {103, "Lr", "UNDEFINED", 3.0, 1.7, true, true},
        {104, "Ku", "UNDEFINED", 3.0, 1.7, true, true},
        {105, "Ns", "UNDEFINED", 3.0, 1.7, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbol);
        EXPECT_EQ(atomstypenames[r.type], r.symbol);
        EXPECT_EQ(GamessAtomsNames[r.type], r.gamess);
        EXPECT_DOUBLE_EQ(VanRadii[r.type], r.vdw);
        EXPECT_DOUBLE_EQ(MoldenCovAtomRadii[r.type], r.cov);
        EXPECT_EQ(AtomIsMetal[r.type], r.metal);
        EXPECT_EQ(AtomIsTransMetal[r.type], r.trans);
    }
}

TEST(ChemDataElements, TableInvariants) {
    std::set<std::string> lowersymbols;
    for (int t = 0; t < AtomTypesCount; ++t) {
        SCOPED_TRACE(t);
        const std::string s(atomstypenames[t]);
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(s[0] >= 'A' && s[0] <= 'Z');
        for (std::size_t i = 1; i < s.size(); ++i) EXPECT_TRUE(s[i] >= 'a' && s[i] <= 'z');
        std::string lower = s;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(lowersymbols.insert(lower).second) << "duplicate symbol " << s;
        for (const char c : GamessAtomsNames[t]) EXPECT_TRUE(c >= 'A' && c <= 'Z');
        EXPECT_GT(VanRadii[t], 0.0);
        EXPECT_GT(MoldenCovAtomRadii[t], 0.0);
        if (AtomIsTransMetal[t]) {
            EXPECT_TRUE(AtomIsMetal[t]);
        }
    }
    // Elements 99 and on have no GAMESS name; all before have their own.
    for (int t = 1; t < 99; ++t) EXPECT_NE(GamessAtomsNames[t], "UNDEFINED") << t;
    for (int t = 99; t <= MaxAtomType; ++t) EXPECT_EQ(GamessAtomsNames[t], "UNDEFINED") << t;
}

TEST(ChemDataElements, MetalFlagsByBlock) {
    // Alkali and alkaline-earth metals from Na on are metals, not transition metals; the
    // d and f blocks are both; Li, Be and the p block are neither.
    for (const int t : {11, 12, 19, 20, 37, 38, 55, 56, 87, 88}) {
        EXPECT_TRUE(AtomIsMetal[t]) << t;
        EXPECT_FALSE(AtomIsTransMetal[t]) << t;
    }
    for (int t = 21; t <= 30; ++t) EXPECT_TRUE(AtomIsTransMetal[t]) << t;
    for (int t = 39; t <= 48; ++t) EXPECT_TRUE(AtomIsTransMetal[t]) << t;
    for (int t = 57; t <= 80; ++t) EXPECT_TRUE(AtomIsTransMetal[t]) << t;
    for (int t = 89; t <= MaxAtomType; ++t) EXPECT_TRUE(AtomIsTransMetal[t]) << t;
    for (const int t : {0, 1, 2, 3, 4, 5, 13, 31, 49, 50, 81, 82, 83, 84, 85, 86}) EXPECT_FALSE(AtomIsMetal[t]) << t;
}

TEST(ChemDataElements, ExoticNamesAndBondNames) {
    EXPECT_EQ(Words("Rf Db Sg Bh Hs Mt Uun Uuu Uub Uut Uuq Uup Uuh Uus Uuo"),
              std::vector<std::string>(exotatomnames.begin(), exotatomnames.end()));
    EXPECT_EQ(Words("Single Aromatic Double Triple H-bond"),
              std::vector<std::string>(bondstypenames.begin(), bondstypenames.end()));
}

TEST(ChemDataElements, PhysicalConstants) {
    EXPECT_DOUBLE_EQ(bohrtoangkoef, 0.529177249);
    EXPECT_NEAR(bohrtoangkoef * angtobohrkoef, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(autoevcoef, 27.2114214632408);
    EXPECT_DOUBLE_EQ(autoccalcoef, 627.5095);
    EXPECT_DOUBLE_EQ(autokdzhcoef, 2625.499748);
    EXPECT_DOUBLE_EQ(kcaltokdhcoef, 4.184);
    EXPECT_DOUBLE_EQ(autocmm1coef, 219474.61119256122);
    EXPECT_DOUBLE_EQ(maxbondlength * maxbondlength, maxbondlength2);
}

// ---------------------------------------------------------------------------------------
// Tables derived at start-up (ready without any call: they are constant-initialised)

int TypeOf(const std::string& symbol) {
    for (int t = 0; t < AtomTypesCount; ++t)
        if (atomstypenames[t] == symbol) return t;
    ADD_FAILURE() << "no symbol " << symbol;
    return 0;
}

TEST(ChemDataStartup, MainGroupColumns) {
    const std::vector<std::pair<int, std::string>> columns = {
        {1, "Li Na K Rb Cs Fr"},  {2, "Be Mg Ca Sr Ba Ra"},    {3, "B Al Ga In Tl"},
        {4, "C Si Ge Sn Pb"},     {5, "N P As Sb Bi H"},       {6, "O S Se Te Po"},
        {7, "F Cl Br I At"},      {8, "X He Ne Ar Kr Xe Rn"},
    };
    std::vector<int> expected(AtomTypesCount, 2);  // every type not named: 2
    for (const auto& [column, symbols] : columns)
        for (const auto& s : Words(symbols)) expected[TypeOf(s)] = column;
    for (int t = 0; t < AtomTypesCount; ++t) EXPECT_EQ(AtomsGroupsData[t], expected[t]) << atomstypenames[t];
}

TEST(ChemDataStartup, FormulaOrder) {
    const auto expected = Words(
        "Fr Cs Rb K Na Li Ns Ku Lr No Md Fm Es Cf Bk Cm Am Pu Np U Pa Th Ac Ra Hg Au Pt Ir Os Re W Ta Hf "
        "Lu Yb Tm Er Ho Dy Tb Gd Eu Sm Pm Nd Pr Ce La Ba Cd Ag Pd Rh Ru Tc Mo Nb Zr Y Sr Zn Cu Ni Co Fe "
        "Mn Cr V Ti Sc Ca Mg Be Tl In Ga Al B Pb Sn Ge Si C Bi Sb As P N H Po Te Se S O At I Br Cl F Rn "
        "Xe Kr Ar Ne He X");
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(AtomTypesCount));
    for (int i = 0; i < AtomTypesCount; ++i) EXPECT_EQ(atomstypenames[AtomTypesOrder[i]], expected[i]) << "place " << i;
}

struct ValenceRow {
    const char* symbol;
    int maxvalence;
    int elpar;
    int good;
};

TEST(ChemDataStartup, Valences) {
    const ValenceRow rows[] = {
        {"X", 0, 0, 0},  {"H", 1, 1, 1},   {"He", 2, 2, 2},  {"Li", 1, 1, 1},  {"B", 3, 3, 3},
        {"C", 4, 4, 4},  {"N", 3, 5, 3},   {"O", 2, 6, 2},   {"F", 1, 7, 1},   {"Ne", 8, 8, 8},
        {"Na", 1, 1, 2}, {"Mg", 2, 2, 2},  {"Al", 3, 3, 3},  {"Si", 4, 4, 4},  {"P", 5, 5, 3},
        {"S", 6, 6, 2},  {"Cl", 7, 7, 1},  {"Ar", 8, 8, 8},  {"K", 1, 1, 2},   {"Fe", 0, 0, 2},
        {"Zn", 0, 0, 2}, {"Ga", 3, 3, 3},  {"As", 5, 5, 3},  {"Se", 6, 6, 2},  {"Br", 7, 7, 1},
        {"Sb", 5, 5, 3}, {"Te", 6, 6, 2},  {"I", 7, 7, 1},   {"Xe", 8, 8, 8},  {"Ba", 2, 2, 2},
        {"La", 0, 0, 2}, {"Pb", 4, 4, 4},  {"Bi", 5, 5, 3},  {"Po", 6, 6, 2},  {"At", 7, 7, 1},
        {"Rn", 8, 8, 8}, {"Fr", 1, 1, 2},  {"Ra", 2, 2, 2},  {"Ac", 3, 3, 2},  {"Th", 0, 0, 2},
        {"Ns", 0, 0, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbol);
        const auto& d = AtomTypesData[TypeOf(r.symbol)];
        EXPECT_EQ(d.MaxValence, r.maxvalence);
        EXPECT_EQ(d.MaxElParValence, r.elpar);
        EXPECT_EQ(d.GoodValence, r.good);
    }
    for (int t = 0; t < AtomTypesCount; ++t) {
        EXPECT_EQ(AtomTypesData[t].IsMetal, AtomIsMetal[t]) << t;
        EXPECT_EQ(AtomTypesData[t].IsTransMetal, AtomIsTransMetal[t]) << t;
        if (AtomIsMetal[t]) {
            EXPECT_EQ(AtomTypesData[t].GoodValence, 2) << t;
        }
    }
}

TEST(ChemDataStartup, PeriodicTableColumns) {
    const std::vector<std::pair<std::string, int>> rows = {
        {"X", 0},   {"H", 1},   {"He", 18}, {"Li", 1},  {"Be", 2},  {"B", 13},  {"Ne", 18},
        {"Na", 1},  {"Mg", 2},  {"Al", 13}, {"Ar", 18}, {"K", 1},   {"Ca", 2},  {"Sc", 3},
        {"Fe", 8},  {"Zn", 12}, {"Ga", 13}, {"Kr", 18}, {"Y", 3},   {"Ag", 11}, {"Xe", 18},
        {"Cs", 1},  {"Ba", 2},  {"Lu", 3},  {"Hf", 4},  {"Pt", 10}, {"Pb", 14}, {"Rn", 18},
        {"Fr", 1},  {"Ra", 2},  {"Lr", 3},  {"Ku", 4},  {"Ns", 5},
    };
    for (const auto& [symbol, column] : rows) EXPECT_EQ(MendeleevTableData[TypeOf(symbol)].IupacGroup, column) << symbol;
    for (int t = 57; t <= 70; ++t) EXPECT_EQ(MendeleevTableData[t].IupacGroup, 0) << t;
    for (int t = 89; t <= 102; ++t) EXPECT_EQ(MendeleevTableData[t].IupacGroup, 0) << t;
    for (int t = 1; t < AtomTypesCount; ++t) {
        const int g = MendeleevTableData[t].IupacGroup;
        EXPECT_TRUE(g >= 0 && g <= 18) << t;
    }
}

TEST(ChemDataStartup, StandardValenceRanges) {
    const TPossibleAtomValencesData d = TPossibleAtomValencesData::Standard();
    EXPECT_EQ(d.FAtoms[0].MinValence, 0);
    EXPECT_EQ(d.FAtoms[0].MaxValence, 0);
    EXPECT_EQ(d.FAtoms[0].SafeMinValence, 0);
    const std::vector<std::pair<std::string, int>> maxima = {
        {"H", 1}, {"Be", 2}, {"B", 3}, {"C", 4}, {"N", 3}, {"O", 2}, {"F", 1}, {"S", 1}, {"Fe", 1}, {"Ns", 1}};
    for (const auto& [symbol, maxvalence] : maxima) {
        const auto& r = d.FAtoms[TypeOf(symbol)];
        EXPECT_EQ(r.MinValence, 0) << symbol;
        EXPECT_EQ(r.MaxValence, maxvalence) << symbol;
        EXPECT_EQ(r.SafeMinValence, 1) << symbol;
    }
    // The live table starts as the standard one.
    for (int t = 0; t < AtomTypesCount; ++t) {
        EXPECT_EQ(PossibleAtomValencesData.FAtoms[t].MaxValence, d.FAtoms[t].MaxValence) << t;
        EXPECT_EQ(PossibleAtomValencesData.FAtoms[t].SafeMinValence, d.FAtoms[t].SafeMinValence) << t;
    }
}

TEST(ChemDataStartup, SetStandardUndoesUserChanges) {
    TPossibleAtomValencesData d = PossibleAtomValencesData;
    d.FAtoms[6] = {2, 9, 3};
    d.FAtoms[0] = {1, 1, 1};
    d.SetStandard();
    EXPECT_EQ(d.FAtoms[6].MinValence, 0);
    EXPECT_EQ(d.FAtoms[6].MaxValence, 4);
    EXPECT_EQ(d.FAtoms[6].SafeMinValence, 1);
    EXPECT_EQ(d.FAtoms[0].MaxValence, 0);
}

TEST(ChemDataStartup, FillRoutinesRestoreTheirTables) {
    const auto groups = AtomsGroupsData;
    const auto valences = AtomTypesData;
    const auto order = AtomTypesOrder;
    const auto mendeleev = MendeleevTableData;

    AtomsGroupsData.fill(0);
    AtomTypesData.fill({});
    AtomTypesOrder.fill(0);
    MendeleevTableData.fill({});
    SetGroups();
    SetValences();
    SetPriors();
    SetVanRadii();
    InitMendeleevTable();

    EXPECT_EQ(AtomsGroupsData, groups);
    EXPECT_EQ(AtomTypesOrder, order);
    for (int t = 0; t < AtomTypesCount; ++t) {
        EXPECT_EQ(AtomTypesData[t].MaxValence, valences[t].MaxValence);
        EXPECT_EQ(AtomTypesData[t].GoodValence, valences[t].GoodValence);
        EXPECT_EQ(AtomTypesData[t].MaxElParValence, valences[t].MaxElParValence);
        EXPECT_EQ(MendeleevTableData[t].IupacGroup, mendeleev[t].IupacGroup);
    }
}

TEST(ChemDataStartup, FormulaOrderStaysCompleteWithBadColumns) {
    const auto groups = AtomsGroupsData;
    AtomsGroupsData.fill(99);  // no column 1..8 at all
    AtomsGroupsData[6] = 4;
    SetPriors();
    std::set<int> seen(AtomTypesOrder.begin(), AtomTypesOrder.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(AtomTypesCount));
    EXPECT_EQ(AtomTypesOrder[0], 6);
    AtomsGroupsData = groups;
    SetPriors();
}

TEST(ChemDataStartup, OtherUnitGlobals) {
    EXPECT_EQ(MassSpecFragsEnumeratorOptions.MaxNumbefOfSingleBondsToRem, 4);
    EXPECT_EQ(MassSpecFragsEnumeratorOptions.MaxNumbefOfOtherBondsToRem, 4);
    EXPECT_TRUE(MassSpecFragsEnumeratorOptions.RecombineFragments);
    EXPECT_EQ(atomstypecount.size(), static_cast<std::size_t>(AtomTypesCount));
}

}  // namespace
}  // namespace qm

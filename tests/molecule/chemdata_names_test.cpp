// Element labels to atom types and back, and nuclear charges from labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_u.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;

struct LabelCase {
    std::string label;
    int expected;
};

// ---------------------------------------------------------------------------------------

TEST(ChemDataNames, AtomTypeNameAndRangeCheck) {
    EXPECT_EQ(AtomTypeName(0), "X");
    EXPECT_EQ(AtomTypeName(6), "C");
    EXPECT_EQ(AtomTypeName(105), "Ns");
    for (const int bad : {-1, 106, 255, 1000})
        EXPECT_THAT([bad] { AtomTypeName(bad); }, ThrowsMessage<Exception>("Incorrect atom type")) << bad;
}

TEST(ChemDataNames, AtomTypeNameRoundTrips) {
    for (int t = 0; t < AtomTypesCount; ++t) {
        EXPECT_EQ(AtomTypeNum(AtomTypeName(t)), t);
        EXPECT_EQ(AtomTypeNumIgnoreDigits(AtomTypeName(t) + "12"), t);
        EXPECT_EQ(GetAtomCharge(AtomTypeName(t)), t);
        EXPECT_TRUE(StringCanBeAtom(AtomTypeName(t)));
    }
}

TEST(ChemDataNames, GetAtomName) {
    EXPECT_EQ(GetAtomName(6, 1, true), "CARBON     ");
    EXPECT_EQ(GetAtomName(6, 1, false), "CARBON");
    EXPECT_EQ(GetAtomName(1, 0, true), "H ");
    EXPECT_EQ(GetAtomName(26, 0, true), "Fe");
    EXPECT_EQ(GetAtomName(1, 0, false), "H");
    EXPECT_EQ(GetAtomName(59, 1, true), "PRASEODYNIUM");  // longer than 11: never cut
    EXPECT_EQ(GetAtomName(0, 1, true), "X          ");
    EXPECT_EQ(GetAtomName(6, 2, true), "");
    EXPECT_EQ(GetAtomName(6, -1, false), "");
    EXPECT_EQ(GetAtomName(106, 0, true), "");
    EXPECT_EQ(GetAtomName(-1, 1, true), "");
}

TEST(ChemDataNames, AtomTypeNum) {
    const LabelCase cases[] = {
        {" cl ", 17}, {"C 1", 6}, {"x", 0},     {"X", 0},     {"CL", 17}, {"\tFe\r\n", 26},
        {"ns", 105},  {"Ku", 104}, {"H", 1},    {"N\t5", 7},  {"he", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(AtomTypeNum(c.label), c.expected) << c.label;
    for (const std::string bad : {"Q", "", "   ", "Cl 1", "C1", "Uuo", "Carbon", "\xC3\xA9"})
        EXPECT_THAT([&] { AtomTypeNum(bad); }, ThrowsMessage<Exception>("Incorrect atom type")) << bad;
}

TEST(ChemDataNames, AtomTypeNumSafe) {
    const LabelCase cases[] = {
        {"X", -1}, {"x", -1},  {"  ", 0},  {"", 0},      {"\t\r", 0}, {"c", 6},
        {" Cl ", 17}, {"ku", 104}, {"Zz", -1}, {"C 1", -1}, {"C1", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(AtomTypeNumSafe(c.label), c.expected) << c.label;
}

TEST(ChemDataNames, AtomTypeNumIgnoreDigits) {
    const LabelCase cases[] = {
        {"Cl12", 17}, {"C12", 6}, {"Xe1", 54}, {"X1", 0}, {"Hg", 80}, {"H", 1},
        {"c", 6},     {"CL", 17}, {"Co3", 27}, {"Cx", 6}, {"Nsx", 105},
    };
    for (const auto& c : cases) EXPECT_EQ(AtomTypeNumIgnoreDigits(c.label), c.expected) << c.label;
    for (const std::string bad : {"Q1", "", "1C", " C", "Q"})
        EXPECT_THAT([&] { AtomTypeNumIgnoreDigits(bad); }, ThrowsMessage<Exception>("Incorrect atom type")) << bad;
}

TEST(ChemDataNames, AtomTypeNumInPDB) {
    struct Case {
        std::string name;
        bool babel;
        int expected;
    };
    const Case cases[] = {
        {"CA", false, 20}, {"CA", true, 6},    {"C1'", false, 6}, {"", false, 0},    {"   ", true, 0},
        {" Fe ", true, 26}, {"FE", true, 9},   {"FE", false, 26}, {"Q", false, 0},   {"1HB", false, 0},
        {"HG21", false, 80}, {"HG21", true, 1}, {"Cl", true, 17}, {"N", false, 7},   {"OXT", false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AtomTypeNumInPDB(c.name, c.babel), c.expected) << c.name << " " << c.babel;
}

TEST(ChemDataNames, StringCanBeAtom) {
    for (const std::string yes : {"C12", " Cl3 ", "x", "X", "FE", "ns"}) EXPECT_TRUE(StringCanBeAtom(yes)) << yes;
    for (const std::string no : {"Q", "", "12", "Carbon", "C 1", "Uuo"}) EXPECT_FALSE(StringCanBeAtom(no)) << no;
}

TEST(ChemDataNames, StringIsAtom) {
    for (const std::string yes : {"12", "-3", "0", "C1", "X", "cl", "Fe22"}) EXPECT_TRUE(StringIsAtom(yes)) << yes;
    for (const std::string no : {"Q1", "", "99999999999", "1-2", " C", "C 1", "Uuo"})
        EXPECT_FALSE(StringIsAtom(no)) << no;
}

TEST(ChemDataNames, GamessAtomTypeSafe) {
    const LabelCase cases[] = {
        {"CARBON", 6},       {" carbon ", 6},  {"UNDEFINED", 99}, {"X", -1},       {"PHOSPHOROUS", 15},
        {"PHOSPHORUS", -1},  {"ALUMINUM", 13}, {"", -1},          {"TIN", 50},      {"praseodynium", 59},
        {"ABCDEFGHIJKLMNOP", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(GamessAtomTypeSafe(c.label), c.expected) << c.label;
}

// ---------------------------------------------------------------------------------------

TEST(ChemDataCharges, TryGetAtomCharge) {
    const LabelCase cases[] = {
        {"6", 6},     {"6.0", 6},    {" 7 ", 7},     {"C12", 6},     {"zO", 8},       {"Zn", 30},
        {"Zr", 40},   {"zc1", 6},    {"2.5", 2},     {"3.5", 4},     {"-1", -1},      {"1E1", 10},
        {"6.", 6},    {".5", 0},     {"127", 127},   {"-128", -128}, {"x", 0},        {"cl", 17},
        {"C1-CARBO", 6}, {"XYZHYDRO", 1}, {"ab1UNDEF", 99}, {"  Fe  ", 26}, {"+8", 8}, {"8e-0", 8},
    };
    for (const auto& c : cases) {
        std::int8_t charge = 99;
        EXPECT_TRUE(TryGetAtomCharge(c.label, charge)) << c.label;
        EXPECT_EQ(charge, c.expected) << c.label;
    }
}

TEST(ChemDataCharges, TryGetAtomChargeFailures) {
    // Out-of-range numbers fail instead of wrapping round into another element.
    for (const std::string bad : {"Q", "", "   ", "z", "200", "-129", "1e300", "99999999999", "1,5", "6D0", "Carbon",
                                  "C1-XXXXX", "- 5", "e", "12345678"}) {
        std::int8_t charge = 99;
        EXPECT_FALSE(TryGetAtomCharge(bad, charge)) << bad;
        EXPECT_EQ(charge, 0) << bad;
    }
}

TEST(ChemDataCharges, GetAtomChargeRaisesWithTheLabel) {
    EXPECT_EQ(GetAtomCharge("Zn"), 30);
    EXPECT_EQ(GetAtomCharge("53"), 53);
    EXPECT_THAT([] { GetAtomCharge("Q7"); }, ThrowsMessage<Exception>("Invalid atom name (Q7)."));
    EXPECT_THAT([] { GetAtomCharge(" 300 "); }, ThrowsMessage<Exception>("Invalid atom name ( 300 )."));
}

TEST(ChemDataCharges, SafeGetAtomCharge) {
    const LabelCase cases[] = {
        {"Uuo", -2}, {"rf", -2}, {" MT ", -2}, {"Q", 0},  {"999x", -1}, {"", 0},   {"   ", 0},
        {"C", 6},    {" x ", 0}, {"8", 8},     {"200", -1}, {"-5", 0},  {"6.0", 6}, {"1c", -1},
        {"zC", 0},   {"Ns", 105},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeGetAtomCharge(c.label), c.expected) << c.label;
}

}  // namespace
}  // namespace qm

// Gross formulas: the two array forms, the formula text, and the readers of typed
// formula texts, labels, counts and count ranges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/Molecules_brutto.h"
#include "molecule/chemdata_brutto.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::ThrowsMessage;

constexpr const char* kIncorrect = "Gross formula incorrect.";
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

std::vector<std::pair<int, int>> NonZero(const TBruttoArrayBig& b) {
    std::vector<std::pair<int, int>> v;
    for (int t = 0; t < AtomTypesCount; ++t)
        if (b.farr[static_cast<std::size_t>(t)] != 0) v.emplace_back(t, b.farr[static_cast<std::size_t>(t)]);
    return v;
}

std::vector<std::pair<int, int>> NonZero(const TIntArray& counts) {
    std::vector<std::pair<int, int>> v;
    for (std::int32_t t = 0; t < counts.Count(); ++t)
        if (counts[t] != 0) v.emplace_back(t, counts[t]);
    return v;
}

std::vector<std::pair<int, int>> Elems(const TBruttoArrayCompact& c) {
    std::vector<std::pair<int, int>> v;
    for (const TBruttoElem& e : c.Elems()) v.emplace_back(e.atomtype, e.atcount);
    return v;
}

TBruttoArrayCompact Compact(std::initializer_list<std::pair<int, int>> elems) {
    TBruttoArrayCompact c;
    for (const auto& [type, count] : elems) c.AddElem(static_cast<TAtomType>(type), count);
    return c;
}

TIntArray Counts(std::initializer_list<std::pair<int, int>> elems) {
    TIntArray counts;
    counts.SetCount(AtomTypesCount);
    for (const auto& [type, count] : elems) counts[type] = count;
    return counts;
}

// ---------------------------------------------------------------------------------------
// Reading a typed formula.

struct ReadCase {
    const char* text;
    bool withx;
    std::vector<std::pair<int, int>> counts;
    bool message;
};

class BruttoFromString : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BruttoFromString, CountsAndMessage) {
    const ReadCase& c = GetParam();
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    const ScopedUiServices scope(std::move(rec));
    const TBruttoArrayBig b = GetBruttoArrayFromString(c.text, c.withx);
    EXPECT_EQ(NonZero(b), c.counts) << c.text;
    if (c.message) {
        ASSERT_EQ(ui->entries.size(), 1u) << c.text;
        EXPECT_EQ(ui->entries[0].kind, "message");
        EXPECT_EQ(ui->entries[0].text, kIncorrect);
    } else {
        EXPECT_TRUE(ui->entries.empty()) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BruttoFromString,
    ::testing::Values(
        ReadCase{"C6H6", false, {{1, 6}, {6, 6}}, false}, ReadCase{"c6h6", false, {{1, 6}, {6, 6}}, false},
        ReadCase{"  C2H6O \t", false, {{1, 6}, {6, 2}, {8, 1}}, false},
        ReadCase{"NaCl", false, {{11, 1}, {17, 1}}, false}, ReadCase{"CO2", false, {{6, 1}, {8, 2}}, false},
        ReadCase{"Co2", false, {{27, 2}}, false}, ReadCase{"cl2", false, {{17, 2}}, false},
        ReadCase{"C0H4", false, {{1, 4}}, false},
        // An element named twice adds up.
        ReadCase{"CH3CH3", false, {{1, 6}, {6, 2}}, false}, ReadCase{"c1h3c1h3", false, {{1, 6}, {6, 2}}, false},
        ReadCase{"", false, {}, false}, ReadCase{"   ", false, {}, false},
        // Dummy atoms only with withx.
        ReadCase{"X2C", false, {{6, 1}}, false}, ReadCase{"X2C", true, {{0, 2}, {6, 1}}, false},
        // Faults: the message and the counts read before the fault.
        ReadCase{"ch4", false, {}, true}, ReadCase{"C6H6+", false, {}, true}, ReadCase{"6C", false, {}, true},
        ReadCase{"C6 H6", false, {}, true}, ReadCase{"cH4", false, {}, true}, ReadCase{"42", false, {}, true},
        ReadCase{"H2Qq3", false, {{1, 2}}, true}, ReadCase{"C6h", false, {}, true},
        ReadCase{"C99999999999", false, {}, true}, ReadCase{"C2147483647C1", false, {{6, kMaxInt}}, true}));

TEST(BruttoFromString, CompactFormIsAscending) {
    EXPECT_THAT(Elems(GetBruttoArrayCompFromString("OH2Na", false)), ElementsAre(Pair(1, 2), Pair(8, 1), Pair(11, 1)));
    EXPECT_THAT(Elems(GetBruttoArrayCompFromString("XC", true)), ElementsAre(Pair(0, 1), Pair(6, 1)));
}

// ---------------------------------------------------------------------------------------
// The formula text.

TEST(BruttoText, ProgramElementOrder) {
    EXPECT_EQ(Compact({{8, 1}, {6, 2}, {1, 6}}).GetAsStr(), "C2H6O");
    EXPECT_EQ(Compact({{17, 1}, {11, 1}}).GetAsStr(), "NaCl");
    EXPECT_EQ(Compact({{26, 1}, {6, 5}, {8, 5}}).GetAsStr(), "FeC5O5");
    EXPECT_EQ(Compact({{6, 1}, {1, 4}}).GetAsStr(), "CH4");
    EXPECT_EQ(Compact({{1, 2}, {6, 0}}).GetAsStr(), "H2");
    EXPECT_EQ(Compact({}).GetAsStr(), "");
    EXPECT_EQ(Compact({{0, 3}, {6, 1}}).GetAsStr(), "CX3");
}

TEST(BruttoText, EntriesOfOneTypeAddUp) {
    const TBruttoArrayCompact c = Compact({{6, 1}, {1, 3}, {6, 1}, {1, 3}});
    EXPECT_EQ(c.GetAsStr(), "C2H6");
    EXPECT_EQ(c.GetSumAtCount(), 8);
    EXPECT_EQ(c.GetFullElectronsCount(), 18);
}

TEST(BruttoText, NamesOfCountArrays) {
    const TIntArray counts = Counts({{0, 2}, {6, 2}, {1, 6}, {8, 1}});
    EXPECT_EQ(GetBruttoName(counts, false), "C2H6O");
    EXPECT_EQ(GetBruttoName(counts, true), "C2H6OX2");
    EXPECT_EQ(Molecules::GetBruttoName(counts, true), "C2H6O");
    EXPECT_EQ(Molecules::GetBruttoName(counts, false), "C2H6O");
    TIntArray shorter = counts;
    shorter.SetCount(105);
    EXPECT_EQ(GetBruttoName(shorter, false), "");
    EXPECT_EQ(Molecules::GetBruttoName(shorter, false), "");
    EXPECT_EQ(Molecules::GetBruttoName(TIntArray{}, false), "");
}

// ---------------------------------------------------------------------------------------
// The two forms.

TEST(BruttoArrays, BigFormQueries) {
    TBruttoArrayBig b;
    EXPECT_TRUE(b.IsZero());
    b.farr[1] = 4;
    b.farr[6] = 1;
    b.farr[0] = 2;
    EXPECT_FALSE(b.IsZero());
    const TIntArray nonzero = b.EnumAllNonzeroAtoms();
    EXPECT_THAT(std::vector<int>(nonzero.begin(), nonzero.end()), ElementsAre(6, 1, 0));
    EXPECT_THAT(Elems(b.GetAsCompactArray()), ElementsAre(Pair(0, 2), Pair(1, 4), Pair(6, 1)));
    EXPECT_EQ(b.GetAsCompactArray().GetCapacity(), 3);
    TBruttoArrayBig c = b;
    EXPECT_TRUE(b.IsEqual(c));
    c.farr[105] = 1;
    EXPECT_FALSE(b.IsEqual(c));
}

TEST(BruttoArrays, CompactFromCountArray) {
    const TIntArray counts = Counts({{0, 1}, {6, 2}, {1, -3}, {105, 1}});
    const TBruttoArrayCompact with = TBruttoArrayCompact::CreateFromAtomsArray(counts, true);
    EXPECT_THAT(Elems(with), ElementsAre(Pair(0, 1), Pair(6, 2), Pair(105, 1)));
    EXPECT_EQ(with.GetCapacity(), 3);
    EXPECT_THAT(Elems(TBruttoArrayCompact::CreateFromAtomsArray(counts, false)), ElementsAre(Pair(6, 2), Pair(105, 1)));
    TIntArray wrong = counts;
    wrong.Add(1);
    EXPECT_EQ(TBruttoArrayCompact::CreateFromAtomsArray(wrong, true).Count(), 0);
}

TEST(BruttoArrays, CapacityGrowsByFifteen) {
    TBruttoArrayCompact c;
    EXPECT_EQ(c.GetCapacity(), 0);
    c.AddElem(6, 1);
    EXPECT_EQ(c.GetCapacity(), 15);
    for (int i = 0; i < 15; ++i) c.AddElem(1, 1);
    EXPECT_EQ(c.Count(), 16);
    EXPECT_EQ(c.GetCapacity(), 30);
    c.SetCapacity(2);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_THROW(c.SetCapacity(-1), Exception);
}

TEST(BruttoArrays, SumsAndNil) {
    const TBruttoArrayCompact water = Compact({{1, 2}, {8, 1}});
    EXPECT_EQ(water.GetFullElectronsCount(), 10);
    EXPECT_EQ(water.GetSumAtCount(), 3);
    EXPECT_FALSE(water.IsNil());
    EXPECT_TRUE(Compact({{1, 0}, {8, 0}}).IsNil());
    EXPECT_TRUE(Compact({}).IsNil());
    EXPECT_EQ(Compact({{0, 5}, {6, 1}}).GetFullElectronsCount(), 6);
}

// ---------------------------------------------------------------------------------------
// Labels, counts and ranges.

struct DivideCase {
    const char* text;
    std::vector<std::string> labels;
    std::vector<std::string> digits;
};

class BruttoLabels : public ::testing::TestWithParam<DivideCase> {};

TEST_P(BruttoLabels, Split) {
    std::vector<std::string> labels{"stale"}, digits{"stale"};
    DivideAtomsLabels(GetParam().text, labels, digits);
    EXPECT_EQ(labels, GetParam().labels) << GetParam().text;
    EXPECT_EQ(digits, GetParam().digits) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, BruttoLabels,
                         ::testing::Values(DivideCase{"C6H6", {"C", "H"}, {"6", "6"}},
                                           DivideCase{"CoO", {"Co", "O"}, {"", ""}},
                                           DivideCase{"CO", {"C", "O"}, {"", ""}},
                                           DivideCase{"12C2H*", {"C", "H"}, {"2", "*"}},
                                           DivideCase{"C1-3H*O2", {"C", "H", "O"}, {"1-3", "*", "2"}},
                                           DivideCase{"Ccl", {"Cc", "l"}, {"", ""}},
                                           DivideCase{"123", {}, {"123"}}, DivideCase{"", {}, {""}}));

TEST(BruttoCounts, StrToBrutto) {
    EXPECT_THAT(NonZero(StrToBrutto("C6H12O6")), ElementsAre(Pair(1, 12), Pair(6, 6), Pair(8, 6)));
    EXPECT_THAT(NonZero(StrToBrutto("NaCl")), ElementsAre(Pair(11, 1), Pair(17, 1)));
    EXPECT_THAT(NonZero(StrToBrutto("CH3CH3")), ElementsAre(Pair(1, 6), Pair(6, 2)));
    EXPECT_THAT(NonZero(StrToBrutto("X2C")), ElementsAre(Pair(0, 2), Pair(6, 1)));
    EXPECT_EQ(StrToBrutto("").Count(), AtomTypesCount);
    EXPECT_TRUE(NonZero(StrToBrutto("")).empty());
    EXPECT_THAT([] { StrToBrutto("Qq2"); }, ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THROW(StrToBrutto("C2.5"), EConvertError);
}

TEST(BruttoCounts, StrToBruttoRanges) {
    TIntArray mins, maxs;
    StrToBruttoRanges("C1-3H*O2N*-4S2-*", mins, maxs);
    ASSERT_EQ(mins.Count(), AtomTypesCount);
    ASSERT_EQ(maxs.Count(), AtomTypesCount);
    EXPECT_THAT(NonZero(mins), ElementsAre(Pair(6, 1), Pair(8, 2), Pair(16, 2)));
    EXPECT_THAT(NonZero(maxs), ElementsAre(Pair(1, kMaxInt), Pair(6, 3), Pair(7, 4), Pair(8, 2), Pair(16, kMaxInt)));

    StrToBruttoRanges("C*", mins, maxs);
    EXPECT_EQ(mins[6], 0);
    EXPECT_EQ(maxs[6], kMaxInt);
    EXPECT_TRUE(NonZero(mins).empty());

    TIntArray keepmins = Counts({{1, 7}}), keepmaxs = Counts({{1, 7}});
    EXPECT_THROW(StrToBruttoRanges("C", keepmins, keepmaxs), EConvertError);
    EXPECT_THROW(StrToBruttoRanges("C1-x", keepmins, keepmaxs), EConvertError);
    EXPECT_THAT([&] { StrToBruttoRanges("Qq*", keepmins, keepmaxs); }, ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_EQ(keepmins[1], 7);  // the outputs change only on success
    EXPECT_EQ(keepmaxs[1], 7);
}

// ---------------------------------------------------------------------------------------
// Small records.

TEST(BruttoDeclarations, JobListRecordCopies) {
    TFileReadDataForQJL r{"job.log", true};
    TFileReadDataForQJL q;
    q.Assign(r);
    EXPECT_EQ(q.filename, "job.log");
    EXPECT_TRUE(q.IsComplete);
}

}  // namespace
}  // namespace qm

// The atom-line and bond-line readers of the molecule text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using test::BondTriples;
using test::Types;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;
using Lines = std::vector<std::string>;
using Triple = std::tuple<int, int, int>;

std::vector<int> ReadTypes(const Lines& lines) {
    TMolData mol;
    mol.ReadCoordsFromStrings(lines, 0, static_cast<int>(lines.size()) - 1);
    return Types(mol);
}

struct AtomBlockCase {
    const char* what;
    Lines lines;
    std::vector<int> types;
};

TEST(MolDataReaders, AtomBlocks) {
    const std::vector<AtomBlockCase> cases = {
        {"symbol", {"C 0.0 0.0 0.0"}, {6}},
        {"atomic number", {"6 0.0 0.0 0.0"}, {6}},
        {"symbol, zero column", {"C 0 1.0 2.0 3.0", "H 0 1.0 2.0 4.0"}, {6, 1}},
        {"label that is no symbol, zero column", {"C1 0 1.0 2.0 3.0"}, {0}},
        {"zero without a word in front", {"0 1.0 2.0 3.0"}, {0}},
        {"charges win over symbols", {"H 6 0 0 0", "Xx 8 0 0 1"}, {6, 8}},
        {"one non-zero charge makes every charge count", {"C 0 0 0 0", "O 8 0 0 1"}, {0, 8}},
        {"symbol as the charge word, label in front", {"atom1 O 0 0 0"}, {8}},
        {"leading and trailing junk lines", {"title", "C 0 0 0", "H 1 0 0", "end"}, {6, 1}},
        {"blank lines are skipped", {"", "   ", "C 0 0 0", "\t", "H 1 0 0"}, {6, 1}},
        {"a bad line after the atoms ends the block", {"C 0 0 0", "bad", "H 1 0 0"}, {6}},
        {"comma as decimal separator", {"C 0,5 1,5 2,5"}, {6}},
        {"tab separated", {"O\t0.0\t0.0\t0.0"}, {8}},
        {"charge outside the element tables is no atom line", {"title", "110 0 0 0", "N 0 0 0"}, {7}},
        {"negative charge is no atom line", {"-1 0 0 0", "N 0 0 0"}, {7}},
    };
    for (const AtomBlockCase& c : cases) EXPECT_EQ(ReadTypes(c.lines), c.types) << c.what;
}

TEST(MolDataReaders, AtomPositionsAreRead) {
    TMolData mol;
    const Lines lines = {"C 0,5 -1.25 2.5E-1", "1 1d-1 0 0"};
    mol.ReadCoordsFromStrings(lines, 0, 1);
    ASSERT_EQ(mol.AtomsCount(), 2);
    EXPECT_EQ(mol.Atom(0).Pos, (TVect{0.5, -1.25, 0.25}));
    EXPECT_DOUBLE_EQ(mol.Atom(1).Pos.x, 0.1);
}

TEST(MolDataReaders, AtomsAreAppendedAfterTheExistingOnes) {
    TMolData mol = test::MakeMol({{8, {}}});
    const Lines lines = {"C 0 0 0", "H 1 0 0"};
    mol.ReadCoordsFromStrings(lines, 1, 1);
    EXPECT_THAT(Types(mol), ElementsAre(8, 1));
}

TEST(MolDataReaders, RangeIsCutToTheList) {
    TMolData mol;
    const Lines lines = {"C 0 0 0", "H 1 0 0"};
    mol.ReadCoordsFromStrings(lines, -5, 99);
    EXPECT_THAT(Types(mol), ElementsAre(6, 1));
}

TEST(MolDataReaders, FourLineBlockWithJunkAroundReadsTwoAtoms) {
    EXPECT_THAT(ReadTypes({"header", "C 0.0 0.0 0.0", "H 0.0 0.0 1.09", "footer"}), ElementsAre(6, 1));
}

TEST(MolDataReaders, TextWithoutAtomLinesRaises) {
    EXPECT_THAT([] { ReadTypes({"", "   "}); }, ThrowsMessage<Exception>("Incorrect molecule text!"));
    EXPECT_THAT([] { ReadTypes({"no atoms here", "C 1 2"}); }, ThrowsMessage<Exception>("Incorrect molecule text!"));
    EXPECT_THAT(ReadTypes({}), IsEmpty());
    // The whole list counts: an empty range of a non-empty list raises too.
    TMolData mol;
    const Lines lines = {"C 0 0 0"};
    EXPECT_THROW(mol.ReadCoordsFromStrings(lines, 1, 0), Exception);
}

TEST(MolDataReaders, BondLines) {
    TMolData mol = test::MakeMol({{6, {}}, {6, {}}, {6, {}}});
    const Lines lines = {"1 2", "1 3 d", "2 3 X", "2 3 dd", "1 2 3 4"};
    EXPECT_EQ(mol.ReadBondsFromStrings(lines, 0, 4), 0);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0}, Triple{0, 2, 2}, Triple{1, 2, 0}));
}

TEST(MolDataReaders, BondTypeLetters) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"s", btSingle}, {"S", btSingle}, {"a", btAromatic}, {"A", btAromatic}, {"d", btDouble},
        {"T", btTriple}, {"h", btHBond},  {"H", btHBond},    {"q", btSingle},   {"dd", btSingle},
    };
    for (const auto& [letter, type] : cases) {
        TMolData mol = test::MakeMol({{6, {}}, {6, {}}});
        const Lines lines = {"1 2 " + letter};
        mol.ReadBondsFromStrings(lines, 0, 0);
        ASSERT_EQ(mol.BondsCount(), 1) << letter;
        EXPECT_EQ(mol.Bond(0).bondtype, type) << letter;
    }
}

TEST(MolDataReaders, RepeatedPairKeepsItsFirstType) {
    TMolData mol = test::MakeMol({{6, {}}, {6, {}}});
    const Lines lines = {"2 1 t", "1 2 d"};
    mol.ReadBondsFromStrings(lines, 0, 1);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{1, 0, 3}));
}

TEST(MolDataReaders, UnreadableBondLinesAreSkippedSilently) {
    auto recorder = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recorder.get();
    ScopedUiServices scope(std::move(recorder));
    TMolData mol = test::MakeMol({{6, {}}, {6, {}}});
    const Lines lines = {"a b", "1.5 2", "one", "", "1 2"};
    EXPECT_EQ(mol.ReadBondsFromStrings(lines, 0, 4), 0);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0}));
    EXPECT_TRUE(ui->entries.empty());
}

TEST(MolDataReaders, BondLinesNamingMissingAtomsAreSkippedAndReported) {
    auto recorder = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recorder.get();
    ScopedUiServices scope(std::move(recorder));
    TMolData mol = test::MakeMol({{6, {}}, {6, {}}, {8, {}}});
    const Lines lines = {"0 1", "1 4", "-1 2", "2 2", "2 3 d", "3 999999999"};
    EXPECT_EQ(mol.ReadBondsFromStrings(lines, 0, 5), 5);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{1, 2, 2}));
    ASSERT_EQ(ui->Count("warning"), 1u);
    EXPECT_THAT(ui->entries[0].text, ::testing::HasSubstr("5"));
}

TEST(MolDataReaders, BondCapacityIsSetForTheRange) {
    TMolData mol = test::MakeMol({{6, {}}, {6, {}}, {6, {}}});
    const Lines lines = {"1 2", "2 3", "junk", "junk"};
    mol.ReadBondsFromStrings(lines, 0, 3);
    EXPECT_EQ(mol.BondsCount(), 2);
    EXPECT_EQ(mol.BondsCapacity(), 4);
}

}  // namespace
}  // namespace qm

// SDF records: molecules, energies in data items and titles, property blocks, and records
// that do not hold what their counts line says.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "structfiles/sdf.h"
#include "structfiles_support.h"

namespace qm {
namespace {

using test::ReadAs;
using test::TextLines;

class SDFRecords : public test::StructFilesTest {};

// A water record titled `title` whose counts line announces `atoms` atoms, with `items`
// after its molfile part.
std::string Water(const std::string& title, int atoms = 3, const std::string& items = "",
                  const std::string& bonds = "  1  2  1  0  0  0  0\n  1  3  1  0  0  0  0\n") {
    // The counts line has fixed columns of three characters, so `atoms` must stay at or below 999
    // or the later fields would shift. Only the announced numbers are set here: the record always
    // holds three atom lines, and the bond count stays 2 even when `bonds` is empty.
    char counts[64];
    std::snprintf(counts, sizeof counts, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms, 2);
    // A molfile opens with three header lines (title, program, comment) and the counts line is the
    // fourth, so the blank comment line must stay.
    return title + "\n  prog\n\n" + counts +
           "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    0.9600    0.0000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "   -0.2400    0.9300    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n" +
           bonds + "M  END\n" + items + "$$$$\n";
}

// Open Babel's atom and bond counts of every record of a file.
std::vector<std::pair<int, int>> ObabelCounts(const std::filesystem::path& file) {
    // Open Babel's txt output prints one title per record, and --append adds the two counts after
    // it. They are read from the end of the line because a title may hold blanks or numbers of its
    // own.
    std::string out;
    std::vector<std::pair<int, int>> counts;
    // A failed run returns no counts, so a caller has to check the size before indexing, as the
    // test below does.
    if (!test::RunObabel("obabel", {QString::fromStdString(file.string()), "-otxt", "--append", "atoms bonds"}, out))
        return counts;
    const TParserList lines = TextLines(out);
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::vector<std::string> w = test::WordsOf(lines.AnsiLine(i));
        if (w.size() >= 2) counts.emplace_back(std::stoi(w[w.size() - 2]), std::stoi(w.back()));
    }
    return counts;
}

TEST_F(SDFRecords, ThreeRecordsWithAnEnergyItemAsOpenBabelReadsThem) {
    const TResultData store = test::LoadStructFixture("three.sdf");
    ASSERT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.fName, "SDF structures");
    EXPECT_TRUE(store.FShowAsUpNode);
    const auto counts = ObabelCounts(test::StructFixture("three.sdf"));
    ASSERT_EQ(counts.size(), 3u);
    for (std::int32_t j = 0; j < 3; ++j) {
        const TJobData& job = store.Job(j);
        EXPECT_EQ(job.fatoms.Count(), counts[static_cast<std::size_t>(j)].first) << j;
        EXPECT_EQ(job.MainGeometry().BondsCount(), counts[static_cast<std::size_t>(j)].second) << j;
        // Two energies are kept apart: fEnergy on the job comes from the data item, FEnergy on the
        // geometry from the title. The item's value is also appended to the geometry's name.
        EXPECT_TRUE(job.fHasEnergy);
        EXPECT_DOUBLE_EQ(job.fEnergy, -12.5);
        EXPECT_TRUE(job.MainGeometry().Name.ends_with(" -12.5")) << job.MainGeometry().Name;
        EXPECT_TRUE(job.FHideJobNode);
        EXPECT_TRUE(job.fCorrect);
    }
    // The third title holds "E -344.387777144914": no word energy, no title energy.
    EXPECT_FALSE(store.Job(2).MainGeometry().FHasEnergy);
}

// More than 99 atoms and bonds: the counts line "122121" and bond lines such as " 30100"
// run together; the V2000 columns keep them apart.
TEST_F(SDFRecords, CountsAndBondNumbersThatRunTogether) {
    const TResultData store = test::LoadStructFixture("c40.sdf");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fatoms.Count(), 122);
    // Tetracontane is C40H82: 122 atoms and no ring, hence 121 bonds.
    ASSERT_EQ(job.MainGeometry().BondsCount(), 121);
    // The bond count alone would not show misread atom numbers. Pairs that were cut wrongly and
    // came out equal would collapse in the set and leave fewer than 121.
    std::set<std::pair<int, int>> pairs;
    for (const TStepBondRec& b : job.MainGeometry().Bonds()) pairs.insert({b.atom1, b.atom2});
    EXPECT_EQ(pairs.size(), 121u);
    EXPECT_EQ(job.fname, "tetracontane");
}

TEST_F(SDFRecords, TitleEnergies) {
    struct Case {
        std::string title;
        bool has;
        double energy;
    };
    // The title needs the word "energy" before the number, in either case and with or without "=".
    // A kcal/mol unit converts to hartree: -10.5 / 627.5095 is about -0.01673. Without that unit
    // the number is kept as it stands.
    for (const Case& c : {Case{"conformer energy -10.5 kcal/mol", true, -10.5 / 627.5095},
                          Case{"conformer energy -10.5 hartree", true, -10.5},
                          Case{"Energy = -76.42", true, -76.42}, Case{"water -76.42", false, 0.0}}) {
        const TResultData store = ReadAs(TextLines(Water(c.title)), jftSDF);
        ASSERT_EQ(store.JobsCount(), 1) << c.title;
        const TMainGeometry& main = store.Job(0).MainGeometry();
        EXPECT_EQ(main.FHasEnergy, c.has) << c.title;
        if (c.has) {
            EXPECT_NEAR(main.FEnergy, c.energy, 1e-12) << c.title;
        }
        // A title energy stays on the geometry and does not count as the job's energy.
        EXPECT_FALSE(store.Job(0).fHasEnergy);
    }
}

TEST_F(SDFRecords, EnergyItemOnTheJobAndTitleEnergyOnTheGeometry) {
    const TResultData store =
        ReadAs(TextLines(Water("x energy 3.5", 3, ">  <energy>\n-1.25\n\n>  <other>\nabc\n\n")), jftSDF);
    const TJobData& job = store.Job(0);
    EXPECT_TRUE(job.fHasEnergy);
    EXPECT_DOUBLE_EQ(job.fEnergy, -1.25);
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, 3.5);
    // The geometry's name is the title plus the item's energy, while the job's name below remains
    // the bare title. The item "other" leaves no trace in either.
    EXPECT_EQ(job.MainGeometry().Name, "x energy 3.5 -1.25");
    EXPECT_EQ(job.fname, "x energy 3.5");
}

// The item's first line, 3, equals the atom count, so the lines after it are read as atom number
// and value, and the property takes the item's name. A value that is no number, the "x" of atom 3,
// becomes 0.0 and does not drop the property.
TEST_F(SDFRecords, ADataItemOfTheAtomCountStartsAPropertyBlock) {
    const TResultData store =
        ReadAs(TextLines(Water("w", 3, ">  <partial charges>\n3\n1 -0.8\n2 0.4\n3 x\n\n")), jftSDF);
    const TAtomPropRec* prop = test::PropNamed(store.Job(0).MainGeometry(), "partial charges");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->values, (std::vector<double>{-0.8, 0.4, 0.0}));
}

TEST_F(SDFRecords, OneRecordNoUpperNodeBlankTitleAndNoBondBlock) {
    // The title is blank and the bond lines are missing although the counts line still announces
    // two. The job gets a default name and counts as correctly read.
    const TResultData store = ReadAs(TextLines(Water("", 3, "", "")), jftSDF);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_FALSE(store.FShowAsUpNode);
    EXPECT_NE(store.fName, "SDF structures");
    EXPECT_EQ(store.Job(0).fname, "SDF file");
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 0);  // no perception either
    EXPECT_TRUE(store.Job(0).fCorrect);
}

TEST_F(SDFRecords, ACountsLineAnnouncingMoreAtomsReadsOnlyTheRecord) {
    // The first record announces five atoms but holds three; the next record is read whole.
    const TResultData store = ReadAs(TextLines(Water("short", 5) + Water("next")), jftSDF);
    ASSERT_EQ(store.JobsCount(), 2);
    // Reading on to the announced five atoms would take the two bond lines for atoms. The reader
    // stops at three, still reads both bonds and marks the name.
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(store.Job(0).fname, "short (can't read properly)");
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 2);
    // An overrun in the first record would swallow the start of this one; the unmarked title and
    // three atoms show that it did not.
    EXPECT_EQ(store.Job(1).fname, "next");
    EXPECT_EQ(store.Job(1).fatoms.Count(), 3);
    // A counts line far beyond the text reads what the text holds and ends.
    const TResultData huge = ReadAs(TextLines(Water("huge", 999)), jftSDF);
    EXPECT_EQ(huge.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(huge.Job(0).fname, "huge (can't read properly)");
}

TEST_F(SDFRecords, ConformerDegeneracyGoesIntoTheAbstract) {
    const TResultData store = ReadAs(TextLines(Water("w", 3, ">  <ConformerDegeneracy>\n4\n\n")), jftSDF);
    const TParserList& description = store.Job(0).MainGeometry().Description;
    // The abstract holds the title followed by the header line of the item.
    ASSERT_EQ(description.Count(), 2);
    EXPECT_EQ(description.AnsiLine(0), "w");
    EXPECT_EQ(description.AnsiLine(1), ">  <ConformerDegeneracy>");
}

TEST_F(SDFRecords, ARecordWithoutAtomLinesEndsItsJobAndKeepsTheOthers) {
    const TResultData store = ReadAs(TextLines(Water("w") + "nothing\n\n\nM  END\n$$$$\n"), jftSDF);
    // The second record has "M  END" where its counts line belongs. Whether it leaves a job is
    // left open here: the first record must survive, and if there is a second job, the store must
    // report the bad reading.
    ASSERT_GE(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    if (store.JobsCount() > 1) {
        EXPECT_TRUE(test::NotReadProperly(store));
    }
}

}  // namespace
}  // namespace qm

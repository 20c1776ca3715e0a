// The MM and EFP sites of QM/MM and EFP steps, on tables written here in the layouts
// GAMESS prints (no sample output holds one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

using test::LineBuilder;

// Water in bohr, then the sites table under `header` placed at `column`.
std::vector<std::string> WaterWithSites(std::int32_t column, const std::string& header,
                                        const std::vector<std::string>& rows) {
    // With empty `rows` the text still ends in a blank line and " end", the two lines that
    // FragmentCentresInTheWideLayout takes off again to put its own rows directly under the
    // header.
    std::vector<std::string> lines;
    test::AddBohrTable(lines, {{"O", 8, 0, 0, 0.2}, {"H", 1, 0, 1.4, -0.9}, {"H", 1, 0, -1.4, -0.9}});
    lines.push_back(LineBuilder().At(column, header));
    lines.push_back("");
    for (const std::string& r : rows) lines.push_back(r);
    lines.push_back(" end");
    return lines;
}

// Right() names the column in which a field ends, so x = 1.5, printed as 1.500000, fills columns
// 15 to 22 with its point in column 16. The points of y and z fall in columns 28 and 40.
std::string BulkRow(std::string_view symbol, double x, double y, double z) {
    return LineBuilder().At(2, "1").At(8, symbol).Right(22, "%.6f", x).Right(34, "%.6f", y).Right(46, "%.6f", z);
}

const std::vector<std::string> kBulkRows{BulkRow("O", 1.5, 2.5, 0.1), BulkRow("H", 2.1, 2.9, 0.7)};

// Takes one text through both passes: PrepareJob sets up the atoms of the job, then
// FindReadFromGamessListBohr reads the coordinates into its main geometry. Several tests go on to
// read a second step against the atoms set up here.
struct ReadSites {
    explicit ReadSites(const std::vector<std::string>& lines, tjobtype type = jtsingle) {
        list = test::Lines(lines);
        test::PrepareJob(job, list, type);
        FindReadFromGamessListBohr(job.MainGeometry(), list, 0, list.Count() - 1);
    }
    const TMainGeometry& g() const { return job.MainGeometry(); }
    test::FakeStore store;
    // `job` is given the address of `store`, so `store` must stay declared above it: members are
    // built in this order and destroyed in reverse.
    TJobData job{&store};
    TParserList list;
};

TEST(GamessQMMM, BulkModelInAngstromOrBohrByTheHeader) {
    ReadSites angs(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", kBulkRows));
    ASSERT_TRUE(angs.job.FHasQMMM);
    ASSERT_TRUE(angs.g().HasOrient(1));
    // Slot 1 holds the sites alone, and under an (Angs) header their numbers stay as printed.
    EXPECT_DOUBLE_EQ(angs.g().SourceCoords(1).Coords[0].x, 1.5);
    EXPECT_DOUBLE_EQ(angs.g().SourceCoords(1).Coords[1].z, 0.7);
    EXPECT_TRUE(angs.g().SourceCoords(1).AutoCalculateBonds);

    ReadSites bohr(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Bohr)", kBulkRows));
    // The rows are the same as above, so the unit can come from the header alone: 1.5 bohr becomes
    // about 0.79377 angstrom.
    EXPECT_DOUBLE_EQ(bohr.g().SourceCoords(1).Coords[0].x, 1.5 * 0.529177249);

    // Layout 4 reads its unit one column to the left.
    ReadSites four(WaterWithSites(12, "Cartesian Coordinates of Atoms in Bulk Model (ANGS)", kBulkRows));
    EXPECT_EQ(four.job.FQMMMCoordType, 4);
    EXPECT_DOUBLE_EQ(four.g().SourceCoords(1).Coords[0].y, 2.5);
}

TEST(GamessQMMM, CombinedSlotListsTheQMAtomsThenTheSites) {
    ReadSites r(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", kBulkRows));
    const TSourceCoordsRec& all = r.g().SourceCoords(2);
    ASSERT_TRUE(all.Existing);
    // Three QM atoms and two sites. The text mixes units, bohr in the QM table and angstrom in the
    // site table, yet the combined list is in angstrom throughout: y = 1.4 turns into about
    // 0.74085 while x = 1.5 stays as it is.
    ASSERT_EQ(all.Coords.Count(), 5);
    EXPECT_DOUBLE_EQ(all.Coords[1].y, 1.4 * 0.529177249);  // the second QM atom
    EXPECT_DOUBLE_EQ(all.Coords[3].x, 1.5);                // the first site
    EXPECT_DOUBLE_EQ(all.Coords[4].x, 2.1);
    EXPECT_TRUE(all.AutoCalculateBonds);
}

TEST(GamessQMMM, StepWithADifferentSiteCountShowsOnlyItsQMAtoms) {
    ReadSites r(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", kBulkRows));
    // The atoms were read with two sites; a step whose table lists one has no sites.
    std::vector<std::string> step = WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)",
                                                   {BulkRow("O", 1.5, 2.5, 0.1)});
    // A second geometry on the same job, so the one-row table is held against the two sites the
    // job already has.
    TMainGeometry g(&r.job);
    FindReadFromGamessListBohr(g, test::Lines(step), 0, static_cast<std::int32_t>(step.size()) - 1);
    EXPECT_TRUE(g.HasOrient(0));
    EXPECT_FALSE(g.HasOrient(1));
    // The combined slot stays empty together with slot 1 and is not filled from the QM atoms
    // alone. A differing count also does not set the read error.
    EXPECT_FALSE(g.HasOrient(2));
    EXPECT_FALSE(r.job.FSignificantReadError);
}

TEST(GamessQMMM, TableOfAnotherKindIsIgnored) {
    ReadSites r(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", kBulkRows));
    // Both rows are kept, so the site count agrees with the job; what differs is the header, moved
    // from column 13 to column 12.
    std::vector<std::string> step = WaterWithSites(12, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", kBulkRows);
    TMainGeometry g(&r.job);
    FindReadFromGamessListBohr(g, test::Lines(step), 0, static_cast<std::int32_t>(step.size()) - 1);
    EXPECT_FALSE(g.HasOrient(1));
}

TEST(GamessQMMM, FragmentCentresInTheWideLayout) {
    // Fields of 18 at columns 17, 35 and 53; the first row has its z point at column 57.
    const auto row = [](std::string_view label, const char* x, const char* y, const char* z) {
        return LineBuilder().At(2, label).At(17, x).At(35, y).At(53, z).str();
    };
    const std::vector<std::string> rows{row("ZO1", "  -2.5000000000000", "   1.0000000000000", "   0.2500000000000"),
                                        row("ZH2", "  -1.9000000000000", "   1.2000000000000", "   0.3500000000000")};
    std::vector<std::string> lines = WaterWithSites(2, "COORDINATES OF FRAGMENT MULTIPOLE CENTERS (ANGS)", {});
    lines.pop_back();
    lines.pop_back();  // the blank line and " end"
    // The name line stands between the header and the first row and must not be counted as a site,
    // hence the count of 2 below.
    lines.push_back(" FRAGNAME=H2ORHF");
    for (const std::string& r : rows) lines.push_back(r);
    lines.push_back("");
    ReadSites r(lines);
    ASSERT_EQ(r.job.FQMMMCoordType, 1);
    ASSERT_EQ(r.job.SourceAtoms(1).atoms.Count(), 2);
    ASSERT_TRUE(r.g().HasOrient(1));
    EXPECT_DOUBLE_EQ(r.g().SourceCoords(1).Coords[0].x, -2.5);
    EXPECT_DOUBLE_EQ(r.g().SourceCoords(1).Coords[1].z, 0.35);
}

TEST(GamessQMMM, SiteThatDoesNotReadMarksTheJob) {
    std::vector<std::string> rows = kBulkRows;
    ReadSites r(WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", rows));
    // Offset 27 is column 28, so the y field 2.900000 in columns 27 to 34 becomes 2x.x0000. The
    // new text is as long as the old, which keeps z in its columns. `r` was built before this from
    // intact rows, so the job has two sites.
    rows[1].replace(27, 3, "x.x");
    std::vector<std::string> step = WaterWithSites(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)", rows);
    TMainGeometry g(&r.job);
    ASSERT_NO_THROW(FindReadFromGamessListBohr(g, test::Lines(step), 0, static_cast<std::int32_t>(step.size()) - 1));
    EXPECT_TRUE(r.job.FSignificantReadError);
    // One bad site marks the job but does not cost the step its QM atoms in slot 0.
    EXPECT_TRUE(g.HasOrient(0));
}

}  // namespace
}  // namespace qm

// The atoms and orientation slots of GAMESS jobs: the input table of real outputs, the
// symmetry-unique atoms of an optimisation, and the MM and EFP tables of every layout
// (written here from the layouts GAMESS prints, as no sample holds one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_atoms.h"

namespace qm {
namespace {

using test::BohrAtom;
using test::LineBuilder;

const std::vector<std::int32_t> kDvbAtoms{6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 6, 6, 1, 1, 6, 6, 1, 1, 1, 1};

std::vector<std::int32_t> AtomsOf(const TJobData& job, TOrient o) {
    std::vector<std::int32_t> out;
    for (const std::int32_t a : job.SourceAtoms(o).atoms) out.push_back(a);
    return out;
}

std::vector<std::int32_t> MapOf(const TJobData& job, TOrient o) {
    std::vector<std::int32_t> out;
    for (const std::int32_t a : job.StandOrientAtomNums(o)) out.push_back(a);
    return out;
}

TEST(GamessAtoms, SinglePointHasAllAtomsInOneSlot) {
    const TParserList list = test::LoadGamessSample("dvb_sp.out");
    TJobData job;
    test::PrepareJob(job, list, jtsingle);
    EXPECT_TRUE(job.SourceAtoms(0).existing);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "All atoms");
    EXPECT_EQ(AtomsOf(job, 0), kDvbAtoms);
    EXPECT_FALSE(job.SourceAtoms(1).existing);
    EXPECT_FALSE(job.FHasQMMM);
    EXPECT_EQ(job.FOrientsCount, 2);  // unchanged
}

TEST(GamessAtoms, OptimisationAddsTheSymmetryUniqueAtoms) {
    const TParserList list = test::LoadGamessSample("dvb_gopt_a.out");
    TJobData job;
    test::PrepareJob(job, list, jtopt);
    EXPECT_EQ(AtomsOf(job, 0), kDvbAtoms);
    ASSERT_TRUE(job.SourceAtoms(1).existing);
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Symmetry unique atoms");
    EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{6, 6, 6, 1, 1, 6, 1, 6, 1, 1}));
    EXPECT_EQ(MapOf(job, 1), std::vector<std::int32_t>(20, -1));  // fewer unique atoms than atoms
}

TEST(GamessAtoms, UniqueAtomsOfAMoleculeWithoutSymmetryMapOneToOne) {
    std::vector<std::string> lines;
    test::AddBohrTable(lines, {{"O", 8, 0, 0, 0.2}, {"H", 1, 0, 1.4, -0.9}, {"H", 1, 0, -1.4, -0.9}});
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)",
                       {{"O", 8, 0, 0, 0.1}, {"H", 1, 0, 0.7, -0.5}, {"H", 1, 0, -0.7, -0.5}});
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)",
                       {{"O", 8, 0, 0, 0.1}, {"H", 1, 0, 0.7, -0.5}, {"H", 1, 0, -0.7, -0.5}});
    TJobData job;
    test::PrepareJob(job, test::Lines(lines), jtopt);
    EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{8, 1, 1}));
    EXPECT_EQ(MapOf(job, 1), (std::vector<std::int32_t>{0, 1, 2}));

    // A single point reads no unique atoms.
    TJobData single;
    test::PrepareJob(single, test::Lines(lines), jtsingle);
    EXPECT_FALSE(single.SourceAtoms(1).existing);
}

TEST(GamessAtoms, ChargeThatDoesNotReadLeavesTheSlotEmpty) {
    std::vector<std::string> lines;
    test::AddBohrTable(lines, {{"O", 8, 0, 0, 0}, {"H", 1, 0, 1, 0}});
    lines[3].replace(12, 4, " x.0");
    TJobData job;
    test::PrepareJob(job, test::Lines(lines), jtsingle);
    EXPECT_FALSE(job.SourceAtoms(0).existing);
    EXPECT_EQ(job.SourceAtoms(0).atoms.Count(), 0);

    // A nuclear charge beyond the element table is no atom either.
    std::vector<std::string> big;
    test::AddBohrTable(big, {{"Q", 180, 0, 0, 0}});
    TJobData other;
    test::PrepareJob(other, test::Lines(big), jtsingle);
    EXPECT_FALSE(other.SourceAtoms(0).existing);
}

// ---------------------------------------------------------------------------------------
// MM and EFP tables.

std::vector<std::string> WaterInput() {
    std::vector<std::string> lines;
    test::AddBohrTable(lines, {{"O", 8, 0, 0, 0.2}, {"H", 1, 0, 1.4, -0.9}, {"H", 1, 0, -1.4, -0.9}});
    return lines;
}

// A bulk-model row of a QM/MM run (layouts 0 and 4): symbol at columns 8-9, x, y, z in
// fields of 12 at columns 11, 23 and 35 (the point at column 16).
std::string BulkRow(std::string_view symbol, double x, double y, double z) {
    return LineBuilder()
        .At(2, "1")
        .At(8, symbol)
        .Right(22, "%.6f", x)
        .Right(34, "%.6f", y)
        .Right(46, "%.6f", z);
}

TEST(GamessAtoms, BulkModelTableGivesMMAtoms) {
    for (const std::int32_t column : {13, 12}) {
        std::vector<std::string> lines = WaterInput();
        lines.push_back(LineBuilder().At(column, "Cartesian Coordinates of Atoms in Bulk Model (Angs)").str());
        lines.push_back("");
        lines.push_back(BulkRow("O", 1.5, 2.5, 0.1));
        lines.push_back(BulkRow("H", 2.1, 2.9, 0.7));
        lines.push_back(BulkRow("Na", 3.1, 1.9, 0.2));
        lines.push_back(" end of the table");
        TJobData job;
        test::PrepareJob(job, test::Lines(lines), jtsingle);
        ASSERT_TRUE(job.FHasQMMM) << column;
        EXPECT_EQ(job.FQMMMCoordType, column == 13 ? 0 : 4);
        EXPECT_EQ(job.FOrientsCount, 3);
        EXPECT_EQ(job.SourceAtoms(0).orientname, "QM atoms");
        EXPECT_EQ(job.SourceAtoms(1).orientname, "MM atoms");
        EXPECT_EQ(job.SourceAtoms(2).orientname, "QM and MM atoms");
        EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{8, 1, 11}));
        EXPECT_EQ(AtomsOf(job, 2), (std::vector<std::int32_t>{8, 1, 1, 8, 1, 11}));
        EXPECT_EQ(MapOf(job, 1), (std::vector<std::int32_t>{-1, -1, -1}));
        EXPECT_EQ(MapOf(job, 2), (std::vector<std::int32_t>{0, 1, 2}));
        EXPECT_FALSE(job.FSignificantReadError);
    }
}

TEST(GamessAtoms, UnknownBulkElementGivesADummyAndMarksTheJob) {
    std::vector<std::string> lines = WaterInput();
    lines.push_back(LineBuilder().At(13, "Cartesian Coordinates of Atoms in Bulk Model").str());
    lines.push_back(BulkRow("Qq", 1.5, 2.5, 0.1));
    lines.push_back("");
    TJobData job;
    ASSERT_NO_THROW(test::PrepareJob(job, test::Lines(lines), jtsingle));
    EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(job.FSignificantReadError);
}

// A fragment-centre row (layout 1): label in columns 2-16, x, y, z in fields of 15 at
// columns 17, 32 and 47 (the point at column 21).
std::string CentreRow(std::string_view label, double x, double y, double z) {
    return LineBuilder().At(2, label).Right(31, "%.10f", x).Right(46, "%.10f", y).Right(61, "%.10f", z);
}

std::vector<std::string> EfpCentres() {
    std::vector<std::string> lines;
    lines.push_back(" COORDINATES OF FRAGMENT MULTIPOLE CENTERS (ANGS)");
    lines.push_back(" MULTIPOLE NAME        X              Y              Z");
    lines.push_back(" ------------------------------------------------------------");
    lines.push_back(" FRAGNAME=H2ORHF");
    lines.push_back(CentreRow("ZO1", -2.5, 1.0, 0.25));
    lines.push_back(CentreRow("ZH2", -1.9, 1.2, 0.35));
    lines.push_back(CentreRow("ZH3", -2.9, 1.7, 0.15));
    lines.push_back(CentreRow("BO21", -2.2, 1.1, 0.30));
    lines.push_back(CentreRow("BO31", -2.7, 1.35, 0.20));
    lines.push_back("");
    return lines;
}

TEST(GamessAtoms, FragmentCentresGiveEfpSitesWithBondMidpointsAsDummies) {
    std::vector<std::string> lines = WaterInput();
    for (const std::string& l : EfpCentres()) lines.push_back(l);
    TJobData job;
    test::PrepareJob(job, test::Lines(lines), jtsingle);
    ASSERT_TRUE(job.FHasQMMM);
    EXPECT_EQ(job.FQMMMCoordType, 1);
    EXPECT_EQ(job.SourceAtoms(1).orientname, "EFP atoms");
    EXPECT_EQ(job.SourceAtoms(2).orientname, "QM and EFP atoms");
    // The FRAGNAME line holds no coordinates and is no site.
    EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{8, 1, 1, 0, 0}));
}

// A multipole row (layouts 2 and 3): label in columns 2-9, x, y, z in bohr in fields of 15
// at columns 10, 25 and 40 (the point at column 14), the nuclear charge at columns 64-72
// (layout 2) or 66-72 (layout 3).
std::string MultipoleRow(std::string_view label, double x, double y, double z, std::int32_t chargeend,
                         const char* charge) {
    return LineBuilder()
        .At(2, label)
        .Right(24, "%.10f", x)
        .Right(39, "%.10f", y)
        .Right(54, "%.10f", z)
        .Right(58, "%.4f", -1.0)
        .At(chargeend - static_cast<std::int32_t>(std::string_view(charge).size()) + 1, charge);
}

TEST(GamessAtoms, MultipoleTablesTakeTheNuclearChargeFirst) {
    // Layout 2: a charge of 8.0 gives oxygen whatever the label says.
    std::vector<std::string> lines = WaterInput();
    lines.push_back(LineBuilder().At(19, "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES").str());
    lines.push_back("");
    lines.push_back(MultipoleRow("XX1", -4.7, 1.9, 0.5, 72, "8.0"));
    lines.push_back(MultipoleRow("ZH2", -3.6, 2.3, 0.6, 72, "0.0"));
    lines.push_back(MultipoleRow("BO21", -4.2, 2.1, 0.55, 72, "0.0"));
    lines.push_back("");
    TJobData job;
    test::PrepareJob(job, test::Lines(lines), jtsingle);
    ASSERT_TRUE(job.FHasQMMM);
    EXPECT_EQ(job.FQMMMCoordType, 2);
    EXPECT_EQ(AtomsOf(job, 1), (std::vector<std::int32_t>{8, 1, 0}));
}

TEST(GamessAtoms, LayoutThreeAcceptsZeroChargesWhenTheTableMarksThem) {
    const auto read = [](const char* ocharge, const char* hcharge) {
        std::vector<std::string> lines = WaterInput();
        lines.push_back(LineBuilder().At(13, "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES").str());
        lines.push_back(MultipoleRow("ZO1", -4.7, 1.9, 0.5, 72, ocharge));
        lines.push_back(MultipoleRow("ZH2", -3.6, 2.3, 0.6, 72, hcharge));
        lines.push_back("");
        TJobData job;
        test::PrepareJob(job, test::Lines(lines), jtsingle);
        EXPECT_EQ(job.FQMMMCoordType, 3);
        return AtomsOf(job, 1);
    };
    // No row has a digit 1-9 at column 70: a zero charge falls back on the label.
    EXPECT_EQ(read("8.00000", "0.00000"), (std::vector<std::int32_t>{8, 1}));
    // "8.0" puts its 8 at column 70: zero charges are taken as they are.
    EXPECT_EQ(read("8.0", "0.0"), (std::vector<std::int32_t>{8, 0}));
}

TEST(GamessAtoms, EfpOptimisationReadsTheFragmentCentresAfterTheMultipoles) {
    std::vector<std::string> lines = WaterInput();
    lines.push_back(LineBuilder().At(19, "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES").str());
    lines.push_back(MultipoleRow("ZO1", -4.7, 1.9, 0.5, 72, "8.0"));
    lines.push_back("");
    for (const std::string& l : EfpCentres()) lines.push_back(l);
    TJobData opt;
    test::PrepareJob(opt, test::Lines(lines), jtopt);
    EXPECT_EQ(opt.FQMMMCoordType, 1);
    EXPECT_EQ(AtomsOf(opt, 1), (std::vector<std::int32_t>{8, 1, 1, 0, 0}));

    TJobData single;
    test::PrepareJob(single, test::Lines(lines), jtsingle);
    EXPECT_EQ(single.FQMMMCoordType, 2);
    EXPECT_EQ(AtomsOf(single, 1), (std::vector<std::int32_t>{8}));
}

TEST(GamessAtoms, QMMMOptimisationWithUniqueAtomsUsesFourSlots) {
    std::vector<std::string> lines = WaterInput();
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", {{"O", 8, 0, 0, 0.1}, {"H", 1, 0, 0.7, -0.5}});
    lines.push_back("");
    lines.push_back(LineBuilder().At(13, "Cartesian Coordinates of Atoms in Bulk Model").str());
    lines.push_back(BulkRow("Cl", 1.5, 2.5, 0.1));
    lines.push_back("");
    TJobData job;
    test::PrepareJob(job, test::Lines(lines), jtopt);
    EXPECT_EQ(job.FOrientsCount, 4);
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Symmetry unique atoms");
    EXPECT_EQ(job.SourceAtoms(2).orientname, "MM atoms");
    EXPECT_EQ(job.SourceAtoms(3).orientname, "QM and MM atoms");
    EXPECT_EQ(AtomsOf(job, 2), (std::vector<std::int32_t>{17}));
    EXPECT_EQ(AtomsOf(job, 3), (std::vector<std::int32_t>{8, 1, 1, 17}));
    EXPECT_EQ(MapOf(job, 1), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(MapOf(job, 2), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(MapOf(job, 3), (std::vector<std::int32_t>{0, 1, 2}));
}

// ---------------------------------------------------------------------------------------
// EFP site labels.

struct EfpLabelCase {
    const char* label;
    std::int32_t charge;
    bool zeroaccepted;
    std::int32_t type;
};

class GamessEfpLabel : public ::testing::TestWithParam<EfpLabelCase> {};

TEST_P(GamessEfpLabel, GivesTheAtomType) {
    const EfpLabelCase& c = GetParam();
    EXPECT_EQ(GetEFPAtomType(c.label, c.charge, c.zeroaccepted), c.type) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Labels, GamessEfpLabel,
                         ::testing::Values(EfpLabelCase{"ZO1", -1, false, 8}, EfpLabelCase{"ZH2", -1, false, 1},
                                           EfpLabelCase{"BO21", -1, false, 0}, EfpLabelCase{"ZB3", -1, false, 0},
                                           EfpLabelCase{"ZC10", -1, false, 6}, EfpLabelCase{"ZN9", -1, false, 7},
                                           EfpLabelCase{"ZZCL2", -1, false, 17}, EfpLabelCase{"XX1", 8, false, 8},
                                           EfpLabelCase{"ZO1", 0, false, 8}, EfpLabelCase{"ZO1", 0, true, 0},
                                           EfpLabelCase{"ZO1", 300, false, 0}, EfpLabelCase{"Q1", -1, false, 0},
                                           EfpLabelCase{"C1-CARBON", -1, false, 6},
                                           EfpLabelCase{"C1-NOTHIN", -1, false, 0}));

}  // namespace
}  // namespace qm

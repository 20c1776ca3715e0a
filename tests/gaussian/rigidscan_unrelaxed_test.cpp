// Rigid (non-relaxed) scans of Gaussian: the variable table Gaussian prints far above
// each point's orientation, the change of the job into a non-relaxed scan, and the scan
// values taken from the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

constexpr double cBohr = 0.529177249;

// What the file itself says about its points, read independently of the reader: the
// table lines and the scanned value of every point in bohr or radians, and the SCF
// energies in order.
struct RigidScanFacts {
    std::vector<double> values;
    std::vector<double> energies;
    std::int32_t tables = 0;
};

RigidScanFacts FactsOf(const TParserList& list) {
    RigidScanFacts facts;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string line(list.AnsiLine(i));
        std::vector<std::string> words;
        for (std::size_t p = 0; p < line.size();) {
            const std::size_t b = line.find_first_not_of(' ', p);
            if (b == std::string::npos) break;
            const std::size_t e = line.find(' ', b);
            words.push_back(line.substr(b, e == std::string::npos ? std::string::npos : e - b));
            p = e == std::string::npos ? line.size() : e;
        }
        if (line.starts_with(" Variable   Value     No. Steps Step-Size")) {
            // Start value in the input units: degrees for this dihedral.
            const std::string row(list.AnsiLine(i + 2));
            const double degrees = std::stod(row.substr(6, 16));
            facts.values.push_back(degrees * std::numbers::pi / 180.0);
            ++facts.tables;
        } else if (line.starts_with(" Variable Step   Value")) {
            const std::string row(list.AnsiLine(i + 2));
            facts.values.push_back(std::stod(row.substr(row.find_last_of(' ') + 1)));
            ++facts.tables;
        } else if (line.starts_with(" SCF Done:")) {
            facts.energies.push_back(std::stod(words.at(4)));
        }
    }
    return facts;
}

class GaussRigidScan : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }
};

TEST_F(GaussRigidScan, SampleLoadsAsNonRelaxedScanWithItsPointsAndValues) {
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian/scan_dvb_unrelaxed.log"));
    const RigidScanFacts facts = FactsOf(list);
    ASSERT_EQ(facts.values.size(), 13u);  // "A total of 13 points will be computed."
    ASSERT_EQ(facts.energies.size(), 13u);

    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, test::TestData("gaussian/scan_dvb_unrelaxed.log"), jftUnknown, error))
        << error;
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtnonrelscan);
    EXPECT_EQ(job.fname, "Non-relaxed scan");
    EXPECT_TRUE(job.FHideScanSteps);
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.FScanParams.FParamsCount, 1);
    EXPECT_EQ(job.FScanParams.FParams[0].ParamName, "V1");
    ASSERT_EQ(job.GeometriesCount(), 13);
    ASSERT_EQ(job.ScanCount(), 13);
    for (std::int32_t i = 0; i < job.ScanCount(); ++i) {
        SCOPED_TRACE(i);
        const TScanBorderData& scan = job.ScanBorder(i);
        EXPECT_EQ(scan.firstgeometry, i);
        EXPECT_EQ(scan.lastgeometry, i);
        ASSERT_TRUE(scan.scandata.HasEnergy);
        EXPECT_DOUBLE_EQ(scan.scandata.Energy, facts.energies[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(scan.scandata.paramsvalues);
        ASSERT_EQ(scan.scandata.paramsvalues->Count(), 1);
        EXPECT_NEAR(scan.scandata.paramsvalues->GetItem(0), facts.values[static_cast<std::size_t>(i)], 1e-6);
        EXPECT_EQ(job.Geometry(i).Count(), 20);
    }
    // The dihedral runs from -180 to +180 degrees in 30 degree steps.
    EXPECT_NEAR(job.ScanBorder(0).scandata.paramsvalues->GetItem(0), -std::numbers::pi, 1e-6);
    EXPECT_NEAR(job.ScanBorder(6).scandata.paramsvalues->GetItem(0), 0.0, 1e-6);
    EXPECT_NEAR(job.ScanBorder(12).scandata.paramsvalues->GetItem(0), std::numbers::pi, 1e-6);
}

TEST_F(GaussRigidScan, EveryPointTakesItsOwnTableOnce) {
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian/scan_dvb_unrelaxed.log"));
    TResultData store;
    AddFromList(store, list, jftGauss, 0, list.Count() - 1);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 13);
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        SCOPED_TRACE(i);
        const TStepGeometry& g = job.Geometry(i);
        // The table opens the step's abstract, and it is there only once although the
        // point has two orientation tables below it.
        const std::string_view first = g.Description.AnsiLine(0);
        EXPECT_TRUE(first.starts_with(i == 0 ? " Variable   Value" : " Variable Step   Value")) << first;
        std::int32_t tables = 0;
        for (std::int32_t k = 0; k < g.Description.Count(); ++k)
            if (g.Description.AnsiLine(k).starts_with(" Variable")) ++tables;
        EXPECT_EQ(tables, 1);
    }
}

// ---------------------------------------------------------------------------------------
// Small windows written as Gaussian writes them.

struct SmallScanJob {
    test::FakeStore store;
    TJobData job{&store};
    SmallScanJob() { test::SetSlot(job, 0, "Z-Matrix orientation:", "Z-matrix orientation", {8, 1}); }
};

const std::vector<test::TableAtom> Water2{{8, {}}, {1, {0, 0, 0.96}}};

void AddVariableTable(std::vector<std::string>& lines, const std::string& value) {
    lines.push_back(" Variable Step   Value    ");
    lines.push_back(" -------- ---- -----------");
    lines.push_back("    44       1   " + value);
    lines.push_back(" Leave Link  108 at Thu May 28 01:22:12 2020, MaxMem=    52428800 cpu:               0.1 elap:               0.0");
}

void AddFiller(std::vector<std::string>& lines, int count) {
    for (int i = 0; i < count; ++i) lines.push_back("     9  C    4.251154   3.746420   2.470323   1.485853   2.490981");
}

TEST(GaussRigidScanTable, FoundFarAboveTheOrientation) {
    SmallScanJob s;
    std::vector<std::string> lines;
    AddVariableTable(lines, "-2.617994");
    AddFiller(lines, 150);  // the Z-matrix and the distance matrix of a real output
    const std::int32_t header = static_cast<std::int32_t>(lines.size());
    test::AddOrientTable(lines, "Z-Matrix orientation:", Water2);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, header, list.Count() - 1, false);
    ASSERT_TRUE(step.HasOrient(0));
    EXPECT_EQ(test::DescriptionOf(step).at(2), lines[2]);
    ASSERT_EQ(s.job.FScanParams.FParamsCount, 1);
    EXPECT_EQ(s.job.FScanParams.FParams[0].ParamName, "V1");
}

TEST(GaussRigidScanTable, TableAbovePreviousTableBelongsToTheEarlierPoint) {
    SmallScanJob s;
    std::vector<std::string> lines;
    AddVariableTable(lines, "-2.617994");
    AddFiller(lines, 3);
    test::AddOrientTable(lines, "Z-Matrix orientation:", Water2);  // the earlier point
    AddFiller(lines, 3);
    test::AddOrientTable(lines, "Standard orientation:", Water2);  // the earlier point again
    AddFiller(lines, 5);
    const std::int32_t header = static_cast<std::int32_t>(lines.size());
    test::AddOrientTable(lines, "Z-Matrix orientation:", Water2);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, header, list.Count() - 1, false);
    ASSERT_TRUE(step.HasOrient(0));
    EXPECT_FALSE(test::DescriptionHas(step, "Variable"));
    EXPECT_EQ(s.job.FScanParams.FParamsCount, 0);
}

TEST(GaussRigidScanTable, TableOfThePreviousJobIsNotTaken) {
    SmallScanJob s;
    std::vector<std::string> lines;
    AddVariableTable(lines, "-2.617994");
    lines.push_back(" Normal termination of Gaussian 16 at Thu May 28 01:23:35 2020.");
    lines.push_back(" -------------------");
    lines.push_back(" #p b3lyp/sto-3g");
    lines.push_back(" -------------------");
    AddFiller(lines, 10);
    const std::int32_t header = static_cast<std::int32_t>(lines.size());
    test::AddOrientTable(lines, "Z-Matrix orientation:", Water2);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, header, list.Count() - 1, false);
    ASSERT_TRUE(step.HasOrient(0));
    EXPECT_FALSE(test::DescriptionHas(step, "Variable"));
    EXPECT_EQ(s.job.FScanParams.FParamsCount, 0);
}

TEST(GaussRigidScanTable, TableRightAboveTheFirstLineOfTheTextIsFound) {
    SmallScanJob s;
    std::vector<std::string> lines;
    AddVariableTable(lines, " 0.500000");  // right-aligned as Gaussian prints it
    const std::int32_t header = static_cast<std::int32_t>(lines.size());
    test::AddOrientTable(lines, "Z-Matrix orientation:", Water2);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, header, list.Count() - 1, false);
    EXPECT_TRUE(test::DescriptionHas(step, "0.500000"));
}

// ---------------------------------------------------------------------------------------
// Values of the conversion into a non-relaxed scan.

struct ConvertCase {
    std::vector<std::string> table;  // the step's abstract
    double expected;
};

class GaussRigidScanValue : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(GaussRigidScanValue, InBohrOrRadians) {
    const ConvertCase& c = GetParam();
    test::FakeStore store;
    TJobData job{&store};
    job.ftype = jtopt;
    job.FScanParams.AddParam("V1");
    TStepGeometry& g = job.GrowGeometries();
    for (const std::string& line : c.table) g.Description.Add(line);
    g.FHasEnergy = true;
    g.FEnergy = -1.5;
    gaussjob::ConvertRigidScan(job);
    EXPECT_EQ(job.ftype, jtnonrelscan);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_TRUE(job.ScanBorder(0).scandata.HasEnergy);
    EXPECT_DOUBLE_EQ(job.ScanBorder(0).scandata.Energy, -1.5);
    ASSERT_EQ(job.ScanBorder(0).scandata.paramsvalues->Count(), 1);
    EXPECT_NEAR(job.ScanBorder(0).scandata.paramsvalues->GetItem(0), c.expected, 1e-9);
}

const std::string FirstHead = " Variable   Value     No. Steps Step-Size";
const std::string FirstDash = " -------- ----------- --------- ---------";
const std::string LaterHead = " Variable Step   Value    ";
const std::string LaterDash = " -------- ---- -----------";

INSTANTIATE_TEST_SUITE_P(
    Tables, GaussRigidScanValue,
    ::testing::Values(
        // First point: input units. A negative dihedral is still an angle.
        ConvertCase{{FirstHead, FirstDash, "    44    -180.000000      12     30.0000"}, -std::numbers::pi},
        ConvertCase{{FirstHead, FirstDash, "    44     120.000000      12     30.0000"}, 2 * std::numbers::pi / 3},
        ConvertCase{{FirstHead, FirstDash, "     1       1.500000       5      0.1000"}, 1.5 / cBohr},
        // Later points: bohr and radians as printed.
        ConvertCase{{LaterHead, LaterDash, "    44       1   -2.617994"}, -2.617994},
        ConvertCase{{LaterHead, LaterDash, "     1       3    3.023869"}, 3.023869}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return "Case" + std::to_string(info.index); });

TEST(GaussRigidScanConvert, RelaxedJobsAndJobsWithoutTablesStay) {
    test::FakeStore store;
    TJobData scan{&store};
    scan.ftype = jtscan;
    scan.FScanParams.AddParam("V1");
    scan.GrowGeometries();
    gaussjob::ConvertRigidScan(scan);
    EXPECT_EQ(scan.ftype, jtscan);

    TJobData opt{&store};
    opt.ftype = jtopt;
    opt.GrowGeometries();
    gaussjob::ConvertRigidScan(opt);
    EXPECT_EQ(opt.ftype, jtopt);
    EXPECT_FALSE(opt.FHideScanSteps);
}

}  // namespace
}  // namespace qm

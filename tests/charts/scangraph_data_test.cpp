// The graph window's data: the entries on real scans and optimisations and on small
// jobs made here, the recount and the table texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "charts/scangraph_data.h"
#include "current/JobGeometry.h"
#include "current/current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Rows = std::vector<std::array<std::string, 2>>;

void Load(TResultData& store, const char* name) {
    RegisterAllReaders();
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, test::TestData(name), jftUnknown, error)) << error;
}

// A scan job of the given points (x, energy); NaN leaves the value out, x -111111 is
// written as the reader writes an unprinted value.
std::unique_ptr<TJobData> ScanJob(tjobtype type, const std::vector<std::pair<double, double>>& points) {
    auto job = std::make_unique<TJobData>();
    job->ftype = type;
    job->FScanParams.AddParam("R1");
    job->SetScanCount(static_cast<std::int32_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        TScanBorderData& b = job->ScanBorder(static_cast<std::int32_t>(k));
        b.firstgeometry = 0;
        b.lastgeometry = -1;
        b.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        if (!std::isnan(points[k].first)) b.scandata.paramsvalues->Add(points[k].first);
        b.scandata.HasEnergy = !std::isnan(points[k].second);
        b.scandata.Energy = b.scandata.HasEnergy ? points[k].second : 0;
    }
    return job;
}

Rows Table(const TScanGraphEntry& e, std::int32_t recountindex = -2) {
    TScanGraphTable t;
    t.ShowEntry(e);
    if (recountindex >= -1) {
        t.FRecountIndex = recountindex;
        t.FRecountE = recountindex > 0;
        t.UpdateRecountFactors();
    }
    return t.TableRows();
}

TEST(ScanGraphRecount, RelativeEnergiesInEveryUnit) {
    // Energies -100.000 and -100.010 hartree: the minimum is subtracted first.
    const auto job = ScanJob(jtscan, {{1, -100.000}, {2, -100.010}});
    const TScanGraphEntry e = *ScanGraphEntry(*job, 0);
    struct Case {
        std::int32_t index;
        const char* first;
        const char* heading;
    };
    // The difference of the two energies (0.01 up to the last bits) times the factor.
    auto shown = [](double factor) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.11f", (-100.000 - -100.010) * factor);
        return std::string(buf);
    };
    const std::string kj = shown(2625.499748), ev = shown(27.2114214632408), au = shown(1);
    for (const Case& c : {Case{1, "6.27509500000", "Energy, kcal/mol"}, Case{2, kj.c_str(), "Energy, kJoule/mol"},
                          Case{3, ev.c_str(), "Energy, eV"}, Case{4, au.c_str(), "Energy, A.U"},
                          Case{0, "-100.00000000000", "Energy, A.U"}}) {
        TScanGraphTable t;
        t.ShowEntry(e);
        t.FRecountIndex = c.index;
        t.UpdateRecountFactors();
        const Rows rows = t.TableRows();
        EXPECT_EQ(rows[0][1], c.first) << c.index;
        EXPECT_EQ(rows[1][1], c.index == 0 ? "-100.01000000000" : "0.00000000000") << c.index;
        EXPECT_EQ(t.FYHeading, c.heading) << c.index;
    }
    // Drawn by the entry the values are in kcal/mol but the heading stays "Energy" until
    // the user changes a recount setting; switching the recount off shows the values as
    // read and "Energy, A.U".
    TScanGraphTable t;
    t.ShowEntry(e);
    EXPECT_TRUE(t.FRecountE);
    EXPECT_EQ(t.FYHeading, "Energy");
    EXPECT_EQ(t.TableRows()[0][1], "6.27509500000");
    t.FRecountE = false;
    t.UpdateRecountFactors();
    EXPECT_EQ(t.FYHeading, "Energy, A.U");
    EXPECT_EQ(t.TableRows()[0][1], "-100.00000000000");
    EXPECT_EQ(t.TableRows()[1][1], "-100.01000000000");
}

TEST(ScanGraphEntries, MissingValuesIRCAndCopyText) {
    const double nan = std::nan("");
    // A point whose parameter is the unprinted marker, one without energy.
    const auto job = ScanJob(jtscan, {{1.5, -10.0}, {-111111, -10.5}, {2.5, nan}});
    const TScanGraphEntry e = *ScanGraphEntry(*job, 0);
    ASSERT_EQ(e.points.size(), 3u);
    EXPECT_FALSE(e.points[1].hasxval);
    EXPECT_FALSE(e.points[2].hasyval);
    EXPECT_EQ(e.xname, "R1");
    EXPECT_EQ(e.chartname, "Scan results");
    const Rows rows = Table(e, 0);
    EXPECT_EQ(rows, (Rows{{"1.5", "-10.00000000000"}, {"???", "-10.50000000000"}, {"2.5", "???"}}));
    // The lowest y counts points without x too.
    TScanGraphTable t;
    t.ShowEntry(e);
    EXPECT_DOUBLE_EQ(t.FMinSourceValuesY, -10.5);
    // The read-out names a chart point by the first complete point at its x.
    EXPECT_EQ(t.PointNumberAt(1.5), 1);
    EXPECT_EQ(t.PointNumberAt(2.5), 0);

    // An IRC job with a start energy ends with the point x = 0 (energy graphs only).
    auto irc = ScanJob(jtirc, {{0.1, -10.0}, {0.2, -10.2}});
    irc->StartGeometry().existing = true;
    irc->StartGeometry().FHasEnergy = true;
    irc->StartGeometry().FEnergy = -9.9;
    const Rows ircrows = Table(*ScanGraphEntry(*irc, 0), 0);
    ASSERT_EQ(ircrows.size(), 3u);
    EXPECT_EQ(ircrows[2], (std::array<std::string, 2>{"0", "-9.90000000000"}));
    EXPECT_EQ(ScanGraphEntry(*irc, 1)->points.size(), 2u);
    // Other job types do not open the scan graphs.
    EXPECT_FALSE(ScanGraphEntry(*ScanJob(jtopt, {{1, -1}, {2, -2}}), 0));
    // No point with y: the lowest value is 0.
    TScanGraphTable none;
    none.Draw({{true, false, 1, 0}}, "x", "y", 1);
    EXPECT_EQ(none.FMinSourceValuesY, 0);
}

TEST(ScanGraphEntries, RecountControlsOfTheEntries) {
    TResultData store;
    Load(store, "gaussian/scan_dvb_relaxed.log");
    const TJobData& job = store.Job(0);
    ASSERT_GE(job.ScanCount(), 2);
    // Energy of the second scan part: steps numbered from 1, recount on.
    const TScanGraphEntry energy = *OptGraphEntry(job, 1, 0);
    const TScanBorderData& part = job.ScanBorder(1);
    ASSERT_EQ(energy.points.size(), static_cast<std::size_t>(part.lastgeometry - part.firstgeometry + 1));
    EXPECT_EQ(energy.points.front().xval, 1);
    TScanGraphTable t;
    t.ShowEntry(energy);
    EXPECT_TRUE(t.FRecountE);
    EXPECT_TRUE(t.FRecountCompsEnabled);
    EXPECT_EQ(t.FYHeading, "Energy");
    // Max force of the same part: numbered by the steps of the whole job, recount off and
    // disabled, the heading the entry's.
    const TScanGraphEntry force = *OptGraphEntry(job, 1, 1);
    EXPECT_EQ(force.points.front().xval, part.firstgeometry + 1);
    EXPECT_EQ(force.points.back().xval, part.lastgeometry + 1);
    t.ShowEntry(force);
    EXPECT_FALSE(t.FRecountE);
    EXPECT_FALSE(t.FRecountCompsEnabled);
    EXPECT_EQ(t.FYHeading, "Max force");
    EXPECT_EQ(t.TableRows().front()[1].substr(0, 2), "0.");
    EXPECT_FALSE(OptGraphEntry(job, job.ScanCount(), 0));
    // A parameter along the scan: one parameter, point numbers from 0, no recount.
    const TVariInfo dihedral{vtAngle2, 9, 8, 3, 2};
    const TScanGraphEntry param = *ScanParamFromStepGraphEntry(job, dihedral);
    EXPECT_EQ(param.yname, "D(10-9-4-3)");
    EXPECT_EQ(param.points[1].xval, 1);
    EXPECT_EQ(param.recountcomps, TRecountComps::Disable);
    // The scanned dihedral itself, in degrees, against the printed scan values.
    const TScanGraphEntry energyvs = *ScanFromParamGraphEntry(job, dihedral);
    for (std::size_t k = 0; k < energyvs.points.size(); ++k) {
        const double printed = (*job.ScanBorder(static_cast<std::int32_t>(k)).scandata.paramsvalues)[0];
        EXPECT_NEAR(std::remainder(energyvs.points[k].xval - printed, 360.0), 0, 0.01) << k;
        EXPECT_EQ(energyvs.points[k].yval, job.ScanBorder(static_cast<std::int32_t>(k)).scandata.Energy);
    }
}

TEST(ScanGraphEntries, OptimisationAndSCFOfARealOutput) {
    TResultData store;
    Load(store, "gaussian/steps_dvb_gopt.out");
    const TJobData& job = store.Job(0);
    const TScanGraphEntry opt = *OptGraphEntry(job, 0, 0);
    // The energies printed by "SCF Done" at every step.
    const std::vector<double> printed{-382.294279146, -382.307286501, -382.308239279, -382.308265702, -382.308266602};
    ASSERT_EQ(opt.points.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(opt.points[i].xval, static_cast<double>(i + 1));
        EXPECT_DOUBLE_EQ(opt.points[i].yval, printed[i]);
    }
    const TScanGraphEntry scf = *SCFConvergenceGraphEntry(job.Geometry(0));
    EXPECT_EQ(scf.recounttype, 4);
    ASSERT_EQ(scf.points.size(), 12u);
    EXPECT_DOUBLE_EQ(scf.points[0].yval, -382.238710471769);
    EXPECT_DOUBLE_EQ(scf.points[11].yval, -382.294279146210);
    // Relative to the lowest cycle (the sixth) in hartree.
    const Rows rows = Table(scf);
    EXPECT_EQ(rows[5][1], "0.00000000000");
    EXPECT_EQ(rows[0][1], "0.05556984613");
    TStepGeometry none;
    EXPECT_FALSE(SCFConvergenceGraphEntry(none));
}

// Dynamics: three steps of a diatomic with times and energies, the distance read on the
// current molecule.
class BOMDGraphs : public test::CurrentMoleculeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }

    std::unique_ptr<TJobData> MakeJob(bool withtimes) {
        auto job = std::make_unique<TJobData>();
        job->ftype = jtBOMD;
        for (int e : {1, 1, 8}) job->fatoms.Add(e);
        job->SourceAtoms(0).existing = true;
        job->SourceAtoms(0).atoms = job->fatoms;
        for (int i = 0; i < 3; ++i) {
            TStepGeometry& g = job->GrowGeometries();
            TVectsArray coords;
            coords.Add(Vector(0, 0, 0));
            coords.Add(Vector(0.7 + 0.1 * i, 0, 0));
            coords.Add(Vector(0, 1, 0));
            g.SetSourceCoords(0, coords);
            g.FHasBOMDTimeFS = withtimes;
            g.FBOMDTimeFS = 0.5 * i;
            g.FHasBOMDKinPotEnergy = true;
            g.FBOMDKinEnergy = 0.01 * i;
            g.FBOMDPotEnergy = -1 - 0.01 * i;
            g.FBOMDTotEnergy = -1;
        }
        job->SetStandScanBorders();
        ApplyOrient(*job, 0);
        return job;
    }
};

TEST_F(BOMDGraphs, EnergiesAndParametersAgainstTime) {
    auto job = MakeJob(true);
    const TScanGraphEntry kin = *BOMDGraphEntry(*job, 0, 0);
    EXPECT_EQ(kin.chartname, "Kinetic energy");
    EXPECT_EQ(kin.xname, "Time, fs");
    ASSERT_EQ(kin.points.size(), 3u);
    EXPECT_EQ(kin.points[2].xval, 1.0);
    EXPECT_EQ(kin.points[2].yval, 0.02);
    EXPECT_EQ(BOMDGraphEntry(*job, 0, 1)->points[1].yval, -1.01);
    EXPECT_FALSE(BOMDGraphEntry(*job, 1, 0));

    const TScanGraphEntry dist = *BOMD1GeomParamGraphEntry(*job, 0, TVariInfo{vtRange, 0, 1});
    EXPECT_EQ(dist.yname, "R(1-2)");
    EXPECT_EQ(dist.recountcomps, TRecountComps::Disable);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(dist.points[static_cast<std::size_t>(i)].yval, 0.7 + 0.1 * i, 1e-12);
    // The current molecule shows the last step.
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_NEAR(atoms[1]->pos.x, 0.9, 1e-12);
    // An angle in degrees, one parameter against another.
    const TScanGraphEntry two = *BOMD2GeomParamGraphEntry(*job, 0, TVariInfo{vtRange, 0, 1}, TVariInfo{vtAngle, 1, 0, 2});
    EXPECT_NEAR(two.points[0].xval, 0.7, 1e-12);
    EXPECT_NEAR(two.points[0].yval, 90, 1e-9);

    // Without times the steps are numbered by their index in the job.
    auto untimed = MakeJob(false);
    EXPECT_EQ(BOMDGraphEntry(*untimed, 0, 2)->points[2].xval, 2);
}

}  // namespace
}  // namespace qm

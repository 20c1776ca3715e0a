// The job record's queries: kind of data, main geometry, orientations, energies and the
// lookup of steps in scan steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_ui_services.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

class FakeStore final : public TResultDataBase {
public:
    bool gauss = false;
    std::int32_t GetJobsCount() const override { return 1; }
    bool DoNotShowSource() const override { return false; }
    bool IsGaussianStore() const override { return gauss; }
};

TStepGeometry& AddStep(TJobData& job, std::optional<double> energy) {
    TStepGeometry& step = job.GrowGeometries();
    if (energy) {
        step.FHasEnergy = true;
        step.FEnergy = *energy;
    }
    return step;
}

void AddScan(TJobData& job, std::int32_t first, std::int32_t last) {
    TScanBorderData& scan = job.GrowScanSteps();
    scan.firstgeometry = first;
    scan.lastgeometry = last;
}

TEST(JobDataQueries, JobTypeHasOptByKindOrSteps) {
    struct Case {
        tjobtype type;
        bool withstep;
        bool expected;
    };
    const Case cases[] = {
        {jtsingle, false, false}, {jtsingle, true, true},   {jtopt, false, true},
        {jtfreq, false, false},   {jtscan, false, true},    {jtirc, false, true},
        {jtoptfreq, false, true}, {jtcube, false, false},   {jtpdb, false, false},
        {jtkced, false, false},   {jtnonrelscan, false, true}, {jtBOMD, false, true},
        {jtQJL, false, false},    {jtelse, false, false},   {jtelse, true, true},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.ftype = c.type;
        if (c.withstep) job.GrowGeometries();
        EXPECT_EQ(job.JobTypeHasOpt(), c.expected) << JobTypeName(c.type) << " step " << c.withstep;
    }
}

TEST(JobDataQueries, JobTypeHasScanNeedsTwoScanSteps) {
    TJobData job;
    job.ftype = jtscan;
    AddScan(job, 0, -1);
    EXPECT_FALSE(job.JobTypeHasScan());
    AddScan(job, 0, -1);
    EXPECT_TRUE(job.JobTypeHasScan());
    EXPECT_FALSE(job.JobScanHas2d());
    job.FScanParams.AddParam("R1");
    EXPECT_FALSE(job.JobScanHas2d());
    job.FScanParams.AddParam("R2");
    EXPECT_TRUE(job.JobScanHas2d());
    job.ftype = jtsingle;  // no steps and not an optimisation kind
    EXPECT_FALSE(job.JobTypeHasScan());
}

TEST(JobDataQueries, JobHasFreqTable) {
    struct Case {
        tjobtype type;
        std::int32_t atoms;
        bool withmode;
        bool expected;
    };
    const Case cases[] = {
        {jtfreq, 1, false, true},     // a single atom has no modes
        {jtfreq, 2, false, false},
        {jtfreq, 2, true, true},
        {jtoptfreq, 0, false, true},
        {jtoptfreq, 3, true, true},
        {jtopt, 3, true, false},
        {jtsingle, 1, false, false},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.ftype = c.type;
        for (std::int32_t i = 0; i < c.atoms; ++i) job.fatoms.Add(1);
        if (c.withmode) job.GrowFrequencies();
        EXPECT_EQ(job.JobHasFreq(), c.expected) << JobTypeName(c.type) << " atoms " << c.atoms;
    }
}

TEST(JobDataQueries, GetMainGeometryChoosesByKind) {
    {   // An optimisation without its own final geometry: the last step.
        TJobData job;
        job.ftype = jtopt;
        AddStep(job, -1.0);
        TStepGeometry& last = AddStep(job, -2.0);
        EXPECT_EQ(&job.GetMainGeometry(), &last);
        EXPECT_TRUE(job.HasMainGeometry());
        job.MainGeometry().existing = true;
        EXPECT_EQ(&job.GetMainGeometry(), &job.MainGeometry());
    }
    {   // An optimisation without steps: the start geometry.
        TJobData job;
        job.ftype = jtopt;
        EXPECT_EQ(&job.GetMainGeometry(), &job.StartGeometry());
        EXPECT_FALSE(job.HasMainGeometry());
    }
    {   // A single point: the start geometry when it exists, else the empty main one.
        TJobData job;
        EXPECT_EQ(&job.GetMainGeometry(), &job.MainGeometry());
        EXPECT_FALSE(job.HasMainGeometry());
        job.StartGeometry().existing = true;
        EXPECT_EQ(&job.GetMainGeometry(), &job.StartGeometry());
        EXPECT_TRUE(job.HasMainGeometry());
    }
}

TEST(JobDataQueries, JobHasAnythingAndExtractedBonds) {
    TJobData job;
    EXPECT_FALSE(job.JobHasAnything());
    EXPECT_FALSE(job.JobHasExtractedBonds());
    TStepGeometry& step = job.GrowGeometries();
    EXPECT_TRUE(job.JobHasAnything());
    step.AddBond(0, 1, btSingle);
    step.DublicateBriefBonds();
    EXPECT_FALSE(job.JobHasExtractedBonds());  // perceived bonds carry no values
    step.AddBondProp("Bond order");
    EXPECT_TRUE(job.JobHasExtractedBonds());

    TJobData single;
    single.MainGeometry().AddBondProp("Wiberg");
    EXPECT_FALSE(single.JobHasExtractedBonds());  // a main geometry that does not exist
    single.MainGeometry().existing = true;
    EXPECT_TRUE(single.JobHasExtractedBonds());
    EXPECT_TRUE(single.JobHasAnything());
}

TEST(JobDataQueries, OrientationCountsAndChoices) {
    FakeStore store;
    TJobData job(&store);
    EXPECT_EQ(job.GetOrientsCount(), 0);
    EXPECT_EQ(job.GetFirstOrient(), 1);
    job.SourceAtoms(1).existing = true;
    job.SourceAtoms(2).existing = true;  // beyond FOrientsCount 2: not counted
    EXPECT_EQ(job.GetOrientsCount(), 1);
    job.FOrientsCount = 3;
    EXPECT_EQ(job.GetOrientsCount(), 2);
    job.SourceAtoms(0).existing = true;
    EXPECT_EQ(job.GetOrientsCount(), 3);
    EXPECT_EQ(job.GetFirstOrient(), 0);
    EXPECT_EQ(job.GetMostCommonOrient(), 0);

    job.ftype = jtBOMD;
    EXPECT_EQ(job.GetMostCommonOrient(), 0);  // not a Gaussian store
    store.gauss = true;
    EXPECT_EQ(job.GetMostCommonOrient(), 1);
    job.SourceAtoms(1).existing = false;
    EXPECT_EQ(job.GetMostCommonOrient(), 0);
}

TEST(JobDataQueries, ActualAtomsCountSkipsDummies) {
    TJobData job;
    job.fatoms = TIntArray{8, 0, 1, -1, 1};
    EXPECT_EQ(job.ActualAtomsCount(), 3);
}

// An archive entry cut into fragments; `results` come after sixteen header fragments
// unless `header` is false.
void FillArchive(TJobData& job, const std::vector<std::string>& results, bool header = true) {
    if (header)
        for (int i = 0; i < 16; ++i) job.FArcLines.AddWithPos("1\\1\\GINC", 0, 1);
    for (const std::string& r : results) job.FArcLines.AddWithPos(r, 0, 1);
}

TEST(JobDataQueries, GetEnergyPrefersTheHighestMethodOfTheArchive) {
    struct Case {
        std::vector<std::string> items;
        tjobtype type;
        std::optional<double> mainenergy;
        std::optional<double> expected;
    };
    const std::vector<Case> cases = {
        {{"HF=-76.01", "MP2=-76.2"}, jtsingle, std::nullopt, -76.2},
        {{"HF=-76.01", "MP2=abc"}, jtsingle, std::nullopt, -76.01},
        {{"MP2=-76.2", "HF=-76.01"}, jtsingle, std::nullopt, -76.2},
        {{"HF=-76.01", "MP2=-76.2", "MP3=-76.3", "MP4SDQ=-76.4", "CISD=-76.5", "QCISD=-76.6"}, jtsingle,
         std::nullopt, -76.6},
        {{"HF=-1,-2,-3"}, jtsingle, std::nullopt, std::nullopt},  // "-1,-2,-3" is no number
        {{"HF=-1,-2,-3"}, jtsingle, -5.5, -5.5},                  // then the main geometry
        {{"HF=-76.01"}, jtscan, -5.5, -5.5},                       // scans ignore the archive
        {{"Version=x", "State=1-A1"}, jtsingle, std::nullopt, std::nullopt},
        {{"HF=-7.6D+01"}, jtsingle, std::nullopt, -76.0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        TJobData job;
        FillArchive(job, c.items);
        job.ftype = c.type;
        if (c.mainenergy) {
            job.MainGeometry().existing = true;
            job.MainGeometry().FHasEnergy = true;
            job.MainGeometry().FEnergy = *c.mainenergy;
        }
        double res = 123;
        const bool ok = job.GetEnergy(res);
        EXPECT_EQ(ok, c.expected.has_value()) << "case " << i;
        if (c.expected) {
            EXPECT_DOUBLE_EQ(res, *c.expected) << "case " << i;
        } else {
            EXPECT_EQ(res, 123) << "case " << i;
        }
    }
}

TEST(JobDataQueries, GetEnergyLooksOnlyAtResultFragments) {
    // Fragments before index 15 are never read when there are more than sixteen.
    {
        TJobData job;
        job.FArcLines.AddWithPos("HF=-1.5", 0, 1);
        for (int i = 0; i < 20; ++i) job.FArcLines.AddWithPos("x", 0, 1);
        double res = 0;
        EXPECT_FALSE(job.GetEnergy(res));
    }
    {   // Fragment 15 itself is read.
        TJobData job;
        for (int i = 0; i < 15; ++i) job.FArcLines.AddWithPos("x", 0, 1);
        job.FArcLines.AddWithPos("HF=-1.5", 0, 1);
        job.FArcLines.AddWithPos("y", 0, 1);
        double res = 0;
        EXPECT_TRUE(job.GetEnergy(res));
        EXPECT_DOUBLE_EQ(res, -1.5);
    }
    {   // With at most sixteen fragments only the last one is read.
        TJobData job;
        FillArchive(job, {"HF=-1.5", "z"}, false);
        double res = 0;
        EXPECT_FALSE(job.GetEnergy(res));
        TJobData last;
        FillArchive(last, {"z", "HF=-1.5"}, false);
        EXPECT_TRUE(last.GetEnergy(res));
        EXPECT_DOUBLE_EQ(res, -1.5);
    }
}

TEST(JobDataQueries, GetMinOptEnergyTakesTheFirstLowest) {
    TJobData job;
    job.ftype = jtopt;
    AddStep(job, -1.0);
    AddStep(job, -2.0);
    AddStep(job, -2.0);
    AddStep(job, std::nullopt);
    double res = 0;
    std::int32_t num = -5;
    EXPECT_TRUE(job.GetMinOptEnergy(res, num));
    EXPECT_DOUBLE_EQ(res, -2.0);
    EXPECT_EQ(num, 1);

    TJobData noenergy;
    noenergy.ftype = jtopt;
    AddStep(noenergy, std::nullopt);
    res = 7;
    num = 7;
    EXPECT_FALSE(noenergy.GetMinOptEnergy(res, num));
    EXPECT_EQ(res, 7);
    EXPECT_EQ(num, 7);
}

TEST(JobDataQueries, GetMinOptEnergyOfASinglePointIsItsMainEnergy) {
    TJobData job;
    job.MainGeometry().existing = true;
    double res = 0;
    std::int32_t num = 42;
    EXPECT_FALSE(job.GetMinOptEnergy(res, num));
    job.MainGeometry().FHasEnergy = true;
    job.MainGeometry().FEnergy = -40.5;
    EXPECT_TRUE(job.GetMinOptEnergy(res, num));
    EXPECT_DOUBLE_EQ(res, -40.5);
    EXPECT_EQ(num, 42);  // untouched
}

TEST(JobDataQueries, FindOptGeomNumFindsTheScanStepAndIndex) {
    TJobData job;
    job.ftype = jtscan;
    for (int i = 0; i < 5; ++i) AddStep(job, std::nullopt);
    AddScan(job, 0, 1);
    AddScan(job, 2, 4);
    std::int32_t scan = -1;
    std::int32_t geom = -1;
    EXPECT_TRUE(job.FindOptGeomNum(&job.Geometry(3), scan, geom));
    EXPECT_EQ(scan, 1);
    EXPECT_EQ(geom, 3);
    EXPECT_TRUE(job.FindOptGeomNum(&job.Geometry(0), scan, geom));
    EXPECT_EQ(scan, 0);
    EXPECT_EQ(geom, 0);
    EXPECT_FALSE(job.FindOptGeomNum(&job.MainGeometry(), scan, geom));
    EXPECT_FALSE(job.FindOptGeomNum(nullptr, scan, geom));
}

TEST(JobDataQueries, FindOptGeomNumReportsAJobWithoutSteps) {
    auto recording = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recording.get();
    const ScopedUiServices scoped(std::move(recording));
    TJobData job;
    std::int32_t scan = -1;
    std::int32_t geom = -1;
    EXPECT_FALSE(job.FindOptGeomNum(&job.MainGeometry(), scan, geom));
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "message");
    EXPECT_EQ(ui->entries[0].text, "This job do not contain optimization steps or trajectory");
    EXPECT_EQ(scan, -1);
}

TEST(JobDataQueries, FindScanNumByGeom) {
    TJobData other;
    TStepGeometry& foreign = other.GrowGeometries();

    TJobData job;
    job.ftype = jtopt;
    EXPECT_EQ(job.FindScanNumByGeom(&foreign), -1);  // no scan step
    for (int i = 0; i < 4; ++i) AddStep(job, std::nullopt);
    AddScan(job, 0, 3);
    EXPECT_EQ(job.FindScanNumByGeom(&foreign), 0);  // one scan step: not looked at
    job.ScanBorder(0).lastgeometry = 1;
    AddScan(job, 2, 3);
    EXPECT_EQ(job.FindScanNumByGeom(&job.Geometry(2)), 1);
    EXPECT_EQ(job.FindScanNumByGeom(&job.Geometry(1)), 0);
    EXPECT_EQ(job.FindScanNumByGeom(&foreign), -1);
}

TEST(JobDataQueries, ScanStepValues) {
    TJobData job;
    job.ftype = jtopt;
    TStepGeometry& a = AddStep(job, std::nullopt);
    TStepGeometry& b = AddStep(job, std::nullopt);
    AddScan(job, 0, 1);
    AddScan(job, 2, 1);  // a blank trajectory
    AddScan(job, 5, 9);  // a range beyond the steps
    a.FHasBOMDKinPotEnergy = true;
    b.FHasMaxRMSGradient = true;
    b.FMaxGradient = 0.02;
    b.FRMSGradient = 0.005;
    job.ScanBorder(0).scandata.HasEnergy = true;
    job.ScanBorder(0).scandata.Energy = -3.25;

    double res = 0;
    EXPECT_TRUE(job.HasScanEnergy(0, res));
    EXPECT_DOUBLE_EQ(res, -3.25);
    EXPECT_FALSE(job.HasScanEnergy(1, res));
    EXPECT_TRUE(job.HasScanRMSForce(0, res));
    EXPECT_DOUBLE_EQ(res, 0.005);
    EXPECT_TRUE(job.HasScanMaxForce(0, res));
    EXPECT_DOUBLE_EQ(res, 0.02);
    EXPECT_TRUE(job.HasBomdData(0));
    for (const std::int32_t s : {1, 2, 3, -1}) {
        EXPECT_FALSE(job.HasScanRMSForce(s, res)) << s;
        EXPECT_FALSE(job.HasScanMaxForce(s, res)) << s;
        EXPECT_FALSE(job.HasBomdData(s)) << s;
        if (s != 1) {
            EXPECT_FALSE(job.HasScanEnergy(s, res)) << s;
        }
    }
}

}  // namespace
}  // namespace qm

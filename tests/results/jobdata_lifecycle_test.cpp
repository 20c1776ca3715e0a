// The job record: construction, growth of its lists, clearing, scan-step records and
// orientation slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qm_exception.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

class FakeStore final : public TResultDataBase {
public:
    std::int32_t jobs = 1;
    bool nosource = false;
    bool gauss = false;
    std::int32_t GetJobsCount() const override { return jobs; }
    bool DoNotShowSource() const override { return nosource; }
    bool IsGaussianStore() const override { return gauss; }
};

// A grid geometry stands in for the volumetric geometry of grid jobs.
class GridGeometry : public TMainGeometry {
public:
    using TMainGeometry::TMainGeometry;
};

TEST(JobDataLifecycle, NewJobIsEmptyWithTheDocumentedDefaults) {
    FakeStore store;
    store.jobs = 4;  // the store counts the new job before creating it
    const TJobData job(&store);
    EXPECT_EQ(job.fjobnum, 3);
    EXPECT_EQ(job.FParentData, &store);
    EXPECT_EQ(job.FOrientsCount, 2);
    EXPECT_EQ(job.GetFrequenciesCapacity(), 2000);
    EXPECT_EQ(job.FrequenciesCount(), 0);
    EXPECT_EQ(job.GeometriesCount(), 0);
    EXPECT_EQ(job.ScanCount(), 0);
    EXPECT_FALSE(job.FSignificantReadError);
    EXPECT_FALSE(job.FShouldBeDeleted);
    EXPECT_EQ(job.FBestGeometry, -1);
    EXPECT_FALSE(job.StartGeometry().existing);
    EXPECT_FALSE(job.MainGeometry().existing);
    EXPECT_EQ(job.MainGeometry().ParentJob(), &job);
    EXPECT_EQ(job.FBasisData.FParentJob, &job);
    for (TOrient o = -1; o <= 3; ++o) EXPECT_FALSE(job.SourceAtoms(o).existing) << o;
}

TEST(JobDataLifecycle, JobWithoutStoreIsNumberedZero) {
    const TJobData job;
    EXPECT_EQ(job.fjobnum, 0);
}

TEST(JobDataLifecycle, GeometriesGrowByFiveTimesPlusThousand) {
    TJobData job;
    EXPECT_EQ(job.GetGeometriesCapacity(), 0);
    TStepGeometry& first = job.GrowGeometries();
    EXPECT_EQ(job.GetGeometriesCapacity(), 1000);
    EXPECT_EQ(first.ParentJob(), &job);
    EXPECT_EQ(&job.Geometry(0), &first);
    for (int i = 1; i < 1000; ++i) job.GrowGeometries();
    EXPECT_EQ(job.GetGeometriesCapacity(), 1000);
    job.GrowGeometries();  // the 1001st step
    EXPECT_EQ(job.GeometriesCount(), 1001);
    EXPECT_EQ(job.GetGeometriesCapacity(), 6000);
    // Steps keep their addresses while the list grows.
    EXPECT_EQ(&job.Geometry(0), &first);
}

TEST(JobDataLifecycle, GeometriesCapacityCannotDropBelowTheCount) {
    TJobData job;
    job.GrowGeometries();
    job.GrowGeometries();
    EXPECT_THROW(job.SetGeometriesCapacity(1), Exception);
    EXPECT_THROW(job.SetGeometriesCapacity(-1), Exception);
    job.SetGeometriesCapacity(2);
    EXPECT_EQ(job.GetGeometriesCapacity(), 2);
    job.GrowGeometries();  // 3 > 2: 2 x 5 + 1000
    EXPECT_EQ(job.GetGeometriesCapacity(), 1010);
}

TEST(JobDataLifecycle, StepIndexesAreChecked) {
    TJobData job;
    job.GrowGeometries();
    EXPECT_NO_THROW(job.Geometry(0));
    EXPECT_THROW(job.Geometry(1), Exception);
    EXPECT_THROW(job.Geometry(-1), Exception);
    EXPECT_EQ(job.GeometryPtr(1), nullptr);
    EXPECT_THROW(job.AddGeometry(nullptr), Exception);
}

TEST(JobDataLifecycle, InsertAndExtractGeometry) {
    TJobData job;
    job.GrowGeometries().Name = "a";
    job.GrowGeometries().Name = "c";
    auto b = std::make_unique<TStepGeometry>();
    job.InsertGeometry(1, std::move(b)).Name = "b";
    ASSERT_EQ(job.GeometriesCount(), 3);
    EXPECT_EQ(job.Geometry(0).Name, "a");
    EXPECT_EQ(job.Geometry(1).Name, "b");
    EXPECT_EQ(job.Geometry(1).ParentJob(), &job);
    EXPECT_EQ(job.Geometry(2).Name, "c");
    EXPECT_THROW(job.InsertGeometry(5, std::make_unique<TStepGeometry>()), Exception);
    const std::unique_ptr<TStepGeometry> taken = job.ExtractGeometry(0);
    EXPECT_EQ(taken->Name, "a");
    EXPECT_EQ(job.GeometriesCount(), 2);
    EXPECT_EQ(job.Geometry(0).Name, "b");
    EXPECT_THROW(job.ExtractGeometry(2), Exception);
}

TEST(JobDataLifecycle, ScanStepsGrowOnceByFourTimesPlusFiveThousand) {
    TJobData job;
    job.GrowScanSteps();
    EXPECT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.GetScanCapacity(), 5000);
    job.SetScanCount(30000);
    EXPECT_EQ(job.ScanCount(), 30000);
    EXPECT_EQ(job.GetScanCapacity(), 105000);  // 5000 -> 25000 -> 105000
    job.SetScanCount(2);
    EXPECT_EQ(job.ScanCount(), 2);
    EXPECT_EQ(job.GetScanCapacity(), 105000);
    EXPECT_THROW(job.SetScanCount(-1), Exception);
}

TEST(JobDataLifecycle, NewScanStepsStartEmpty) {
    TJobData job;
    job.SetScanCount(1);
    job.ScanBorder(0).name = "old";
    job.ScanBorder(0).Description = std::make_unique<TParserList>();
    job.SetScanCount(0);
    job.SetScanCount(1);
    EXPECT_EQ(job.ScanBorder(0).name, "");
    EXPECT_EQ(job.ScanBorder(0).Description, nullptr);
    EXPECT_THROW(job.ScanBorder(1), Exception);
}

TEST(JobDataLifecycle, ModesGrowFromTwoThousand) {
    TJobData job;
    for (int i = 0; i < 2000; ++i) job.GrowFrequencies();
    EXPECT_EQ(job.GetFrequenciesCapacity(), 2000);
    TFreqGeometry& mode = job.GrowFrequencies();
    EXPECT_EQ(job.GetFrequenciesCapacity(), 13000);
    EXPECT_EQ(mode.ParentJob(), &job);
    EXPECT_TRUE(mode.FHasFreq);
    EXPECT_FALSE(mode.FHasIRInten);
    EXPECT_FALSE(mode.FHasRamAct);
}

TEST(JobDataLifecycle, StandScanBordersCoverEveryStep) {
    TJobData job;
    for (int i = 0; i < 3; ++i) job.GrowGeometries();
    job.SetStandScanBorders();
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.GetScanCapacity(), 5000);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).firstgeometry, 0);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 2);

    TJobData none;
    none.SetStandScanBorders();
    EXPECT_EQ(none.ScanBorder(0).lastgeometry, -1);
    EXPECT_EQ(none.ScanBorder(0).GeomsCount(), 0);
}

TEST(JobDataLifecycle, ScanBorderAssignCopiesDeeply) {
    TScanBorderData a;
    a.name = "scan";
    a.firstgeometry = 2;
    a.lastgeometry = 5;
    a.lastgeomhavingenergy = 4;
    a.sourcebeg = 10;
    a.sourcelast = 20;
    a.Description = std::make_unique<TParserList>();
    a.Description->Add("line");
    a.scandata.HasEnergy = true;
    a.scandata.Energy = -1.5;
    a.scandata.paramsvalues = std::make_unique<TDoubleArray>(TDoubleArray{1.0, 2.0});

    TScanBorderData b;
    b.Description = std::make_unique<TParserList>();
    b.Description->Add("stale");
    b.Assign(a);
    EXPECT_EQ(b.name, "scan");
    EXPECT_EQ(b.firstgeometry, 2);
    EXPECT_EQ(b.lastgeometry, 5);
    EXPECT_EQ(b.lastgeomhavingenergy, 4);
    EXPECT_EQ(b.sourcebeg, 10);
    EXPECT_EQ(b.sourcelast, 20);
    EXPECT_TRUE(b.scandata.HasEnergy);
    EXPECT_DOUBLE_EQ(b.scandata.Energy, -1.5);
    ASSERT_NE(b.Description, nullptr);
    ASSERT_EQ(b.Description->Count(), 1);
    EXPECT_EQ(b.Description->AnsiLine(0), "line");
    EXPECT_NE(b.Description.get(), a.Description.get());
    ASSERT_NE(b.scandata.paramsvalues, nullptr);
    EXPECT_NE(b.scandata.paramsvalues.get(), a.scandata.paramsvalues.get());
    EXPECT_EQ(b.scandata.paramsvalues->Count(), 2);

    // Absent stays absent.
    const TScanBorderData empty;
    b.Assign(empty);
    EXPECT_EQ(b.Description, nullptr);
    EXPECT_EQ(b.scandata.paramsvalues, nullptr);
    EXPECT_EQ(b.name, "");

    b.Assign(b);  // self-assignment keeps the record
    a.Assign(a);
    EXPECT_NE(a.Description, nullptr);

    a.Finalize();
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(a.Description, nullptr);
    EXPECT_EQ(a.scandata.paramsvalues, nullptr);
    EXPECT_EQ(a.firstgeometry, 2);  // the indexes stay
}

TEST(JobDataLifecycle, ClearEmptiesWhatReadersFillAndKeepsTheRest) {
    TJobData job;
    job.ftype = jtopt;
    job.fHasChargeMult = true;
    job.fCharge = -1;
    job.fMultiplicity = 2;
    job.fCorrect = true;
    job.FNonSignificantReadError = true;
    job.FSignificantReadError = true;
    job.FShouldBeDeleted = true;
    job.FCurOrient = 1;
    job.FHideScanSteps = true;
    job.FHideJobNode = true;
    job.FGradOrient = 2;
    job.fname = "job";
    job.fdescription.Add("abstract");
    job.fSourceLines.AddSourceLine(3, 1, 5);
    job.FArcLines.AddWithPos("HF=-1.0", 0, 1);
    job.FThermochemData.HasTemper = true;
    job.FThermochemData.Temper = 298.15;
    job.FScanParams.AddParam("R1");
    job.FBasisData.Existing = true;
    job.FHasPointGroup = true;
    job.FPointGroupName = "C2V";
    job.fatoms = TIntArray{8, 1, 1};
    for (TOrient o = 0; o <= 3; ++o) {
        job.SourceAtoms(o).existing = true;
        job.SourceAtoms(o).atoms = TIntArray{8, 1, 1};
    }
    job.StandOrientAtomNums(1) = TIntArray{0, 1, 2};
    job.FTmpNums.Add(5);
    job.FTmpAtomNames.push_back("O1");
    job.StartGeometry().existing = true;
    job.StartGeometry().Add(TVect{1, 2, 3});
    job.MainGeometry().existing = true;
    job.MainGeometry().fhide = true;
    for (int i = 0; i < 3; ++i) job.GrowGeometries();
    job.SetStandScanBorders();
    job.GrowFrequencies();
    job.FUsedObject = std::make_unique<TJobUsedObject>();
    job.AddAnharmSpectrum(TDoubleArray{1.0}, TDoubleArray{2.0}, "anh");
    job.FHasAnharmSpectra = true;
    const std::int32_t geomcapacity = job.GetGeometriesCapacity();

    job.Clear();

    // Emptied.
    EXPECT_EQ(job.FScanParams.FParamsCount, 0);
    EXPECT_FALSE(job.FBasisData.Existing);
    for (TOrient o = 0; o <= 3; ++o) {
        EXPECT_FALSE(job.SourceAtoms(o).existing) << o;
        EXPECT_EQ(job.SourceAtoms(o).atoms.Count(), 0) << o;
    }
    for (TOrient s = 1; s <= 3; ++s) EXPECT_EQ(job.StandOrientAtomNums(s).Count(), 0) << s;
    EXPECT_EQ(job.FTmpNums.Count(), 0);
    EXPECT_TRUE(job.FTmpAtomNames.empty());
    EXPECT_EQ(job.FGradOrient, 0);
    EXPECT_FALSE(job.FHideScanSteps);
    EXPECT_FALSE(job.FHideJobNode);
    EXPECT_FALSE(job.FSignificantReadError);
    EXPECT_FALSE(job.FShouldBeDeleted);
    EXPECT_EQ(job.fdescription.Count(), 0);
    EXPECT_EQ(job.fname, "");
    EXPECT_FALSE(job.StartGeometry().existing);
    EXPECT_EQ(job.StartGeometry().Count(), 0);
    EXPECT_FALSE(job.MainGeometry().existing);
    EXPECT_FALSE(job.MainGeometry().fhide);
    EXPECT_EQ(job.GeometriesCount(), 0);
    EXPECT_EQ(job.ScanCount(), 0);
    EXPECT_EQ(job.FrequenciesCount(), 0);
    EXPECT_EQ(job.FUsedObject, nullptr);
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrumsCount, 0);
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrums[0].freqs.Count(), 0);
    EXPECT_FALSE(job.FHasPointGroup);
    EXPECT_EQ(job.FPointGroupName, "");
    EXPECT_EQ(job.fatoms.Count(), 0);

    // Kept.
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fCharge, -1);
    EXPECT_EQ(job.fMultiplicity, 2);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_TRUE(job.FNonSignificantReadError);
    EXPECT_EQ(job.FCurOrient, 1);
    EXPECT_EQ(job.fSourceLines.Count(), 1);
    EXPECT_EQ(job.FArcLines.Count(), 1);
    EXPECT_TRUE(job.FThermochemData.HasTemper);
    EXPECT_EQ(job.GetGeometriesCapacity(), geomcapacity);
    EXPECT_EQ(job.GetScanCapacity(), 5000);
}

TEST(JobDataLifecycle, ClearReplacesAGridMainGeometry) {
    TJobData job;
    job.SetMainGeometry(std::make_unique<GridGeometry>());
    EXPECT_NE(dynamic_cast<GridGeometry*>(&job.MainGeometry()), nullptr);
    EXPECT_EQ(job.MainGeometry().ParentJob(), &job);
    job.Clear();
    EXPECT_EQ(dynamic_cast<GridGeometry*>(&job.MainGeometry()), nullptr);
    EXPECT_EQ(job.MainGeometry().ParentJob(), &job);
    EXPECT_THROW(job.SetMainGeometry(nullptr), Exception);
}

TEST(JobDataLifecycle, OrientationSlotsAreCheckedByIndex) {
    TJobData job;
    EXPECT_NO_THROW(job.SourceAtoms(-1));
    EXPECT_NO_THROW(job.SourceAtoms(3));
    EXPECT_THROW(job.SourceAtoms(4), Exception);
    EXPECT_THROW(job.SourceAtoms(-2), Exception);
    EXPECT_THROW(job.StandOrientAtomNums(0), Exception);
    EXPECT_THROW(job.StandOrientAtomNums(4), Exception);
    EXPECT_NO_THROW(job.StandOrientAtomNums(3));
}

TEST(JobDataLifecycle, AnharmonicSpectraHoldTenAtMost) {
    TJobData job;
    const TDoubleArray x{100.0, 200.0};
    const TDoubleArray y{1.0, 2.0};
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(job.AddAnharmSpectrum(x, y, "s" + std::to_string(i)));
    EXPECT_FALSE(job.AddAnharmSpectrum(x, y, "eleventh"));
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrumsCount, 10);
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrums[9].name, "s9");
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrums[3].freqs.Count(), 2);
    EXPECT_DOUBLE_EQ(job.FAnharmSpectraData.FSpectrums[3].intens[1], 2.0);
}

TEST(JobDataLifecycle, JobTypeNamesFollowTheTable) {
    struct Case {
        tjobtype type;
        const char* name;
    };
    const Case cases[] = {
        {jtsingle, "Single point"},      {jtopt, "Optimization"},
        {jtfreq, "Frequencies"},         {jtscan, "Scan"},
        {jtirc, "IRC"},                  {jtoptfreq, "Optimization+frequencies"},
        {jtcube, "Cube data"},           {jtpdb, "PDB data"},
        {jtkced, "KCED results"},        {jtnonrelscan, "Non-relaxed scan"},
        {jtBOMD, "BOMD"},                {jtQJL, "Quillomar job list"},
        {jtelse, "Unknown type of computation"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobTypeNames[c.type], c.name);
        EXPECT_EQ(JobTypeName(c.type), c.name);
    }
    EXPECT_EQ(JobTypeName(static_cast<tjobtype>(200)), "Unknown type of computation");
}

}  // namespace
}  // namespace qm

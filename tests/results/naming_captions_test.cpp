// Captions of step geometries, scan steps and modes, and the energy lines of abstracts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/resultdata_job.h"

namespace qm {
namespace {

struct StepSpec {
    std::optional<double> energy;
    bool notconverged = false;
};

// A job of the given kind whose steps fall into scan steps of the given sizes.
void Build(TJobData& job, tjobtype type, const std::vector<std::vector<StepSpec>>& scans) {
    job.ftype = type;
    for (const auto& scan : scans) {
        TScanBorderData& border = job.GrowScanSteps();
        border.firstgeometry = job.GeometriesCount();
        for (const StepSpec& spec : scan) {
            TStepGeometry& step = job.GrowGeometries();
            step.FHasEnergy = spec.energy.has_value();
            step.FEnergy = spec.energy.value_or(0);
            step.FEnergyNotConverged = spec.notconverged;
        }
        border.lastgeometry = job.GeometriesCount() - 1;
    }
}

std::vector<std::string> Names(const TJobData& job) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) names.push_back(job.Geometry(i).Name);
    return names;
}

std::vector<StepSpec> NoEnergies(int n) { return std::vector<StepSpec>(static_cast<std::size_t>(n)); }

TEST(NamingOptGeometries, PaddedNumbersEnergiesAndBrackets) {
    TJobData job;
    std::vector<StepSpec> steps = NoEnergies(7);
    steps[4] = {-76.4, true};
    Build(job, jtopt, {steps});
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(job.Geometry(4).Name, "[5: E=-76.4000000]");
    EXPECT_EQ(job.Geometry(0).Name, "1");

    TJobData twelve;
    std::vector<StepSpec> more = NoEnergies(12);
    more[4] = {-76.4, true};
    more[10] = {-80.123456789, false};
    Build(twelve, jtopt, {more});
    twelve.UpdateOptGeometriesNames();
    EXPECT_EQ(twelve.Geometry(4).Name, "[ 5: E=-76.4000000]");
    EXPECT_EQ(twelve.Geometry(0).Name, " 1");
    EXPECT_EQ(twelve.Geometry(10).Name, "11: E=-80.1234568 (min)");
}

TEST(NamingOptGeometries, NotConvertedWithoutEnergyKeepsTheBareNumber) {
    TJobData job;
    Build(job, jtopt, {{{std::nullopt, true}, {-1.0, false}}});
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(Names(job), (std::vector<std::string>{"1", "2: E=-1.0000000"}));
}

TEST(NamingOptGeometries, MinimaAreMarkedPerScanStepAndAllOnATie) {
    TJobData job;
    Build(job, jtscan,
          {{{-1.0}, {-2.0}, {-2.0}, {-1.5}},  // a tie: both marked
           {{-9.0}},                          // a single geometry: no mark
           {{-3.0}, {std::nullopt}},          // one energy only: no mark
           {{-4.0, true}, {-3.0}}});
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(Names(job), (std::vector<std::string>{
                              "1: E=-1.0000000", "2: E=-2.0000000 (min)", "3: E=-2.0000000 (min)",
                              "4: E=-1.5000000", "1: E=-9.0000000", "1: E=-3.0000000", "2",
                              "[1: E=-4.0000000] (min)", "2: E=-3.0000000"}));
}

TEST(NamingOptGeometries, HiddenScanStepsNumberTheScanSteps) {
    TJobData job;
    std::vector<std::vector<StepSpec>> scans(10, NoEnergies(1));
    Build(job, jtscan, scans);
    job.FHideScanSteps = true;
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(job.Geometry(0).Name, "1");
    EXPECT_EQ(job.Geometry(8).Name, "9");
    EXPECT_EQ(job.Geometry(9).Name, "10");

    TJobData eleven;
    Build(eleven, jtscan, std::vector<std::vector<StepSpec>>(11, NoEnergies(1)));
    eleven.FHideScanSteps = true;
    eleven.UpdateOptGeometriesNames();
    EXPECT_EQ(eleven.Geometry(0).Name, " 1");
    EXPECT_EQ(eleven.Geometry(10).Name, "11");
}

TEST(NamingOptGeometries, NothingForAJobWithoutSteps) {
    TJobData job;
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(job.GeometriesCount(), 0);
}

TEST(NamingOptGeometries, ScanRangesBeyondTheStepsAreIgnored) {
    TJobData job;
    Build(job, jtopt, {{{-1.0}, {-2.0}}});
    job.ScanBorder(0).lastgeometry = 9;
    TScanBorderData& bad = job.GrowScanSteps();
    bad.firstgeometry = -4;
    bad.lastgeometry = -2;
    job.UpdateOptGeometriesNames();
    EXPECT_EQ(job.Geometry(1).Name, " 2: E=-2.0000000 (min)");
    job.UpdateScanLastGeometriesHavingEnergies();
    job.UpdateStandScanGeometriesNames();
}

TEST(NamingStandScan, EnergiesStepNumbersAndTheLastMinimum) {
    TJobData job;
    Build(job, jtscan,
          {{{-1.0}, {-2.0}, {-2.0}},
           {{std::nullopt}, {std::nullopt}},
           {{-0.5}},
           {{std::nullopt}, {-0.25}}});
    job.UpdateStandScanGeometriesNames();
    EXPECT_EQ(Names(job), (std::vector<std::string>{
                              "E=-1.00000000", "E=-2.00000000", "E=-2.00000000 (min)", "Step 4", "Step 5",
                              "E=-0.50000000", "Step 7", "E=-0.25000000 (min)"}));
    for (std::int32_t s = 0; s < job.ScanCount(); ++s)
        EXPECT_EQ(job.ScanBorder(s).name, "Step " + std::to_string(s + 1));
}

TEST(NamingStandScan, NothingWithOneScanStep) {
    TJobData job;
    Build(job, jtscan, {{{-1.0}, {-2.0}}});
    job.UpdateStandScanGeometriesNames();
    EXPECT_EQ(Names(job), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(job.ScanBorder(0).name, "");
}

TEST(NamingScanEnergies, LastGeometryHavingEnergy) {
    TJobData job;
    Build(job, jtscan, {{{-1.0}, {-2.0}, {std::nullopt}}, {{std::nullopt}, {std::nullopt}}, {}});
    job.ScanBorder(0).scandata.HasEnergy = false;
    job.UpdateScanLastGeometriesHavingEnergies();
    EXPECT_EQ(job.ScanBorder(0).lastgeomhavingenergy, 1);
    EXPECT_TRUE(job.ScanBorder(0).scandata.HasEnergy);
    EXPECT_DOUBLE_EQ(job.ScanBorder(0).scandata.Energy, -2.0);
    EXPECT_EQ(job.ScanBorder(1).lastgeomhavingenergy, 4);  // none: the last geometry
    EXPECT_FALSE(job.ScanBorder(1).scandata.HasEnergy);
    // A blank trajectory.
    EXPECT_EQ(job.ScanBorder(2).GeomsCount(), 0);
    EXPECT_FALSE(job.ScanBorder(2).scandata.HasEnergy);
}

std::vector<std::string> Lines(const TParserList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.AnsiLine(i));
    return out;
}

TEST(NamingDescriptions, ChargeMultiplicityAndEnergyLines) {
    TJobData job;
    Build(job, jtopt, {{{-76.4}, {std::nullopt}}});
    job.fHasChargeMult = true;
    job.fCharge = -1;
    job.fMultiplicity = 2;
    job.MainGeometry().existing = true;
    job.MainGeometry().FHasEnergy = true;
    job.MainGeometry().FEnergy = -76.123456789;
    job.StartGeometry().FHasEnergy = true;  // does not exist: untouched
    job.AddEnergyNamesToGeomDescriptions();
    EXPECT_EQ(Lines(job.MainGeometry().Description),
              (std::vector<std::string>{"Charge: -1. Multiplicity: 2", "Energy: -76.123456789"}));
    EXPECT_EQ(job.StartGeometry().Description.Count(), 0);
    EXPECT_EQ(Lines(job.Geometry(0).Description),
              (std::vector<std::string>{"Charge: -1. Multiplicity: 2", "Energy: -76.4"}));
    EXPECT_EQ(Lines(job.Geometry(1).Description), (std::vector<std::string>{"Charge: -1. Multiplicity: 2"}));

    TJobData nocharge;
    Build(nocharge, jtopt, {{{-1.5}}});
    nocharge.AddEnergyNamesToGeomDescriptions();
    EXPECT_EQ(Lines(nocharge.Geometry(0).Description), (std::vector<std::string>{"Energy: -1.5"}));
}

TEST(NamingModes, NumbersFrequenciesSymmetriesAndNonVibrational) {
    TJobData job;
    const double freqs[] = {12.4, 20.0, 33.1, 40.0, 55.5, 60.0, 1595.3, -410.25};
    const char* syms[] = {"", "", "", "", "", "", "A1", "B2"};
    for (std::size_t i = 0; i < 8; ++i) {
        TFreqGeometry& mode = job.GrowFrequencies();
        mode.FFreq = freqs[i];
        mode.FSym = syms[i];
    }
    job.FZeroFrequenciesCount = 6;
    job.UpdateFreqsNames();
    EXPECT_EQ(job.Frequency(0).Name, "1: Frequency 12.4 (non-vibr.)");
    EXPECT_EQ(job.Frequency(1).Name, "2: Frequency 20 (non-vibr.)");
    EXPECT_EQ(job.Frequency(6).Name, "7: Frequency 1595.3 (A1)");
    EXPECT_EQ(job.Frequency(7).Name, "8: Frequency -410.25 (B2)");
}

TEST(NamingModes, SecondSectionStartsAgainFromOne) {
    TJobData job;
    for (int i = 0; i < 6; ++i) job.GrowFrequencies().FFreq = 100.0 * (i + 1);
    job.FHasFreqSections = true;
    job.FFreqSectionsCount = 2;
    job.FFreqSections[0] = {0, 2};
    job.FFreqSections[1] = {3, 5};
    job.UpdateFreqsNames();
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) names.push_back(job.Frequency(i).Name);
    EXPECT_EQ(names, (std::vector<std::string>{"1: Frequency 100", "2: Frequency 200", "3: Frequency 300",
                                               "1: Frequency 400", "2: Frequency 500", "3: Frequency 600"}));
}

TEST(NamingEnergiesFromCaptions, StartMainAndSteps) {
    TJobData job;
    job.ftype = jtopt;
    TStepGeometry& step = job.GrowGeometries();
    step.Name = "Step 3 E=-12.75";
    job.MainGeometry().existing = true;
    job.MainGeometry().Name = "final -5.5";
    job.StartGeometry().Name = "start -1.25";  // does not exist: left alone
    job.TryExtractEnergiesFromGeomsCaptions();
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -12.75);
    EXPECT_TRUE(job.MainGeometry().FHasEnergy);
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -5.5);
    EXPECT_FALSE(job.StartGeometry().FHasEnergy);
}

}  // namespace
}  // namespace qm

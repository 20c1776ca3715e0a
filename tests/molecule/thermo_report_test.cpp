// The thermochemistry report: its lines, columns and unit systems.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_thermo.h"

namespace qm {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr double kHartreeToEV = 27.2114214632408;

// Water-like input: three atoms, three vibrations, one negative mode.
TThermDataCalculator Water() {
    TThermDataCalculator calc;
    calc.FTemterK = 298.15;
    calc.FPressurePa = 101325;
    calc.FMasskg = 18.0105646863 * AmuToKgCoef;
    calc.FIvaluesSi = {0.6144 * AmuAng2ToKgM2Coef, 1.1552 * AmuAng2ToKgM2Coef, 1.7696 * AmuAng2ToKgM2Coef};
    calc.FMultiplicity = 1;
    calc.FPointGroupFullNum = GetAnyPointGroupNum("C2v");
    calc.FElEnergyh = -76.4;
    calc.FAtomTypes = TIntArray{8, 1, 1};
    calc.FCoords = TVectsArray{{0.0, 0.0, 0.117}, {0.0, 0.757, -0.467}, {0.0, -0.757, -0.467}};
    calc.FFrequencies.AddFreq(0, -20.0);
    calc.FFrequencies.AddFreq(1, 1595.0);
    calc.FFrequencies.AddFreq(2, 3657.0);
    calc.FFrequencies.AddFreq(3, 3756.0);
    return calc;
}

std::vector<std::string> Report(TThermDataCalculator& calc, tthermrecountunits units, bool brief) {
    std::vector<std::string> lines;
    calc.ComputeThermFunc(lines, units, brief);
    return lines;
}

// The number that follows `prefix` on the first line that starts with it.
double ValueAfter(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr);
    ADD_FAILURE() << "no line " << prefix;
    return 0.0;
}

std::size_t CountLines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

// The isotope table of the program for the per-atom block.
class ThermoReport : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TIsotopesTable>(IsotopesData);
        ReadNistIsotopesData();
    }
    void TearDown() override { IsotopesData = *saved_; }

private:
    std::unique_ptr<TIsotopesTable> saved_;
};

TEST_F(ThermoReport, FullReportHasEveryBlockInOrder) {
    TThermDataCalculator calc = Water();
    const std::vector<std::string> lines = Report(calc, truJouleMolK, false);
    ASSERT_GT(lines.size(), 30u);
    EXPECT_EQ(lines[0], "Thermochemistry computation at T=298.15 K, P=101325 Pa");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Atomic masses and coordinates:");
    // Average mass of oxygen, then x, y, z with their points at columns 20, 40 and 60.
    const std::string& oxygen = lines[3];
    EXPECT_THAT(oxygen, StartsWith("15.99"));
    EXPECT_EQ(oxygen.substr(16, 16), "  0.000000000000");
    EXPECT_EQ(oxygen[19], '.');
    EXPECT_EQ(oxygen[39], '.');
    EXPECT_EQ(oxygen[59], '.');
    EXPECT_EQ(oxygen.substr(58), "0.117000000000");
    EXPECT_EQ(lines[4].substr(38, 16), "0.757000000000  ");
    EXPECT_EQ(lines[5].substr(37, 3), "-0.");
    EXPECT_THAT(lines[7], StartsWith("Molecular mass in kg: 2.99"));
    EXPECT_EQ(lines[9],
              "The rotational entropy was computed with masses of atoms corresponding to most abundant isotopes "
              "(e.g. 12.00 for C)");
    EXPECT_EQ(lines[11], "Symmetry number (sigma): 2 (C2v)");
    EXPECT_THAT(lines[13], StartsWith("Moments of inertia: Ixx=1.02"));
    EXPECT_THAT(lines[13], HasSubstr(" ;Iyy="));
    EXPECT_THAT(lines[13], ::testing::EndsWith(" (in SI)"));
    EXPECT_EQ(lines[15], "Multiplicity: 1");
    EXPECT_EQ(lines[17], "Vibrational components of energy, heat capacity and entropy:");

    const std::string header = lines[19];
    EXPECT_EQ(header.substr(0, 50), "I    Frequency i, cm^-1   E(Thermal), KJoule/Mol  ");
    EXPECT_EQ(header.substr(50, 24), "C, Joule/(Mol*K)        ");
    EXPECT_EQ(header.substr(74), "S, Joule/(Mol*K)");
    // One row per frequency used; the negative one is left out.
    EXPECT_THAT(lines[20], StartsWith("2       1595"));
    EXPECT_EQ(lines[20].substr(26, 3), std::string("9.5"));
    EXPECT_THAT(lines[21], StartsWith("3       3657"));
    EXPECT_THAT(lines[22], StartsWith("4       3756"));
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(lines[24], "This job contains 1 negative frequencies.");
    EXPECT_EQ(lines[25], "They were excluded from the sum for Svib.");

    const std::string& components = lines[27];
    EXPECT_EQ(components.substr(0, 49), "             E (Thermal), KJoule/Mol" + std::string(13, ' '));
    EXPECT_EQ(components.substr(49), "C, Joule/(Mol*K)              S, Joule/(Mol*K)");
    EXPECT_EQ(lines[28], "Electronic" + std::string(8, ' ') + "0.0" + std::string(27, ' ') + "0.0" + std::string(27, ' ') + "0");
    EXPECT_THAT(lines[29], StartsWith("Translational     3.718"));
    EXPECT_EQ(lines[29][19], '.');
    EXPECT_EQ(lines[29][49], '.');
    EXPECT_EQ(lines[29][79], '.');
    EXPECT_THAT(lines[30], StartsWith("Rotational        3.718"));
    EXPECT_THAT(lines[31], StartsWith("Vibrational      53.8"));
    EXPECT_THAT(lines[32], StartsWith("Total         "));
    EXPECT_EQ(lines[33], "");
    EXPECT_NEAR(ValueAfter(lines, "SCF energy from file, KJoule/Mol"), -76.4 * 2625.499748, 1e-6);
    EXPECT_NEAR(ValueAfter(lines, "R*T, KJoule/Mol"), 8.31446261815324 * 298.15 / 1000, 1e-12);
    EXPECT_EQ(CountLines(lines, std::string(99, '_')), 2u);
    EXPECT_NEAR(ValueAfter(lines, "Total Gibbs energy G (H-T*S), Hartree/particle"), calc.FComputedData.Gh, 1e-9);
    EXPECT_NEAR(ValueAfter(lines, "Total Gibbs energy G (H-T*S), KJoule/Mol"), calc.FComputedData.Gh * 2625.499748,
                1e-6);
    EXPECT_NEAR(ValueAfter(lines, "Total entropy S, Cal/(Mol*K)"), calc.FComputedComponents.Stot / 4.184, 1e-9);
    EXPECT_EQ(lines.back(), std::string(99, '_'));
}

TEST_F(ThermoReport, BriefReportKeepsTitleMultiplicityAndTotals) {
    TThermDataCalculator calc = Water();
    calc.FHasGEnFromFileh = true;
    calc.FGEnFromFileh = -76.39;
    const std::vector<std::string> lines = Report(calc, truJouleMolK, true);
    const std::vector<std::string> prefixes = {"Thermochemistry computation at T=",
                                               "",
                                               "Multiplicity: 1",
                                               "",
                                               "SCF energy from file, KJoule/Mol",
                                               "Zero point energy, KJoule/Mol",
                                               "Thermal correction to energy (tr. + rot. + vibr), KJoule/Mol",
                                               "Total thermal energy, KJoule/Mol",
                                               "R*T, KJoule/Mol",
                                               "Total enthalpy H (E(tot. therm.) + R*T), KJoule/Mol",
                                               "Total entropy S, Cal/(Mol*K)",
                                               "Total Gibbs energy G (H-T*S), KJoule/Mol",
                                               std::string(99, '_'),
                                               "Total Gibbs energy G (H-T*S), Hartree/particle",
                                               std::string(99, '_'),
                                               "Difference between our Gibbs energy and the one from file, KJoule/Mol"};
    ASSERT_EQ(lines.size(), prefixes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], StartsWith(prefixes[i])) << i;
    // The difference and its relative size in per cent with nine decimals.
    const double diff = calc.FComputedData.Gh - (-76.39);
    EXPECT_NEAR(ValueAfter(lines, prefixes.back()), diff * 2625.499748, 1e-6);
    const std::string& last = lines.back();
    const std::size_t open = last.find(" (");
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(last.substr(last.size() - 2), "%)");
    const std::string relative = last.substr(open + 2, last.size() - open - 4);
    EXPECT_EQ(relative.size() - relative.find('.') - 1, 9u);
    EXPECT_NEAR(std::strtod(relative.c_str(), nullptr), 100 * diff / -76.39, 1e-8);
}

TEST_F(ThermoReport, AtomicUnitsFrameOneGibbsLineAndWriteTimesT) {
    TThermDataCalculator si = Water();
    const std::vector<std::string> silines = Report(si, truJouleMolK, false);
    TThermDataCalculator au = Water();
    const std::vector<std::string> aulines = Report(au, truau, false);
    ASSERT_EQ(aulines.size() + 1, silines.size());
    // Texts longer than their field are not cut.
    EXPECT_EQ(aulines[19],
              "I    Frequency i, cm^-1   E(Thermal), Hartree/particleC*T, Hartree/particleS*T, Hartree/particle");
    // The S column of the vibrational table: T * S in hartree per particle.
    for (std::size_t row = 20; row <= 22; ++row) {
        const double s = std::strtod(silines[row].c_str() + 74, nullptr);
        const double st = std::strtod(aulines[row].c_str() + 74, nullptr);
        EXPECT_NEAR(st, s * 298.15 * 0.001 / 2625.499748, 1e-12 + 1e-9 * std::abs(st)) << row;
    }
    const std::size_t n = aulines.size();
    EXPECT_EQ(aulines[n - 3], std::string(99, '_'));
    EXPECT_THAT(aulines[n - 2], StartsWith("Total Gibbs energy G (H-T*S), Hartree/particle"));
    EXPECT_EQ(aulines[n - 1], std::string(99, '_'));
    EXPECT_NEAR(ValueAfter(aulines, "Total Gibbs energy G (H-T*S), Hartree/particle"), au.FComputedData.Gh, 1e-9);
}

TEST_F(ThermoReport, ElectronVoltRowsAreAtomicUnitRowsTimesTheFactor) {
    TThermDataCalculator au = Water();
    TThermDataCalculator ev = Water();
    const std::vector<std::string> aulines = Report(au, truau, false);
    const std::vector<std::string> evlines = Report(ev, truEV, false);
    struct Row {
        const char* au;
        const char* ev;
    };
    for (const Row& r : {Row{"SCF energy from file, Hartree/particle", "SCF energy from file, EV/particle"},
                         Row{"Zero point energy, Hartree/particle", "Zero point energy, EV/particle"},
                         Row{"Total thermal energy, Hartree/particle", "Total thermal energy, EV/particle"},
                         Row{"R*T, Hartree/particle", "R*T, EV/particle"},
                         Row{"Total enthalpy H (E(tot. therm.) + R*T), Hartree/particle",
                             "Total enthalpy H (E(tot. therm.) + R*T), EV/particle"}}) {
        const double a = ValueAfter(aulines, r.au);
        EXPECT_NEAR(ValueAfter(evlines, r.ev), a * kHartreeToEV, 1e-9 * std::abs(a * kHartreeToEV)) << r.ev;
    }
    // The same Gibbs energy, written in eV and again in hartree.
    EXPECT_DOUBLE_EQ(au.FComputedData.Gh, ev.FComputedData.Gh);
    EXPECT_NEAR(ValueAfter(evlines, "Total Gibbs energy G (H-T*S), Hartree/particle"), ev.FComputedData.Gh, 1e-9);
}

TEST_F(ThermoReport, UnitTextsOfEverySystem) {
    struct Case {
        tthermrecountunits units;
        const char* energy;
        const char* cheader;
        const char* sheader;
        double entropyfactor;  // S in J/(mol K) -> written value
    };
    const double T = 298.15;
    for (const Case& c : {Case{truJouleMolK, "KJoule/Mol", "C, Joule/(Mol*K)", "S, Joule/(Mol*K)", 1.0},
                          Case{truCalMolK, "KCal/Mol", "C, Cal/(Mol*K)", "S, Cal/(Mol*K)", 1 / 4.184},
                          Case{truJouleMol, "KJoule/Mol", "C*T, kJoule/Mol", "S*T, kJoule/Mol", T * 0.001},
                          Case{truCalMol, "KCal/Mol", "C*T, kCal/Mol", "S*T, kCal/Mol", T * 0.001 / 4.184},
                          Case{truau, "Hartree/particle", "C*T, Hartree/particle", "S*T, Hartree/particle",
                               T * 0.001 / 2625.499748},
                          Case{truEV, "EV/particle", "C*T, EV/particle", "S*T, EV/particle",
                               T * 0.001 * kHartreeToEV / 2625.499748}}) {
        TThermDataCalculator calc = Water();
        const std::vector<std::string> lines = Report(calc, c.units, false);
        EXPECT_EQ(lines[19].substr(0, 38 + std::string(c.energy).size()),
                  std::string("I    Frequency i, cm^-1   E(Thermal), ") + c.energy)
            << c.energy;
        EXPECT_THAT(lines[27], HasSubstr(c.cheader));
        EXPECT_THAT(lines[27], ::testing::EndsWith(c.sheader));
        const double stot = std::strtod(lines[32].c_str() + 72, nullptr);
        EXPECT_NEAR(stot, calc.FComputedComponents.Stot * c.entropyfactor, 1e-9 * std::abs(stot) + 1e-15) << c.energy;
        EXPECT_NEAR(ValueAfter(lines, "Total entropy S, Cal/(Mol*K)"), calc.FComputedComponents.Stot / 4.184, 1e-9);
    }
}

TEST_F(ThermoReport, ThresholdNoticeSphericalAtomAndCustomMasses) {
    TThermDataCalculator calc = Water();
    calc.FUseFreqsThreshold = true;
    calc.FFreqsThreshold = 100;
    calc.FUseCustomAtomMasses = true;
    const std::vector<std::string> lines = Report(calc, truJouleMolK, false);
    EXPECT_EQ(lines[9], "The rotational entropy was computed using custom masses of atoms");
    EXPECT_THAT(lines[20], StartsWith("1       100 "));
    EXPECT_EQ(CountLines(lines, "This job contains 1 negative frequencies."), 1u);
    EXPECT_EQ(CountLines(lines, "They were increased to the specified threshold of 100 cm-1"), 1u);

    TThermDataCalculator atom;
    atom.FTemterK = 298.15;
    atom.FPressurePa = 101325;
    atom.FMasskg = 39.9623831237 * AmuToKgCoef;
    atom.FIsSingleAtom = true;
    atom.FMultiplicity = 1;
    atom.FPointGroupFullNum = PointGroupNumSpher;
    const std::vector<std::string> atomlines = Report(atom, truJouleMolK, false);
    EXPECT_EQ(CountLines(atomlines, "Spherical symmetry"), 1u);
    EXPECT_EQ(CountLines(atomlines, "Atomic masses and coordinates:"), 1u);
    // Without frequencies the table has its header only and no notice follows.
    const auto header = std::find_if(atomlines.begin(), atomlines.end(),
                                     [](const std::string& l) { return l.rfind("I    Frequency", 0) == 0; });
    ASSERT_NE(header, atomlines.end());
    EXPECT_EQ(*(header + 1), "");
    EXPECT_THAT(*(header + 2), StartsWith("             E (Thermal)"));
}

}  // namespace
}  // namespace qm

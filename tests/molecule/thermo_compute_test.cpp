// Thermodynamic functions of ideal gases: the values against reference data and the
// limits of statistical mechanics, and the refusal of inputs that have no meaning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_thermo.h"

namespace qm {
namespace {

constexpr double kR = PhysicsAndChemistryConstantsSi_R;
constexpr double kArgon40 = 39.9623831237;  // amu
constexpr double kN14 = 14.0030740048;
constexpr double kC12 = 12.0;
constexpr double kH1 = 1.00782503207;
// Standard entropies are tabulated at 1 bar; the calculator works at the pressure given.
const double kBarToAtm = kR * std::log(101325.0 / 100000.0);

TThermDataCalculator SingleAtom(double massamu) {
    TThermDataCalculator calc;
    calc.FTemterK = 298.15;
    calc.FPressurePa = 101325;
    calc.FMasskg = massamu * AmuToKgCoef;
    calc.FIsSingleAtom = true;
    calc.FMultiplicity = 1;
    calc.FPointGroupFullNum = PointGroupNumSpher;
    return calc;
}

// Dinitrogen: a rigid rotor with r = 1.0977 A and one vibration at 2359 cm^-1.
TThermDataCalculator Nitrogen() {
    TThermDataCalculator calc;
    calc.FTemterK = 298.15;
    calc.FPressurePa = 101325;
    calc.FMasskg = 2 * kN14 * AmuToKgCoef;
    calc.FIsLinear = true;
    const double I = kN14 / 2 * 1.0977 * 1.0977 * AmuAng2ToKgM2Coef;
    calc.FIvaluesSi = {0.0, I, I};
    calc.FMultiplicity = 1;
    calc.FPointGroupFullNum = PointGroupNumDinfh;
    calc.FFrequencies.AddFreq(0, 2359);
    return calc;
}

// Methane: a spherical top with C-H 1.087 A and the nine fundamentals.
TThermDataCalculator Methane() {
    TThermDataCalculator calc;
    calc.FTemterK = 298.15;
    calc.FPressurePa = 101325;
    calc.FMasskg = (kC12 + 4 * kH1) * AmuToKgCoef;
    const double I = 8.0 / 3.0 * kH1 * 1.087 * 1.087 * AmuAng2ToKgM2Coef;
    calc.FIvaluesSi = {I, I, I};
    calc.FMultiplicity = 1;
    calc.FPointGroupFullNum = GetAnyPointGroupNum("Td");
    std::int32_t n = 0;
    for (const double nu : {1306.0, 1306.0, 1306.0, 1534.0, 1534.0, 2917.0, 3019.0, 3019.0, 3019.0})
        calc.FFrequencies.AddFreq(n++, nu);
    return calc;
}

TThermComponents Compute(TThermDataCalculator& calc, tthermrecountunits units = truJouleMolK) {
    std::vector<std::string> lines;
    calc.ComputeThermFunc(lines, units, false);
    return calc.FComputedComponents;
}

TEST(ThermoCompute, ArgonTranslationAtStandardConditions) {
    TThermDataCalculator calc = SingleAtom(kArgon40);
    const TThermComponents c = Compute(calc);
    EXPECT_NEAR(c.Str, 154.74, 0.005);
    EXPECT_DOUBLE_EQ(c.Etr, 1.5 * kR * 298.15);
    EXPECT_DOUBLE_EQ(c.Ctr, 1.5 * kR);
    EXPECT_EQ(c.Srot, 0.0);
    EXPECT_EQ(c.Erot, 0.0);
    EXPECT_EQ(c.Evib, 0.0);
    EXPECT_EQ(c.Sel, 0.0);
    EXPECT_DOUBLE_EQ(c.Stot, c.Str);
    ASSERT_TRUE(calc.FComputedData.HasGh);
    // G = E_el + E_tr + RT - T S in hartree.
    const double expected = (2.5 * kR * 298.15 - 298.15 * c.Str) * 0.001 / 2625.499748;
    EXPECT_NEAR(calc.FComputedData.Gh, expected, 1e-12);
}

TEST(ThermoCompute, EntropiesMatchReferenceGases) {
    // Standard entropies of the gases at 298.15 K (1 bar), taken to 1 atm.
    struct Case {
        const char* name;
        TThermDataCalculator (*make)();
        double standard;
    };
    for (const Case& c : {Case{"N2", Nitrogen, 191.61}, Case{"CH4", Methane, 186.25}}) {
        TThermDataCalculator calc = c.make();
        const TThermComponents r = Compute(calc);
        EXPECT_NEAR(r.Stot, c.standard - kBarToAtm, 0.25) << c.name;
    }
    TThermDataCalculator n2 = Nitrogen();
    const TThermComponents r = Compute(n2);
    EXPECT_NEAR(r.Srot, 41.14, 0.02);
    EXPECT_DOUBLE_EQ(r.Erot, kR * 298.15);
    EXPECT_DOUBLE_EQ(r.Crot, kR);
    EXPECT_EQ(r.sigma, 2);
}

TEST(ThermoCompute, SymmetryNumberAndMultiplicityEnterAsLogarithms) {
    TThermDataCalculator c1 = Methane();
    c1.FPointGroupFullNum = PointGroupNumC1;
    TThermDataCalculator ctd = Methane();
    const TThermComponents r1 = Compute(c1);
    const TThermComponents rtd = Compute(ctd);
    EXPECT_EQ(r1.sigma, 1);
    EXPECT_EQ(rtd.sigma, 12);
    EXPECT_NEAR(r1.Srot - rtd.Srot, kR * std::log(12.0), 1e-9);

    struct Case {
        std::int32_t multiplicity;
        double sel;
    };
    for (const Case& c : {Case{1, 0.0}, Case{2, kR * std::log(2.0)}, Case{3, kR * std::log(3.0)},
                          Case{0, 0.0}, Case{-4, 0.0}}) {
        TThermDataCalculator calc = SingleAtom(kArgon40);
        calc.FMultiplicity = c.multiplicity;
        const TThermComponents r = Compute(calc);
        EXPECT_NEAR(r.Sel, c.sel, 1e-12) << c.multiplicity;
        EXPECT_TRUE(std::isfinite(calc.FComputedData.Gh));
    }
}

TEST(ThermoCompute, ZeroPointEnergyOfWater) {
    TThermDataCalculator calc = Methane();  // any rotor; only the vibrations matter here
    calc.FFrequencies.Clear();
    calc.FFrequencies.AddFreq(0, 1595);
    calc.FFrequencies.AddFreq(1, 3657);
    calc.FFrequencies.AddFreq(2, 3756);
    const TThermComponents r = Compute(calc);
    // Half of 9008 cm^-1, 11.96266 J/mol per cm^-1.
    EXPECT_NEAR(r.ZPE, 0.5 * 9008 * 11.96266, 0.05);
    EXPECT_EQ(r.usedfreqscount, 3);
    EXPECT_GT(r.Evib, r.ZPE);
    EXPECT_LT(r.Evib - r.ZPE, 20.0);  // J/mol: hardly any excited vibration at room temperature
}

TEST(ThermoCompute, OscillatorLimits) {
    // Low frequency at high temperature: the classical limit C = R, E = RT.
    TThermDataCalculator hot = SingleAtom(kArgon40);
    hot.FTemterK = 5000;
    hot.FFrequencies.AddFreq(0, 1.0);
    const TThermComponents h = Compute(hot);
    EXPECT_NEAR(h.Cvib, kR, 1e-6 * kR);
    EXPECT_NEAR(h.Evib, kR * 5000, 1e-5 * kR * 5000);

    // High frequency at a low temperature: only the zero-point energy remains, also where
    // the Boltzmann factor underflows.
    for (const double T : {10.0, 0.01}) {
        TThermDataCalculator cold = SingleAtom(kArgon40);
        cold.FTemterK = T;
        cold.FFrequencies.AddFreq(0, 4000.0);
        const TThermComponents c = Compute(cold);
        EXPECT_NEAR(c.Evib, c.ZPE, 1e-9 * c.ZPE) << T;
        EXPECT_NEAR(c.Cvib, 0.0, 1e-12) << T;
        EXPECT_NEAR(c.Svib, 0.0, 1e-12) << T;
        EXPECT_TRUE(std::isfinite(cold.FComputedData.Gh)) << T;
    }
}

TEST(ThermoCompute, ZeroAndNegativeFrequenciesAndThreshold) {
    TThermDataCalculator plain = Methane();
    plain.FFrequencies.Clear();
    plain.FFrequencies.AddFreq(0, 0.0);
    plain.FFrequencies.AddFreq(1, -50.0);
    plain.FFrequencies.AddFreq(2, 1000.0);
    TThermDataCalculator only = Methane();
    only.FFrequencies.Clear();
    only.FFrequencies.AddFreq(2, 1000.0);
    const TThermComponents p = Compute(plain);
    const TThermComponents o = Compute(only);
    EXPECT_EQ(p.negativefreqscount, 1);
    EXPECT_EQ(p.usedfreqscount, 1);
    EXPECT_DOUBLE_EQ(p.Evib, o.Evib);
    EXPECT_DOUBLE_EQ(p.ZPE, o.ZPE);
    EXPECT_DOUBLE_EQ(p.Cvib, o.Cvib);
    EXPECT_DOUBLE_EQ(p.Svib, o.Svib);

    // With the threshold the frequencies below it count as the threshold.
    TThermDataCalculator raised = plain;
    raised.FUseFreqsThreshold = true;
    raised.FFreqsThreshold = 100.0;
    TThermDataCalculator explicitfreqs = Methane();
    explicitfreqs.FFrequencies.Clear();
    for (const double nu : {100.0, 100.0, 1000.0}) explicitfreqs.FFrequencies.AddFreq(0, nu);
    const TThermComponents r = Compute(raised);
    const TThermComponents e = Compute(explicitfreqs);
    EXPECT_EQ(r.negativefreqscount, 1);
    EXPECT_EQ(r.usedfreqscount, 3);
    EXPECT_DOUBLE_EQ(r.Svib, e.Svib);
    EXPECT_DOUBLE_EQ(r.Evib, e.Evib);
    EXPECT_DOUBLE_EQ(r.ZPE, e.ZPE);
}

TEST(ThermoCompute, GibbsEnergyIsTheSameInEveryUnitSystem) {
    TThermDataCalculator calc = Methane();
    calc.FElEnergyh = -40.5;
    calc.FMultiplicity = 1;
    Compute(calc, truJouleMolK);
    const double g = calc.FComputedData.Gh;
    EXPECT_NEAR(g, calc.FComputedComponents.Hh - 298.15 * calc.FComputedComponents.Stot * 0.001 / 2625.499748, 1e-12);
    EXPECT_NEAR(calc.FComputedComponents.Hh - calc.FComputedComponents.Uh, kR * 298.15 * 0.001 / 2625.499748, 1e-15);
    for (const auto units : {truCalMolK, truJouleMol, truCalMol, truau, truEV}) {
        Compute(calc, units);
        EXPECT_DOUBLE_EQ(calc.FComputedData.Gh, g) << int(units);
    }
}

TEST(ThermoCompute, InputsWithoutMeaningAreRefused) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        void (*spoil)(TThermDataCalculator&);
    };
    const Case cases[] = {
        {"zero temperature", [](TThermDataCalculator& c) { c.FTemterK = 0; }},
        {"negative temperature", [](TThermDataCalculator& c) { c.FTemterK = -10; }},
        {"zero pressure", [](TThermDataCalculator& c) { c.FPressurePa = 0; }},
        {"no mass", [](TThermDataCalculator& c) { c.FMasskg = 0; }},
        {"linear without moment", [](TThermDataCalculator& c) {
             c.FIsLinear = true;
             c.FIvaluesSi = {0, 0, 0};
         }},
        {"flat moment of a non-linear molecule", [](TThermDataCalculator& c) { c.FIvaluesSi.x = 0; }},
    };
    for (const Case& c : cases) {
        TThermDataCalculator calc = Methane();
        c.spoil(calc);
        std::vector<std::string> lines{"kept"};
        EXPECT_THROW(calc.ComputeThermFunc(lines, truJouleMolK, false), Exception) << c.what;
        EXPECT_EQ(lines, std::vector<std::string>{"kept"}) << c.what;
        EXPECT_FALSE(calc.FComputedData.HasGh) << c.what;
    }
    TThermDataCalculator calc = Methane();
    calc.FMasskg = nan;
    std::vector<std::string> lines;
    EXPECT_THAT([&] { calc.ComputeThermFunc(lines, truau, true); },
                ::testing::ThrowsMessage<Exception>(::testing::HasSubstr("Thermochemistry can't be computed")));

    // A single atom needs no moments; a point-group number outside the table counts as C1.
    TThermDataCalculator atom = SingleAtom(kArgon40);
    atom.FPointGroupFullNum = 5000;
    EXPECT_NO_THROW(Compute(atom));
    EXPECT_EQ(atom.FComputedComponents.sigma, 1);
}

}  // namespace
}  // namespace qm

// Thermochemistry of a job: how many of its leading modes are translations and rotations,
// and the thermochemistry calculator filled from the job.
#include <cmath>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_thermo.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {

namespace {

// Atoms farther than this from the molecule's axis make it non-linear (angstrom).
constexpr double cLinearTolerance = 1e-5;

// Every atom lies on the line through the first atom and the atom farthest from it.
bool AtomsOnOneLine(const TMolData& molecule) {
    const std::int32_t n = molecule.AtomsCount();
    if (n < 3) return true;
    const TVect p0 = molecule.Atoms()[0].Pos;
    TVect axis;
    double longest = 0;
    // Taking the farthest atom gives the longest base for the direction, so small errors in the
    // positions tilt the line least.
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect& p = molecule.Atoms()[static_cast<std::size_t>(i)].Pos;
        const TVect d{p.x - p0.x, p.y - p0.y, p.z - p0.z};
        if (d.VectRad() > longest) {
            longest = d.VectRad();
            axis = d;
        }
    }
    // Also keeps the division below from a zero length.
    if (longest < cLinearTolerance) return true;  // all atoms at one point
    const TVect u = axis.GetMultVect(1.0 / longest);
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect& p = molecule.Atoms()[static_cast<std::size_t>(i)].Pos;
        const TVect d{p.x - p0.x, p.y - p0.y, p.z - p0.z};
        // The cross product with the unit vector has the length of the atom's distance from the
        // line. For u = (0, 0, 1) and d = (0.1, 0, 2) it is (0, -0.1, 0): 0.1 off the line, so not
        // linear.
        const TVect c{d.y * u.z - d.z * u.y, d.z * u.x - d.x * u.z, d.x * u.y - d.y * u.x};
        if (c.VectRad() > cLinearTolerance) return false;
    }
    return true;
}

// Used when the job gives no temperature.
constexpr double cDefaultTemperatureK = 298.15;
constexpr double cPascalPerAtm = 101325.0;

}  // namespace

// Three translations, plus three rotations or two for a linear arrangement. Two atoms are always
// linear, so the geometry is tested only from three on.
void TJobData::StandCheckZeroFreqsCount() {
    const TMoldataWithA molecule = GetAdvMolData_WithoutBonds(GetMainGeometry());
    const std::int32_t atoms = molecule.AtomsCount();
    if (atoms < 2)
        FZeroFrequenciesCount = 0;
    else if (atoms == 2)
        FZeroFrequenciesCount = 5;
    else
        FZeroFrequenciesCount = AtomsOnOneLine(molecule) ? 5 : 6;
}

// Every input comes from the job, except the choice of modes, the threshold and an energy that
// replaces the job's own. The job is not left untouched: its orientation may change and is not set
// back.
void TJobData::SetThermDataCalculator(TThermDataCalculator& calculator, const TBoolArray* freqschecked,
                                      bool usecutfreqsthreshold, double incrfreqsval, bool useelenh, double elenh) {
    if (FCurOrient != cStandardOrient) SetOrient(*this, cStandardOrient);

    calculator.FFrequencies.Clear();
    for (std::int32_t i = 0; i < FrequenciesCount(); ++i) {
        // With a list the ticks alone decide, even for the leading modes, and modes beyond its end
        // are left out. Without one the leading FZeroFrequenciesCount modes are skipped: 9 modes
        // with a count of 6 leave numbers 6, 7 and 8.
        const bool take = freqschecked != nullptr ? i < freqschecked->Count() && (*freqschecked)[i]
                                                  : i >= FZeroFrequenciesCount;
        if (take) calculator.FFrequencies.AddFreq(i, Frequency(i).FFreq);
    }
    calculator.FTemterK = FThermochemData.HasTemper ? FThermochemData.Temper : cDefaultTemperatureK;
    // The job's pressure is in atmospheres, and 1 is assumed when it has none.
    calculator.FPressurePa = (FThermochemData.HasPressure ? FThermochemData.Pressure : 1.0) * cPascalPerAtm;

    TStepGeometry& geometry = GetMainGeometry();
    TMoldataWithA molecule = GetAdvMolData_WithoutBonds(geometry);
    const std::int32_t n = molecule.AtomsCount();
    calculator.FUseCustomAtomMasses = FHessian != nullptr;
    TDoubleArray masses;
    double total = 0;
    calculator.FAtomTypes.Clear();
    calculator.FCoords.Clear();
    for (std::int32_t i = 0; i < n; ++i) {
        const TAtomInfo& atom = molecule.Atoms()[static_cast<std::size_t>(i)];
        double mass = 0;
        // Isotopes chosen in the Hessian go first, then the element's main isotope. An atom of no
        // valid type keeps mass 0 and adds nothing to the total, but still has its entry in the
        // lists, so the indexes agree.
        if (FHessian != nullptr && i < FHessian->FAtomsIsotopesData.AtomsCount())
            mass = FHessian->FAtomsIsotopesData.GetFinAtMass(i);
        else if (IsValidAtomType(atom.AtomType))
            mass = IsotopesData[static_cast<std::size_t>(atom.AtomType)].MainIsotopeMass();
        masses.Add(mass);
        total += mass;
        calculator.FAtomTypes.Add(atom.AtomType);
        calculator.FCoords.Add(atom.Pos);
    }
    calculator.FMasskg = total * AmuToKgCoef;
    // Without a known charge and multiplicity a singlet is assumed.
    calculator.FMultiplicity = fHasChargeMult ? fMultiplicity : 1;
    calculator.FIsLinear = AtomsOnOneLine(molecule);
    calculator.FIsSingleAtom = n == 1;
    calculator.FPointGroupFullNum = TPointGroupApplInformation(molecule).GetGroupsListQuick();
    TVect moments;
    // A single atom has no rotation, and its moments stay zero.
    if (n > 1) {
        try {
            moments = molecule.SetPrincipalAxesWithCustomMasses(masses);
        } catch (const Exception&) {
            moments = TVect{};  // the calculator refuses the zero moments with its message
        }
    }
    calculator.FIvaluesSi = moments.GetMultVect(AmuAng2ToKgM2Coef);
    calculator.FUseFreqsThreshold = usecutfreqsthreshold;
    if (usecutfreqsthreshold) calculator.FFreqsThreshold = incrfreqsval;
    // An energy handed in takes the place of the geometry's own.
    calculator.FElEnergyh = useelenh ? elenh : geometry.FEnergy;
    calculator.FHasElEnergy = useelenh || geometry.FHasEnergy;
    calculator.FHasGEnFromFileh = FThermochemData.HasTotalG;
    calculator.FGEnFromFileh = FThermochemData.TotalG;
}

// Failure is reported by the result only: an Exception from the calculation is caught, and res is
// written only when a Gibbs energy was obtained. The report is thrown away.
bool TJobData::TryCalculateGibbsEnergyByMolData(bool usecutfreqsthreshold, double incrfreqsval, double& res) {
    TThermDataCalculator calculator;
    SetThermDataCalculator(calculator, nullptr, usecutfreqsthreshold, incrfreqsval, false, 0);
    std::vector<std::string> report;
    try {
        calculator.ComputeThermFunc(report, truau, true);
    } catch (const Exception&) {
        return false;
    }
    if (!calculator.FComputedData.HasGh) return false;
    res = calculator.FComputedData.Gh;
    return true;
}

// Unlike TryCalculateGibbsEnergyByMolData this lets exceptions through to the caller. The report
// is appended, so a second call adds its lines again.
bool TJobData::ComputeThermDataByFreqsWriteToDescr() {
    TThermDataCalculator calculator;
    SetThermDataCalculator(calculator, nullptr, false, 0, false, 0);
    std::vector<std::string> report;
    calculator.ComputeThermFunc(report, truau, false);
    for (const std::string& line : report) fdescription.Add(line);
    return calculator.FComputedData.HasGh;
}

}  // namespace qm

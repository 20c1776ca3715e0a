#pragma once
// The ideal-gas thermodynamic functions of one structure (rigid rotor, harmonic
// oscillator) from its vibrational frequencies, mass, principal moments of inertia,
// symmetry number and electronic energy, with a text report in one of six unit systems.
//
// The caller fills the fields of TThermDataCalculator, calls ComputeThermFunc and reads
// FComputedData (the Gibbs energy in hartree) and FComputedComponents (every term in SI
// units per mole). Without an electronic energy (FHasElEnergy false) no Gibbs energy is
// computed: the thermal corrections alone are no free energy.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"

namespace qm {

// Physical constants, SI.
inline constexpr double PhysicsAndChemistryConstantsSi_k = 1.380649e-23;        // J/K
inline constexpr double PhysicsAndChemistryConstantsSi_h = 6.62607015e-34;      // J s
inline constexpr double PhysicsAndChemistryConstantsSi_C = 299792458.0;         // m/s
inline constexpr double PhysicsAndChemistryConstantsSi_R = 8.31446261815324;    // J/(mol K)
// The atomic mass unit in kg, and amu * A^2 in kg * m^2 (for callers that fill the
// mass and the moments from atomic data).
inline constexpr double AmuToKgCoef = 1.6605390666e-27;
inline constexpr double AmuAng2ToKgM2Coef = 1.6605390666e-47;

// One frequency of a job: the 0-based number of its mode and its value in cm^-1.
struct FreqsArrData {
    std::int32_t outfnum = 0;
    double freqval = 0.0;
};

class Tfreqsarray : public TAnyStandardArray<FreqsArrData> {
public:
    void AddFreq(std::int32_t outfnum, double freqval) { Add(FreqsArrData{outfnum, freqval}); }
};

struct TThermComputedData {
    bool HasGh = false;
    double Gh = 0.0;  // hartree
};

// The unit system of the report.
enum tthermrecountunits : std::uint8_t { truJouleMolK, truCalMolK, truJouleMol, truCalMol, truau, truEV };

// Every term of the last computation: energies in J/mol, entropies and heat capacities
// in J/(mol K), U, H and G in hartree.
struct TThermComponents {
    std::int32_t sigma = 1;               // symmetry number from the point group
    std::int32_t negativefreqscount = 0;  // frequencies below 0
    std::int32_t usedfreqscount = 0;      // frequencies that entered the vibrational sums
    double Sel = 0.0;
    double Etr = 0.0, Ctr = 0.0, Str = 0.0;
    double Erot = 0.0, Crot = 0.0, Srot = 0.0;
    double Evib = 0.0, ZPE = 0.0, Cvib = 0.0, Svib = 0.0;
    double Etherm = 0.0, Ctot = 0.0, Stot = 0.0;
    double RT = 0.0;
    double Uh = 0.0, Hh = 0.0, Gh = 0.0;
};

class TThermDataCalculator {
public:
    TThermDataCalculator() = default;

    // Computes the thermodynamic functions and appends the report to `outstrlist` in the
    // chosen units; `briefout` leaves out the per-atom block, the vibrational table and
    // the component table. FComputedData then holds the Gibbs energy in hartree.
    //
    // Raises Exception("Thermochemistry can't be computed: " + reason) before writing
    // anything when the temperature, the pressure or the mass is not a positive number,
    // or when a moment of inertia the rotation needs is not positive.
    void ComputeThermFunc(std::vector<std::string>& outstrlist, tthermrecountunits recunits, bool briefout);

    double FTemterK = 0.0;       // K
    double FPressurePa = 0.0;    // Pa
    Tfreqsarray FFrequencies;    // cm^-1, in order
    TIntArray FAtomTypes;        // for the report
    TVectsArray FCoords;         // angstrom, for the report
    double FMasskg = 0.0;        // molecular mass, kg
    bool FUseCustomAtomMasses = false;
    TVect FIvaluesSi;            // principal moments Ixx, Iyy, Izz, kg m^2
    std::int32_t FMultiplicity = 0;
    bool FUseFreqsThreshold = false;
    double FFreqsThreshold = 0.0;  // cm^-1
    bool FIsLinear = false;
    bool FIsSingleAtom = false;
    std::int32_t FPointGroupFullNum = 0;  // group number of molecule/PointGroup_U.h
    double FElEnergyh = 0.0;              // hartree
    // The electronic energy is known. Without it only the thermal corrections, the
    // zero-point energy and the entropy are reported: no total energy, enthalpy or Gibbs
    // energy (FComputedData.HasGh stays false).
    bool FHasElEnergy = true;
    TThermComputedData FComputedData;
    bool FHasGEnFromFileh = false;
    double FGEnFromFileh = 0.0;  // hartree

    // Every term of the last computation.
    TThermComponents FComputedComponents;
};

}  // namespace qm

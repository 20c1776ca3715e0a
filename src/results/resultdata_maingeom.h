#pragma once
// The two geometries a job has besides its steps, and its vibrational modes.
//
// TMainGeometry is the job's start geometry or its final (or only) geometry: a step
// geometry that knows whether it holds anything (`existing`). The grid geometry of
// volumetric jobs derives from it.
//
// TFreqGeometry is one vibrational mode: its position list holds the mode's displacement
// vectors, one per atom of the job's current atom list (normalised as printed, in the
// units of the output), with the frequency, intensities and symmetry of the mode, the
// bond-stretch measures along the mode and the colour in which the spectrum window
// paints its band.
#include <cstdint>
#include <functional>
#include <string>

#include "results/resultdata_step.h"

namespace qm {

class TJobData;

class TMainGeometry : public TStepGeometry {
public:
    explicit TMainGeometry(TJobData* parentjob = nullptr) : TStepGeometry(parentjob) {}
    ~TMainGeometry() override;

    // The step part cleared, then existing := false, fhide := false and the
    // orientation-0 coordinates emptied.
    void Clear();
    // existing := true when orientation 0 or 1 has source coordinates, otherwise whether
    // the position list holds at least one position. Readers call it after filling a
    // start or final geometry.
    void WatchExisting();
    // The coordinate-table reader of the base geometry, then WatchExisting. A conversion
    // error of the table still leaves the geometry consistent: `existing` tells whether
    // rows were read before the error.
    void ReadFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                      const TIntArray& atoms) override;

    bool fhide = false;  // the result tree does not show this geometry
};

// ---------------------------------------------------------------------------------------
// Colours of mode bands.

// A colour with channels in 0..1.
struct TModeColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    friend constexpr bool operator==(const TModeColor&, const TModeColor&) = default;
};

// The packed colour of a band: red in bits 16-23, green 8-15, blue 0-7.
using TModeIntColor = std::uint32_t;

// Where the mode colours take the colour of an element (the average colour of its atom
// surface in the current display scheme). The display layer installs it at start-up;
// without one every element is middle grey. An empty function restores that default.
using TAtomColorSource = std::function<TModeColor(std::int32_t atomtype)>;
void SetModeAtomColorSource(TAtomColorSource source);

// The packed form of a colour: each channel clamped to 0..1, times 255, rounded with
// halves to even.
TModeIntColor ModeColorToInt(const TModeColor& col) noexcept;

// The ways GetColor colours a band.
inline constexpr std::int32_t cModeColorByAtoms = 0;        // atom colours weighted by |d|^2
inline constexpr std::int32_t cModeColorByAtomsSqrtMass = 1;  // ... by |d|^2 sqrt(mass)
inline constexpr std::int32_t cModeColorByAtomsMass = 2;    // ... by |d|^2 mass
inline constexpr std::int32_t cModeColorByBonds = 3;        // bond colours weighted by stretch
inline constexpr std::int32_t cModeColorByMotion = 4;       // brightness by summed bond stretch

// ---------------------------------------------------------------------------------------

class TFreqGeometry : public TGeometry {
public:
    explicit TFreqGeometry(TJobData* parentjob = nullptr) : TGeometry(parentjob) {}
    ~TFreqGeometry() override = default;

    // FIRInten when IrIntens is true, else FRamAct: the value the spectrum plots.
    double Intensity(bool IrIntens) const noexcept { return IrIntens ? FIRInten : FRamAct; }
    // FParentGeometry when set, else the job's main geometry as TJobData::GetMainGeometry
    // chooses it; none without a job.
    const TStepGeometry* GetParentGeometry() const;
    // The squared change of the bond length atom1-atom2 along the mode:
    // (d . r / |r|)^2 with d = displacement(atom2) - displacement(atom1) and r the bond
    // vector in the parent geometry (|r| below 1e-10 counts as 1e-10). 0 when either
    // atom has no displacement or no position in the parent geometry.
    double GetBondDisplacement2(std::int32_t atom1, std::int32_t atom2) const;
    // The sum of GetBondDisplacement2 over the bonds of the parent geometry (0 without).
    double GetSumBondsDisplacement2() const;
    // The packed colour of the mode's band in colouring `mode` (cModeColor...); black
    // for another mode or a mode without displacements.
    TModeIntColor GetColor(std::int32_t mode) const;

    bool FHasFreq = true;
    bool FHasIRInten = false;
    bool FHasRamAct = false;
    double FFreq = 0;     // cm-1, negative for an imaginary mode
    double FIRInten = 0;  // infrared intensity as printed
    double FRamAct = 0;   // Raman activity as printed
    bool FHasDipStr = false;
    bool FHasRotStr = false;
    double FDipStr = 0;   // dipole strength (vibrational circular dichroism)
    double FRotStr = 0;   // rotational strength
    std::string FSym;     // symmetry label
    bool FHasSValue = false;
    double FSValue = 0;   // a further value the Gaussian output prints for the mode
    const TStepGeometry* FParentGeometry = nullptr;  // not owned; none: the job's main geometry

private:
    TModeColor ColorByAtoms(std::int32_t mode, bool& isred, bool& empty) const;
};

}  // namespace qm

#pragma once
// What the spectrum and excited-state commands of the result tree compute before they
// open a window: the enabling of the job panel's "Show spectrum" menu, Raman intensities
// from Raman activities for a temperature and a laser line, and the texts of the
// excited-state transition analysis.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// The state of the job panel's spectrum menu for one job.
struct TSpectrumMenuState {
    bool ir = false;
    bool ramanactivities = false;
    bool ramanintensities = false;
    bool dipolestrengths = false;
    bool rotstrengths = false;
    bool anharm = false;            // the "VSCF output" submenu
    std::string anharmcaption;      // its caption
    std::array<std::string, 6> anharmitems;  // captions of its six items
    std::array<bool, 6> anharmvisible{};
};
// IR needs modes; the Raman, dipole-strength and rotational-strength items look at the
// first mode only. The anharmonic submenu takes the block's title and spectrum names.
TSpectrumMenuState SpectrumMenuState(const TJobData& job);

// Raman intensities (10^-38 m^2/sr) of the job's modes for temperature `temperature` (K)
// and laser wavenumber `laser` (cm-1) from their Raman activities (A^4/amu; 0 for a mode
// without one). A mode of frequency 0 (within 1e-10) gets 0.
std::vector<double> RamanIntensities(const TJobData& job, double temperature, double laser);
// The same for one mode.
double RamanIntensity(double freq, double activity, double temperature, double laser);

// One line per excited state of the geometry's spectrum data, for the choice of states:
// "Excited state 1: E=3.5 eV, 4 transitions.". Empty without electronic spectra.
std::vector<std::string> ExcitedStateChoiceLines(const TStepGeometry& geom);
// The analysis of the chosen states (0-based, in the order given): per state its header
// "For excited state N (E=... eV) the transitions enlisted in file are: " and its
// transitions (no de-excitations, largest coefficient first) "5A->7A (0.7); ...".
std::vector<std::string> ExcitedStatesAnalysis(const TStepGeometry& geom, const std::vector<std::int32_t>& states);

}  // namespace qm

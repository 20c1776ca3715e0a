#pragma once
// Installs the basis and orbital readers into the hand-offs of the program readers that
// have them (Gaussian's general-basis printout and orbital coefficients). RegisterAllReaders
// calls it.
namespace qm {

void RegisterOrbitalReaders();

}  // namespace qm

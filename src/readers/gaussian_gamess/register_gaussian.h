#pragma once
// Installs the Gaussian readers into the loading dispatch of the result model. The
// program calls it at start-up, the test tools before they load a file.
namespace qm {

// Gaussian outputs (jftGauss, one job per route section) and xtb runs through Gaussian's
// external interface (jftxtbGauss, one job over the whole text).
void RegisterGaussianReaders();

}  // namespace qm

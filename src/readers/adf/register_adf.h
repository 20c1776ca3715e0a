#pragma once
// Installs the ADF reader into the loading dispatch of the result model. The program
// calls it at start-up, the test tools before they load a file.
namespace qm {

// ADF outputs (jftADF, one job per run).
void RegisterADFReaders();

}  // namespace qm

#pragma once
// Installs the NWChem reader into the loading dispatch of the result model. The program
// calls it at start-up, the test tools before they load a file.
namespace qm {

// NWChem outputs (jftNWChem, one job per task).
void RegisterNWChemReaders();

}  // namespace qm

#pragma once
// Installs the Q-Chem output reader into the loading dispatch (jftQChem, one job per
// "Q-chem begins on Mon" window).
namespace qm {

void RegisterQChemReaders();

}  // namespace qm

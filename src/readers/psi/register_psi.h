#pragma once
// Installs the Psi / Psi4 output reader into the loading dispatch (jftPSI, one job over
// the whole text).
namespace qm {

void RegisterPsiReaders();

}  // namespace qm

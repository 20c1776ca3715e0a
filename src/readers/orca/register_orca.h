#pragma once
// Installs the ORCA readers into the loading dispatch: jftOrca (one job per job window
// of an output) and jftOrcaHess (one job per Hessian file).
namespace qm {

void RegisterOrcaReaders();

}  // namespace qm

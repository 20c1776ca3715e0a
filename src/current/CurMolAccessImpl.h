#pragma once
// Installs the current molecule as the molecule layer's TCurMolAccess (called by
// InitCurrentMolecule).
namespace qm {

void InstallCurMolAccess();

}  // namespace qm

#pragma once
// Installs the CFOUR output reader into the loading dispatch (jftCfour, one job over the
// whole text).
namespace qm {

void RegisterCfourReaders();

}  // namespace qm

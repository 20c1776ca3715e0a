#pragma once
// Installs the Molcas / OpenMolcas output reader into the loading dispatch (jftMolcas,
// one job over the whole text).
namespace qm {

void RegisterMolcasReaders();

}  // namespace qm

#pragma once
// Installs the Molpro output reader into the loading dispatch (jftMolpro, one job per
// window of the dispatch's cutting). The program calls it at start-up, the test tools
// before they load a file.
namespace qm {

void RegisterMolproReaders();

}  // namespace qm

#pragma once
// Installs the Priroda output reader into the loading dispatch (jftpriroda, one job over
// the whole text).
namespace qm {

void RegisterPrirodaReaders();

}  // namespace qm

#pragma once
// Installs the Turbomole output reader into the loading dispatch (jftTurbomole, one job
// over the whole text, dropped again when it is not correct).
namespace qm {

void RegisterTurbomoleReaders();

}  // namespace qm

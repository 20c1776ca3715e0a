#pragma once
// Installs the Dalton output reader into the loading dispatch (jftDalton, one job over
// the whole text, dropped again when it is not correct).
namespace qm {

void RegisterDaltonReaders();

}  // namespace qm

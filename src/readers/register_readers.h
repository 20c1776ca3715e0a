#pragma once
// Installs every output reader into the loading dispatch of the result model. The
// program calls it once at start-up, the test tools before they load a file.
namespace qm {

void RegisterAllReaders();

}  // namespace qm

#pragma once
// Installs the Jaguar output reader into the loading dispatch (jftJaguar, one job over
// the whole text, dropped again when it is not correct).
namespace qm {

void RegisterJaguarReaders();

}  // namespace qm

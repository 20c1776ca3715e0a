#pragma once
// Installs the GAMESS readers into the loading dispatch of the result model. The program
// calls it at start-up (through RegisterAllReaders), the test tools before they load a file.
namespace qm {

// GAMESS and Firefly outputs (jftGamess, one job per "EXECUTION OF GAMESS BEGUN") and
// GAMESS-UK outputs (jftGamessUK, one job per banner).
void RegisterGamessReaders();

}  // namespace qm

#pragma once
// Installs the GAMESS readers into the loading dispatch of the result model. The program
// calls it at start-up (through RegisterAllReaders), the test tools before they load a file.
namespace qm {

// GAMESS and Firefly outputs (jftGamess, one job per "EXECUTION OF GAMESS BEGUN"),
// GAMESS-UK outputs (jftGamessUK, one job per banner), and the BOMD/IRC and TRJ
// trajectory files (jftGamessBomdIRC, jftGamessTRJ, read from the file frame by frame).
void RegisterGamessReaders();

}  // namespace qm

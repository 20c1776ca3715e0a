#pragma once
// Installs the crystal and periodic-code file readers into the loading dispatch: CIF
// (one job per data block), SHELX result files, crystal cell files, VASP POSCAR and
// CONTCAR, OUTCAR and vasprun.xml (one job per file), XDATCAR and movie files (one job
// per structure).
namespace qm {

void RegisterCrystalFileReaders();

}  // namespace qm

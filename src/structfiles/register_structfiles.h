#pragma once
// Installs the readers of structure, crystal and trajectory files into the loading
// dispatch: MDL molfiles (V2000, V3000, the decimal-point form), mol2, SDF records, PDB,
// MFJ, Turbomole multi-structure and gradient files and Tinker XYZ. Multi-structure XYZ
// and EMPIRE files of any size are read by the opening road itself (bigfile_road.h).
// RegisterAllReaders calls it, so the program and the test tools get every reader.
namespace qm {

void RegisterStructFileReaders();

}  // namespace qm

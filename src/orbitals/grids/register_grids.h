#pragma once
// What the grid library installs into the layers below it at start-up.
namespace qm {

// The reader of the values of cube files (ReadPointsFromListSection) for the cube-file
// reader of the result data.
void RegisterGridReaders();

}  // namespace qm

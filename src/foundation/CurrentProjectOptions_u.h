#pragma once
// Process-wide run state shared by every long operation.
namespace qm {

// The stop flag: false at start, set to true once when the program begins to close.
// The main window sets it when it is asked to close, before it pumps window messages
// once and ends its dialog loops; it never sets it back. While it is true every
// progress dialog's OutProc returns true at once, so each running work loop ends or
// skips its work and leaves its object in the state reached so far; one waiting loop
// of the main window reads it as well. Only tests ever clear it again.
extern bool FProgramStopped;

// Sets FProgramStopped (the main window's close request).
void SetProgramStopped();

}  // namespace qm

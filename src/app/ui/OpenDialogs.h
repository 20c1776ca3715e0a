#pragma once
// The file dialogs that choose files to open (File > Open, the "Open multiple files"
// window): they start in the folder of the last opened file and offer the filters of
// OpenFileFilters, "Any file" preselected.
class QFileDialog;
class QWidget;

namespace qm {

// Sets the start folder and the filters of a dialog made by the caller.
void PrepareOpenDialog(QFileDialog& dialog);

}  // namespace qm

#pragma once
// The long-lived windows of the styles and pictures made at start-up: the pen dialog,
// the "Save picture" dialog and the "Image capture" dialog; the main window's picture
// commands are linked to the two picture dialogs here.
namespace qm {

class TMainForm;

// Makes the windows and installs the main window's links SavePicture and CaptureImage.
void CreateStyleForms(TMainForm& mainform);

}  // namespace qm

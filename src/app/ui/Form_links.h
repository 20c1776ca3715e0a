#pragma once
// What the main window asks of windows and units that are built after it: the result
// tree window (the Data Explorer), the selection bar, the style
// and property dialogs, the pick and editing windows and the MOBCAL export. Each of them
// installs its answers into MainFormLinks when it is created; while a link is empty that
// window or unit does not exist and the main window goes on without it:
//
//  - without the Data Explorer (UpdateWithData empty) an opened file's jobs are read
//    but nothing shows them: the molecule stays empty;
//  - without the dialogs a double click selects as a single click does.
#include <cstdint>
#include <functional>
#include <string>

namespace qm {

class TMainForm;

struct TMainFormLinks {
    // ---- The result tree window.
    // Puts the window into the main window's dock area (start-up).
    std::function<void(TMainForm& form)> DockDataExplorer;
    // Rebuilds the tree from ResultData; the first node of job jobnum (-1: none) gets
    // the focus and applies its geometry to the current molecule.
    std::function<void(std::int32_t jobnum)> UpdateWithData;
    // Whether the window is visible; shows it (docked, sizing the dock panel) or hides it.
    std::function<bool()> DataExplorerVisible;
    std::function<void()> ShowDataExplorer;
    std::function<void()> HideDataExplorer;

    // ---- Other windows.
    // Refreshes the geometry-editor bar and the status for the current selection.
    std::function<void()> watchselected;
    // The atom and bond property dialogs (double left click) and style dialogs (double
    // right click).
    std::function<void(std::int32_t atomnum)> EditAtomProperties;
    std::function<void(std::int32_t bondnum)> EditBondProperties;
    std::function<void(std::int32_t atomnum)> EditAtomStyle;
    std::function<void(std::int32_t bondnum)> EditBondStyle;
    // Closes the pick and editing windows before everything is cleared.
    std::function<void()> DisableOtherActiveWindows;
    // The basic-interface help window shown at start-up when the options ask for it.
    std::function<void()> ShowBasicHelp;

    // ---- The picture windows.
    // The save-picture dialog and the image-capture dialog for a picture of the given
    // size (the picture control's).
    std::function<void(int width, int height)> SavePicture;
    std::function<void(int width, int height)> CaptureImage;

    // ---- Exports of the conversion mode.
    // Writes every job of ResultData (a job made from the current molecule when there
    // is none) in MOBCAL form, with the 0-based property column (-1: none). False with a
    // reason in error.
    std::function<bool(const std::string& filename, std::int32_t propcolumn, std::string& error)> SaveAllToMFJFormat;
};

extern TMainFormLinks MainFormLinks;

}  // namespace qm

#pragma once
// What the main window asks of windows and units that are built after it: the result
// tree window (the Data Explorer), the selection bar, the style
// and property dialogs, the pick and editing windows and the MOBCAL export. Each of them
// installs its answers into MainFormLinks when it is created; while a link is empty that
// window or unit does not exist and the main window goes on without it:
//
//  - without the Data Explorer (UpdateWithData empty) an opened file's jobs are read
//    but nothing shows them: the molecule stays empty;
//  - without the dialogs a double click selects as a single click does;
//  - without the schemes list and the mixed-schemes dialog the Display menu lists the
//    schemes only; without the fragment library the developer panel has no fragment
//    buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"  // TPen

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
    // When the window shows atomic properties on the picture: unticks its properties
    // box and hides them for the focused node (a display scheme is about to be chosen).
    std::function<void()> HideAtomicPropsOnPicture;
    // Raises the window's map button ("Draw" of the cube panel) without acting on it:
    // the colour-scale legend it put on the picture is being removed by the main window.
    std::function<void()> ReleaseMapButton;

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

    // ---- Display schemes.
    // Shows the display schemes list (Display > "Customize schemes or set the default
    // scheme").
    std::function<void()> ShowSchemesList;
    // Opens the mixed-schemes dialog with the non-selected atoms as the first group
    // ("Non-selected atoms") and the selected ones as the second ("Selected atoms").
    std::function<void(const std::vector<std::int32_t>& nonselected, const std::vector<std::int32_t>& selected)>
        ShowMixedSchemes;

    // ---- The fragment library (developer panel): reloads it from, or saves it to, its
    // file in the user folder; each reports its own failure.
    std::function<void()> LoadFragments;
    std::function<void()> SaveFragments;

    // The Data Explorer's standard crystal mode (before a crystal job is added).
    std::function<void()> SetStandCrystMode;

    // ---- The pen dialog on a pen (lines and arcs over the picture); true when
    // accepted, the pen then changed. Without it those objects offer no pen dialog.
    std::function<bool(TPen& pen)> EditPen;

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

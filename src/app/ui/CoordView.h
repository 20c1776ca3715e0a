#pragma once
// TCoordView: the Coordinates view of the main window (view mode 3): the current
// molecule as text in one of ten formats (app/CoordText.h), with "Copy", "Paste", the
// "Coords format" menu, the "Angstroms"/"Bohrs" list and the "Show sequence" and "Show
// bonding data" switches. Text in the first two formats, and pasted text, can be turned
// back into the molecule; the main window does so whenever the view is left
// (UpdateCoordMol, a TViewModes hook), and writes the text whenever it is shown
// (UpdateCoordMemo).
//
// The main window sets the start format from the option DefaultCoordFormat
// (SetCurCoordFormat) and installs the context below.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/CoordText.h"

class QCheckBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TCoordView : public QWidget {
    Q_OBJECT

public:
    // What the view asks of the main window; empty functions do nothing.
    struct TContext {
        // The status line (statuslabel).
        std::function<void(const std::string&)> SetStatus;
        // Refreshes the formula label after the text was written.
        std::function<void()> UpdateBruttoLabel;
        // Switches to the image view (SetViewMode(0)), which leaves this view.
        std::function<void()> ShowImageView;
        // Redraws the picture after the molecule changed (the camera is refitted and the
        // scene rebuilt before).
        std::function<void()> Redraw;
    };

    // Two clicks on "Paste" closer than this (ms) paste once and then show the image.
    static constexpr std::uint32_t PasteDoubleClickMs = 3000;

    explicit TCoordView(QWidget* parent = nullptr);
    ~TCoordView() override;

    void SetContext(TContext context) { FContext = std::move(context); }

    TCoordFormat CurCoordFormat() const noexcept { return FCurCoordFormat; }
    // Stores the format and checks its menu item (only its).
    void SetCurCoordFormat(TCoordFormat newformat);
    // Writes the text of the current format into the memo (the text counts as not
    // edited), then refreshes the formula label.
    void ShowCoordInCurFormat();
    void UpdateCoordMemo() { ShowCoordInCurFormat(); }
    // Turns the memo's text back into the molecule: in formats 2 to 9 (unless text was
    // pasted) the status line says that this cannot be done. Text that was neither edited
    // nor pasted since it was written is left alone (it is the molecule already).
    void UpdateCoordMol();
    bool CanConvertTextToCoords() const noexcept { return FCanConvertTextToCoords; }
    TCoordTextOptions TextOptions() const;

    // "Copy": the whole text to the clipboard. "Paste": see PasteDoubleClickMs.
    void CopyMolButtonClick();
    void PasteMolButtonClick();

    QPlainTextEdit& CoordMemo() const noexcept { return *FMemo; }
    QMenu& CoordFormatPopup() const noexcept { return *FFormatMenu; }
    QListWidget& CoordsTypeList() const noexcept { return *FTypeList; }
    QCheckBox& ShowSeqCheck() const noexcept { return *FShowSeq; }
    QCheckBox& UseBondingDataCheck() const noexcept { return *FUseBondingData; }

private:
    void SwitchToStandard();

    TContext FContext;
    TCoordFormat FCurCoordFormat = 0;
    bool FCanConvertTextToCoords = true;
    bool FPasted = false;
    std::optional<std::uint32_t> FLastPasteTick;

    QPlainTextEdit* FMemo = nullptr;
    QPushButton* FFormatButton = nullptr;
    QMenu* FFormatMenu = nullptr;
    QListWidget* FTypeList = nullptr;
    QCheckBox* FShowSeq = nullptr;
    QCheckBox* FUseBondingData = nullptr;
};

}  // namespace qm

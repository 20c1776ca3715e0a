#pragma once
// The busy dialog: a text with running dots and one button, for work whose length is
// unknown.
//
// Protocol: Prepare(text) shows the dialog; the work loop calls OutProc and stops when
// it returns true (the button, the application ending or FProgramStopped); Finish closes
// the dialog. OutProc pumps window messages at most every 20 ms and moves the dots every
// 800 ms, so a loop may call it on every iteration.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/progress_view.h"

namespace qm {

// The caption of the busy dialog's button.
enum class TCancelButtonCaption { cbcCancel, cbcSkip, cbcStop };

class TOutProcNoPercentForm {
public:
    // Creates the hidden dialog (caption "Processing", text "Reading the file...",
    // button "Cancel"), horizontally centred in the upper part of the screen.
    TOutProcNoPercentForm();
    TOutProcNoPercentForm(const TOutProcNoPercentForm&) = delete;
    TOutProcNoPercentForm& operator=(const TOutProcNoPercentForm&) = delete;

    void Prepare(const std::string& labeltext) { Prepare(labeltext, TCancelButtonCaption::cbcCancel); }
    // Shows `labeltext` with the chosen button caption in a window as wide as the
    // text + 100 pixels, at least 333; clears the stop state.
    void Prepare(const std::string& labeltext, TCancelButtonCaption cancelbuttoncaption);
    // Prepare with the button disabled until Finish.
    void PrepareNoCancelButton(const std::string& labeltext);
    // True means stop.
    bool OutProc();
    // Enables a button disabled by PrepareNoCancelButton and closes the dialog.
    void Finish();

    // The button was pressed since the last Prepare.
    bool Stopped() const { return FStopped; }

    ProgressView& View() { return *view_; }
    const ProgressView& View() const { return *view_; }

private:
    std::unique_ptr<ProgressView> view_;
    bool FStopped = false;
    std::string FLabelText;
    std::uint32_t FLastTime = 0;
    std::uint32_t FLastTimeForProcMess = 0;
    bool FCancelButtonDisabled = false;
    std::int32_t FPointsCount = 0;  // dots shown after the text, 0..3
};

// The one busy dialog of the program, created hidden on first use.
TOutProcNoPercentForm& OutProcNoPercentForm();

}  // namespace qm

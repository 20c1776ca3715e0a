#pragma once
// The percent progress dialog with a Cancel button, shared by every long operation.
//
// Protocol: Prepare shows the dialog; the work loop calls OutProc with the fraction done
// and stops when it returns true (Cancel, the window closed, the application ending or
// FProgramStopped); Finish closes the dialog. OutProc draws and pumps window messages at
// most every 100 ms, so a loop may call it on every iteration. Between two OutProc calls
// any event handler may have run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/progress_view.h"

namespace qm {

// The percentage text of a progress label: 100 * fraction with `digits` decimals
// (at most 18) and "%", in the C locale ("42.50%"). A fraction that is not finite
// shows as 0.
std::string PercentText(double fraction, unsigned digits);
// The bar position 0..100 of a fraction (rounded half to even; not finite gives 0).
int PercentBarPosition(double fraction);

class TOutProcForm {
public:
    // Creates the hidden dialog (caption "Building 3-dimensional maps", button
    // "Cancel"), horizontally centred and one tenth of the free height below the top
    // of the screen.
    TOutProcForm();
    TOutProcForm(const TOutProcForm&) = delete;
    TOutProcForm& operator=(const TOutProcForm&) = delete;

    void Prepare(const std::string& formcaption) { Prepare(formcaption, 1, false); }
    void Prepare(const std::string& formcaption, int numofprocesses) { Prepare(formcaption, numofprocesses, false); }
    // Shows the dialog captioned `formcaption` for `numofprocesses` sub-tasks (fewer
    // than 1 count as 1); the button reads "Skip" when `showcancelbuttonasskip`.
    // Clears Canceled; MultCoef = 1 / numofprocesses, AddCoef = 0.
    void Prepare(const std::string& formcaption, int numofprocesses, bool showcancelbuttonasskip);
    // True means stop. Shows fraction * MultCoef + AddCoef at most every 100 ms.
    bool OutProc(double fraction);
    // Closes the dialog; Canceled keeps its value until the next Prepare.
    void Finish();

    // The user pressed Cancel or closed the window since the last Prepare.
    bool Canceled = false;
    // Callers running several sub-tasks under one dialog divide MultCoef by their
    // number before the sub-tasks and add MultCoef to AddCoef after each one, so that
    // each sub-task reports its own fraction 0..1.
    double AddCoef = 0;
    double MultCoef = 1;

    ProgressView& View() { return *view_; }
    const ProgressView& View() const { return *view_; }

private:
    void OnButton();
    void OnUserClose();
    void RestoreCaption();

    std::unique_ptr<ProgressView> view_;
    std::uint32_t FLastTime = 0;
    bool FCancel = false;
    std::optional<std::string> FOldCaption;
};

// The one percent dialog of the program, created hidden on first use (its window comes
// from the installed UiServices at that moment).
TOutProcForm& OutProcForm();

}  // namespace qm

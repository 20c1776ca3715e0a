#pragma once
// The percent progress dialog for work in several stages, with a Stop button.
//
// Protocol: Prepare(stages) shows the dialog; each stage reports its own fraction 0..1
// through OutProc and the caller calls NextProcess between stages; OutProc returns true
// to stop (Stop, the window closed, or FProgramStopped); Finish closes the dialog. The
// display and the window messages are updated at most every 100 ms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/progress_view.h"

namespace qm {

class TProgressShowForm {
public:
    // Creates the hidden dialog (caption "Progress", button "Stop"), centred on the
    // screen.
    TProgressShowForm();
    TProgressShowForm(const TProgressShowForm&) = delete;
    TProgressShowForm& operator=(const TProgressShowForm&) = delete;

    // Shows the dialog at 0 for `numofprocesses` stages, the percentage with
    // `digitscountafterpoint` decimals (at most 18 are shown). With no stages (0 or
    // fewer) nothing happens: the dialog stays as it was.
    void Prepare(int numofprocesses, unsigned digitscountafterpoint);
    void Prepare(int numofprocesses) { Prepare(numofprocesses, 1); }
    // Prepare, then SetTempCaption.
    void PrepareWithCaption(int numofprocesses, const std::string& newcaption, const std::string& buttoncaption);
    // Shows the given window and button captions until the window closes.
    void SetTempCaption(const std::string& tempcaption, const std::string& buttoncaption);
    // The next stage begins.
    void NextProcess() { FCurAddCoef += FMultCoef; }
    // True means stop. Shows progress * (1 / stages) + the finished stages.
    bool OutProc(double progress);
    // Closes the dialog, restoring captions changed by SetTempCaption; Canceled keeps
    // its value until the next Prepare.
    void Finish();

    // The user pressed Stop or closed the window since the last Prepare.
    bool Canceled = false;

    ProgressView& View() { return *view_; }
    const ProgressView& View() const { return *view_; }

private:
    void OnButton();
    void OnUserClose();
    void RestoreCaptions();

    std::unique_ptr<ProgressView> view_;
    std::uint32_t FLastTime = 0;
    bool FCancel = false;
    std::optional<std::string> FOldCaption;
    std::optional<std::string> FOldButtonCaption;
    double FCurAddCoef = 0;
    double FMultCoef = 1;
    std::uint32_t FDigitsCountAfterPoint = 1;
};

// The one stages dialog of the program, created hidden on first use.
TProgressShowForm& ProgressShowForm();

}  // namespace qm

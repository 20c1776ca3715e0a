#include "foundation/progressshow_u.h"

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/outproc_u.h"
#include "platform/message_pump.h"
#include "platform/tick_source.h"
#include "platform/ui_outbox.h"
#include "platform/ui_services.h"

namespace qm {

namespace {
constexpr std::uint32_t kRedrawInterval = 100;  // ms between two display updates

std::unique_ptr<TProgressShowForm> FProgressShowForm;
}  // namespace

TProgressShowForm::TProgressShowForm() : view_(Ui().CreateProgressView(ProgressKind::Stages)) {
    view_->SetCaption("Progress");
    view_->SetButtonCaption("Stop");
    view_->SetLabel(PercentText(0, FDigitsCountAfterPoint));
    view_->SetBar(0);
    view_->onButton = [this] { OnButton(); };
    view_->onClose = [this] { OnUserClose(); };
    view_->AlignCentre();
}

void TProgressShowForm::Prepare(int numofprocesses, unsigned digitscountafterpoint) {
    if (numofprocesses <= 0) return;
    view_->Align(0, -0.9);
    Canceled = false;
    FCancel = false;
    FLastTime = GetTickCount();
    FMultCoef = 1.0 / numofprocesses;
    FCurAddCoef = 0;
    FDigitsCountAfterPoint = digitscountafterpoint;
    view_->SetLabel(PercentText(0, FDigitsCountAfterPoint));
    view_->SetBar(0);
    view_->Show();
}

void TProgressShowForm::PrepareWithCaption(int numofprocesses, const std::string& newcaption,
                                           const std::string& buttoncaption) {
    Prepare(numofprocesses);
    SetTempCaption(newcaption, buttoncaption);
}

void TProgressShowForm::SetTempCaption(const std::string& tempcaption, const std::string& buttoncaption) {
    // The first saved captions stay saved until the window closes, so that a second
    // temporary caption cannot become the dialog's caption for good.
    if (!FOldCaption) FOldCaption = view_->Caption();
    if (!FOldButtonCaption) FOldButtonCaption = view_->ButtonCaption();
    view_->SetCaption(tempcaption);
    view_->SetButtonCaption(buttoncaption);
}

bool TProgressShowForm::OutProc(double progress) {
    if (ThreadUiOutbox() != nullptr) return false;  // no window to pump here
    if (FProgramStopped) return true;
    const std::uint32_t now = GetTickCount();
    if (static_cast<std::uint32_t>(now - FLastTime) < kRedrawInterval) return false;
    const double b = progress * FMultCoef + FCurAddCoef;
    view_->SetLabel(PercentText(b, FDigitsCountAfterPoint));
    view_->SetBar(PercentBarPosition(b));
    ProcessMessages();  // the user's Stop click arrives here
    FLastTime = now;
    return FCancel;
}

void TProgressShowForm::Finish() {
    view_->Hide();
    RestoreCaptions();
}

void TProgressShowForm::OnButton() {
    FCancel = true;
    Canceled = true;
}

void TProgressShowForm::OnUserClose() {
    FCancel = true;
    Canceled = true;
    RestoreCaptions();
}

void TProgressShowForm::RestoreCaptions() {
    if (FOldCaption) view_->SetCaption(*FOldCaption);
    if (FOldButtonCaption) view_->SetButtonCaption(*FOldButtonCaption);
    FOldCaption.reset();
    FOldButtonCaption.reset();
}

TProgressShowForm& ProgressShowForm() {
    if (TProgressShowForm* unseen = UnseenOnCollectingThread<TProgressShowForm>()) return *unseen;
    if (!FProgressShowForm) FProgressShowForm = std::make_unique<TProgressShowForm>();
    return *FProgressShowForm;
}

}  // namespace qm

#include "foundation/OutProcNoPercent_u.h"

#include <algorithm>
#include <climits>

#include "foundation/CurrentProjectOptions_u.h"
#include "platform/message_pump.h"
#include "platform/tick_source.h"
#include "platform/ui_outbox.h"
#include "platform/ui_services.h"

namespace qm {

namespace {
constexpr std::uint32_t kPumpInterval = 20;   // ms between two passes of the event loop
constexpr std::uint32_t kDotsInterval = 800;  // ms between two steps of the dots
constexpr int kMinWindowWidth = 333;
constexpr int kTextMargin = 100;  // window width beyond the text
constexpr const char* kDefaultLabel = "Reading the file...";

std::unique_ptr<TOutProcNoPercentForm> FOutProcNoPercentForm;
}  // namespace

TOutProcNoPercentForm::TOutProcNoPercentForm()
    : view_(Ui().CreateProgressView(ProgressKind::Busy)), FLabelText(kDefaultLabel) {
    view_->SetCaption("Processing");
    view_->SetLabel(FLabelText);
    view_->SetButtonCaption("Cancel");
    view_->SetWindowWidth(kMinWindowWidth);
    view_->onButton = [this] { FStopped = true; };
    view_->Align(0, -0.7);
}

void TOutProcNoPercentForm::Prepare(const std::string& labeltext, TCancelButtonCaption cancelbuttoncaption) {
    switch (cancelbuttoncaption) {
        case TCancelButtonCaption::cbcSkip: view_->SetButtonCaption("Skip"); break;
        case TCancelButtonCaption::cbcStop: view_->SetButtonCaption("Stop"); break;
        default: view_->SetButtonCaption("Cancel"); break;
    }
    FLabelText = labeltext;
    view_->SetLabel(labeltext);
    const long long textWidth = std::max(view_->TextWidth(labeltext), 0);
    view_->SetWindowWidth(static_cast<int>(std::clamp<long long>(textWidth + kTextMargin, kMinWindowWidth, INT_MAX)));
    view_->Align(0, -0.5);
    FStopped = false;
    FLastTime = FLastTimeForProcMess = GetTickCount();
    FPointsCount = 0;
    view_->Show();
}

void TOutProcNoPercentForm::PrepareNoCancelButton(const std::string& labeltext) {
    view_->SetButtonEnabled(false);
    FCancelButtonDisabled = true;
    Prepare(labeltext);
}

bool TOutProcNoPercentForm::OutProc() {
    if (ThreadUiOutbox() != nullptr) return false;  // no window to pump here
    if (FProgramStopped || ApplicationTerminating()) return true;
    const std::uint32_t now = GetTickCount();
    if (static_cast<std::uint32_t>(now - FLastTimeForProcMess) > kPumpInterval) {
        ProcessMessages();  // the button's click arrives here
        FLastTimeForProcMess = now;
    }
    if (static_cast<std::uint32_t>(now - FLastTime) > kDotsInterval) {
        FPointsCount = (FPointsCount + 1) % 4;
        view_->SetLabel(FLabelText + std::string(static_cast<std::size_t>(FPointsCount), '.'));
        FLastTime = now;
    }
    return FStopped;
}

void TOutProcNoPercentForm::Finish() {
    if (FCancelButtonDisabled) {
        view_->SetButtonEnabled(true);
        FCancelButtonDisabled = false;
    }
    view_->Hide();
}

TOutProcNoPercentForm& OutProcNoPercentForm() {
    if (TOutProcNoPercentForm* unseen = UnseenOnCollectingThread<TOutProcNoPercentForm>()) return *unseen;
    if (!FOutProcNoPercentForm) FOutProcNoPercentForm = std::make_unique<TOutProcNoPercentForm>();
    return *FOutProcNoPercentForm;
}

}  // namespace qm

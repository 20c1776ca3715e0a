#include "foundation/outproc_u.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/CurrentProjectOptions_u.h"
#include "platform/message_pump.h"
#include "platform/tick_source.h"
#include "platform/ui_outbox.h"
#include "platform/ui_services.h"

namespace qm {

namespace {
constexpr std::uint32_t kRedrawInterval = 100;  // ms between two display updates
constexpr unsigned kMaxDigits = 18;

std::unique_ptr<TOutProcForm> FOutProcForm;
}  // namespace

std::string PercentText(double fraction, unsigned digits) {
    const double value = std::isfinite(fraction) ? 100.0 * fraction : 0.0;
    // Room for the 309 integer digits of the largest double, the decimals and a sign.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0,
                                   std::chars_format::fixed, static_cast<int>(std::min(digits, kMaxDigits)));
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    text += '%';
    return text;
}

int PercentBarPosition(double fraction) {
    if (!std::isfinite(fraction)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(100.0 * fraction, 0.0, 100.0)));
}

TOutProcForm::TOutProcForm() : view_(Ui().CreateProgressView(ProgressKind::Percent)) {
    view_->SetCaption("Building 3-dimensional maps");
    view_->SetButtonCaption("Cancel");
    view_->SetLabel(PercentText(0, 2));
    view_->SetBar(0);
    view_->onButton = [this] { OnButton(); };
    view_->onClose = [this] { OnUserClose(); };
    view_->Align(0, -0.8);
}

void TOutProcForm::Prepare(const std::string& formcaption, int numofprocesses, bool showcancelbuttonasskip) {
    // Keep the caption from before the first Prepare until the window closes, so that a
    // second Prepare without Finish does not make its predecessor's caption permanent.
    if (!FOldCaption) FOldCaption = view_->Caption();
    view_->SetCaption(formcaption);
    ProcessMessages();
    view_->SetButtonCaption(showcancelbuttonasskip ? "Skip" : "Cancel");
    Canceled = false;
    FCancel = false;
    FLastTime = GetTickCount();
    MultCoef = 1.0 / std::max(numofprocesses, 1);
    AddCoef = 0;
    // A new run starts from zero, not from the last run's figures.
    view_->SetLabel(PercentText(0, 2));
    view_->SetBar(0);
    view_->Show();
}

bool TOutProcForm::OutProc(double fraction) {
    if (ThreadUiOutbox() != nullptr) return false;  // no window to pump here
    if (FProgramStopped || ApplicationTerminating()) return true;
    const std::uint32_t now = GetTickCount();
    if (static_cast<std::uint32_t>(now - FLastTime) < kRedrawInterval) return false;
    const double b = fraction * MultCoef + AddCoef;
    view_->SetLabel(PercentText(b, 2));
    view_->SetBar(PercentBarPosition(b));
    ProcessMessages();  // the user's Cancel click arrives here
    FLastTime = now;
    return FCancel;
}

void TOutProcForm::Finish() {
    view_->Hide();
    RestoreCaption();
}

void TOutProcForm::OnButton() {
    FCancel = true;
    Canceled = true;
}

void TOutProcForm::OnUserClose() {
    FCancel = true;
    Canceled = true;
    RestoreCaption();
}

void TOutProcForm::RestoreCaption() {
    if (!FOldCaption) return;
    view_->SetCaption(*FOldCaption);
    FOldCaption.reset();
}

TOutProcForm& OutProcForm() {
    if (TOutProcForm* unseen = UnseenOnCollectingThread<TOutProcForm>()) return *unseen;
    if (!FOutProcForm) FOutProcForm = std::make_unique<TOutProcForm>();
    return *FOutProcForm;
}

}  // namespace qm

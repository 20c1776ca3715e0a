#include "platform/ui_services.h"

#include <QImage>

#include <iostream>

#include "platform/ui_outbox.h"

namespace qm {

namespace {
std::unique_ptr<UiServices>& Installed() {
    static std::unique_ptr<UiServices> installed;
    return installed;
}
UiServices& Default() {
    static UiServices headless;
    return headless;
}
std::string& HeadlessClipboard() {
    static std::string text;
    return text;
}

// The services of a thread whose user-interface work is collected (ui_outbox.h): what
// would be shown goes to the thread's outbox as an action that shows it later through
// the services of the thread that gives the outbox out. Questions get their default
// answer, nothing is read from the clipboard and no dialog opens.
class TCollectingUi final : public UiServices {
public:
    void ShowMessage(const std::string& text) override {
        RunOnUiThread([text] { Ui().ShowMessage(text); });
    }
    void ShowWarning(const std::string& text) override {
        RunOnUiThread([text] { Ui().ShowWarning(text); });
    }
    void ShowError(const std::string& text) override {
        RunOnUiThread([text] { Ui().ShowError(text); });
    }
    void ShowHint(const std::string& text) override {
        RunOnUiThread([text] { Ui().ShowHint(text); });
    }
    bool AskQuestion(const std::string&, bool defaultAnswer) override { return defaultAnswer; }
    Answer AskYesNoCancel(const std::string&, Answer defaultAnswer) override { return defaultAnswer; }
    void Beep() override {
        RunOnUiThread([] { Ui().Beep(); });
    }
    void SetClipboardText(const std::string& text) override {
        RunOnUiThread([text] { Ui().SetClipboardText(text); });
    }
    std::string ClipboardText() override { return {}; }
    void SetClipboardImage(const QImage& image) override {
        RunOnUiThread([image] { Ui().SetClipboardImage(image); });
    }
    void SetClipboardData(const std::vector<TClipboardFormat>& formats) override {
        RunOnUiThread([formats] { Ui().SetClipboardData(formats); });
    }
};

UiServices& Collecting() {
    static TCollectingUi collecting;
    return collecting;
}
}  // namespace

void UiServices::ShowMessage(const std::string& text) { std::cerr << kProductName << ": " << text << '\n'; }
void UiServices::ShowWarning(const std::string& text) { std::cerr << kProductName << " warning: " << text << '\n'; }
void UiServices::ShowError(const std::string& text) { std::cerr << kProductName << " error: " << text << '\n'; }
void UiServices::ShowHint(const std::string&) {}
bool UiServices::AskQuestion(const std::string& text, bool defaultAnswer) {
    std::cerr << kProductName << ": " << text << " -> " << (defaultAnswer ? "yes" : "no") << '\n';
    return defaultAnswer;
}
Answer UiServices::AskYesNoCancel(const std::string& text, Answer defaultAnswer) {
    static const char* const names[] = {"yes", "no", "cancel"};
    std::cerr << kProductName << ": " << text << " -> " << names[static_cast<int>(defaultAnswer)] << '\n';
    return defaultAnswer;
}
void UiServices::Beep() {}
std::unique_ptr<ProgressView> UiServices::CreateProgressView(ProgressKind) {
    return std::make_unique<MemoryProgressView>();
}
void UiServices::SetClipboardText(const std::string& text) { HeadlessClipboard() = text; }
std::string UiServices::ClipboardText() { return HeadlessClipboard(); }
void UiServices::SetClipboardImage(const QImage&) {}
QImage UiServices::ClipboardImage() { return {}; }
void UiServices::SetClipboardData(const std::vector<TClipboardFormat>&) {}
std::string UiServices::AskOpenFileName(const std::string&, const std::string&) { return {}; }
std::string UiServices::AskSaveFileName(const std::string&, const std::string&) { return {}; }
bool UiServices::OpenDocument(const std::string&) { return false; }

UiServices& Ui() {
    if (ThreadUiOutbox() != nullptr) return Collecting();
    auto& installed = Installed();
    return installed ? *installed : Default();
}

std::unique_ptr<UiServices> InstallUiServices(std::unique_ptr<UiServices> services) {
    auto previous = std::move(Installed());
    Installed() = std::move(services);
    return previous;
}

ScopedUiServices::ScopedUiServices(std::unique_ptr<UiServices> services)
    : previous_(InstallUiServices(std::move(services))) {}
ScopedUiServices::~ScopedUiServices() { InstallUiServices(std::move(previous_)); }

}  // namespace qm

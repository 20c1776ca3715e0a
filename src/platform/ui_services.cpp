#include "platform/ui_services.h"

#include <iostream>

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
void UiServices::SetClipboardData(const std::vector<TClipboardFormat>&) {}
std::string UiServices::AskOpenFileName(const std::string&, const std::string&) { return {}; }
std::string UiServices::AskSaveFileName(const std::string&, const std::string&) { return {}; }
bool UiServices::OpenDocument(const std::string&) { return false; }

UiServices& Ui() {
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

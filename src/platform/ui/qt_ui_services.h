#pragma once
// UiServices over Qt Widgets: message boxes captioned "Quillomar", the system beep,
// the clipboard, and progress windows made by an installable factory (the foundation
// library's dialogs register theirs).
#include <functional>

#include "platform/ui_services.h"

class QWidget;
class QString;

namespace qm {

class QtUiServices : public UiServices {
public:
    using ProgressFactory = std::function<std::unique_ptr<ProgressView>(ProgressKind)>;

    void ShowMessage(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowHint(const std::string& text) override;
    bool AskQuestion(const std::string& text, bool defaultAnswer) override;
    Answer AskYesNoCancel(const std::string& text, Answer defaultAnswer) override;
    void Beep() override;
    std::unique_ptr<ProgressView> CreateProgressView(ProgressKind kind) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void SetClipboardImage(const QImage& image) override;
    void SetClipboardData(const std::vector<TClipboardFormat>& formats) override;
    std::string AskOpenFileName(const std::string& caption, const std::string& filter) override;
    std::string AskSaveFileName(const std::string& caption, const std::string& filter) override;
    bool OpenDocument(const std::string& path) override;
    bool IsInteractive() const override { return true; }

    void SetProgressFactory(ProgressFactory factory) { progressFactory_ = std::move(factory); }
    // Where hints go (a status bar, say); without one they are dropped.
    void SetHintSink(std::function<void(const std::string&)> sink) { hintSink_ = std::move(sink); }

private:
    ProgressFactory progressFactory_;
    std::function<void(const std::string&)> hintSink_;
};

// Decodes 8-bit program text for display: UTF-8 when valid, else Latin-1.
QString ToDisplayText(const std::string& text);

}  // namespace qm

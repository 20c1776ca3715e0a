#pragma once
// The program's one door to the user: messages, questions, hints, beeps, progress
// windows and the clipboard. Models and readers call only this; the GUI installs a
// Qt implementation, tests a recording one, and headless runs keep the default, which
// writes to standard error and answers every question with its default.
#include <memory>
#include <string>
#include <vector>

#include "platform/progress_view.h"

class QImage;

namespace qm {

// The caption of every message box of the program.
inline constexpr const char* kProductName = "Quillomar";

enum class Answer { Yes, No, Cancel };

// One representation of what goes on the clipboard: a MIME type and its bytes
// ("image/gif" and the GIF file, "text/uri-list" and the file's URL, ...).
struct TClipboardFormat {
    std::string mime;
    std::string bytes;

    bool operator==(const TClipboardFormat&) const = default;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void ShowMessage(const std::string& text);
    virtual void ShowWarning(const std::string& text);
    virtual void ShowError(const std::string& text);
    // A short notice the user can ignore (status-bar style); never blocks.
    virtual void ShowHint(const std::string& text);
    virtual bool AskQuestion(const std::string& text, bool defaultAnswer);
    virtual Answer AskYesNoCancel(const std::string& text, Answer defaultAnswer);
    virtual void Beep();

    // A progress window of the given kind, hidden until shown. The headless default
    // gives a view that shows nothing.
    virtual std::unique_ptr<ProgressView> CreateProgressView(ProgressKind kind);

    virtual void SetClipboardText(const std::string& text);
    virtual std::string ClipboardText();
    virtual void SetClipboardImage(const QImage& image);
    // The clipboard's picture; a null image when it holds none (always, headless).
    virtual QImage ClipboardImage();
    // Replaces the clipboard by the given representations of one thing.
    virtual void SetClipboardData(const std::vector<TClipboardFormat>& formats);

    // The file chosen in an open-file or save-file dialog; empty when cancelled (always,
    // headless). filter lists the choices as "Jpeg files (*.jpg);;All files (*)".
    virtual std::string AskOpenFileName(const std::string& caption, const std::string& filter);
    virtual std::string AskSaveFileName(const std::string& caption, const std::string& filter);
    // Opens a document in the program the desktop associates with it; false when that
    // could not be started (always, headless).
    virtual bool OpenDocument(const std::string& path);

    // True when a person can see windows and answer questions.
    virtual bool IsInteractive() const { return false; }
};

// The installed services; the headless default until something else is installed. On a
// thread whose user-interface work is collected (platform/ui_outbox.h) they are services
// that put what would be shown into the thread's outbox.
UiServices& Ui();
// Installs new services and returns the previous ones (null for the built-in default).
std::unique_ptr<UiServices> InstallUiServices(std::unique_ptr<UiServices> services);

// Installs services for the lifetime of a scope and restores the previous ones.
class ScopedUiServices {
public:
    explicit ScopedUiServices(std::unique_ptr<UiServices> services);
    ~ScopedUiServices();
    ScopedUiServices(const ScopedUiServices&) = delete;
    ScopedUiServices& operator=(const ScopedUiServices&) = delete;

private:
    std::unique_ptr<UiServices> previous_;
};

}  // namespace qm

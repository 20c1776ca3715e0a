#pragma once
// UiServices for tests: records every message and answers questions from a script.
#include <deque>
#include <string>
#include <vector>

#include <QImage>

#include "platform/ui_services.h"

namespace qm {

class RecordingUiServices : public UiServices {
public:
    struct Entry {
        // "message", "warning", "error", "hint", "question", "beep", "open-file",
        // "save-file" (the caption), "open-document" (the path)
        std::string kind;
        std::string text;
    };

    void ShowMessage(const std::string& text) override { entries.push_back({"message", text}); }
    void ShowWarning(const std::string& text) override { entries.push_back({"warning", text}); }
    void ShowError(const std::string& text) override { entries.push_back({"error", text}); }
    void ShowHint(const std::string& text) override { entries.push_back({"hint", text}); }
    bool AskQuestion(const std::string& text, bool defaultAnswer) override {
        entries.push_back({"question", text});
        if (answers.empty()) return defaultAnswer;
        const Answer a = answers.front();
        answers.pop_front();
        return a == Answer::Yes;
    }
    Answer AskYesNoCancel(const std::string& text, Answer defaultAnswer) override {
        entries.push_back({"question", text});
        if (answers.empty()) return defaultAnswer;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Beep() override { entries.push_back({"beep", ""}); }
    std::unique_ptr<ProgressView> CreateProgressView(ProgressKind kind) override {
        auto view = std::make_unique<MemoryProgressView>();
        views.push_back(view.get());
        viewKinds.push_back(kind);
        return view;
    }
    void SetClipboardText(const std::string& text) override {
        clipboard = text;
        clipboardData = {{"text/plain", text}};
        clipboardImage = QImage();
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardImage(const QImage& image) override {
        clipboard.clear();
        clipboardData.clear();
        clipboardImage = image;
    }
    void SetClipboardData(const std::vector<TClipboardFormat>& formats) override {
        clipboard.clear();
        clipboardData = formats;
        clipboardImage = QImage();
    }
    std::string AskOpenFileName(const std::string& caption, const std::string&) override {
        entries.push_back({"open-file", caption});
        return NextFileName();
    }
    std::string AskSaveFileName(const std::string& caption, const std::string&) override {
        entries.push_back({"save-file", caption});
        return NextFileName();
    }
    bool OpenDocument(const std::string& path) override {
        entries.push_back({"open-document", path});
        return true;
    }
    // The bytes of one clipboard representation; empty when it is not there.
    std::string ClipboardBytes(const std::string& mime) const {
        for (const auto& f : clipboardData)
            if (f.mime == mime) return f.bytes;
        return {};
    }

    // Number of recorded entries of one kind.
    std::size_t Count(const std::string& kind) const {
        std::size_t n = 0;
        for (const auto& e : entries) n += e.kind == kind;
        return n;
    }

    std::vector<Entry> entries;
    std::deque<Answer> answers;
    std::vector<MemoryProgressView*> views;  // owned by their callers
    std::vector<ProgressKind> viewKinds;
    std::string clipboard;
    std::vector<TClipboardFormat> clipboardData;
    QImage clipboardImage;
    // Answers of the file dialogs, in order; an exhausted list cancels.
    std::deque<std::string> fileNames;

private:
    std::string NextFileName() {
        if (fileNames.empty()) return {};
        std::string name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

}  // namespace qm

#pragma once
// UiServices for tests: records every message and answers questions from a script.
#include <deque>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace qm {

class RecordingUiServices : public UiServices {
public:
    struct Entry {
        std::string kind;  // "message", "warning", "error", "hint", "question", "beep"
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
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ClipboardText() override { return clipboard; }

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
};

}  // namespace qm

#pragma once
// What a progress window shows. The progress protocol (throttling, fractions, the stop
// flag) lives with the progress objects of the foundation library; a view only shows
// what it is told and reports the user's Cancel.
#include <functional>
#include <string>

namespace qm {

enum class ProgressKind {
    Percent,  // percentage with a Cancel (or Skip) button
    Stages,   // percentage over several stages with a Stop button
    Busy,     // a text with running dots, no percentage
};

class ProgressView {
public:
    virtual ~ProgressView() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetLabel(const std::string& text) = 0;
    virtual std::string Label() const = 0;
    // Bar position 0..100; ignored by busy views.
    virtual void SetBar(int position) = 0;
    virtual int Bar() const = 0;
    virtual void SetButtonCaption(const std::string& caption) = 0;
    virtual std::string ButtonCaption() const = 0;
    virtual void SetButtonEnabled(bool enabled) = 0;
    virtual bool ButtonEnabled() const = 0;
    // Outer width of the window in pixels, for views whose width follows their text;
    // the view lays out its controls (the button stays centred).
    virtual void SetWindowWidth(int width) = 0;
    virtual int WindowWidth() const = 0;
    // Width in pixels that a label text needs.
    virtual int TextWidth(const std::string& text) const = 0;
    // Places the window as the window helper AlignForm(form, kx, ky) does (kx, ky in
    // -1..1: 0 centres, -1 and 1 touch the screen edges).
    virtual void Align(double kx, double ky) = 0;
    // Centres the window as the window helper AlignForm(form) does.
    virtual void AlignCentre() { Align(0, 0); }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;

    // Called when the user presses the button or closes the window.
    std::function<void()> onButton;
    std::function<void()> onClose;
};

// A view that keeps its state and shows nothing: the headless default, and what
// tests look at.
class MemoryProgressView : public ProgressView {
public:
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::string Caption() const override { return caption_; }
    void SetLabel(const std::string& text) override { label_ = text; }
    std::string Label() const override { return label_; }
    void SetBar(int position) override { bar_ = position; }
    int Bar() const override { return bar_; }
    void SetButtonCaption(const std::string& caption) override { button_ = caption; }
    std::string ButtonCaption() const override { return button_; }
    void SetButtonEnabled(bool enabled) override { buttonEnabled_ = enabled; }
    bool ButtonEnabled() const override { return buttonEnabled_; }
    void SetWindowWidth(int width) override { width_ = width; }
    int WindowWidth() const override { return width_; }
    // Headless text width: 7 pixels a character, like a small dialog font.
    int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()) * 7; }
    void Align(double kx, double ky) override {
        alignX_ = kx;
        alignY_ = ky;
        centred_ = false;
        ++alignCount_;
    }
    void AlignCentre() override {
        alignX_ = alignY_ = 0;
        centred_ = true;
        ++alignCount_;
    }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }

    // Simulated user actions.
    void PressButton() { if (onButton) onButton(); }
    void CloseByUser() { if (onClose) onClose(); visible_ = false; }

    // The last placing asked for: AlignCentre (centred_) or Align(alignX_, alignY_).
    double alignX_ = 0, alignY_ = 0;
    bool centred_ = false;
    int alignCount_ = 0;

private:
    std::string caption_, label_, button_;
    int bar_ = 0;
    int width_ = 0;
    bool buttonEnabled_ = true;
    bool visible_ = false;
};

}  // namespace qm

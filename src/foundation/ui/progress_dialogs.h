#pragma once
// The windows of the three progress dialogs: small stay-on-top dialogs that show what
// the progress objects (TOutProcForm, TProgressShowForm, TOutProcNoPercentForm) tell
// them and report the user's button click and close request back.
#include <memory>
#include <string>

#include "platform/progress_view.h"

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qm {

class QtUiServices;

// A progress view over a Qt dialog. The dialog lives as long as the view (a view that
// outlives the application object leaves its window to the end of the process).
class ProgressDialogView : public ProgressView {
public:
    ~ProgressDialogView() override;
    ProgressDialogView(const ProgressDialogView&) = delete;
    ProgressDialogView& operator=(const ProgressDialogView&) = delete;

    void SetCaption(const std::string& caption) override;
    std::string Caption() const override { return caption_; }
    void SetLabel(const std::string& text) override;
    std::string Label() const override { return label_; }
    void SetBar(int position) override;
    int Bar() const override;
    void SetButtonCaption(const std::string& caption) override;
    std::string ButtonCaption() const override { return buttonCaption_; }
    void SetButtonEnabled(bool enabled) override;
    bool ButtonEnabled() const override;
    void SetWindowWidth(int width) override;
    int WindowWidth() const override;
    int TextWidth(const std::string& text) const override;
    void Align(double kx, double ky) override;
    void AlignCentre() override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;

    ProgressKind Kind() const { return kind_; }
    QDialog& Window() const { return *window_; }
    QLabel& Label1() const { return *label1_; }
    // Null for the busy dialog.
    QProgressBar* ProgressBar1() const { return progressBar_; }
    QPushButton& Button() const { return *button_; }

protected:
    // Builds the window; `closable` windows have a close box whose use counts as the
    // user's close request, the others ignore close requests.
    ProgressDialogView(ProgressKind kind, bool closable);
    void Build(QLabel* label1, QProgressBar* progressBar, QPushButton* button);
    // Lays the controls out for a new inside width.
    virtual void Relayout(int clientWidth);

    std::unique_ptr<QDialog> window_;

private:
    void ApplyWindowWidth();

    ProgressKind kind_;
    QLabel* label1_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* button_ = nullptr;
    std::string caption_, label_, buttonCaption_;
    int requestedWidth_ = 0;  // outer width asked for by SetWindowWidth, 0 for none
};

// The percent dialog with a Cancel button: 473 x 58, "Building 3-dimensional maps".
class OutProcDialog : public ProgressDialogView {
public:
    OutProcDialog();
};

// The stages dialog with a Stop button: 473 x 70, "Progress".
class ProgressShowDialog : public ProgressDialogView {
public:
    ProgressShowDialog();
};

// The busy dialog, a text and a push button: 327 x 58, "Processing"; its width follows
// the text.
class OutProcNoPercentDialog : public ProgressDialogView {
public:
    OutProcNoPercentDialog();

protected:
    void Relayout(int clientWidth) override;
};

// A new hidden dialog of the kind.
std::unique_ptr<ProgressView> CreateProgressDialog(ProgressKind kind);
// Makes the services give these dialogs for progress views. Call before the first use
// of the progress objects: each keeps the window it got first.
void RegisterProgressDialogs(QtUiServices& services);

}  // namespace qm

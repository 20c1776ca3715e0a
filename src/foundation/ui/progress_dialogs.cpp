#include "foundation/ui/progress_dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/qt_ui_services.h"

namespace qm {

namespace {

// A progress dialog window: Escape does nothing, a close request goes to the view.
class ProgressWindow : public QDialog {
public:
    explicit ProgressWindow(Qt::WindowFlags flags) : QDialog(nullptr, flags) {}

    // Returns whether the window may close.
    std::function<bool()> onCloseRequest;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (onCloseRequest && onCloseRequest())
            event->accept();
        else
            event->ignore();
    }
};

constexpr Qt::WindowFlags kClosableFlags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// A single border with a title and no system buttons.
constexpr Qt::WindowFlags kFixedFlags =
    Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

constexpr int kBusyButtonWidth = 100;

QLabel* MakePercentLabel(QWidget* parent, int x, int y) {
    auto* label = new QLabel(parent);  // owned by its parent
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(x, y, 64, 18);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QProgressBar* MakeBar(QWidget* parent, int x, int y) {
    auto* bar = new QProgressBar(parent);  // owned by its parent
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setGeometry(x, y, 389, 18);
    return bar;
}

QPushButton* MakeFlatButton(QWidget* parent, int x, int y) {
    auto* button = new QPushButton(parent);  // owned by its parent
    button->setFlat(true);
    button->setGeometry(x, y, 75, 24);
    return button;
}

}  // namespace

ProgressDialogView::ProgressDialogView(ProgressKind kind, bool closable) : kind_(kind) {
    auto window = std::make_unique<ProgressWindow>(closable ? kClosableFlags : kFixedFlags);
    window->onCloseRequest = [this, closable] {
        if (!closable) return false;
        if (onClose) onClose();
        return true;
    };
    window_ = std::move(window);
}

ProgressDialogView::~ProgressDialogView() {
    // Without the application object the window can no longer be destroyed safely; the
    // process is ending, so leave it.
    if (!QCoreApplication::instance()) (void)window_.release();
}

void ProgressDialogView::Build(QLabel* label1, QProgressBar* progressBar, QPushButton* button) {
    label1_ = label1;
    progressBar_ = progressBar;
    button_ = button;
    QObject::connect(button_, &QPushButton::clicked, window_.get(), [this] {
        if (onButton) onButton();
    });
}

void ProgressDialogView::SetCaption(const std::string& caption) {
    caption_ = caption;
    window_->setWindowTitle(ToDisplayText(caption));
}

void ProgressDialogView::SetLabel(const std::string& text) {
    label_ = text;
    label1_->setText(ToDisplayText(text));
}

void ProgressDialogView::SetBar(int position) {
    if (progressBar_) progressBar_->setValue(std::clamp(position, 0, 100));
}

int ProgressDialogView::Bar() const { return progressBar_ ? progressBar_->value() : 0; }

void ProgressDialogView::SetButtonCaption(const std::string& caption) {
    buttonCaption_ = caption;
    button_->setText(ToDisplayText(caption));
}

void ProgressDialogView::SetButtonEnabled(bool enabled) { button_->setEnabled(enabled); }

bool ProgressDialogView::ButtonEnabled() const { return button_->isEnabled(); }

void ProgressDialogView::SetWindowWidth(int width) {
    requestedWidth_ = width;
    ApplyWindowWidth();
}

void ProgressDialogView::ApplyWindowWidth() {
    // The width counts the frame once the window has one.
    const int width = requestedWidth_;
    const int frame = std::max(window_->frameGeometry().width() - window_->width(), 0);
    const int client = std::clamp(width - frame, 1, QWIDGETSIZE_MAX);
    window_->setFixedWidth(client);
    Relayout(client);
}

int ProgressDialogView::WindowWidth() const { return window_->frameGeometry().width(); }

int ProgressDialogView::TextWidth(const std::string& text) const {
    return QFontMetrics(label1_->font()).horizontalAdvance(ToDisplayText(text));
}

void ProgressDialogView::Align(double kx, double ky) { AlignForm(*window_, kx, ky); }

void ProgressDialogView::AlignCentre() { AlignForm(*window_); }

void ProgressDialogView::Show() {
    window_->show();
    // The frame is known only once the window is shown: correct the outer width.
    if (requestedWidth_ > 0 && window_->frameGeometry().width() != requestedWidth_) ApplyWindowWidth();
    window_->raise();
}

void ProgressDialogView::Hide() { window_->hide(); }

bool ProgressDialogView::Visible() const { return window_->isVisible(); }

void ProgressDialogView::Relayout(int) {}

OutProcDialog::OutProcDialog() : ProgressDialogView(ProgressKind::Percent, true) {
    QDialog& w = *window_;
    w.setFixedSize(473, 58);
    Build(MakePercentLabel(&w, 8, 6), MakeBar(&w, 76, 6), MakeFlatButton(&w, 199, 30));
    SetCaption("Building 3-dimensional maps");
    SetLabel("0.00%");
    SetButtonCaption("Cancel");
}

ProgressShowDialog::ProgressShowDialog() : ProgressDialogView(ProgressKind::Stages, true) {
    QDialog& w = *window_;
    w.setFixedSize(473, 70);
    auto* top = new QFrame(&w);  // owned by the window
    top->setGeometry(0, 0, 473, 36);
    auto* bottom = new QFrame(&w);  // owned by the window
    bottom->setGeometry(0, 36, 473, 34);
    Build(MakePercentLabel(top, 8, 9), MakeBar(top, 76, 9), MakeFlatButton(bottom, 199, 5));
    SetCaption("Progress");
    SetLabel("0.0%");
    SetButtonCaption("Stop");
}

OutProcNoPercentDialog::OutProcNoPercentDialog() : ProgressDialogView(ProgressKind::Busy, false) {
    QDialog& w = *window_;
    w.setFixedSize(327, 58);
    auto* label = new QLabel(&w);  // owned by the window
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* button = new QPushButton(&w);  // owned by the window
    button->setGeometry(0, 28, kBusyButtonWidth, 25);
    Build(label, nullptr, button);
    Relayout(327);
    SetCaption("Processing");
    SetLabel("Reading the file...");
    SetButtonCaption("Cancel");
}

void OutProcNoPercentDialog::Relayout(int clientWidth) {
    Label1().setGeometry(0, 6, clientWidth, 18);
    Button().move(clientWidth / 2 - kBusyButtonWidth / 2, Button().y());
}

std::unique_ptr<ProgressView> CreateProgressDialog(ProgressKind kind) {
    switch (kind) {
        case ProgressKind::Stages: return std::make_unique<ProgressShowDialog>();
        case ProgressKind::Busy: return std::make_unique<OutProcNoPercentDialog>();
        default: return std::make_unique<OutProcDialog>();
    }
}

void RegisterProgressDialogs(QtUiServices& services) { services.SetProgressFactory(CreateProgressDialog); }

}  // namespace qm

#include "foundation/ui/FirstSimpleFuncs_u.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/message_pump.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Rounds half to even into the int range (a value that is not a number gives 0).
int RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

const QScreen* PrimaryScreen() {
    return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
}

// Ends a local event loop when the watched window is hidden (or disabled, when asked).
class ModalWatcher : public QObject {
public:
    ModalWatcher(QWidget& form, QEventLoop& loop, bool endwhendisabled)
        : form_(&form), loop_(loop), endwhendisabled_(endwhendisabled) {}

    bool Done() const {
        return !form_ || !form_->isVisible() || (endwhendisabled_ && !form_->isEnabled()) ||
               ApplicationTerminating();
    }
    void Check() {
        if (Done()) loop_.quit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::Hide || type == QEvent::EnabledChange || type == QEvent::Close)
            QTimer::singleShot(0, this, [this] { Check(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> form_;
    QEventLoop& loop_;
    bool endwhendisabled_;
};

std::optional<QFont>& FStandFont() {
    static std::optional<QFont> font;
    return font;
}
std::optional<QFont>& FStandBFont() {
    static std::optional<QFont> font;
    return font;
}
// The shared fonts go with the application object, before the font system does.
void ReleaseSharedFonts() {
    FStandFont().reset();
    FStandBFont().reset();
}
void WatchApplicationEnd() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    qAddPostRoutine(ReleaseSharedFonts);
}

}  // namespace

QPoint AlignFormPos(QSize screen, QSize form) {
    const long long left = (static_cast<long long>(screen.width()) - form.width()) / 2;
    const long long top = (static_cast<long long>(screen.height()) - form.height()) / 2;
    return {ClampToInt(left), ClampToInt(std::max(top, -3LL))};
}

QPoint AlignFormPos(QSize screen, QSize form, double kx, double ky) {
    const double sw = screen.width(), sh = screen.height(), fw = form.width(), fh = form.height();
    const int left = RoundToInt(sw / 2 - fw / 2 + (sw - fw) * kx / 2);
    const int top = RoundToInt(sh / 2 - fh / 2 + (sh - fh) * ky / 2);
    return {left, std::max(top, -5)};
}

QSize AlignResizeFormSize(QSize screen, QSize form, double ksize, int minwidth) {
    if (form.width() <= 0 || form.height() <= 0 || !std::isfinite(ksize)) return form;
    const double a = static_cast<double>(form.height()) / form.width();
    const double sw = screen.width(), sh = screen.height();
    int width, height;
    if (static_cast<long long>(form.width()) * screen.height() > static_cast<long long>(form.height()) * screen.width()) {
        width = RoundToInt(sw * ksize);
        height = RoundToInt(sw * ksize * a);
    } else {
        height = RoundToInt(sh * ksize);
        width = RoundToInt(sh * ksize / a);
    }
    if (width < minwidth) {
        width = minwidth;
        height = RoundToInt(minwidth * a);
    }
    return {std::max(width, 0), std::max(height, 0)};
}

void AlignForm(QWidget& form) {
    const QScreen* screen = PrimaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    form.move(area.topLeft() + AlignFormPos(area.size(), form.frameGeometry().size()));
}

void AlignForm(QWidget& form, double kx, double ky) {
    const QScreen* screen = PrimaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    form.move(area.topLeft() + AlignFormPos(area.size(), form.frameGeometry().size(), kx, ky));
}

void AlignResizeForm(QWidget& form, double ksize, int minwidth) {
    const QScreen* screen = PrimaryScreen();
    if (!screen) return;
    // The sizes count the window frame; resize() sets the inside.
    const QSize outer = form.frameGeometry().size();
    const QSize frame = outer - form.size();
    const QSize size = AlignResizeFormSize(screen->geometry().size(), outer, ksize, minwidth);
    form.resize((size - frame).expandedTo(QSize(0, 0)));
    AlignForm(form);
}

void WaitWhileShown(QWidget& form, bool endwhendisabled) {
    if (!QCoreApplication::instance()) return;
    QEventLoop loop;
    ModalWatcher watcher(form, loop, endwhendisabled);
    if (watcher.Done()) return;
    form.installEventFilter(&watcher);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    // The program's end is also a flag, not an event: look at it now and then.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &watcher, [&watcher] { watcher.Check(); });
    poll.start(50);
    loop.exec();
}

void ShowFormModalWithProcessMess(QWidget& form) {
    form.show();
    WaitWhileShown(form, true);
}

void EnableWinControl(QWidget& control, bool enable) {
    control.setEnabled(enable);
    for (QWidget* child : control.findChildren<QWidget*>()) child->setEnabled(enable);
}

QSignalBlocker SaveNotifyEvent(QObject& control) { return QSignalBlocker(control); }

const QFont& StandardFont() {
    auto& font = FStandFont();
    if (!font) {
        WatchApplicationEnd();
        font.emplace(QGuiApplication::font());
    }
    return *font;
}

const QFont& StandardBoldFont() {
    auto& font = FStandBFont();
    if (!font) {
        WatchApplicationEnd();
        QFont f(QStringLiteral("Courier new"));
        f.setStyleHint(QFont::TypeWriter);
        const QFont& standard = StandardFont();
        if (standard.pointSizeF() > 0)
            f.setPointSizeF(standard.pointSizeF());
        else if (standard.pixelSize() > 0)
            f.setPixelSize(standard.pixelSize());
        f.setBold(true);
        font.emplace(f);
    }
    return *font;
}

}  // namespace qm

#include "foundation/ui/BasicHelpers_u_windows.h"

#include <QMenu>
#include <QWidget>

#include "foundation/ui/FirstSimpleFuncs_u.h"

namespace qm {

namespace {

void RestoreIfMinimized(QWidget& form) {
    if (form.isMinimized()) form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

}  // namespace

QPoint hfExecPopupPoint(const QWidget& sender) {
    const QPoint local(sender.x() + sender.width() + 1, sender.y());
    const QWidget* parent = sender.parentWidget();
    return parent ? parent->mapToGlobal(local) : local;
}

void hfExecPopup(QMenu& menu, const QWidget& sender) { menu.popup(hfExecPopupPoint(sender)); }

void hfAlignForm(QWidget& form) { AlignForm(form); }

void hfAlignForm(QWidget& form, double kx, double ky) { AlignForm(form, kx, ky); }

bool hfCheckNotShownYetAndExpand(QWidget& form) {
    if (!form.isVisible()) return true;
    RestoreIfMinimized(form);
    return false;
}

void hfSafeShow(QWidget& form) {
    form.show();
    RestoreIfMinimized(form);
}

void hfShowModalGoodAndSafe(QWidget& form) {
    if (form.isVisible()) {
        RestoreIfMinimized(form);
        return;
    }
    hfSafeShow(form);
    WaitWhileShown(form, false);
}

bool hfSafeCheckShowMaybeExpand(QWidget& form) {
    const bool hidden = hfCheckNotShownYetAndExpand(form);
    if (hidden) hfSafeShow(form);
    return hidden;
}

bool hfSafeCheckShowModalMaybeExpand(QWidget& form) {
    const bool hidden = hfCheckNotShownYetAndExpand(form);
    if (hidden) hfShowModalGoodAndSafe(form);
    return hidden;
}

}  // namespace qm

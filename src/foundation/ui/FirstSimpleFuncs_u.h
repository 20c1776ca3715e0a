#pragma once
// Window helpers: placing and sizing windows on the screen, a quasi-modal show, enabling
// a control tree, a message-pumping wait, the shared fonts, the clipboard and the beep.
#include "foundation/simplefuncs.h"
#include <QPoint>
#include <QSignalBlocker>
#include <QSize>
#include <cstdint>
#include <string>

class QFont;
class QObject;
class QWidget;

namespace qm {

// Where AlignForm(form) puts a form of size `form` on a screen of size `screen`:
// ((W - w) div 2, (H - h) div 2), a top above -3 moved down to -3.
QPoint AlignFormPos(QSize screen, QSize form);
// Where AlignForm(form, kx, ky) puts it: left = round(W/2 - w/2 + (W - w) * kx / 2), top
// likewise with the heights and ky, a top above -5 moved down to -5. kx = ky = 0
// centres; -1 and 1 touch the left/top and right/bottom edges.
QPoint AlignFormPos(QSize screen, QSize form, double kx, double ky);
// The size AlignResizeForm gives a form: `ksize` of the screen along the limiting
// dimension, keeping the form's height/width ratio, and at least `minwidth` wide.
// A form without area keeps its size.
QSize AlignResizeFormSize(QSize screen, QSize form, double ksize, int minwidth);

// Centres the window on the primary screen (see AlignFormPos).
void AlignForm(QWidget& form);
// Places the window on the primary screen by relative offsets (see AlignFormPos).
void AlignForm(QWidget& form, double kx, double ky);
// Sizes the window to `ksize` of the screen keeping its proportions (at least
// `minwidth` wide), then centres it.
void AlignResizeForm(QWidget& form, double ksize, int minwidth);

// Shows the window and runs the event loop until the window is hidden, disabled or
// destroyed, or the application terminates; other windows stay usable meanwhile.
void ShowFormModalWithProcessMess(QWidget& form);
// The wait of the quasi-modal shows: runs a local event loop until the window is hidden,
// closed or destroyed, or the application terminates or quits; with endwhendisabled also
// when the window is disabled. Returns at once when that is so already.
void WaitWhileShown(QWidget& form, bool endwhendisabled);

// Sets the enabled state of the control and of every control inside it.
void EnableWinControl(QWidget& control, bool enable);

// Detaches the control's change handlers until the returned object goes away, so that a
// dialog can set a control's state without its handlers running.
[[nodiscard]] QSignalBlocker SaveNotifyEvent(QObject& control);

// The shared default font, created on first use.
const QFont& StandardFont();
// The shared bold "Courier new" font (any fixed-pitch face where it is missing),
// created on first use.
const QFont& StandardBoldFont();

}  // namespace qm

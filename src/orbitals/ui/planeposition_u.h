#pragma once
// TGetPosNormForm ("Plane coordinates"): the position and normal of the mapped plane,
// which its caller holds (the result tree window); every change is written into the
// caller's two vectors and the caller's redraw is called. Not modal: while it is open
// the user selects atoms in the main window for its three atom buttons.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "foundation/geometry.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace qm {

// The plane moved by `units` scroll units (0.002 angstrom each) along the unit vector of
// `norm`; unchanged for a zero normal.
TVect PlaneMovedAlong(const TVect& pos, const TVect& norm, std::int32_t units);

class TGetPosNormForm : public QWidget {
    Q_OBJECT
public:
    explicit TGetPosNormForm(QWidget* parent = nullptr);

    // The plane the window edits and the redraw after each change (the caller's
    // DrawPlane); both must outlive the window's use.
    void SetPlane(TVect* planepos, TVect* planenorm, std::function<void()> drawplane);
    // Shows the window without waiting; on the first call only it is centred over
    // `mainwindow` (when given) with its top 10 pixels above the main window's top.
    void EditPosition(QWidget* mainwindow = nullptr);
    // The six edits from the plane (general float format).
    void UpdateComponents();
    // The six edits into the plane: a text that is no number, or a zero normal, is
    // refused with a message and leaves the plane; a normal is stored normalised. True
    // when the plane was taken.
    bool UpdatePlane();

    QLineEdit* XPosEdit = nullptr;
    QLineEdit* YPosEdit = nullptr;
    QLineEdit* ZPosEdit = nullptr;
    QLineEdit* XNormEdit = nullptr;
    QLineEdit* YNormEdit = nullptr;
    QLineEdit* ZNormEdit = nullptr;
    QScrollBar* PosScroll = nullptr;
    QToolButton* LeftArrow = nullptr;
    QToolButton* RightArrow = nullptr;
    QToolButton* OnAtomButton = nullptr;     // "On selected atom"
    QToolButton* Perp2AtomsButton = nullptr;  // "Perpendicularly to 2 selected atoms"
    QToolButton* Par3AtomsButton = nullptr;   // "In parallel with 3 selected atoms"
    QPushButton* OkButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // The scroll position of the last move (500 at start).
    int Tag = 500;
    bool FPosAdjusted = false;

private:
    void DrawPlane();
    void ScrollChanged(int position);
    void AtomButton(int count);
    bool ReadEdits(TVect& pos, TVect& norm) const;
    void WriteNormalEdits(const TVect& norm);
    void WritePosEdits(const TVect& pos);

    TVect* FPlanePos = nullptr;
    TVect* FPlaneNorm = nullptr;
    std::function<void()> FDrawPlane;
};

TGetPosNormForm& GetPosNormForm();

}  // namespace qm

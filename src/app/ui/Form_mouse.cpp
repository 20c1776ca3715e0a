// The mouse on the picture: pressing, turning and panning, clicks and double clicks,
// the wheel and the magnifier.
#include <QAction>

#include <cmath>
#include <cstdlib>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/ShownVaries.h"
#include "platform/tick_source.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"

namespace qm {

namespace {

bool HasCtrl(Qt::KeyboardModifiers m) { return m.testFlag(Qt::ControlModifier); }
bool HasShift(Qt::KeyboardModifiers m) { return m.testFlag(Qt::ShiftModifier); }

}  // namespace

// The resting state: only a press is watched. WatchMousePressed installs the move and release
// handlers that suit the press, and FinishMouseMove comes back here.
void TMainForm::SetIdleMouseHandlers() {
    FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { WatchMousePressed(e); };
    FImage1->OnMouseMove = nullptr;
    FImage1->OnMouseUp = nullptr;
}

// Decides at the press what the following moves and the release will mean, by choosing the
// handlers for them. An overlay object takes precedence over atoms and bonds, and the start
// position and time are stored so that the release can tell a click from a drag.
void TMainForm::WatchMousePressed(const TPictureMouseEvent& e) {
    if (!FImageActive) EnableShortCuts();
    FRightMousePressed = e.button == Qt::RightButton;
    FShiftPressed = HasShift(e.modifiers);
    FFirstClickedX = flastx = e.x;
    FFirstClickedY = flasty = e.y;
    FLastMouseDownTime = GetTickCount();
    // Mouse rows count from the top, picture rows from the bottom: with a height of 400, row 0
    // becomes 399 and row 399 becomes 0.
    const int sy = ImageHeight - e.y - 1;
    // Remembered before SelectAnObject, which can change SelectedObject; the comparison below also
    // catches an object that has just lost its selection.
    const TPutingFigure* wasselected = SelectedObject;
    if (SelectAnObject(e.x, sy)) {
        // An overlay object under the mouse (or one selected before): its handles are
        // shown or hidden, and a hit object is held and moves with the mouse.
        if (SelectedObject != wasselected || SelectedObject != nullptr) OrderDrawing(false);
        if (SelectedObject != nullptr) {
            FImage1->OnMouseMove = [this](const TPictureMouseEvent& ev) { ObjectMoving(ev); };
            FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { ObjectMoved(ev); };
        }
    } else {
        // The figure under the press (-1: none), whatever the button.
        std::int32_t num = -1;
        bool isbond = false;
        const bool found = FindAFigure(e.x, sy, num, isbond);
        // The number alone is ambiguous, since atom 3 and bond 3 can both exist, so it is always
        // compared together with FBondClicked.
        FClickedFigureNum = found ? num : -1;
        FBondClicked = found && isbond;
        if (found && e.button != Qt::RightButton) {
            // Ctrl forces dragging type 2 for this press only; the type set by the buttons is not
            // changed.
            const int dragtype = HasCtrl(e.modifiers) ? 2 : GetCurDraggingType();
            DrawAllImagesOnButtons(dragtype);
            if (!FEditing) {
                FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { DefaultMouseUp(ev); };
            } else if (!isbond) {
                EnableAtomDragging(num, dragtype);
                // A press that starts a drag must not count as a click on the atom as well, so the
                // figure is forgotten.
                FClickedFigureNum = -1;
            }
        }
        // While a pick handler is installed, presses on empty space need DefaultMouseUp too, as it
        // reports them with the number -1.
        if (FOnImageClick && !FEditing)
            FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { DefaultMouseUp(ev); };
        // Comes after the other choices so that the right button overrides them: it turns or pans
        // even when the press hit a figure or a pick is active.
        if (e.button == Qt::RightButton) {
            FImage1->OnMouseMove = [this](const TPictureMouseEvent& ev) { RotationMouseMove(ev); };
            FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { FinishMouseMove(ev); };
        }
    }
    // Any release still without a handler goes to AdditionalMouseUp, so that clicks on empty space
    // are counted for the sequence numbering.
    if (!FImage1->OnMouseUp) FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { AdditionalMouseUp(ev); };
}

// Turns the offset since the previous move into one step. Shift with Ctrl moves the camera in
// depth, Ctrl turns the camera, Shift shifts it sideways, and without either key the scene turns.
void TMainForm::RotationMouseMove(const TPictureMouseEvent& e) {
    if (!e.buttons.testFlag(Qt::RightButton)) return;
    const int dx = e.x - flastx;
    // Reversed against dx because mouse rows grow downwards: dy is positive when the pointer goes
    // up.
    const int dy = flasty - e.y;
    // The position is stored at every move, so each step covers only the latest offset; measured
    // from the press, the steps would add up too fast.
    flastx = e.x;
    flasty = e.y;
    const double H = ImageHeight;
    const double a = Options.HeightMoveRange;
    const double vy = static_cast<double>(Options.VyKoef);
    const bool ctrl = HasCtrl(e.modifiers);
    const bool shift = HasShift(e.modifiers);
    if (shift && ctrl) {
        if (!Isometry) MoveKamera(0, 0, 20.0 * dy * a / H);
    } else if (ctrl) {
        RotateKameraByy(std::atan(dx / kamzx));
        RotateKameraByx(std::atan(-dy / kamzy));
    } else if (shift) {
        MoveKamera(-dx * a / H, -dy * vy * a / H, 0);
    } else {
        // Both directions are divided by the height, so equal distances give equal angles apart
        // from VyKoef. With a height of 600, a move of 60 pixels gives k * atan(0.1), about 0.1 k.
        // As h is a double, small moves are not cut to zero.
        const double k = Options.HeightRotAngle;
        const double h = FImage1->height();
        RotateSceneByy(k * std::atan(dx / h));
        RotateSceneByx(k * std::atan(-dy * vy / h));
    }
    OrderDrawing(true);
    // The picture is drawn on every move the event loop hands over and the loop then
    // reads the next one: the window system (X11 and Wayland through Qt) merges the
    // mouse moves that queued up during a drawing into the latest position, so the
    // rotation follows the pointer without working off a backlog.
}

// Ends a right-button turn, or treats it as a click when the release came soon after the press. A
// quick click cancels a fragment insertion, opens a style dialog on the second click, or drops the
// selection.
void TMainForm::FinishMouseMove(const TPictureMouseEvent& e) {
    const std::uint32_t now = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: a press at 0xFFFFFFF0 and a
    // release at 0x10 give 32.
    if (static_cast<std::uint32_t>(now - FLastMouseDownTime) < maxclickinterval && FRightMousePressed) {
        if (FInsertingFragment) {
            FInsertingFragment = false;
            FOnImageClick = nullptr;
            SetStatusText("");
        } else {
            std::int32_t num = -1;
            bool isbond = false;
            const bool found = FindAFigure(e.x, ImageHeight - e.y - 1, num, isbond);
            // Press, release and the previous right click must all name the same figure of the
            // same kind, so two quick clicks on neighbouring atoms open nothing.
            if (found && FClickedFigureNum >= 0 && num == FClickedFigureNum && isbond == FBondClicked &&
                num == FLastClickedFigureNum && isbond == FLastBondClicked &&
                static_cast<std::uint32_t>(now - FLastMouseUpTime) < maxdoubleclickinterval) {
                if (isbond && MainFormLinks.EditBondStyle) MainFormLinks.EditBondStyle(num);
                if (!isbond && MainFormLinks.EditAtomStyle) MainFormLinks.EditAtomStyle(num);
            }
            FClickedFigureNum = -1;
            FLastClickedFigureNum = found ? num : -1;
            FLastBondClicked = found && isbond;
            // The selection survives a quick turn of the picture: it is dropped only if the
            // pointer moved at most 2 pixels each way. Without a selection or temporary varies the
            // redraw is spared.
            if (((InstantVaries.Count() > 0 && FVariesAreTmp) || selected.selnum > 0) &&
                std::abs(e.x - FFirstClickedX) < 3 && std::abs(e.y - FFirstClickedY) < 3) {
                if (FVariesAreTmp) {
                    InstantVaries.Clear();
                    FVariesAreTmp = false;
                }
                selected.DeselectAll();
                GenerateScene();
                OrderDrawing(true);
                watchselected();
            }
        }
    }
    SetIdleMouseHandlers();
    PrepareDrawFine();
    FLastMouseUpTime = now;
}

// Handles a release as a click when it comes in time over the figure that was pressed.
// FOnImageClick is served first, then FOnAtomClick; the click selects only when neither is set.
void TMainForm::DefaultMouseUp(const TPictureMouseEvent& e) {
    const std::uint32_t now = GetTickCount();
    const std::uint32_t dt = now - FLastMouseDownTime;
    bool handled = false;
    // Must run before FClickedFigureNum is reset below, since the counter takes a negative number
    // for a click on empty space.
    if (dt < maxclickinterval) CountClickForSeqNumbers(now);
    std::int32_t num = -1;
    bool isbond = false;
    if (dt < maxclickinterval && FClickedFigureNum >= 0 && FindAFigure(e.x, ImageHeight - e.y - 1, num, isbond) &&
        num == FClickedFigureNum && isbond == FBondClicked) {
        // Evaluated before the three assignments below, which overwrite the data of the previous
        // click with this one.
        const bool isdouble = dt < maxdoubleclickinterval && num == FLastClickedFigureNum &&
                              isbond == FLastBondClicked &&
                              static_cast<std::uint32_t>(now - FLastClickTime) < maxdoubleclickinterval;
        FLastClickedFigureNum = num;
        FLastBondClicked = isbond;
        FLastClickTime = now;
        if (FOnImageClick) {
            if (!isbond) {
                // The handler is copied because it may clear or replace FOnImageClick while
                // running, which would destroy the function being executed.
                const TImageClickEvent handler = FOnImageClick;
                handler(num, e.x, e.y);
            }
            // Set for bonds too: a bond hit during a pick is swallowed and not reported below as a
            // click on empty space.
            handled = true;
        } else if (FOnAtomClick) {
            if (!isbond) {
                const TAtomClickEvent handler = FOnAtomClick;
                handler(num);
            }
            handled = true;
        } else {
            if (!isbond) {
                if (FAtomSeqNumberClickMode) {
                    // Counts up before writing, so after a last number of 4 this atom is captioned
                    // 5. The rest of the caption is kept by changing a copy.
                    ++FAtomLastSeqNumber;
                    TCaptionData caption = atoms[static_cast<std::size_t>(num)]->caption;
                    caption.ftext = std::to_string(FAtomLastSeqNumber);
                    atoms[static_cast<std::size_t>(num)]->SetCaption(caption);
                }
                AddSelected(num, true, !isdouble);
            }
            watchselected();
            GenerateScene();
            DrawOnImage(true);
            // The dialog opens after the selection has been updated and drawn, so the figure is
            // already shown as selected behind it.
            if (isdouble) {
                if (isbond && MainFormLinks.EditBondProperties) MainFormLinks.EditBondProperties(num);
                if (!isbond && MainFormLinks.EditAtomProperties) MainFormLinks.EditAtomProperties(num);
            }
            FClickedFigureNum = -1;
        }
    }
    // Empty space allows up to 9 pixels of movement each way. A release that left its figure
    // within that distance also arrives here, with the number -1.
    if (!handled && FOnImageClick && dt < maxclickinterval && std::abs(e.x - FFirstClickedX) < 10 &&
        std::abs(e.y - FFirstClickedY) < 10) {
        const TImageClickEvent handler = FOnImageClick;
        handler(-1, e.x, e.y);
    }
    FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { AdditionalMouseUp(ev); };
    FLastMouseUpTime = now;
}

void TMainForm::AdditionalMouseUp(const TPictureMouseEvent& /*e*/) {
    const std::uint32_t now = GetTickCount();
    if (static_cast<std::uint32_t>(now - FLastMouseDownTime) < maxclickinterval) CountClickForSeqNumbers(now);
}

// A double click on empty space ends the sequence-numbering mode.
void TMainForm::CountClickForSeqNumbers(std::uint32_t now) {
    // The figure is tested only for the second click. A click that does not complete the pair
    // becomes the first of a possible next one, so a late second click starts over.
    if (FClickedOnce && static_cast<std::uint32_t>(now - FFirstClickTime) < maxdoubleclickintervalforatseqadd &&
        FClickedFigureNum < 0) {
        FAtomSeqNumberClickMode = false;
        FClickedOnce = false;
    } else {
        FClickedOnce = true;
        FFirstClickTime = now;
    }
}

// During an atom drag the wheel moves the dragged atoms and leaves the camera alone; otherwise it
// moves the camera in depth.
void TMainForm::FormMouseWheel(int wheeldelta, Qt::KeyboardModifiers shift) {
    if (FAtomDragActive) {
        // The dragged object is pushed along the line of sight by the dragging speed
        // per wheel unit.
        Watchmovingatompos();
        const TVect p = movingatompos;
        const double d = wheeldelta * Options.msatomsmalladd;
        // The sideways shift is in proportion to the depth: at position (2, 1, 10) a step of 5
        // gives (1, 0.5, 5). The 1.0 avoids a division by zero.
        const double pz = p.z != 0 ? p.z : 1.0;
        if (FDraggingType == 0) {
            MoveMovingAtom(d * p.x / pz, d * p.y / pz, d);
        } else {
            // Types 1 and 2 pass the step through UnderRotate before adding it to positions, while
            // type 0 hands it to MoveMovingAtom as it is.
            double x = d * p.x / pz, y = d * p.y / pz, z = d;
            UnderRotate(x, y, z);
            if (FDraggingType == 1) {
                FDragTargetPos = SumVects(FDragTargetPos, {x, y, z});
                MoveRotateAtomsByGeomRotator();
            } else {
                // Numbers in FMovingAtoms outside the present molecule are skipped instead of
                // indexing past atoms.
                for (const std::int32_t a : FMovingAtoms)
                    if (a >= 0 && a < AtomsCount)
                        atoms[static_cast<std::size_t>(a)]->pos = SumVects(atoms[static_cast<std::size_t>(a)]->pos, {x, y, z});
            }
        }
        GenerateScene();
        DrawOnImage(true);
        return;
    }
    // In isometric view the wheel does not move the camera, but the picture is still redrawn. With
    // a range of 10, a height of 600 and a wheel step of 120 the camera moves by 1, or by 20 with
    // Ctrl.
    if (!Isometry) {
        const double c = HasCtrl(shift) ? 20.0 : 1.0;
        MoveKamera(0, 0, c * 0.5 * wheeldelta * Options.HeightMoveRange / ImageHeight);
    }
    OrderDrawing(true);
}

// ---------------------------------------------------------------------------------
// The magnifier

void TMainForm::ZoomButtonClick() {
    // The handlers in force are put aside, not reset, so a pick or drag that was set up before the
    // magnifier goes on after it.
    if (FZoomAction->isChecked()) {
        FSavedMouseDown = FImage1->OnMouseDown;
        FSavedMouseMove = FImage1->OnMouseMove;
        FSavedMouseUp = FImage1->OnMouseUp;
        FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { CancelZoom(e); };
        FImage1->OnMouseUp = nullptr;
        FImage1->OnMouseMove = [this](const TPictureMouseEvent& e) { ZoomMouseMove(e); };
    } else {
        RestoreImageMouseMoveEvents();
    }
    OrderDrawing(true);
}

void TMainForm::RestoreImageMouseMoveEvents() {
    // An empty press handler would leave the picture deaf to the mouse, so WatchMousePressed
    // stands in when nothing was saved; empty move and release handlers are normal.
    FImage1->OnMouseDown = FSavedMouseDown ? FSavedMouseDown : [this](const TPictureMouseEvent& e) {
        WatchMousePressed(e);
    };
    FImage1->OnMouseMove = FSavedMouseMove;
    FImage1->OnMouseUp = FSavedMouseUp;
    FSavedMouseDown = nullptr;
    FSavedMouseMove = nullptr;
    FSavedMouseUp = nullptr;
}

void TMainForm::ZoomMouseMove(const TPictureMouseEvent& e) {
    // The picture control may have been resized since the last drawing, and the row below is
    // flipped with ImageHeight, so the size is brought up to date first.
    if (ImageWidth != FImage1->width() || ImageHeight != FImage1->height()) UpdateImageSize();
    DrawImageSceneWithZoom(false, e.x, ImageHeight - e.y - 1);
    RepaintImage();
}

void TMainForm::CancelZoom(const TPictureMouseEvent& e) {
    // Only the right button ends the magnifier; other presses do nothing while it is on.
    if (e.button != Qt::RightButton) return;
    FZoomAction->setChecked(false);
    RestoreImageMouseMoveEvents();
    OrderDrawing(true);
}

// A value outside 0 to 2 keeps the current type and its ticks, but the button images are still
// redrawn and the fragment flag is cleared.
void TMainForm::SetCurDraggingType(int value) {
    if (value >= 0 && value <= 2) {
        FCurDraggingType = value;
        for (std::size_t t = 0; t < FDraggingTypeActions.size(); ++t)
            if (FDraggingTypeActions[t] != nullptr) FDraggingTypeActions[t]->setChecked(static_cast<int>(t) == value);
    }
    DrawAllImagesOnButtons(0);
    FMoveRotateDraggedFragment = false;
}

}  // namespace qm

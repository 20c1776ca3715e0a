// The main window's redraw protocol, the anti-aliased redraw, continuous motion and the
// camera commands.
#include <QAction>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "foundation/ui/Lightbutton_u.h"
#include "current/CameraFitting.h"
#include "current/CurVari.h"
#include "current/GroupMoves.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/simplefuncs_text.h"
#include "platform/message_pump.h"
#include "platform/tick_source.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "render/objects3dclasses_u.h"

namespace qm {

// ---------------------------------------------------------------------------------
// Drawing

void TMainForm::OrderDrawing(bool recount2d) {
    // While the idle timer or the drawing timer runs, the order is dropped together with its
    // recount2d: idle steps draw with true, and drawingtimerTimer takes the flag from
    // FDrawingTimerTag.
    if (IdleHandlerInstalled() || FDrawingTimer->isActive()) return;
    DrawOnImage(recount2d);
}

void TMainForm::DrawOnImage(bool recount2d) {
    // Set before the mode test, so in a mode other than 0 and 4 the flag stays true, marking the
    // picture as out of date until a later draw clears it.
    FNeedImageRepaint = true;
    if (FViewMode != 0 && FViewMode != 4) return;
    // A waiting anti-aliased redraw would be of the old scene; PrepareDrawFine below starts the
    // wait again once the new picture is up.
    CancelDrawFine();
    parentwindow = reinterpret_cast<std::uintptr_t>(FImagePanel);
    SyncImageSize();
    std::uint32_t start = 0;
    if (fpscounting) start = GetTickCount();
    DrawImageScene(recount2d);
    RepaintImage();
    if (fpscounting) {
        const std::uint32_t now = GetTickCount();
        UpdateFpsLabels(now - start, now);
    }
    PrepareDrawFine();
    FNeedImageRepaint = false;
}

void TMainForm::UpdateFpsLabels(std::uint32_t elapsed, std::uint32_t now) {
    fpstime += static_cast<std::int32_t>(elapsed);
    fpsnum += 1;
    FDrawTimeLabel->setText(QString::fromStdString("drawtime: " + FloatToStr(static_cast<double>(fpstime) / fpsnum)));
    // Zero means no earlier frame, so the first one after a reset adds no interval. Frames ending
    // at 1000, 1040 and 1080 give alltime 80 and allnum 2, an average of 40, while fpstime sums
    // just the time spent inside the draws.
    if (lastfinishedtime != 0) {
        allnum += 1;
        alltime += static_cast<std::int32_t>(now - lastfinishedtime);
    }
    lastfinishedtime = now;
    if (allnum != 0) {
        const QString text = QString::fromStdString("All time: " + FloatToStr(static_cast<double>(alltime) / allnum));
        FAllTimeLabel->setText(text);
        setWindowTitle(text);
    }
    if (alltime != 0)
        FFpsLabel->setText(QString::fromStdString("FPS: " + FloatToStr(fpsnum * 1000.0 / alltime)));
}

// Brings the scene bitmap up to date without painting the panel, testing the view mode or starting
// the anti-aliased wait.
void TMainForm::CheckDrawOnImage_NoRepaint() {
    parentwindow = reinterpret_cast<std::uintptr_t>(FImagePanel);
    SyncImageSize();
    DrawImageScene(false);
    FNeedImageRepaint = false;
}

void TMainForm::RepaintImage() {
    // Only what the frame changed is repainted: the changed sectors, or the whole
    // picture after a full fill (the painting itself reads the scene bitmap).
    UpdateWindowForScene(*FImage1, {0, 0});
}

void TMainForm::drawingtimerTimer() {
    // Makes the timer fire once per start, and stopping it before the draw lets OrderDrawing
    // accept orders again.
    FDrawingTimer->stop();
    DrawOnImage(FDrawingTimerTag == 1);
}

// ---------------------------------------------------------------------------------
// The anti-aliased redraw

void TMainForm::PrepareDrawFine() {
    if (!Options.AutoDrawFine) return;
    if (IdleHandlerInstalled()) {
        // During motion no anti-aliased redraw is left waiting; WatchMovingEnabled orders one when
        // the motion ends.
        FDrawFineTimer->stop();
    } else {
        // The interval is counted anew from the latest redraw, so a quick series of redraws yields
        // one anti-aliased picture after the last of them.
        FDrawFineTimer->stop();
        FDrawFineTimer->start();
    }
}

void TMainForm::CancelDrawFine() {
    if (FDrawFineTimer->isActive()) FDrawFineTimer->stop();
}

void TMainForm::drawfinetimerTimer() {
    bestpictureactionExecute();
    FDrawFineTimer->stop();
}

void TMainForm::bestpictureactionExecute() {
    if (FViewMode != 0 && FViewMode != 4) return;
    if (ImageWidth != FImage1->width() || ImageHeight != FImage1->height()) UpdateImageSize();
    // On failure the picture already shown stays and PrepareShown is not called.
    if (!DrawSceneOnBitmap(ImageWidth, ImageHeight, true, false, false)) return;
    // The scene bitmap now holds the anti-aliased picture at the picture's size.
    if (FImage1->isVisible()) FImage1->repaint();
    PrepareShown();
}

// ---------------------------------------------------------------------------------
// Continuous motion

bool TMainForm::IdleHandlerInstalled() const { return FIdleTimer->isActive(); }

// A held motion button has Tag 1 and shows down.
namespace {
void SetHeld(TLightButton& button, bool held) {
    button.Tag = held ? 1 : 0;
    button.SetDown(held);
}
}  // namespace

bool TMainForm::MotionButtonHeld(TMotionButton button) const { return FMotionButtons[button]->Tag == 1; }

bool TMainForm::AnyMotionButtonHeld() const {
    return std::any_of(FMotionButtons.begin(), FMotionButtons.end(), [](const TLightButton* b) { return b->Tag == 1; });
}

void TMainForm::EnableMoving() {
    // A second button pressed during motion must not reset FLastTime, or the time since the last
    // step would be lost from the movement.
    if (IdleHandlerInstalled()) return;
    FIdleTimer->start();
    // Without this the first step would cover the whole pause since the previous motion and the
    // scene would jump.
    FLastTime = GetTickCount();
    CancelDrawFine();
}

void TMainForm::WatchMovingEnabled() {
    // The motion has three independent causes, so releasing one button does not stop it while
    // another button, a driving key or a running procedure remains.
    if (FSpecMoving > 0 || AnyMotionButtonHeld() || fSpecProc) {
        if (!IdleHandlerInstalled()) FIdleTimer->start();
        CancelDrawFine();
    } else {
        FIdleTimer->stop();
        PrepareDrawFine();
    }
}

void TMainForm::CancelAnyAnimation() {
    if (!fSpecProc) return;
    // Cleared first because WatchMovingEnabled tests it; held buttons still keep the timer
    // running.
    fSpecProc = nullptr;
    WatchMovingEnabled();
}

void TMainForm::ButtonClicked(TLightButton& button) {
    SetHeld(button, true);
    EnableMoving();
}

void TMainForm::ButtonUnpressed(TLightButton& button) {
    SetHeld(button, false);
    WatchMovingEnabled();
}

void TMainForm::HoldButtonByKey(TMotionButton button, bool held) {
    if (held) {
        SetHeld(*FMotionButtons[button], true);
        EnableMoving();
    } else {
        SetHeld(*FMotionButtons[button], false);
        WatchMovingEnabled();
    }
}

void TMainForm::DoRotate(int axisnum, double value) {
    // The range test guards the index into atoms: with no valid dragged atom the rotation falls
    // through to the whole scene.
    if (FDraggingType == 2 && (FAtomDragActive || FMoveRotateDraggedFragment) && fmovingatom >= 0 &&
        fmovingatom < AtomsCount) {
        // The dragged molecule turns about the dragged atom.
        const TVect centre = atoms[static_cast<std::size_t>(fmovingatom)]->pos;
        // The centre is a copy, so it stays fixed while the dragged atom's own group is turned.
        // The angle is negated relative to the scene rotation below.
        switch (axisnum) {
            case 0: RotateGroupByx(centre, FMovingAtoms, -value); break;
            case 1: RotateGroupByy(centre, FMovingAtoms, -value); break;
            default: RotateGroupByz(centre, FMovingAtoms, -value); break;
        }
        GenerateScene();
        return;
    }
    switch (axisnum) {
        case 0: RotateSceneByx(value); break;
        case 1: RotateSceneByy(value); break;
        default: RotateSceneByz(value); break;
    }
}

// One step of continuous motion. Each movement is a speed option times dt, the milliseconds since
// the last step, so speed does not depend on the frame rate. A driving key and a dragged fragment
// have their own branches, which draw and return; otherwise the held buttons are applied in turn
// and one draw ends the step.
void TMainForm::DoExecute() {
    const std::uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 gives
    // 16.
    const double dt = static_cast<std::uint32_t>(now - FLastTime);
    FLastTime = now;
    if (fSpecProc) {
        // A copy: the procedure may end itself.
        const std::function<void()> proc = fSpecProc;
        proc();
    }
    // Called ahead of reading movingatompos, here and in the branches below, so that the line of
    // sight is taken from the atom's current place.
    if (FSpecMoving != 0) Watchmovingatompos();
    if (FSpecMoving > 0) {
        // A key drives the dragged atom along the line of sight.
        const double s = Options.msatomsmalladd;
        double d = 0;
        // FSpecMoving holds the key code itself, keypad digits being shifted by an offset. With dt
        // 20 and s 0.001, Up gives 0.02 and Page Down, seven times faster, 0.14.
        switch (FSpecMoving) {
            case Qt::Key_Up:
            case Qt::Key_8 + KeypadKeyCodeOffset: d = dt * s; break;
            case Qt::Key_Down:
            case Qt::Key_2 + KeypadKeyCodeOffset: d = -dt * s; break;
            case Qt::Key_PageDown:
            case Qt::Key_3 + KeypadKeyCodeOffset: d = 7 * dt * s; break;
            case Qt::Key_End:
            case Qt::Key_1 + KeypadKeyCodeOffset: d = -7 * dt * s; break;
            default: break;
        }
        const TVect p = movingatompos;
        // The shift is parallel to p: for p = (2, 1, -10) and d = 0.5 it is (-0.1, -0.05, 0.5),
        // which is p times -0.05. A zero depth has no such ratio and is skipped.
        if (d != 0 && p.z != 0) MoveMovingAtom(d * p.x / p.z, d * p.y / p.z, d);
        GenerateScene();
        DrawOnImage(true);
        if (selected.selnum >= 1 && selected.selnum <= 4) {
            WatchCurVari();
            watchselected();
        }
        return;
    }
    // Shift slows camera moves and turns to a fiftieth; zoom, arm length and shifts along the line
    // of sight ignore it.
    const double m = FShiftPressed ? 0.02 : 1.0;
    const double t = Options.msangstremsadd;
    const double r = Options.mssceneradsadd;
    const double z = Options.mskamzmult;
    const double vy = static_cast<double>(Options.VyKoef);
    const auto held = [this](TMotionButton b) { return MotionButtonHeld(b); };
    if (held(mbMoveLeft)) MoveKamera(dt * t * m, 0, 0);
    if (held(mbMoveRight)) MoveKamera(-dt * t * m, 0, 0);
    if (held(mbMoveDown)) MoveKamera(0, dt * t * vy * m, 0);
    if (held(mbMoveUp)) MoveKamera(0, -dt * t * vy * m, 0);
    const bool atomsdragged = FSpecMoving != 0 || FAtomDragActive || FMoveRotateDraggedFragment;
    // The sideways and vertical camera moves above have already been applied. Returning from this
    // branch keeps the same rotation buttons from also turning the scene.
    if (atomsdragged && FDraggingType == 1 && FMoveRotateDraggedFragment) {
        // The dragged fragment: turned about the bond to its base, its arm lengthened or
        // shortened, its target pushed along the line of sight.
        Watchmovingatompos();
        const double s = Options.msatomsmalladd;
        // With both buttons held, plus wins, here and for the arm below. Each changed parameter is
        // followed by MoveRotateAtomsByGeomRotator, which applies it to the atoms.
        if (held(mbRotYPlus) || held(mbRotYMin)) {
            const double angle = held(mbRotYPlus) ? dt * r : -dt * r;
            FDragTurnAngle += angle * 0.5 * m;
            MoveRotateAtomsByGeomRotator();
        }
        if (held(mbRotZPlus) || held(mbRotZMin)) {
            FDragArmLength += held(mbRotZPlus) ? -dt * t * 0.1 : dt * t * 0.1;
            MoveRotateAtomsByGeomRotator();
        }
        if ((held(mbMoveForward) || held(mbMoveBack)) && movingatompos.z != 0) {
            const double e = held(mbMoveForward) ? 7 * dt * s : -7 * dt * s;
            const TVect p = movingatompos;
            // The shift is built in the camera's axes, where z is the depth, so UnderRotate must
            // turn it before it is added to the target.
            double x = 0.3 * e * p.x / p.z, y = 0.3 * e * p.y / p.z, zz = 0.3 * e;
            UnderRotate(x, y, zz);
            FDragTargetPos = SumVects(FDragTargetPos, {x, y, zz});
            MoveRotateAtomsByGeomRotator();
        }
        GenerateScene();
        DrawOnImage(true);
        return;
    }
    if (held(mbMoveBack) || held(mbMoveForward)) {
        if (!atomsdragged) {
            if (held(mbMoveBack)) MoveKamera(0, 0, dt * t * m);
            if (held(mbMoveForward)) MoveKamera(0, 0, -dt * t * m);
        } else {
            Watchmovingatompos();
            const double s = Options.msatomsmalladd;
            const TVect p = movingatompos;
            // A zero depth is replaced by 1 to avoid the division; the step along z is still made.
            const double pz = p.z != 0 ? p.z : 1.0;
            if (held(mbMoveBack)) DoMove({7 * dt * s * p.x / pz, 7 * dt * s * p.y / pz, 7 * dt * s});
            if (held(mbMoveForward)) DoMove({-7 * dt * s * p.x / pz, -7 * dt * s * p.y / pz, -7 * dt * s});
        }
    }
    if (held(mbZoomIn)) {
        // The exponent makes zoom independent of how time is split: two steps of 10 multiply to
        // the same factor as one of 20. kamzy is derived from kamzx to keep their ratio at vy.
        kamzx *= std::exp(dt * z);
        kamzy = kamzx * vy;
    }
    if (held(mbZoomOut)) {
        kamzx /= std::exp(dt * z);
        kamzy = kamzx * vy;
    }
    if (held(mbRotXPlus)) DoRotate(0, dt * r * vy * m);
    if (held(mbRotXMin)) DoRotate(0, -dt * r * vy * m);
    if (held(mbRotYPlus)) DoRotate(1, dt * r * m);
    if (held(mbRotYMin)) DoRotate(1, -dt * r * m);
    if (held(mbRotZPlus)) DoRotate(2, dt * r * vy * m);
    if (held(mbRotZMin)) DoRotate(2, -dt * r * vy * m);
    DrawOnImage(true);
}

void TMainForm::DoMove(const TVect& addvect) {
    double x = addvect.x, y = addvect.y, z = addvect.z;
    // The vector is signed like a camera shift, so atoms go the opposite way. This case passes it
    // on in the camera's axes, while MoveGroup below gets it after UnderRotate.
    if (FMoveRotateDraggedFragment && FDraggingType == 0) {
        MoveMovingAtom(-x, -y, -z);
        GenerateScene();
        return;
    }
    // Such a fragment is placed by its turn angle, arm length and target, which DoExecute changes,
    // so a plain shift is ignored.
    if (FMoveRotateDraggedFragment && FDraggingType == 1) return;
    UnderRotate(x, y, z);
    MoveGroup(FMovingAtoms, {-x, -y, -z});
    GenerateScene();
}

// ---------------------------------------------------------------------------------
// Camera commands

void TMainForm::AnimateMoveRotation(const TPosition& newkamera, const TVect& animrotpos, double time) {
    // ProcessMessages in the loop can deliver another camera command; it is ignored until this
    // animation ends.
    if (FMoveRotAnimating) return;
    const TVect d = SubstrVects(newkamera.pos, Kamera.pos);
    const bool samerotation = MatrixIsBlank(MultMatrixes(UnderMatrix(newkamera.rotmatrix), Kamera.rotmatrix));
    // The limit is on the squared distance, so moves shorter than 1e-9 count as none.
    if (ScalMult(d, d) < 1e-18 && samerotation) return;
    FMoveRotAnimating = true;
    const TPosition oldkamera = Kamera;
    const std::uint32_t start = GetTickCount();
    try {
        for (;;) {
            // Progress follows the clock, not a frame count: 350 ms into 700 gives 0.5. A time of
            // zero or less jumps to the end in one frame, and clamping f to 1 makes the last frame
            // the exact target.
            double f = time > 0 ? static_cast<std::uint32_t>(GetTickCount() - start) / time : 1.0;
            if (f >= 1) f = 1;
            Kamera = MiddlePosition(oldkamera, newkamera, animrotpos, f);
            DrawOnImage(true);
            ProcessMessages();
            if (f >= 1) break;
        }
    } catch (...) {
        // Left set, the flag would make every later animation return at once.
        FMoveRotAnimating = false;
        throw;
    }
    FMoveRotAnimating = false;
}

void TMainForm::AnimateMove(const TVect& movevect, double time) {
    TPosition newkamera = Kamera;
    // The given vector is in the camera's axes, whereas Kamera.pos is in the scene's.
    const TVect world = UnderRotateVect(movevect, Kamera.rotmatrix);
    newkamera.pos = SumVects(Kamera.pos, world);
    AnimateMoveRotation(newkamera, NilVect(), time);
}

void TMainForm::ScaleSceneToFit() {
    if (AtomsCount <= 0) return;
    // The fit depends on the picture's size, so the size is synchronised before MoveToScale.
    SyncImageSize();
    MoveKamera(MoveToScale());
    OrderDrawing(true);
}

void TMainForm::scaletofitactionExecute() {
    if (AtomsCount <= 0) return;
    SyncImageSize();
    const TVect mts = MoveToScale();
    // Time grows with distance up to a cap: a length of 10 takes 340 ms, and from 28 on it is 700.
    AnimateMove(mts, std::min(20.0 * std::sqrt(ScalMult(mts, mts)) + 140.0, 700.0));
}

void TMainForm::movekameratoedgeactionExecute() {
    SyncImageSize();
    const TPosition newkamera = NewKamPosForBestView();
    const TVect centre = MidOfAll();
    try {
        AnimateMoveRotation(newkamera, centre, 120.0 * AngleBetweenPositions(Kamera, newkamera) + 120.0);
    } catch (const std::exception&) {
        // A failed animation leaves the camera where it stopped.
    }
}

void TMainForm::setrotcenteractionExecute() {
    RotationPoint = selected.selnum > 0 ? MidOfSelected() : MidOfVisible();
}

void TMainForm::isombuttonClick() {
    if (Isometry) {
        // A click may have unchecked the action already, so choosing the current mode again
        // restores its mark.
        FIsomAction->setChecked(true);
        return;
    }
    FIsomAction->setChecked(true);
    FPerspAction->setChecked(false);
    // Saved before the angle changes, and just when leaving perspective, so that perspbuttonClick
    // can restore the zoom.
    lastkamzx = kamzx;
    SetAngleOfView(ViewAngles[1]);
    MoveKamera(MoveToScale());
    FMotionButtons[mbMoveForward]->setEnabled(false);
    FMotionButtons[mbMoveBack]->setEnabled(false);
    Isometry = true;
    OrderDrawing(true);
}

void TMainForm::perspbuttonClick() {
    if (!Isometry) {
        FPerspAction->setChecked(true);
        return;
    }
    FPerspAction->setChecked(true);
    FIsomAction->setChecked(false);
    kamzx = lastkamzx;
    // Only kamzx was saved, so kamzy is derived again, and both are set before the camera is
    // fitted.
    kamzy = kamzx * static_cast<double>(Options.VyKoef);
    if (AtomsCount > 0) MoveKamera(MoveToScale());
    FMotionButtons[mbMoveForward]->setEnabled(true);
    FMotionButtons[mbMoveBack]->setEnabled(true);
    Isometry = false;
    OrderDrawing(true);
}

void TMainForm::showfpsactionExecute() {
    fpscounting = !fpscounting;
    FDrawTimeLabel->clear();
    FAllTimeLabel->clear();
    FFpsLabel->clear();
    fpsnum = fpstime = allnum = alltime = 0;
    // Forgets the last frame's end, so the pause before counting resumes is not taken for a frame
    // interval.
    lastfinishedtime = 0;
}

void TMainForm::countfpsactionExecute() {
    // Setting Tag alone makes the button count as held without showing it down; the scene turns
    // until the Tag is cleared.
    FMotionButtons[mbRotZMin]->Tag = 1;
    // Drawn before the counters are reset, so this frame stays out of the averages.
    DrawOnImage(true);
    showfpsactionExecute();
    EnableMoving();
}

void TMainForm::watchkamposClick() {
    setWindowTitle(QString::fromStdString("(" + FloatToStr(Kamera.pos.x) + ";" + FloatToStr(Kamera.pos.y) + ";" +
                                          FloatToStr(Kamera.pos.z) + ")"));
}

}  // namespace qm

// Drag mode and atom drags, moving and editing the overlay objects, and putting lines,
// pointers, text labels and embedded pictures on the picture.
#include <QAction>
#include <QEventLoop>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRubberBand>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/CurVari.h"
#include "current/MolObjects.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/qm_exception.h"
#include "foundation/ui/Lightbutton_u.h"
#include "platform/graphics_records.h"
#include "platform/tick_source.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_ole.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm {

// Turns mouse gestures on the picture into atom drags, moves and edits of overlay objects, and new
// lines, pointers, labels and embedded pictures. A gesture runs by exchanging the handlers of
// FImage1: its start installs the move and release handlers, and the release ends with
// SetIdleMouseHandlers. Mouse events count y down from the top, while overlay objects count it up
// from the bottom, which explains the repeated ImageHeight - y - 1. Atom drags go the other way
// round from drawing: a shift seen on the screen is scaled by the atom's depth and turned back to
// world orientation before it is added to positions.
TVect movingatompos;

namespace {

// Does not check the index, so the caller must know that it lies in 0..AtomsCount - 1.
TAtom& AtomAt(std::int32_t i) { return *atoms[static_cast<std::size_t>(i)]; }

// A shift given in view orientation turned to world orientation.
TVect ToWorld(double x, double y, double z) {
    // UnderRotate changes its arguments in place, and they are this function's own copies.
    UnderRotate(x, y, z);
    return {x, y, z};
}

}  // namespace

// Needs FEditMenu and FImageToolsBar to exist. The one drag mode action serves both the menu and
// the toolbar, so its check mark and shortcut stay the same in both places.
void TMainForm::BuildDragging() {
    FEditModeAction = new QAction("Drag atoms", this);
    FEditModeAction->setObjectName("EditModeaction");
    FEditModeAction->setCheckable(true);
    FEditModeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The signal triggered comes from the user's choice and not from setChecked(), so code that
    // sets the check mark must call SetEditing itself.
    connect(FEditModeAction, &QAction::triggered, this, [this] { EditModeactionExecute(); });
    FEditMenu->addSeparator();
    FEditMenu->addAction(FEditModeAction);
    QMenu* types = FEditMenu->addMenu("Dragging type");
    types->setObjectName("Draggingtype1");
    static const char* const captions[3] = {"Atoms", "Fragments", "Molecules"};
    // The loop index is the dragging type itself: 0 moves one atom, 1 a fragment, 2 a molecule.
    // The handler captures it by value, as the loop variable is gone when the user clicks.
    for (int t = 0; t < 3; ++t) {
        QAction* a = types->addAction(captions[t], this, [this, t] { SetCurDraggingType(t); });
        a->setCheckable(true);
        a->setObjectName(QString("DraggingType%1").arg(t));
        FDraggingTypeActions[static_cast<std::size_t>(t)] = a;
    }
    FImageToolsBar->addSeparator();
    FImageToolsBar->addAction(FEditModeAction);
    if (QWidget* button = FImageToolsBar->widgetForAction(FEditModeAction)) button->setObjectName("DragModeButton");
    for (QAction* a : FDraggingTypeActions) FImageToolsBar->addAction(a);
    // The mode starts unchecked, so this call greys out the three type actions. It has to come
    // after the loop that fills FDraggingTypeActions.
    WatchSupplButtonsEnabled();

    FAddObjectBar = addToolBar("Auxiliary objects");
    FAddObjectBar->setObjectName("addobjectbar");
    FAddLineButton = FAddObjectBar->addAction("Line", this, [this] { addlinebuttonClick(); });
    FAddLineButton->setObjectName("addlinebutton");
    FAddPointerButton = FAddObjectBar->addAction("Pointer", this, [this] { addpointerbuttonClick(); });
    FAddPointerButton->setObjectName("addpointerbutton");
    FAddLabelButton = FAddObjectBar->addAction("Text", this, [this] { addlabelbuttonClick(); });
    FAddLabelButton->setObjectName("addlabelbutton");
    FAddOleButton = FAddObjectBar->addAction("Ole object", this, [this] { addolebuttonClick(); });
    FAddOleButton->setObjectName("addolebutton");
    FAddObjectBar->hide();
    AddToolBarToggle("Auxiliary objects", *FAddObjectBar);

    // ObjectMoved asks for a label's font through this function. The font passed in changes only
    // when the user accepts the dialog.
    FontChooser = [this](TFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), this);
        if (ok) AssignQFont(font, chosen);
        return ok;
    };
}

// ---------------------------------------------------------------------------------
// Drag mode

void TMainForm::EditModeactionExecute() {
    SetEditing(FEditModeAction->isChecked());
    WatchSupplButtonsEnabled();
}

void TMainForm::SetEditing(bool value) {
    FEditing = value;
    SetStatusText(value ? "Dragging mode" : "Selection mode");
    // Leaving the mode takes back what EnableAtomDragging set: the button lighting and the flag
    // for the dragged fragment. Both outlast a single drag, so the motion buttons can still act on
    // the fragment after the mouse is released.
    if (!value) {
        for (TLightButton* b : FMotionButtons) b->DisableCustomLighting();
        FMoveRotateDraggedFragment = false;
    }
}

void TMainForm::WatchSupplButtonsEnabled() {
    // The null checks here and in the loop let this run before BuildDragging has created the
    // actions; the mode then counts as off.
    const bool on = FEditModeAction != nullptr && FEditModeAction->isChecked();
    for (QAction* a : FDraggingTypeActions)
        if (a != nullptr) a->setEnabled(on);
    // With the mode off the buttons go back to the pictures of type 0, which also shows again
    // those that type 1 hides.
    if (!on) DrawAllImagesOnButtons(0);
}

// ---------------------------------------------------------------------------------
// Atom drags

void TMainForm::EnableAtomDragging(std::int32_t atomnum, int dragtype) {
    // Starts a drag of the given atom, which must be a valid index. Everything the move handler
    // reads is prepared first, and the mouse handlers are installed at the very end.
    FAtomDragActive = true;
    FDraggingType = dragtype;
    fmovingatom = atomnum;
    FDragStartPos = AtomAt(atomnum).pos;
    if (FDraggingType == 1) {
        const TMolData mol = GetCurMolData();
        std::int32_t base = -1;
        const std::optional<TIntArray> fragment = mol.GetRadicalFragmentByAtom(atomnum, base);
        if (fragment && base >= 0) {
            // The rotator is prepared once, from the geometry at the start of the drag. Later
            // moves are again worked out from FDragStartPos, so rounding errors do not add up from
            // one mouse event to the next.
            FGeomRotator.PrepareForRotationByMolData(mol, *fragment);
            FRotCentPos = mol.Atom(base).Pos;
            FDragTargetPos = FDragStartPos;
            // Distance from the base atom to the grabbed one. It is held fixed through the drag,
            // so the fragment swings about its base without stretching the bond.
            FDragArmLength = std::sqrt(CoordsDist2(FRotCentPos, FDragStartPos));
            FDragTurnAngle = 0;
            SetVariesForMovingAtom(atomnum, base);
        } else {
            // No fragment with a base atom was found, so the drag goes on as that of a single
            // atom. Changing the member matters, because AtomMoving chooses its case by it.
            FDraggingType = 0;
            SetVariesForMovingAtom(-1, -1);
        }
    } else if (FDraggingType == 0) {
        SetVariesForMovingAtom(atomnum, -1);
    }
    // The list is taken once at the start, so bonds that change during the drag do not change
    // which atoms move.
    if (FDraggingType == 2) FMovingAtoms = GetCurMolData().AllBondedAtoms(atomnum, false);
    for (TLightButton* b : FMotionButtons) b->SetCustomLighting(0.75);
    FMoveRotateDraggedFragment = true;
    GenerateScene();
    OrderDrawing(true);
    FImage1->OnMouseMove = [this](const TPictureMouseEvent& ev) { AtomMoving(ev); };
    FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { AtomMoved(ev); };
}

// Ends the drag state and gives the mouse back to the idle handlers in place of the two set in
// EnableAtomDragging. It does not redraw; AtomMoved does that afterwards.
void TMainForm::DisableAtomDragging() {
    FAtomDragActive = false;
    FSpecMoving = 0;
    ResetVariesForMovingAtom();
    SetIdleMouseHandlers();
    WatchMovingEnabled();
}

// Refreshes movingatompos with the dragged atom's position in view orientation, whose z is the
// depth AtomMoving scales by. With no valid atom the old value stays.
void TMainForm::Watchmovingatompos() {
    if (fmovingatom < 0 || fmovingatom >= AtomsCount) return;
    movingatompos = AtomAt(fmovingatom).pos;
    MoveRotate(movingatompos);
}

// The shift is given along the axes of the view, so it is turned to world orientation before it is
// added.
void TMainForm::MoveMovingAtom(double addx, double addy, double addz) {
    if (fmovingatom < 0 || fmovingatom >= AtomsCount) return;
    TAtom& atom = AtomAt(fmovingatom);
    atom.pos = SumVects(atom.pos, ToWorld(addx, addy, addz));
}

void TMainForm::MoveRotateAtomsByGeomRotator() {
    if (fmovingatom < 0 || fmovingatom >= AtomsCount) return;
    // The mouse may carry the target to any distance from the base, so just its direction is used
    // and the length is set back to the arm. With the base at the origin, an arm of 1.5 and the
    // target at (3, 0, 4), r is 5 and the vector becomes (0.9, 0, 1.2), again 1.5 long.
    TVect direction = SubstrVects(FDragTargetPos, FRotCentPos);
    const double r = direction.VectRad();
    // A target exactly on the base has no direction; the z axis is taken then, which avoids a
    // division by zero.
    direction = r > 0 ? MultVect(direction, FDragArmLength / r) : TVect{0, 0, FDragArmLength};
    FGeomRotator.MoveRotateFromOrigin(FRotCentPos, FDragStartPos, SumVects(FRotCentPos, direction), FDragTurnAngle);
    for (std::int32_t k = 0; k < FGeomRotator.GetSelAtomsCount(); ++k) {
        const std::int32_t a = FGeomRotator.GetSelAtom(k);
        if (a >= 0 && a < AtomsCount) AtomAt(a).pos = FGeomRotator.GetNewCoord(a);
    }
}

void TMainForm::AtomMoving(const TPictureMouseEvent& e) {
    const int dx = e.x - flastx;
    // Reversed on purpose, so that upward is positive: moving from y 200 to 190 gives 10.
    const int dy = flasty - e.y;
    flastx = e.x;
    flasty = e.y;
    // The depth must be that of the atom's present place, which the previous event may have
    // changed.
    Watchmovingatompos();
    const double pz = movingatompos.z;
    // In perspective a pixel covers more space the farther away it is, so the pixel shift grows in
    // proportion to the depth: at twice the depth the same mouse movement gives twice the shift.
    // This keeps the atom under the pointer.
    const TVect shift = ToWorld(dx / kamzx * pz, dy / kamzy * pz, 0);
    // The atoms moved, for the scene to put only their figures in place.
    thread_local std::vector<std::int32_t> moved;
    // The vector keeps its memory from one event to the next, and with it the old indexes, so it
    // has to be emptied first.
    moved.clear();
    switch (FDraggingType) {
        case 0:
            AtomAt(fmovingatom).pos = SumVects(AtomAt(fmovingatom).pos, shift);
            moved.push_back(fmovingatom);
            break;
        case 1:
            // The target follows the mouse freely, while the atoms follow it only as far as the
            // fixed arm allows.
            FDragTargetPos = SumVects(FDragTargetPos, shift);
            MoveRotateAtomsByGeomRotator();
            for (std::int32_t k = 0; k < FGeomRotator.GetSelAtomsCount(); ++k) {
                const std::int32_t a = FGeomRotator.GetSelAtom(k);
                if (a >= 0 && a < AtomsCount) moved.push_back(a);
            }
            break;
        default:
            for (const std::int32_t a : FMovingAtoms)
                if (a >= 0 && a < AtomsCount) {
                    AtomAt(a).pos = SumVects(AtomAt(a).pos, shift);
                    moved.push_back(a);
                }
            break;
    }
    // A full GenerateScene on each mouse event is avoided here; AtomMoved runs it once at the end.
    GenerateSceneAfterMove(moved);
    DrawOnImage(true);
    if (selected.selnum >= 1 && selected.selnum <= 4) {
        WatchCurVari();
        watchselected();
    }
}

void TMainForm::AtomMoved(const TPictureMouseEvent& /*e*/) {
    // The drag state is cleared before the scene is generated and the change reported, so both see
    // a finished drag. AtomsChanged is called once for the whole drag, not for each step.
    DisableAtomDragging();
    GenerateScene();
    OrderDrawing(true);
    AtomsChanged(false, "Drag atoms");
    GeometryChanged();
}

// ---------------------------------------------------------------------------------
// Overlay objects: font and pen on a right click, text on a double click

void TMainForm::ObjectMoving(const TPictureMouseEvent& e) {
    if (SelectedObject == nullptr) return;
    // Passes the pointer's position and its shift since the last event, both with y upward. The
    // last position is stored afterwards, as the shift is computed from it.
    SelectedObject->AddToPos(e.x, ImageHeight - e.y - 1, e.x - flastx, flasty - e.y);
    flastx = e.x;
    flasty = e.y;
    DrawOnImage(false);
}

void TMainForm::ObjectMoved(const TPictureMouseEvent& e) {
    // Comes first because the dialogs and the text box below run their own event loops, and mouse
    // moves during them must no longer drag the object.
    SetIdleMouseHandlers();
    const std::uint32_t now = GetTickCount();
    TPutingFigure* object = SelectedObject;
    // Casting a null pointer gives null, so these lines also work with nothing selected.
    auto* label = dynamic_cast<TPutingLabel*>(object);
    auto* line = dynamic_cast<TPutingLine*>(object);
    auto* arc = dynamic_cast<tputingarc*>(object);
    auto* ole = dynamic_cast<TPutingOle*>(object);
    // Edits a copy of the pen and stores it only if the editor returns true. For an object that is
    // neither a line nor an arc it does nothing.
    const auto editpen = [&] {
        if (!MainFormLinks.EditPen) return;
        if (line != nullptr) {
            TPen pen = line->fpen;
            if (MainFormLinks.EditPen(pen)) line->SetPen(pen);
        } else if (arc != nullptr) {
            TPen pen = arc->fpen;
            if (MainFormLinks.EditPen(pen)) arc->SetPen(pen);
        }
    };
    // A quick right click is measured from the press, so a long right drag opens no dialog. The
    // unsigned difference stays right when the tick counter wraps: from 4294967290 to 10 it gives
    // 16.
    if (object != nullptr && e.button == Qt::RightButton &&
        static_cast<std::uint32_t>(now - FLastMouseDownTime) < maxclickinterval) {
        if (label != nullptr) {
            TFont font = label->ffont;
            if (FontChooser && FontChooser(font)) {
                // The old size must be read before SetFont, which changes it.
                const std::int32_t oldwidth = label->fwidth;
                const std::int32_t oldheight = label->fheight;
                label->SetFont(font);
                // Keeps the centre of the label in place. If it grows from 40 by 10 to 60 by 14,
                // it moves 10 to the left and 2 up. The qualified name calls the base version even
                // for a derived label.
                label->TPutingLabel::AddToPos(0, 0, (oldwidth - label->fwidth) / 2, (label->fheight - oldheight) / 2);
                if (auto* figurelabel = dynamic_cast<TFigureLabel*>(label)) {
                    figurelabel->UpdatePositions();
                    figurelabel->UpdateSource();
                }
            }
        } else if (ole != nullptr) {
            ole->EditProperties();
        } else {
            editpen();
        }
    } else if (object != nullptr && e.button == Qt::LeftButton &&
               static_cast<std::uint32_t>(now - FLastMouseUpTime) < maxdoubleclickinterval) {
        if (label != nullptr) {
            // Cancelling returns the old text, so the label is then set to what it already had.
            label->SetText(EditStringInPlace(label->fText, label->ffont, label->fpos.x, label->fpos.y, label->fwidth));
            if (auto* figurelabel = dynamic_cast<TFigureLabel*>(label)) figurelabel->UpdateSource();
        } else if (ole != nullptr) {
            ole->EditObject();
        } else {
            editpen();
        }
    }
    // The clock is read anew because a dialog or the text box may have been open for long since
    // now was taken. The next double click is measured from here.
    FLastMouseUpTime = GetTickCount();
    DrawOnImage(false);
}

// Opens a text box on the picture and returns only when the user has finished, running a nested
// event loop meanwhile. Other events are still handled during that time, so callers must not count
// on the form's state staying the same. The box is created at first use, belongs to FImage1 and is
// then reused.
std::string TMainForm::EditStringInPlace(const std::string& text, const TFont& font, int x, int y, int width) {
    if (FInPlaceEdit == nullptr) {
        FInPlaceEdit = new QLineEdit(FImage1);
        FInPlaceEdit->setObjectName("InPlaceEdit");
        FInPlaceEdit->setFrame(false);
    }
    QLineEdit& edit = *FInPlaceEdit;
    // The picture's keys (Enter, the arrows) belong to the box while it is open.
    const bool hadshortcuts = FImageActive;
    DisableShortCuts();
    edit.setFont(ToQFont(font));
    edit.setText(QString::fromStdString(text));
    const int height = edit.sizeHint().height();
    // Turns the upward y back into widget coordinates. The width of at least 40 leaves room to
    // type in an empty or very narrow label.
    edit.setGeometry(x, ImageHeight - 1 - y, std::max(width, 40), height);
    edit.show();
    edit.raise();
    edit.setFocus();
    edit.selectAll();
    QEventLoop loop;
    bool cancelled = false;
    // Qt sends editingFinished on Enter and also when the box loses focus, so clicking elsewhere
    // accepts the text.
    const QMetaObject::Connection finished = connect(&edit, &QLineEdit::editingFinished, &loop, &QEventLoop::quit);
    // Works while the box itself has the focus, and goes away with this call, so no shortcuts pile
    // up on the reused box.
    QShortcut escape(QKeySequence(Qt::Key_Escape), &edit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(&escape, &QShortcut::activated, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    loop.exec();
    // Done before the box is hidden, since hiding takes its focus and could send editingFinished
    // again.
    disconnect(finished);
    const std::string result = cancelled ? text : edit.text().toStdString();
    edit.hide();
    // Restored only if they were on at entry, so editing does not switch on shortcuts that were
    // off.
    if (hadshortcuts) EnableShortCuts();
    return result;
}

// ---------------------------------------------------------------------------------
// Putting lines, pointers, labels and embedded pictures

void TMainForm::ShowPutButtonPressed(QAction* button, bool pressed) {
    auto* widget = qobject_cast<QToolButton*>(FAddObjectBar->widgetForAction(button));
    if (widget == nullptr) return;
    widget->setDown(pressed);
    widget->setStyleSheet(pressed ? "background-color: white;" : "");
}

// Arms the picture for one line: the button stays down until LinePut releases it. Pointers share
// the same handlers, and FPutPointer tells LinePut which of the two to create.
void TMainForm::addlinebuttonClick() {
    ShowPutButtonPressed(FAddLineButton, true);
    FPutPointer = false;
    FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { PutLine(e); };
    CancelDrawFine();
}

void TMainForm::addpointerbuttonClick() {
    ShowPutButtonPressed(FAddPointerButton, true);
    FPutPointer = true;
    FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { PutLine(e); };
    CancelDrawFine();
}

void TMainForm::addlabelbuttonClick() {
    ShowPutButtonPressed(FAddLabelButton, true);
    FPutOle = false;
    FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { PutLabel(e); };
    CancelDrawFine();
}

void TMainForm::addolebuttonClick() {
    ShowPutButtonPressed(FAddOleButton, true);
    FPutOle = true;
    FImage1->OnMouseDown = [this](const TPictureMouseEvent& e) { PutLabel(e); };
    CancelDrawFine();
}

void TMainForm::PutLine(const TPictureMouseEvent& e) {
    Firstx = e.x;
    // The anchor is kept with y upward, as the objects need it; the rubber band converts it back
    // for the widget.
    Firsty = ImageHeight - e.y - 1;
    FImage1->OnMouseMove = [this](const TPictureMouseEvent& ev) { LinePuting(ev); };
    FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { LinePut(ev); };
}

void TMainForm::LinePuting(const TPictureMouseEvent& e) {
    if (FRubberBand == nullptr) FRubberBand = new QRubberBand(QRubberBand::Line, FImage1);
    const QPoint first(Firstx, ImageHeight - 1 - Firsty);
    // A drag to the left or upward gives a rectangle with negative size, which normalized() puts
    // right. The added pixel widens the band so that a level or upright line can be seen.
    FRubberBand->setGeometry(QRect(first, QPoint(e.x, e.y)).normalized().adjusted(0, 0, 1, 1));
    FRubberBand->show();
}

void TMainForm::LinePut(const TPictureMouseEvent& e) {
    if (FRubberBand != nullptr) FRubberBand->hide();
    ShowPutButtonPressed(FPutPointer ? FAddPointerButton : FAddLineButton, false);
    const TPoint first{Firstx, Firsty};
    const TPoint last{e.x, ImageHeight - e.y - 1};
    const TPen& pen = info->captionstyle.flinepen;
    std::unique_ptr<TPutingFigure> object;
    if (FPutPointer) object = std::make_unique<TPutingStaticPointer>(first, last, pen);
    else object = std::make_unique<TPutingStaticLine>(first, last, pen);
    // AddObject takes over ownership, and the pointer it returns becomes the selection.
    SelectedObject = AddObject(std::move(object));
    UnitePuting();
    SetIdleMouseHandlers();
    OrderDrawing(false);
}

void TMainForm::PutLabel(const TPictureMouseEvent& e) {
    Firstx = e.x;
    Firsty = ImageHeight - e.y - 1;
    FImage1->OnMouseMove = [this](const TPictureMouseEvent& ev) { LabelPuting(ev); };
    FImage1->OnMouseUp = [this](const TPictureMouseEvent& ev) { LabelPut(ev); };
}

void TMainForm::LabelPuting(const TPictureMouseEvent& e) {
    if (FRubberBand == nullptr) FRubberBand = new QRubberBand(QRubberBand::Rectangle, FImage1);
    const QPoint first(Firstx, ImageHeight - 1 - Firsty);
    FRubberBand->setGeometry(QRect(first, QPoint(e.x, e.y)).normalized());
    FRubberBand->show();
}

void TMainForm::LabelPut(const TPictureMouseEvent& e) {
    if (FRubberBand != nullptr) FRubberBand->hide();
    const int y = ImageHeight - e.y - 1;
    // The corners may be dragged in any order. With ImageHeight 300, a press at (120, 200) and a
    // release at (40, 150) give Firsty 99 and y 149, so left is 40, top 149, width 80 and height
    // 50. The top is the larger value because y counts upward.
    const int left = std::min(Firstx, e.x);
    const int top = std::max(Firsty, y);
    const int width = std::abs(e.x - Firstx);
    const int height = std::abs(y - Firsty);
    if (FPutOle) {
        ShowPutButtonPressed(FAddOleButton, false);
        try {
            SelectedObject = AddObject(std::make_unique<TPutingOle>(left, top, width, height));
            UnitePuting();
        } catch (const Exception& ex) {
            // The picture goes back to its normal state before the reason is shown.
            SetIdleMouseHandlers();
            OrderDrawing(false);
            Ui().ShowError(ex.what());
            return;
        }
    } else {
        ShowPutButtonPressed(FAddLabelButton, false);
        TFont font = info->captionstyle.ffont;
        // The height of the drawn frame sets the size of the letters.
        font.Height = height;
        // A frame of 5 pixels or less counts as a mere click: no label is made, and the mode ends
        // as usual.
        if (width > 5) {
            TPutingFigure* added = AddObject(std::make_unique<TStaticLabel>("", TPoint{left, top}, font));
            // AddObject returns the object it was just given, so its type is known and no checked
            // cast is needed.
            auto* label = static_cast<TStaticLabel*>(added);
            UnitePuting();
            // The label is already in the scene while the user types. Cancelling gives back the
            // empty string passed here.
            label->SetText(EditStringInPlace("", font, left, top, width));
            SelectedObject = label;
            UnitePuting();
        }
    }
    SetIdleMouseHandlers();
    OrderDrawing(false);
}

}  // namespace qm

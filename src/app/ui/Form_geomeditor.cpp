// The selection display and the "Geometry editor" bar below the picture: the current
// parameter or the one selected atom's coordinates, "Set", "Show" and the two modes.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

#include "app/GeometryEditor.h"
#include "app/ui/Form.h"
#include "current/CurVari.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/ShownVaries.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// A picture of ui/pictures/ as a tool-button icon.
QIcon ToolPicture(const char* name) {
    constexpr int size = 24;
    QSvgRenderer renderer(QString(":/ui/pictures/%1.svg").arg(QString::fromLatin1(name)));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting. If the picture cannot
    // be loaded, the icon stays a blank 24 by 24 square instead of showing garbage.
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return QIcon(QPixmap::fromImage(image));
}

// The keys and focus of a value box: entering it takes the picture's shortcuts away so
// that typed digits and Delete go to the box, leaving gives them back, Escape leaves the
// box; in the value box a click cancels a pending anti-aliased redraw and Enter sets.
class TValueBoxWatcher : public QObject {
public:
    // The form is the QObject parent, so it frees the watcher and nobody else has to. Each box
    // gets a watcher of its own.
    TValueBoxWatcher(TMainForm& form, bool valuebox) : QObject(&form), fform(form), fvaluebox(valuebox) {}

protected:
    // Only Escape returns true and is swallowed here. Every other event is just observed and still
    // reaches the box, so typing, clicking and focus drawing work as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box == nullptr) return false;
        switch (event->type()) {
            case QEvent::FocusIn: fform.DisableShortCuts(); break;
            // A focus loss while the window is not active is ignored, leaving the shortcuts as
            // they were.
            case QEvent::FocusOut:
                // A box left for another control of the window or for the picture.
                if (fform.isActiveWindow()) fform.EnableShortCuts();
                break;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // Clearing the focus sends the box a FocusOut, so the branch above gives the
                    // shortcuts back; nothing more is needed here.
                    box->clearFocus();
                    return true;
                }
                break;
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // This calls the click handler directly, so a disabled "Set" button does not stop
                // it; the outcome of SetGeometryFromTexts decides what happens. In the coordinate
                // boxes Enter does nothing here.
                if (fvaluebox && (key == Qt::Key_Return || key == Qt::Key_Enter)) fform.setvaluebuttonClick();
                break;
            }
            case QEvent::MouseButtonPress:
                if (fvaluebox) fform.CancelDrawFine();
                break;
            default: break;
        }
        return false;
    }

private:
    TMainForm& fform;
    bool fvaluebox;
};

}  // namespace

// Creates the widgets first and fills them last: the closing watchselected(false) writes to the
// label, all four boxes and both buttons, so it must stay after their creation.
void TMainForm::BuildGeometryEditorBar() {
    FEditVariBar = new QToolBar("Geometry editor", this);
    FEditVariBar->setObjectName("editvaribar");
    FEditVariBar->setMovable(false);
    FEditVariBar->setIconSize(QSize(24, 24));
    auto* boxes = FVariBoxes = new QWidget(FEditVariBar);
    // As wide as the boxes shown, the buttons right after them.
    boxes->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(4, 0, 4, 0);
    // The label stands 3 pixels left of the value box.
    row->setSpacing(3);
    FVariAtomsLabel = new QLabel(boxes);
    FVariAtomsLabel->setObjectName("variatomslabel");
    FVariAtomsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(FVariAtomsLabel);
    // Adds one box to the row and hooks up its watcher. The order of the calls is the order on
    // screen.
    const auto box = [&](const char* name, int width, bool valuebox) {
        auto* edit = new QLineEdit(boxes);
        edit->setObjectName(name);
        edit->setFixedWidth(width);
        edit->installEventFilter(new TValueBoxWatcher(*this, valuebox));
        row->addWidget(edit);
        return edit;
    };
    FValueEdit = box("valueedit", 96, true);
    // Braced initializers are evaluated left to right, so the boxes enter the row as x, y, z and
    // the indices 0, 1, 2 match them.
    FCoordEdits = {box("xedit", 76, false), box("yedit", 76, false), box("zedit", 76, false)};
    FEditVariBar->addWidget(boxes);

    const auto button = [&](const char* name, const QString& text, const char* hint, auto handler) {
        auto* b = new QToolButton(FEditVariBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(QString::fromUtf8(hint));
        // Without focus of its own, a clicked button leaves the cursor in the box being edited. No
        // FocusOut is sent, so the picture's shortcuts stay off.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, handler);
        FEditVariBar->addWidget(b);
        return b;
    };
    FSetValueButton = button("setvaluebutton", "Set", "Set new value for current geometrical parameter",
                             [this] { setvaluebuttonClick(); });
    FShowVariButton = button("showvaributton", "Show", "Show current geometrical parameter on the screen",
                             [this] { showvaributtonClick(); });
    FEditVariBar->addSeparator();
    FSymModeButton =
        button("SymModeButton", QString(),
               "Adjust the position of two selected atoms when setting a new geometrical parameter",
               [this] { SymModeButtonClick(); });
    FAsymModeButton =
        button("AsymModeButton", QString(),
               "Adjust the position of one selected atom when setting a new geometrical parameter",
               [this] { AsymModeButtonClick(); });
    FSymModeButton->setIcon(ToolPicture("sym_mode"));
    FAsymModeButton->setIcon(ToolPicture("asym_mode"));
    // The two mode buttons are in no exclusive group; their click handlers keep exactly one of
    // them checked, starting with FSymModeButton.
    for (QToolButton* b : {FSymModeButton, FAsymModeButton}) b->setCheckable(true);
    FSymModeButton->setChecked(true);
    FSetValueButton->setEnabled(false);
    FShowVariButton->setEnabled(false);
    addToolBar(Qt::BottomToolBarArea, FEditVariBar);
    AddToolBarToggle("Geometry editor", *FEditVariBar)->setObjectName("GeomEditorToolAction");
    // False leaves the status line untouched while the bar is being built.
    watchselected(false);
}

// WatchShortCutsEnabled asks this before it turns the shortcuts on, so that they do not come back
// while a value is being typed. With no focused widget the answer is false.
bool TMainForm::GeometryBoxFocused() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == FValueEdit || focus == FCoordEdits[0] || focus == FCoordEdits[1] ||
                                focus == FCoordEdits[2]);
}

void TMainForm::watchselected() { watchselected(true); }

// Brings the whole bar in line with one GeometryBarState snapshot. Box texts are overwritten, so
// anything typed but not yet set is lost.
void TMainForm::watchselected(bool showtextinstatusbar) {
    const TGeometryBarState s = GeometryBarState();
    FVariAtomsLabel->setVisible(s.hasparam || s.onecoords);
    FVariAtomsLabel->setText(QString::fromStdString(s.label));
    FValueEdit->setVisible(s.hasparam);
    FValueEdit->setText(QString::fromStdString(s.value));
    for (std::size_t i = 0; i < FCoordEdits.size(); ++i) {
        FCoordEdits[i]->setVisible(s.onecoords);
        // The coordinates are used only when onecoords holds; otherwise the hidden boxes are
        // emptied, so no old numbers stay behind for setvaluebuttonClick to read.
        FCoordEdits[i]->setText(s.onecoords ? QString::fromStdString(s.coords[i]) : QString());
    }
    FSetValueButton->setEnabled(s.setenabled);
    FShowVariButton->setEnabled(s.showenabled);
    // The bar's room follows the boxes shown and the label's text now.
    FVariBoxes->layout()->activate();
    FVariBoxes->updateGeometry();
    if (showtextinstatusbar) SetStatusText(SelectionStatusText());
}

void TMainForm::deselectall() {
    // The selection is emptied first, so that the scene, the bar and the status text that follow
    // are made from the new state.
    selected.DeselectAll();
    GenerateScene();
    OrderDrawing(true);
    watchselected();
}

// The light counterpart of watchselected: it refreshes texts only, not the label, visibility or
// button states. A missing value leaves its boxes as they are.
void TMainForm::WatchVari() {
    if (const std::optional<std::string> value = CurVariValueText()) FValueEdit->setText(QString::fromStdString(*value));
    if (const auto coords = OneSelectedAtomCoordTexts())
        for (std::size_t i = 0; i < FCoordEdits.size(); ++i) FCoordEdits[i]->setText(QString::fromStdString((*coords)[i]));
}

void TMainForm::setvaluebuttonClick() {
    const std::array<std::string, 3> coords = {FCoordEdits[0]->text().toStdString(),
                                               FCoordEdits[1]->text().toStdString(),
                                               FCoordEdits[2]->text().toStdString()};
    // All four texts are passed, hidden boxes included, and the called function reports which kind
    // of change it made. The mode goes along as one bool, true for FSymModeButton.
    const TGeometrySetOutcome outcome =
        SetGeometryFromTexts(FValueEdit->text().toStdString(), coords, FSymModeButton->isChecked());
    // Nothing and Refused return before any redraw and leave the typed text in place, so a refused
    // entry can be corrected.
    switch (outcome.result) {
        case TGeometrySetResult::Nothing: return;
        case TGeometrySetResult::Refused: Ui().ShowError(outcome.message); return;
        case TGeometrySetResult::Coordinates:
        case TGeometrySetResult::Parameter: break;
    }
    GenerateScene();
    OrderDrawing(true);
    // After a parameter is set, the box shows the value read back rather than the text as typed.
    if (outcome.result == TGeometrySetResult::Parameter) WatchVari();
}

void TMainForm::showvaributtonClick() {
    // The flag is tested first because curvari is used only while hascurvari is true.
    if (!hascurvari) return;
    ShownVaries.AddRemoveVari(VariInfo(curvari));
    GenerateScene();
    OrderDrawing(true);
}

void TMainForm::SymModeButtonClick() {
    // Qt flips a checkable button before it emits clicked, so clicking the checked button would
    // switch it off. Setting both states undoes that: checked, flipped off, set on again.
    // setChecked emits no clicked signal, so the handlers do not call each other.
    FSymModeButton->setChecked(true);
    FAsymModeButton->setChecked(false);
}

void TMainForm::AsymModeButtonClick() {
    // This unchecked state is what setvaluebuttonClick reads; FAsymModeButton itself is only the
    // visible counterpart.
    FSymModeButton->setChecked(false);
    FAsymModeButton->setChecked(true);
}

}  // namespace qm

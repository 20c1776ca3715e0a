// The Edit menu: Undo and Redo of the molecule's changes, expanding the selection, and
// the key that puts the keyboard into the geometry editor's value box.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/GeometryEditor.h"
#include "app/ui/Form.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"

namespace qm {

void TMainForm::BuildEditMenu() {
    FEditMenu = new QMenu("Edit", this);
    FEditMenu->setObjectName("editpopup");
    menuBar()->insertMenu(FViewMenu->menuAction(), FEditMenu);
    FUndoAction = FEditMenu->addAction("Undo", this, [this] { UndoActionExecute(); });
    FUndoAction->setObjectName("UndoAction");
    FUndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    FRedoAction = FEditMenu->addAction("Redo", this, [this] { RedoActionExecute(); });
    FRedoAction->setObjectName("RedoAction");
    FRedoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    FEditMenu->addSeparator();
    FExpandSelectedAction = FEditMenu->addAction("Expand selection (select atoms bonded to selected ones)", this,
                                                 [this] { ExpandSelectedActionExecute(); });
    FExpandSelectedAction->setObjectName("ExpandSelectedAction");
    FExpandSelectedAction->setToolTip("Expand selection (select atoms bonded to selected ones)");
    // The image-tools button of the same command.
    QAction* expbutton = FImageToolsBar->addAction("Expand selection", this, [this] { ExpandSelectedActionExecute(); });
    expbutton->setObjectName("ExpSelButton");
    expbutton->setToolTip("Expand selection (select atoms bonded to selected ones)");
    FSwitchToEditAction = new QAction("Edit the value", this);
    FSwitchToEditAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(FSwitchToEditAction, &QAction::triggered, this, [this] { SwitchToEditActionExecute(); });
    addAction(FSwitchToEditAction);
    // Undo and Redo show whether they can act while the menu is open; their keys always
    // reach them (and do nothing when there is nothing to undo or redo).
    connect(FEditMenu, &QMenu::aboutToShow, this, [this] {
        FUndoAction->setEnabled(MolLog.PrevCoordAvailable());
        FRedoAction->setEnabled(MolLog.NextCoordAvailable());
        FPopupMenuActivated = 1;
        CancelDrawFine();
    });
    connect(FEditMenu, &QMenu::aboutToHide, this, [this] {
        FUndoAction->setEnabled(true);
        FRedoAction->setEnabled(true);
    });
}

void TMainForm::UndoActionExecute() { ShowUndoLogMove(UndoMoleculeChange); }

void TMainForm::RedoActionExecute() { ShowUndoLogMove(RedoMoleculeChange); }

void TMainForm::ShowUndoLogMove(std::optional<std::string> (*move)()) {
    SetStatusText("");
    const std::optional<std::string> text = move();
    if (!text) return;
    SetStatusText(*text);
    GenerateScene();
    OrderDrawing(true);
    watchselected(false);
    GeometryChanged();
}

void TMainForm::ExpandSelectedActionExecute() {
    ExpandSelectionSimple();
    watchselected();
    GenerateScene();
    OrderDrawing(true);
}

void TMainForm::SwitchToEditActionExecute() {
    if (FValueEdit->isVisible()) FValueEdit->setFocus();
}

}  // namespace qm

// The editing and construction commands of the Edit, View and Tools menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/EditCommands.h"
#include "app/ui/ChooseAngMultForRot_u.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/CurShownVectors.h"
#include "current/MolEditing.h"
#include "current/MolObjects.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_puting.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// Fills the Edit, View and Tools menus and carries out their commands on the scene. A menu action
// calls a handler of the form, which runs an editing function, and the TEditCommandResult that
// comes back decides what follows: a refusal is shown to the user and stops the handler, a success
// may set the status text and leads on to the redraw. Pasting a fragment takes two steps, since
// the menu command keeps the fragment and arms a click handler, and the next click on the picture
// inserts it. The file also turns crystal cell data into a new job of ResultData.
QAction* AddCommand(QMenu* menu, const char* caption, const char* name, QObject* receiver,
                    std::function<void()> handler) {
    // The menu owns the new action, and passing the receiver ties the connection to its lifetime,
    // so the handler is not called once the form is gone.
    QAction* action = menu->addAction(caption, receiver, std::move(handler));
    action->setObjectName(name);
    return action;
}

}  // namespace

// Turns a command's result into messages and returns whether the caller may go on. A refusal is
// shown and gives false. On success the status line changes only if the result carries a status,
// so a command without one leaves the old text standing.
bool TMainForm::CommandDone(const TEditCommandResult& result) {
    if (!result.Done()) {
        Ui().ShowMessage(result.refusal);
        return false;
    }
    if (result.status) SetStatusText(*result.status);
    return true;
}

// Common ending of the commands that change the scene. After a refusal it returns before any
// redraw or GeometryChanged, so a command that did nothing causes no updates.
void TMainForm::AfterConstruction(const TEditCommandResult& result) {
    if (!CommandDone(result)) return;
    OrderDrawing(true);
    watchselected(false);
    GeometryChanged();
}

// Appends to menus that must already exist, because the three menu pointers are used without a
// check. The order of the calls is the order of the entries on screen. An action is kept in a
// member or a local variable where it needs more set up than AddCommand does, such as a shortcut
// or a check mark.
void TMainForm::BuildConstructionMenus() {
    // Edit menu.
    FEditMenu->addSeparator();
    FDelAction = AddCommand(FEditMenu, "Delete", "delaction", this, [this] { DelActionExecute(); });
    // Del works while the picture has the keyboard (the value boxes keep theirs).
    FDelAction->setShortcutContext(Qt::WindowShortcut);
    FDelAction->setShortcut(QKeySequence(Qt::Key_Delete));
    FAddBondAction = AddCommand(FEditMenu, "Add/remove bond", "addbondaction", this, [this] { addbondactionExecute(); });
    FAddBondAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    AddCommand(FEditMenu, "Remove bonds involving the selected atoms", "Removebondsinvolvingtheselectedatoms1", this,
               [this] { Removebondsinvolvingtheselectedatoms1Click(); });
    AddCommand(FEditMenu, "Rebond", "Countbonds1", this, [this] { Countbonds1Click(); });
    QMenu* clean = FEditMenu->addMenu("Clean...");
    clean->setObjectName("Clean1");
    AddCommand(clean, "Set standard bond lengths", "Setstandardlengths1", this, [this] { Setstandardlengths1Click(); });
    AddCommand(clean, "Set standard angles", "Setstandardangles1", this, [this] { Setstandardangles1Click(); });
    AddCommand(clean, "Set all", "Setall1", this, [this] { Setall1Click(); });
    FEditMenu->addSeparator();
    QAction* copy = AddCommand(FEditMenu, "Copy selected fragment to clipboard", "copyfragmentaction", this,
                               [this] { copyfragmentactionExecute(); });
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* paste = AddCommand(FEditMenu, "Paste fragment from clipboard", "insertfragmentaction", this,
                                [this] { insertfragmentactionExecute(); });
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    FEditMenu->addSeparator();
    AddCommand(FEditMenu, "Duplicate atoms inverting them along the selected atom",
               "Duplicateatomsinvertingthemalongtheselectedatom1", this,
               [this] { Duplicateatomsinvertingthemalongtheselectedatom1Click(); });
    AddCommand(FEditMenu, "Duplicate atoms reflecting them off plane", "Duplicateatomsreflectingthemfromplane1", this,
               [this] { Duplicateatomsreflectingthemfromplane1Click(); });
    AddCommand(FEditMenu, "Duplicate atoms rotating them around axis", "Duplicateatomsrotatingthemaroundaxis1", this,
               [this] { Duplicateatomsrotatingthemaroundaxis1Click(); });

    // View menu.
    FViewMenu->addSeparator();
    AddCommand(FViewMenu, "Show all interatomic distances", "Showallinteratomicdistances1", this,
               [this] { Showallinteratomicdistances1Click(); });
    AddCommand(FViewMenu, "Show all bond lengths", "Showallbondlengths1", this, [this] { Showallbondlengths1Click(); });
    AddCommand(FViewMenu, "Show all bond angles", "Showallbondanges1", this, [this] { Showallbondanges1Click(); });
    // Kept in a member because the handler reads the check mark back from it.
    FVanDerWaalsAction = AddCommand(FViewMenu, "Show Van-Der-Waals spheres", "ShowVanDerWaalsspheres1", this,
                                    [this] { ShowVanDerWaalsspheres1Click(); });
    FVanDerWaalsAction->setCheckable(true);

    // Tools menu.
    FToolsMenu->addSeparator();
    AddCommand(FToolsMenu, "Add plane comprising 3 or more selected atoms", "Addplanecomprising3ormoreselectedatoms1",
               this, [this] { Addplanecomprising3ormoreselectedatoms1Click(); });
    AddCommand(FToolsMenu, "Add vector comprising 2 or more selected atoms",
               "Addvectorcomprising2ormoreselectedatoms1", this,
               [this] { Addvectorcomprising2ormoreselectedatoms1Click(); });
    AddCommand(FToolsMenu, "Add plane perpendicular to last vector and passing through selected atom",
               "Addplaneperpendiculartocurrentvector1", this, [this] { Addplaneperpendiculartocurrentvector1Click(); });
    AddCommand(FToolsMenu, "Add plane passing through l. vector and perp. to l. plane as much as possible",
               "Addplanepassingthroughcurrentvectorandperpendiculartocurrentplane1", this,
               [this] { Addplanepassingthroughcurrentvectorandperpendiculartocurrentplane1Click(); });
    AddCommand(FToolsMenu, "Add plane with multiple edges by ring specified by selected atoms",
               "Addplanewithmultipleedgesbyringspecifiedbyselectedatoms1", this,
               [this] { Addplanewithmultipleedgesbyringspecifiedbyselectedatoms1Click(); });
}

// Ends in the same way as AfterConstruction, except that it calls DrawOnImage directly instead of
// ordering a drawing.
void TMainForm::Duplicateatomsinvertingthemalongtheselectedatom1Click() {
    if (!CommandDone(DuplicateByInversion())) return;
    DrawOnImage(true);
    watchselected(false);
    GeometryChanged();
}

void TMainForm::Duplicateatomsreflectingthemfromplane1Click() {
    if (!CommandDone(DuplicateByReflection())) return;
    DrawOnImage(true);
    GeometryChanged();
}

void TMainForm::Duplicateatomsrotatingthemaroundaxis1Click() {
    // The precondition comes before the dialog.
    const TEditCommandResult check = ShownVectors.VectorsCount() == 1
                                         ? TEditCommandResult{}
                                         : TEditCommandResult{"The scene must contain one vector.", {}};
    // A default result counts as done and passes silently, while the other one carries a refusal.
    // With no vector or with two of them the user gets the message here, before being asked for an
    // angle and a number of copies.
    if (!CommandDone(check)) return;
    // The angle and the copy count go to the dialog by reference, so these are its starting values
    // and also receive the user's choice.
    double angle = 180;
    int copies = 1;
    // A false answer leaves the scene as it was, without a message.
    if (!ChooseAngMultForRotForm().GetAngMult(angle, copies)) return;
    if (!CommandDone(DuplicateByRotation(angle, copies))) return;
    DrawOnImage(true);
    GeometryChanged();
}

void TMainForm::Addplanecomprising3ormoreselectedatoms1Click() { AfterConstruction(AddPlaneThroughSelected()); }
void TMainForm::Addvectorcomprising2ormoreselectedatoms1Click() { AfterConstruction(AddVectorThroughSelected()); }
void TMainForm::Addplaneperpendiculartocurrentvector1Click() { AfterConstruction(AddPlanePerpToLastVector()); }
void TMainForm::Addplanepassingthroughcurrentvectorandperpendiculartocurrentplane1Click() {
    AfterConstruction(AddPlaneThroughVectorPerpToPlane());
}

// Orders just a redraw on success. Unlike the single plane commands it does not go through
// AfterConstruction, so GeometryChanged is not called.
void TMainForm::Addplanewithmultipleedgesbyringspecifiedbyselectedatoms1Click() {
    if (CommandDone(AddRingPlanes())) OrderDrawing(false);
}

void TMainForm::Showallinteratomicdistances1Click() { AfterConstruction(ShowAllDistances()); }
void TMainForm::Showallbondlengths1Click() { AfterConstruction(ShowAllBondLengths()); }
void TMainForm::Showallbondanges1Click() { AfterConstruction(ShowAllBondAngles()); }
void TMainForm::DelActionExecute() {
    // The legend of the cube panel's map goes with its button: release it first.
    if (dynamic_cast<const TPutingColorMap*>(SelectedObject) != nullptr && FindObject(SelectedObject) >= 0 &&
        MainFormLinks.ReleaseMapButton)
        MainFormLinks.ReleaseMapButton();
    AfterConstruction(DeleteSelection());
}
void TMainForm::addbondactionExecute() { AfterConstruction(AddRemoveBond()); }
void TMainForm::Removebondsinvolvingtheselectedatoms1Click() { AfterConstruction(RemoveBondsOfSelected()); }

// Draws at once after a successful Rebond. The atoms keep their places, so there is no
// GeometryChanged here.
void TMainForm::Countbonds1Click() {
    if (!CommandDone(Rebond())) return;
    DrawOnImage(true);
}

void TMainForm::Setstandardlengths1Click() {
    // Set before CleanGeometry runs, so the cleaning and the updates in AfterConstruction both
    // find the flag already raised. The two commands below keep the same order.
    FVariesAreTmp = true;
    AfterConstruction(CleanGeometry(TCleanKind::Lengths));
}

void TMainForm::Setstandardangles1Click() {
    FVariesAreTmp = true;
    AfterConstruction(CleanGeometry(TCleanKind::Angles));
}

void TMainForm::Setall1Click() {
    FVariesAreTmp = true;
    AfterConstruction(CleanGeometry(TCleanKind::All));
}

// The returned bool is not needed: CommandDone has already shown the refusal or the status, and
// copying leaves nothing to redraw.
void TMainForm::copyfragmentactionExecute() { CommandDone(CopySelectedFragment()); }

void TMainForm::insertfragmentactionExecute() {
    // The paste goes into a local fragment, so a failed one leaves FClipboardFragment as it was.
    TFragment fragment;
    try {
        fragment.PasteFromClipboard();
    } catch (const Exception&) {
        // Clearing drops whatever was read before the exception, so unreadable data and an empty
        // fragment both end in the message below.
        fragment.Clear();
    }
    if (fragment.AtomsCount() == 0) {
        Ui().ShowMessage("No fragment in clipboard");
        return;
    }
    // The fragment has to outlive this call, because it is inserted later, when the click arrives
    // in FragAtomClick.
    FClipboardFragment = std::move(fragment);
    SetStatusText("Left-click on the molecule to insert " + FClipboardFragment.GetName() +
                  " fragment (right-click for cancel)");
    FInsertingFragment = true;
    FOnImageClick = [this](std::int32_t atomnum, int x, int y) { FragAtomClick(atomnum, x, y); };
}

// Second half of the paste. Each paste command serves one click: the flag and the handler are both
// cleared here, so the next click inserts nothing until the command is given again.
void TMainForm::FragAtomClick(std::int32_t atomnum, int x, int y) {
    if (!FInsertingFragment) return;
    // Mouse y counts down from the top and the scene's y counts up from the bottom. With
    // ImageHeight 400, a click at y 0 becomes 399 and one at y 399 becomes 0.
    AddFragmentToAtomOrScreen(FClipboardFragment, atomnum, x, ImageHeight - y - 1);
    SetStatusText("Added " + FClipboardFragment.GetName() + " fragment");
    FInsertingFragment = false;
    FOnImageClick = nullptr;
    // The scene is generated anew before the drawing is ordered, so that the inserted atoms are in
    // it.
    GenerateScene();
    OrderDrawing(true);
    GeometryChanged();
}

// Adds a job built from the Cartesian coordinates, then completes its geometry with the cell, the
// lattice vectors as text and the bonds. The result window is updated last, when the job is
// complete.
void TMainForm::BuildCrystData(const TCrystABCParams& cellabc, const TMolData& cartcoords) {
    if (MainFormLinks.SetStandCrystMode) MainFormLinks.SetStandCrystMode();
    ResultData.AddSimpleGeomJob(cartcoords, "Crystal coordinates", false, false);
    // The job just added is the last one, hence the index JobsCount() - 1. Adding another job
    // before this line would make the cell data land in the wrong one.
    TMainGeometry& geometry = ResultData.Job(ResultData.JobsCount() - 1).MainGeometry();
    geometry.FHasCrystalData = true;
    TCrystalData& crystal = geometry.EditCrystalData();
    crystal.fhasabc = true;
    crystal.fcellabc = cellabc;
    // Must follow the assignment of the cell parameters and come before the loop below, which
    // reads the lattice vectors that belong to them.
    crystal.CellABCChanged();
    geometry.Description.Add("Lattice vectors:");
    for (const TVect& v : crystal.flatticevects.vects)
        geometry.Description.Add(FormatFixed(v.x, 12) + "   " + FormatFixed(v.y, 12) + "   " + FormatFixed(v.z, 12));
    geometry.CountBonds(true);
    UpdateResDataFormByResData(true, -1);
}

void TMainForm::ShowVanDerWaalsspheres1Click() {
    // Qt flips a checkable action before it calls the handler, so isChecked() is already the state
    // the user asked for.
    ShowVanDerWaalsSpheres(FVanDerWaalsAction->isChecked());
    OrderDrawing(true);
}

}  // namespace qm

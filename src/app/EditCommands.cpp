// The editing and construction commands of the main window without the window.
#include "app/EditCommands.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/CurShownVectors.h"
#include "current/CurVari.h"
#include "current/GroupMoves.h"
#include "current/MolEditing.h"
#include "current/MolObjects.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "current/ShownVaries.h"
#include "current/ShownVectorsScene.h"
#include "current/StandHelpers_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm {

namespace {

// The message goes into the first field and the status stays unset. Commands refuse before their
// first change, so a refusal leaves molecule and scene as they were.
TEditCommandResult Refused(std::string message) { return {std::move(message), {}}; }
// An empty first field marks success. No status and an empty status are different results, and
// DeleteSelection uses both.
TEditCommandResult Done(std::optional<std::string> status = std::nullopt) { return {{}, std::move(status)}; }

TAtom& AtomAt(std::int32_t i) { return *atoms[static_cast<std::size_t>(i)]; }

// Every atom's copy of the same element at the place `place` gives for its position;
// `skip` (-1: none) gets no copy.
template <class F>
void AddCopies(F place, std::int32_t skip = -1) {
    // The count is fixed before the loop because AddAtom lengthens the list; testing AtomsCount
    // itself would go on copying the copies without end.
    const std::int32_t n = AtomsCount;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == skip) continue;
        AddAtom(place(AtomAt(i).pos), AtomAt(i).typ);
    }
}

// The end of every duplication: coinciding atoms merged, bonds recounted, the undo
// step, a new scene.
void FinishDuplication(const std::string& undoname) {
    // Merging comes first: an atom lying on the mirror plane or the axis lands on its own copy,
    // and bonds counted before the merge would join such pairs. AtomsChanged follows the bond
    // count so that the step holds the finished molecule.
    CleanSuperimposedAtoms();
    CountBonds(true);
    AtomsChanged(true, undoname);
    GenerateScene();
}

const char* const OneVectorAtLeast = "The scene must contain 1 or more vectors.";

}  // namespace

TEditCommandResult DuplicateByInversion() {
    if (selected.selnum != 1) return Refused("One atom must be selected.");
    const std::int32_t centre = selected.AtomsFrom0(0);
    const TVect c = AtomAt(centre).pos;
    // The image of p through c is 2c - p: with c = (1, 0, 0), the atom at (3, 1, 0) gets a copy at
    // (-1, -1, 0). The centre is its own image and is skipped.
    AddCopies([&](const TVect& p) { return SubstrVects(MultVect(c, 2), p); }, centre);
    FinishDuplication("Invert molecule along selected atom");
    return Done();
}

TEditCommandResult DuplicateByReflection() {
    if (ShownVectors.PlanesCount() != 1) return Refused("The scene must contain one plane.");
    const TShownPlane& plane = ShownVectors.Plane(0);
    // In this frame the origin lies on the plane and z runs along its normal, so the local z of an
    // atom is its signed distance from the plane.
    const TPosition frame{plane.pos1, UnderMatrixToVect(plane.GetNormal())};
    AddCopies([&](const TVect& p) {
        // Into the frame, change the sign of z, and back: local (1, 2, 0.5) becomes (1, 2, -0.5).
        TVect local = MoveRotateVect(p, frame);
        local.z = -local.z;
        return UnderMoveRotateVect(local, frame);
    });
    FinishDuplication("Reflect molecule off a plane");
    return Done();
}

TEditCommandResult DuplicateByRotation(double angledegrees, std::int32_t copies) {
    if (ShownVectors.VectorsCount() != 1) return Refused("The scene must contain one vector.");
    const TShownVector& v = ShownVectors.Vector(0);
    // The origin is the start of the vector and z runs along it, so a turn about local z is a turn
    // about the vector's line wherever it lies in space.
    const TPosition frame{v.pos1, UnderMatrixToVect(v.vect)};
    // Degrees come in, radians are used: 120 becomes about 2.094, and the pass with w = 2 turns by
    // about 4.189.
    const double angle = angledegrees * std::numbers::pi / 180;
    for (std::int32_t w = 1; w <= copies; ++w)
        AddCopies([&](const TVect& p) {
            return UnderMoveRotateVect(RotateVectByz(MoveRotateVect(p, frame), w * angle), frame);
        });
    FinishDuplication("Rotate molecule along a vector");
    return Done();
}

// Changes just the shown planes, not the molecule, so AtomsChanged is not called and the command
// takes no undo step itself. The same holds for the other commands that add vectors, planes or
// measured values.
TEditCommandResult AddPlaneThroughSelected() {
    if (selected.selnum < 3) return Refused("At least 3 atoms must be selected.");
    hfObtainAddPlaneBySelected(GetCurMolData(), selected.GetAsIntArray(), ShownVectors);
    GenerateScene();
    return Done();
}

TEditCommandResult AddVectorThroughSelected() {
    if (selected.selnum < 2) return Refused("At least 2 atoms must be selected.");
    hfObtainAddVectorBySelected(GetCurMolData(), selected.GetAsIntArray(), ShownVectors);
    GenerateScene();
    return Done();
}

TEditCommandResult AddPlanePerpToLastVector() {
    // The vector is checked before the atom, so with both lacking the user is told about the
    // vector.
    if (ShownVectors.VectorsCount() == 0) return Refused(OneVectorAtLeast);
    if (selected.selnum != 1) return Refused("The scene must contain one selected atom.");
    hfObtainAddPlanePerpToVectPass(GetCurMolData(), selected.AtomsFrom0(0), ShownVectors);
    GenerateScene();
    return Done();
}

TEditCommandResult AddPlaneThroughVectorPerpToPlane() {
    if (ShownVectors.VectorsCount() == 0) return Refused(OneVectorAtLeast);
    if (ShownVectors.PlanesCount() == 0) return Refused("The scene must contain 1 or more planes.");
    // The last vector and the last plane in the lists are used; the two checks above keep these
    // indices from becoming -1.
    const TShownVector& v = ShownVectors.Vector(ShownVectors.VectorsCount() - 1);
    const TVect normal = ShownVectors.Plane(ShownVectors.PlanesCount() - 1).GetNormal();
    hfObtainAddPlanePassThrVectPerpToPlane(v.pos1, v.vect, normal, ShownVectors);
    GenerateScene();
    return Done();
}

// Draws the ring as a fan of triangles around its centre, one per selected atom. Neighbours are
// taken in the order of the selection list, so that order has to follow the ring for the triangles
// to fit together.
TEditCommandResult AddRingPlanes() {
    if (selected.selnum < 3) return Refused("At least 3 atoms must be selected.");
    const TIntArray ring = selected.GetAsIntArray();
    TVect c{};
    for (const std::int32_t a : ring) c = SumVects(c, AtomAt(a).pos);
    // The mean of the positions; the check for 3 atoms also rules out a division by zero.
    c = MultVect(c, 1.0 / ring.Count());
    for (std::int32_t k = 0; k < ring.Count(); ++k) {
        const TVect& p = AtomAt(ring[k]).pos;
        // The remainder closes the ring: with 6 atoms, k = 5 pairs the last atom with atom 0 of
        // the list.
        const TVect& next = AtomAt(ring[(k + 1) % ring.Count()]).pos;
        // The plane takes four corners, and repeating the last one makes it a triangle.
        AddCustomNonStPlane(ShownVectors, c, p, next, next);
    }
    // Set after the loop so that the count covers the whole fan, 6 for a ring of six, whatever the
    // single additions left there.
    ShownVectors.FLastAddedPlanesCount = ring.Count();
    GenerateScene();
    return Done();
}

TEditCommandResult ShowAllDistances() {
    // Pairs grow with the square of the atoms: 120 atoms already make 7140 distances. With nothing
    // selected, the limit applies to the whole molecule.
    if (selected.selnum > 120 || (selected.selnum == 0 && AtomsCount > 120)) return Refused("Too many atoms!");
    std::vector<TValuedVari> varies;
    GetAllLengthVaries(varies);
    InstantVaries.AddVaries(varies, static_cast<std::int32_t>(varies.size()));
    GenerateScene();
    return Done();
}

// Unlike ShowAllDistances, this has no limit on the number of atoms.
TEditCommandResult ShowAllBondLengths() {
    std::vector<TValuedVari> varies;
    GetLengthVaries(varies, true, false);
    InstantVaries.AddVaries(varies, static_cast<std::int32_t>(varies.size()));
    GenerateScene();
    return Done();
}

TEditCommandResult ShowAllBondAngles() {
    std::vector<TValuedVari> varies;
    GetAngleVaries(varies, true, true);
    InstantVaries.AddVaries(varies, static_cast<std::int32_t>(varies.size()));
    GenerateScene();
    return Done();
}

// A selected object takes precedence: it alone is deleted and selected atoms stay. Without one,
// the selected atoms are removed.
TEditCommandResult DeleteSelection() {
    std::optional<std::string> status;
    if (SelectedObject != nullptr) {
        TPutingFigure* object = SelectedObject;
        // An object found in the object list is removed there. Any other figure was drawn from
        // data, so that data has to be cleared, or GenerateScene would draw the figure again.
        if (const std::int32_t own = FindObject(object); own >= 0) {
            RemoveObject(own);
        } else {
            if (object->IsFigureLabel()) {
                const TCaptionData* source = static_cast<const TFigureLabel*>(object)->fcapinfo;
                // The label points at the caption it was made from, so the owner is found by
                // comparing addresses; equal texts on other atoms are not touched. Clearing the
                // text leaves the other caption settings alone.
                for (std::int32_t i = 0; i < AtomsCount; ++i)
                    if (&AtomAt(i).caption == source) AtomAt(i).caption.ftext.clear();
                for (std::int32_t j = 0; j < BondsCount; ++j)
                    if (&*bonds[static_cast<std::size_t>(j)]->caption == source)
                        bonds[static_cast<std::size_t>(j)]->caption.Edit().ftext.clear();
            }
            // Both lists are searched for the figure while it still exists, that is, before the
            // scene is generated anew.
            const std::int32_t shown = ShownVaries.FindVariFromFigure(*object);
            if (shown >= 0) ShownVaries.Delete(shown);
            const std::int32_t instant = InstantVaries.FindVariFromFigure(*object);
            if (instant >= 0) InstantVaries.Delete(instant);
        }
        // Cleared before GenerateScene, so that no pointer to the deleted figure is carried into
        // the new scene.
        SelectedObject = nullptr;
    } else {
        // Read before the removal, which can change the selection. Only when atoms were selected
        // does the command return an empty status instead of none.
        const bool hadselection = selected.selnum > 0;
        RemoveSelectedAtoms();
        if (hadselection) status = "";
    }
    GenerateScene();
    AtomsChanged(true, "Delete");
    return Done(status);
}

TEditCommandResult AddRemoveBond() {
    if (selected.selnum != 2) return Refused("2 atoms must be selected");
    const std::int32_t a1 = selected.AtomsFrom0(0);
    const std::int32_t a2 = selected.AtomsFrom0(1);
    std::optional<std::string> status;
    // A negative index means that the two atoms have no bond; 0 is a valid bond, hence the test
    // with >=.
    if (const std::int32_t bond = FindBond(a1, a2); bond >= 0) {
        RemoveBond(bond);
    } else {
        AddBond(a1, a2, btSingle);
        status = "Hint: to alter the type of a bond (e.g. to make it dotted), double-click on it.";
    }
    // The first argument is false in commands that alter only bonds or positions, and true in
    // those that can change which atoms there are.
    AtomsChanged(false, "Add/remove bond");
    GenerateScene();
    return Done(status);
}

TEditCommandResult RemoveBondsOfSelected() {
    // Runs backwards so that removing bond j does not shift the bonds still to be visited. One
    // selected end is enough, so bonds to unselected neighbours go as well.
    for (std::int32_t j = BondsCount - 1; j >= 0; --j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (selected.FindAtomInSelected(b.Atom1) > 0 || selected.FindAtomInSelected(b.Atom2) > 0) RemoveBond(j);
    }
    AtomsChanged(false, "Remove bonds");
    GenerateScene();
    return Done();
}

TEditCommandResult Rebond() {
    // CalculateBonds is a shared setting, forced on for this count alone. It is put back on the
    // normal path and on an exception, and before AtomsChanged and GenerateScene run, so they see
    // the user's own value.
    const bool saved = PossibleBondsData.CalculateBonds;
    PossibleBondsData.CalculateBonds = true;
    try {
        CountBonds(true);
    } catch (...) {
        PossibleBondsData.CalculateBonds = saved;
        throw;
    }
    PossibleBondsData.CalculateBonds = saved;
    AtomsChanged(false, "Rebond");
    GenerateScene();
    return Done("Bonds recounted");
}

TEditCommandResult CleanGeometry(TCleanKind kind) {
    // This name belongs to the All case; the other two cases replace it.
    const char* name = "Clean (set standard bond lengths/angles)";
    switch (kind) {
        case TCleanKind::Lengths:
            SetStandardLengths();
            name = "Clean (set standard bond lengths)";
            break;
        case TCleanKind::Angles:
            SetStandardAngles();
            name = "Clean (set standard angles)";
            break;
        case TCleanKind::All: SetLengthsAndAngles(); break;
    }
    // The atoms have moved, so the shown coordinates are renewed before the scene is drawn from
    // them.
    UpdateShownKoordinates();
    GenerateScene();
    // The centre of the molecule can shift with the new geometry, so the point of rotation is
    // computed again.
    RotationPoint = MidOfAll();
    AtomsChanged(false, name);
    return Done();
}

TEditCommandResult CopySelectedFragment() {
    if (selected.selnum == 0) return Refused("At least one atom must be selected.");
    const TFragment fragment = GetFragmentFromSelected();
    fragment.CopyToClipboard();
    return Done("Fragment " + fragment.GetName() + " copied into clipboard");
}

// Sets a display flag on the atoms present now and takes no undo step.
void ShowVanDerWaalsSpheres(bool show) {
    for (std::int32_t i = 0; i < AtomsCount; ++i) AtomAt(i).ShowVanSphere = show;
    GenerateScene();
}

}  // namespace qm

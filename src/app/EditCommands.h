#pragma once
// The editing and construction commands of the main window without the window:
// duplicating atoms by inversion, reflection and rotation, planes and vectors through
// the selection, showing all distances, bond lengths or angles, deleting, adding and
// removing bonds, rebonding, cleaning to standard values, copying a fragment, the van
// der Waals spheres and the caption sizes of atomic properties.
//
// Each command checks its precondition first: a refused command changes nothing and
// returns the message the window shows in a message box. A command that changes atoms or
// bonds records its undo step (AtomsChanged) and rebuilds the scene; drawing is the
// caller's.
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct TEditCommandResult {
    // The message of a refused command (nothing changed); empty when done.
    std::string refusal;
    // The status line's new text after the command; none: the status is left alone.
    std::optional<std::string> status;
    bool Done() const { return refusal.empty(); }
};

// Copies of every other atom inverted through the one selected atom; atoms that fall on
// existing ones merge. Undo step "Invert molecule along selected atom".
TEditCommandResult DuplicateByInversion();
// Copies of every atom reflected off the one plane of the scene. Undo step "Reflect
// molecule off a plane".
TEditCommandResult DuplicateByReflection();
// `copies` copies of every atom, the k-th turned by k x angledegrees about the one
// vector of the scene. Undo step "Rotate molecule along a vector".
TEditCommandResult DuplicateByRotation(double angledegrees, std::int32_t copies);

// The best plane through 3 or more selected atoms (in selection order).
TEditCommandResult AddPlaneThroughSelected();
// The best line through 2 or more selected atoms.
TEditCommandResult AddVectorThroughSelected();
// A plane across the last vector through the one selected atom.
TEditCommandResult AddPlanePerpToLastVector();
// A plane through the last vector across the last plane.
TEditCommandResult AddPlaneThroughVectorPerpToPlane();
// A fan of triangles from the centre of the selected atoms through each pair of
// neighbours in selection order (a ring).
TEditCommandResult AddRingPlanes();

// The transient parameters (InstantVaries): every distance among the selected (else all)
// atoms, refused above 120 atoms; the bond lengths; the bond angles.
TEditCommandResult ShowAllDistances();
TEditCommandResult ShowAllBondLengths();
TEditCommandResult ShowAllBondAngles();

// With an overlay object selected: the object is removed (a molecule's own object), or
// the captions it shows are emptied and the shown parameter it draws is dropped; else
// the selected atoms are deleted. Undo step "Delete" in every case.
TEditCommandResult DeleteSelection();
// Adds a single bond between the two selected atoms, or removes the bond between them.
// Undo step "Add/remove bond".
TEditCommandResult AddRemoveBond();
// Removes every bond with an end among the selected atoms. Undo step "Remove bonds".
TEditCommandResult RemoveBondsOfSelected();
// Bonds perceived anew (with perception switched on for the while). Undo step "Rebond".
TEditCommandResult Rebond();

enum class TCleanKind : std::uint8_t { Lengths, Angles, All };
// Standard bond lengths, angles or both, shown as transient parameters; the camera is
// fitted anew and the rotation point set to the centre of all atoms. Undo steps
// "Clean (set standard bond lengths)", "Clean (set standard angles)", "Clean (set
// standard bond lengths/angles)".
TEditCommandResult CleanGeometry(TCleanKind kind);

// The selection as a fragment text on the clipboard.
TEditCommandResult CopySelectedFragment();
// Every atom's van der Waals sphere shown or hidden.
void ShowVanDerWaalsSpheres(bool show);

}  // namespace qm

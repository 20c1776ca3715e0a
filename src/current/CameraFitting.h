#pragma once
// Placing the renderer's one camera for the current molecule: measuring the molecule,
// choosing the orientation along its principal axes (best view) and the distance at
// which every atom, with its drawn radius, fits into the picture with a margin, and
// the fog start. Nothing here draws; the caller regenerates the scene and draws.
//
// Fitting rule: seen from the camera, every listed atom's outer edge lies at most 0.45
// of the picture size from the projection centre, its drawn radius is at most a tenth
// of the picture size, and the camera is at least 1 angstrom outside its sphere.
#include "foundation/geometry.h"

namespace qm {

// Full camera set-up: InitKamera; an empty molecule puts the camera 10 angstrom in
// front of the origin (or fits the primary mesh); else the best view (below 100 atoms),
// centring and fitting, RotationPoint at the centre, MolSize and the fog start.
void UpdateShownKoordinates();
// Camera at the origin turned by pi/2 about y and x, the view angle of the projection
// mode; KameraInitiated := true.
void InitKamera();
// kamzx := ImageHeight x cot(viewangle), kamzy := kamzx x optionsvycoef.
void SetAngleOfView(double viewangle);
// From 3 atoms on: Kamera := NewKamPosForBestView.
void SetBetterView();
// MolSize := the largest coordinate extent of the atoms + 5.
void WatchMolSize();
// Means of the selected, all and visible atoms ((0, 0, 0) when there are none; for an
// empty molecule MidOfAll and MidOfVisible give the primary mesh's centre when it has
// points).
TVect MidOfSelected();
TVect MidOfAll();
TVect MidOfVisible();
// 2 x MaxRad of a copy of the molecule, at least 0.1.
double GetCurMolSize();
// Some atom in front of the camera (depth at least 1) projects outside the scene window.
bool HasAtomsOutOfImage();
// Every visible atom lies in front of the camera and its drawn sphere projects wholly
// inside a picture of ImageWidth x ImageHeight (projection centre in its middle); true
// for a molecule without visible atoms.
bool AtomsInsidePicture();
// The camera move (in camera axes) that centres and fits the selected (else visible)
// atoms; Kamera is unchanged on return. Atoms with none of them selected or visible
// keep the camera distance: only the centring applies.
TVect MoveToScale();
// A camera position showing the selected (else visible) atoms along their principal
// axes, at the current distance from their centre of mass; Kamera unchanged on return.
TPosition NewKamPosForBestView();
// The world point under picture pixel (vx, vy) at the depth of the molecule's centre.
TVect PosForAtomAddition(int vx, int vy);

}  // namespace qm

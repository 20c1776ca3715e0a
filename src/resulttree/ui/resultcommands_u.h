#pragma once
// The spectrum, excited-state and orbital commands of the result tree and the main
// window's orbital rendering and MO energy diagram: what each command checks, which
// dialogs it opens and which windows it fills. A command that fails raises qm::Exception
// with the text the application shows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orbitals/grids/render_orbitals.h"

class QWidget;

namespace qm {

class TStepGeometry;
class TOrbitalsMatrixList;

// Shows lines in the simple text window with a caption (tests put their own in).
using TSimpleTextShow = std::function<void(const std::vector<std::string>& lines, const std::string& caption)>;
extern TSimpleTextShow SimpleTextShow;

// ---- Spectra of a job.
// "Raman intensities": asks the temperature and the laser line, then draws the spectrum.
void RamanIntensitiesCommand(std::int32_t jobnum, QWidget* parent);
// "Dipole strengths" and "Rot. strengths ".
void DipoleStrengthsCommand(std::int32_t jobnum);
void RotStrengthsCommand(std::int32_t jobnum);

// ---- Excited states of a geometry.
// The choice of states, then their transitions in the text window.
void ShowTransitionsForExcitedStates(const TStepGeometry& geom);

// ---- Orbitals of a geometry.
void InterpretOrbitalsCommand(const TStepGeometry& geom);
void FindOrbitalsBySelCommand(const TStepGeometry& geom);
// tag 0: GAMESS (US) format, 1: Gaussian format.
void ConvertOrbitalsCommand(const TStepGeometry& geom, std::int32_t tag);

// ---- Rendering orbitals into cube jobs (the main window's command).
// Checks the orbital data, asks the orbital dialog and renders; then the tree shows the
// new cubes.
void PrepareDoShowMOs(TStepGeometry& geom);
// Renders under the percent progress window ("Rendering orbitals"); with savetocubefile
// (and not cancelled) asks for a file and writes every cube job into it; with
// savemoimages saves a picture per cube as "Save images of all cubes" does; sets the
// tree's value boxes and rebuilds the tree.
TRenderOrbitalsOutcome RenderOrbitalsCommand(const TOrbitalsMatrixList& orbitals, const std::vector<std::int32_t>& codes,
                                             const TCubeBox& box, bool deleteoldcubes, bool savetocubefile,
                                             bool savemoimages);
// The geometry whose orbitals the Tools menu's "Render molecular orbitals" renders: the
// focused geometry when it has orbitals, else the first geometry of the loaded data
// that has them; none without.
TStepGeometry* OrbitalsGeometryForRendering();

// ---- MO energies.
void ShowMOEnergies(const TStepGeometry& geom);
// "Show MO energies diagram": the geometries with orbital energies, one chosen.
void ShowMOenergiesdiagram1Click();

}  // namespace qm

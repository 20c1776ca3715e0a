#include "probe_scene.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include "command.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "orbitals/grids/isodata_u.h"
#include "probe_input.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/metafilefuncs.h"
#include "render/stlsurfaces_u.h"

namespace qmprobe {

using namespace qm;

int SizeArg(const std::string& text, const char* what) {
    std::int32_t v = 0;
    if (!ParseInt(text, v) || v < 16 || v > 8192) throw Failure(std::string("bad ") + what + ": " + text);
    return v;
}

namespace {
std::unique_ptr<QGuiApplication> GuiApplication;
}  // namespace

void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Fonts, pictures and vector pictures need Qt's GUI, here without a display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "qmprobe";
    static char* argv[] = {name, nullptr};
    GuiApplication = std::make_unique<QGuiApplication>(argc, argv);
}

void CloseGuiApplication() { GuiApplication.reset(); }

void PrepareScene(int screenwidth, int screenheight) {
    EnsureGuiApplication();
    // Start-up data: the bond table and the isotope masses (principal axes of the best view).
    LoadAndPrepareBondsData();
    ReadNistIsotopesData();
    InitCurrentMolecule();
    InstallIsoDataHooks();
    InstallMetafileHooks();
    InstallStlHooks();
    ReadSchemes();
    ImageWidth = screenwidth;
    ImageHeight = screenheight;
    PrepareFormalBitmap(screenwidth, screenheight);
    InitShowPutingArrays();
}

void DrawScreenScene(const std::function<void()>& beforescene) {
    UpdateShownKoordinates();
    if (beforescene) beforescene();
    GenerateScene();
    // The screen picture, as the program has drawn it before any output (the overlay
    // objects placed as the window places them).
    DrawImageScene(true);
}

OpenedScene OpenXyzScene(const std::string& filename, int screenwidth, int screenheight,
                         const std::function<void()>& beforescene) {
    PrepareScene(screenwidth, screenheight);
    TMolData mol = ReadXyz(filename).ToMolecule<TMolData>();
    mol.CountBonds(true, true, false);

    ClearMolecule();
    for (const TAtomInfo& a : mol.Atoms()) AddAtom(a.Pos, a.AtomType);
    for (const TBondInfo& b : mol.Bonds()) AddBond(b.atom1, b.atom2, b.bondtype, false);
    AtomsChanged(true, "Open file");
    DrawScreenScene(beforescene);
    return {AtomsCount, BondsCount};
}

}  // namespace qmprobe

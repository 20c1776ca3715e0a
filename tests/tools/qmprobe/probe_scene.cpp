#include "probe_scene.h"

#include <QGuiApplication>

#include <cstdlib>

#include "command.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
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

void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Fonts, pictures and vector pictures need Qt's GUI, here without a display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "qmprobe";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

OpenedScene OpenXyzScene(const std::string& filename, int screenwidth, int screenheight) {
    EnsureGuiApplication();
    TMolData mol = ReadXyz(filename).ToMolecule<TMolData>();
    // Start-up data: the bond table and the isotope masses (principal axes of the best view).
    LoadAndPrepareBondsData();
    ReadNistIsotopesData();
    mol.CountBonds(true, true, false);

    InitCurrentMolecule();
    InstallMetafileHooks();
    InstallStlHooks();
    ReadSchemes();
    ImageWidth = screenwidth;
    ImageHeight = screenheight;
    PrepareFormalBitmap(screenwidth, screenheight);
    InitShowPutingArrays();

    ClearMolecule();
    for (const TAtomInfo& a : mol.Atoms()) AddAtom(a.Pos, a.AtomType);
    for (const TBondInfo& b : mol.Bonds()) AddBond(b.atom1, b.atom2, b.bondtype, false);
    AtomsChanged(true, "Open file");

    UpdateShownKoordinates();
    GenerateScene();
    // The screen picture, as the program has drawn it before any output.
    DrawImageScene(false);
    return {AtomsCount, BondsCount};
}

}  // namespace qmprobe

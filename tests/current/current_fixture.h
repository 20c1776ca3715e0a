#pragma once
// A fixture for the current molecule: the shipped display schemes ("Ball and stick"
// current), the molecule's hooks installed, an empty molecule, an empty undo log and
// selection, the scene switches at their start values, a 640 x 480 picture.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "current/CameraFitting.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "molecule/chemdata_isotopes.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"

namespace qm::test {

class CurrentMoleculeTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool ready = [] {
            InitCurrentMolecule();
            ReadNistIsotopesData();
            ReadSchemes();
            return true;
        }();
        (void)ready;
        SchemesData.SetCurScheme(0);
        ImageWidth = 640;
        ImageHeight = 480;
        PrepareFormalBitmap(640, 480);
        InitShowPutingArrays();
        optionsvycoef = 1.0;
        Isometry = false;
        Reset();
    }

    void TearDown() override { Reset(); }

    static void Reset() {
        ClearMolecule();
        MolLog.Clear();
        MolLog.FCurCoord = 0;
        selected = TSelected{};
        SceneParams = TSceneParams{};
        ExtractModeData.ExtractionMode = false;
        ExtractModeData.SelectionsCount = 0;
        lessercyls = true;
        ShowLabelsOnSelectedAtomsOnly = false;
        UpdateMolCaption = nullptr;
        AtomsBruttoChangeEvent = nullptr;
        CifMustBeRebuilt = false;
        MolSize = 5.0;
    }

    // Atoms of the given types at the given positions, bonds as pairs (single).
    static void Build(const std::vector<std::pair<int, TVect>>& atomlist,
                      const std::vector<std::pair<int, int>>& bondlist = {}) {
        for (const auto& [typ, pos] : atomlist) AddAtom(pos, typ);
        for (const auto& [a1, a2] : bondlist) AddBond(a1, a2, btSingle);
    }

    // Water, oxygen first.
    static void BuildWater() {
        Build({{8, {0.0, 0.0, 0.117}}, {1, {0.0, 0.757, -0.469}}, {1, {0.0, -0.757, -0.469}}}, {{0, 1}, {0, 2}});
    }

    // Ethane, carbons first: hydrogens 2-4 on carbon 0, 5-7 on carbon 1.
    static void BuildEthane() {
        Build({{6, {0, 0, 0}},
               {6, {1.54, 0, 0}},
               {1, {-0.36, 1.03, 0}},
               {1, {-0.36, -0.51, 0.89}},
               {1, {-0.36, -0.51, -0.89}},
               {1, {1.90, -1.03, 0}},
               {1, {1.90, 0.51, 0.89}},
               {1, {1.90, 0.51, -0.89}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}});
    }

    // A selection of these atoms clicked in this order (white).
    static void Select(std::initializer_list<std::int32_t> list) {
        selected.DeselectAll();
        for (const std::int32_t a : list) AddSelected(a, true, true);
    }

    static TAtom& Atom(int i) { return *atoms[static_cast<std::size_t>(i)]; }
    static TBond& Bond(int i) { return *bonds[static_cast<std::size_t>(i)]; }
};

}  // namespace qm::test

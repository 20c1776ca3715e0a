#pragma once
// The fixture of the picture-output tests: the scene fixture with the default scheme as
// the current one, no scheme or export hooks, dihedral planes off, and helpers to build
// the water scene and read the scene bitmap.
#include <memory>
#include <vector>

#include "render/SchemeProps_u.h"
#include "render/drawmol_export.h"
#include "scene_fixture.h"

namespace qm::test {

// An overlay object that records how the export puts it.
class TOverlayProbe : public TPutingFigure {
public:
    int puts = 0;
    bool recount = false;
    bool tometafile = false;
    void Put() override {
        ++puts;
        tometafile = IsDrawingToMetafile;
    }
    void WatchPos(bool r) override { recount = r; }
};

class ScenePictures : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        savedinfo_ = info;
        savedhooks_ = ExportMetafileHooks;
        savedschemehooks_ = SchemeHooks;
        savedplanes_ = OptionsDrawPlanesForDihedrals;
        scheme_.Assign(DefaultScheme());
        info = &scheme_;
        SyncSceneScheme(scheme_);
        SchemeHooks = TSchemeHooks{};
        ExportMetafileHooks = TExportMetafileHooks{};
        OptionsDrawPlanesForDihedrals = false;
    }
    void TearDown() override {
        info = savedinfo_;
        ExportMetafileHooks = savedhooks_;
        SchemeHooks = savedschemehooks_;
        OptionsDrawPlanesForDihedrals = savedplanes_;
        FRecountObjectsSize = false;
        water_.reset();
        SceneTest::TearDown();
    }

    void MakeWater() {
        water_ = std::make_unique<TWaterScene>();
        UnitePuting();
        SetSceneOverlapping();
        WatchObjectsInScene();
    }

    // The scene bitmap's pixels without their top bytes, as scan lines.
    static std::vector<IntColor> Pixels() {
        std::vector<IntColor> p(SceneBitmap.PixelCount());
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = SceneBitmap.Bits()[i] & 0x00FFFFFFu;
        return p;
    }

    // Each 3 x 3 block of a picture of (3 w) x (3 h) averaged per channel (integer
    // division), as scan lines of w x h.
    static std::vector<IntColor> Average3(const std::vector<IntColor>& big, int w, int h) {
        std::vector<IntColor> res(static_cast<std::size_t>(w) * h);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                unsigned sr = 0, sg = 0, sb = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) {
                        const IntColor c = big[static_cast<std::size_t>(3 * r + a) * (3 * w) + 3 * x + b];
                        sr += (c >> 16) & 0xFF;
                        sg += (c >> 8) & 0xFF;
                        sb += c & 0xFF;
                    }
                res[static_cast<std::size_t>(r) * w + x] = ((sr / 9) << 16) | ((sg / 9) << 8) | (sb / 9);
            }
        return res;
    }

    TScheme scheme_;
    std::unique_ptr<TWaterScene> water_;

private:
    TScheme* savedinfo_ = nullptr;
    TExportMetafileHooks savedhooks_;
    TSchemeHooks savedschemehooks_;
    bool savedplanes_ = false;
};

}  // namespace qm::test

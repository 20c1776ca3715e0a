#pragma once
// Helpers of the scene-bitmap, depth-buffer and identity-buffer tests.
#include <set>
#include <utility>

#include "render/bitmapfuncs32b3d.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm::test {

// The set of pixels that carry identity id.
inline std::set<std::pair<int, int>> PixelsWithId(Ident id) {
    std::set<std::pair<int, int>> res;
    for (int y = idbegy; y <= idlasty; ++y) {
        for (int x = idbegx; x <= idlastx; ++x) {
            if (IdBuffer[y][x].id == id) res.insert({x, y});
        }
    }
    return res;
}

// The scene switched to a plain state: no monochrome, no map redirection.
inline void ResetSceneState() {
    RestoreSceneFromMap();
    SceneIsMonochrome = false;
    FreeDepthBuffer();
    FreeIdBuffer();
    FreeSectors();
    FreeDrawnData();
    RememberDrawing = false;
    ffullfilling = false;
}

}  // namespace qm::test

// The scene of the frame benchmarks and of the frame hash tests: a block of ball-and-stick
// atoms 1.5 angstrom apart, carbon and hydrogen alternating, chains along x joined at one
// end (about one bond per atom), seen obliquely, its side filling most of the picture
// height.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"

namespace qm::test {

// One kind of atom of the block: its surface, radius and sphere maps.
struct TBlockStyle {
    tSurface surf;
    double rad = 0.0;
    std::unique_ptr<TSphereMap> map = std::make_unique<TSphereMap>();
    std::unique_ptr<TSphereMap> shmap = std::make_unique<TSphereMap>();

    TBlockStyle(IntColor col, double radius, bool transparent = false)
        : surf(SurfaceFromColor(col, true)), rad(radius) {
        surf.transparent = transparent;
        GetSphereMapWithScheme(surf, nullptr, false, false, *map);
        GetSphereMapWithScheme(surf, nullptr, true, false, *shmap);
    }
};

// Builds the scene of about atomscount atoms (the cube of the next whole number above its
// cube root) and sets the camera for a picture pictureheight pixels high.
inline void BuildBlockScene(int atomscount, const TBlockStyle& carbon, const TBlockStyle& hydrogen, int pictureheight,
                            bool transpbonds = false) {
    ClearScene();
    const int n = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(atomscount))));
    const double step = 1.5;
    const double half = (n - 1) * step / 2.0;
    const auto index = [n](int i, int j, int k) { return (k * n + j) * n + i; };
    std::vector<TVect> pos;
    std::vector<const TBlockStyle*> style;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                pos.push_back({i * step - half, j * step - half, k * step - half});
                style.push_back((i + j + k) % 2 == 0 ? &carbon : &hydrogen);
            }
    Ident id = 1;
    for (std::size_t a = 0; a < pos.size(); ++a) {
        const TBlockStyle& s = *style[a];
        AddSphereToFigures(pos[a].x, pos[a].y, pos[a].z, s.rad, id++, s.surf, false, s.map.get(), s.shmap.get(),
                           true, false);
    }
    constexpr double bondrad = 0.1;
    const auto bond = [&](int a, int b) {
        const TBlockStyle& s1 = *style[static_cast<std::size_t>(a)];
        const TBlockStyle& s2 = *style[static_cast<std::size_t>(b)];
        AddCylinderToFigures(pos[static_cast<std::size_t>(a)], pos[static_cast<std::size_t>(b)],
                             std::sqrt(s1.rad * s1.rad - bondrad * bondrad),
                             std::sqrt(s2.rad * s2.rad - bondrad * bondrad), bondrad, id++, s1.surf, s2.surf, 0.5,
                             0.1, false, transpbonds, true);
    };
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) bond(index(i, j, k), index(i + 1, j, k));
            if (j + 1 < n) bond(index(0, j, k), index(0, j + 1, k));
        }
    UnitePuting();
    SetSceneOverlapping();
    WatchObjectsInScene();

    kamzx = pictureheight / std::tan(40.0 * std::numbers::pi / 180.0);
    kamzy = kamzx;
    const double side = 2.0 * half + 1.0;
    RotationPoint = NilVect();
    Kamera = TPosition{{0.0, 0.0, -(side / 2.0 + side * kamzx / (0.85 * pictureheight))}, BlankMatrix()};
    RotateSceneByy(0.35);
    RotateSceneByx(0.25);
}

}  // namespace qm::test

#pragma once
// What each figure draws into the shadow map, taken when the shadow pass places it (on one
// thread, render/drawmol_frame.cpp, and in bands on the worker threads,
// render/drawmol_shadowpass.cpp), and drawn from there.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/objects3dclasses_u_internal.h"
#include "render/withshadows.h"

namespace qm::detail {

// What a figure draws into the shadow map, taken when it is placed: a sphere's disc (the
// values its DrawShadow gives PutCountedSphereShadow, the depth already rounded as that
// rounds it) or a cylinder's band (its ends with their depths as DrawShadow gives them to
// PutCountedCylinderShadow, and the band's half width across the axis, which that works
// out first). Those first steps are taken with the placement, away from the chains of
// dependent steps in the map's writers. Else nothing (a transparent figure, one that casts
// no shadow, a disc whose depth is not finite or a band that writes nothing), or, for a
// figure of another kind, its own DrawShadow. The pass then draws the map from these (a
// cache line each, and what each is in a list of bytes) instead of from the figure
// objects, which lie scattered in memory and are read through several lines and calls
// each.
struct alignas(64) TShadowCast {
    enum class TWhat : std::uint8_t { Nothing, Disc, Band, Own };
    std::array<double, 8> v;
};
// Per figure (its place in the scene): its cast, and what the cast is.
extern std::vector<TShadowCast> ShadowCasts;
extern std::vector<TShadowCast::TWhat> ShadowCastWhat;

// A sphere's disc (ShadowDisc) as its cast at.
inline void CastDisc(const std::array<double, 4>& disc, std::size_t at) {
    std::array<double, 8>& v = ShadowCasts[at].v;
    if (!SphereDiscDepth(disc[2], v[2])) {
        ShadowCastWhat[at] = TShadowCast::TWhat::Nothing;
        return;
    }
    v[0] = disc[0];
    v[1] = disc[1];
    v[3] = disc[3];
    ShadowCastWhat[at] = TShadowCast::TWhat::Disc;
}

// A cylinder's band (ShadowBand) as its cast at.
inline void CastBand(const std::array<double, 7>& band, std::size_t at) {
    std::array<double, 8>& v = ShadowCasts[at].v;
    if (!CylinderBandHalfWidth(band[0], band[1], band[3], band[4], band[6], v[6], v[7])) {
        ShadowCastWhat[at] = TShadowCast::TWhat::Nothing;
        return;
    }
    std::copy(band.begin(), band.begin() + 6, v.begin());
    ShadowCastWhat[at] = TShadowCast::TWhat::Band;
}

// The cast of a figure already placed in shadow space, from its object.
inline void TakeShadowCast(const T3dfigure& figure, std::size_t at) {
    TShadowCast::TWhat& what = ShadowCastWhat[at];
    if (figure.Kind() == TFigureKind::Sphere) {
        const auto& sphere = static_cast<const TSphere&>(figure);
        if (sphere.Transparent() || !sphere.WithShadow) {
            what = TShadowCast::TWhat::Nothing;
            return;
        }
        CastDisc(sphere.ShadowDisc(), at);
    } else if (figure.Kind() == TFigureKind::Cylinder) {
        const auto& cylinder = static_cast<const TCylinder&>(figure);
        if (cylinder.Transparent() || !cylinder.WithShadow || !cylinder.CoordsCounted) {
            what = TShadowCast::TWhat::Nothing;
            return;
        }
        CastBand(cylinder.ShadowBand(), at);
    } else {
        what = TShadowCast::TWhat::Own;
    }
}

// Draws a cast (what: what it is) into the map (into the calling thread's band, as the
// figure's own DrawShadow would); figure: the figure it was taken from, which draws its own.
inline void DrawShadowCast(const TShadowCast& cast, TShadowCast::TWhat what, T3dfigure& figure) {
    const std::array<double, 8>& v = cast.v;
    switch (what) {
        case TShadowCast::TWhat::Disc:
            PutSphereDiscShadow(v[0], v[1], v[2], v[3]);
            break;
        case TShadowCast::TWhat::Band:
            PutCylinderBandShadow(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            break;
        case TShadowCast::TWhat::Own:
            if (!figure.Transparent()) figure.DrawShadow();
            break;
        case TShadowCast::TWhat::Nothing:
            break;
    }
}

}  // namespace qm::detail

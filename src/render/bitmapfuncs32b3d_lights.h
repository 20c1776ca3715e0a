#pragma once
// Lights, shading, shadow projection and fog of the renderer.
//
// Every shaded pixel gets its colour here: from the surface, the pixel's normal and
// the two directional lights, darkened where the shadow map says the main light is
// blocked, and faded towards the background by depth (fog). All vectors are in camera
// space (x right, y up, z away from the viewer): the lights stay fixed to the viewer.
//
// The light camera maps camera-space points into the shadow map (render/withshadows.h);
// QuickLightMatrix folds its map scaling in, so that a rasteriser can step through
// shadow space by constant increments (ShadAdd, ShadAddByZ).
//
// Sphere maps: pre-shaded 100 x 100 pictures of one sphere that the stamped-sphere
// rasteriser copies and scales (GetSphereMap).
#include <cmath>
#include <cstdint>

#include "foundation/geometry.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/declarationsforbitmap.h"
#include "render/withshadows.h"

namespace qm {

class TsurfMap;

// The main light; vect points from the surface towards the light.
struct TMainLight {
    fColor ambient;
    fColor diffuse;
    fColor specular;
    TVect vect;
};

// The second light: no ambient part, never shadowed.
struct TSecondLight {
    fColor diffuse;
    fColor specular;
    TVect vect;
};

// Ambient 0.7, diffuse 0.3, specular 1.2 (grey), vect (1, 1, -1) normalised.
extern TMainLight light;
// Diffuse 0.1, specular 0.3 (grey), vect (-1, 1, -1) normalised.
extern TSecondLight secondlight;
// The second light is added (default true).
extern bool SecondLightCounting;
// The main light contributes only its ambient part everywhere (default false).
extern bool AlwaysInShadow;
// The light camera in camera-space coordinates; the third row of its matrix is the
// direction in which the main light travels.
extern TPosition LightKamera;
// Camera space to shadow-map coordinates (LightKamera with the map scaling).
extern TPosition QuickLightMatrix;
// Fog is applied by the rasterisers that support it (default true).
extern bool Fogging;
// Twice the smallest fog factor (0.3), fog density per angstrom of depth (0.05) and
// the depth at which fog begins (1.0).
extern double FoggingOrig;
extern double FoggingKoef;
extern double FoggingBegZ;

// The diffuse factor normsin and the specular attitude lightsin of one light for a
// normal (the main light when mainlight, else the second one).
void WatchLightAttitude(const TVect& normvect, double& normsin, double& lightsin, bool mainlight);
// Both lights' attitudes for one normal (normalised once); the second's only while
// SecondLightCounting, otherwise normsin2 and lightsin2 stay as they are.
void WatchLightAttitudes(const TVect& normvect, double& normsin, double& lightsin, double& normsin2,
                         double& lightsin2);
// The main light's colour: ambient + diffuse x normsin + specular x exp(-lightsin x
// shininess) (0 when that exponent reaches 10). Not clamped.
fColor CountColor(const tSurface& surf, double normsin, double lightsin);
// countedcolor plus the second light's diffuse and specular parts.
fColor CountAddedColor(const tSurface& surf, const fColor& countedcolor, double normsin,
                       double lightsin);
// The pixel colour; the main light is blocked when ShadowBuffering is on and the
// shadow-space point shad is in shadow. vx, vy and z do not enter the result.
fColor FindColor(const tSurface& surf, int vx, int vy, double z, const TVect& normvect,
                 const TVect& shad);
// The pixel colour without any shadow test.
fColor FindColor(const tSurface& surf, const TVect& normvect);
// The fog factor for a depth: 1 before FoggingBegZ, then exp(-(z - FoggingBegZ) x
// FoggingKoef), never below FoggingOrig / 2.
double GetFogging(double z);

// The rotation whose third row is -w / |w| (the identity for a zero w): the identity
// turned about y by atan2(w.x, -w.z) and then about x by -arcsin(w.y / |w|).
TRotMatrix LightRotation(const TVect& w);
// light.vect := newvect; the light camera turns to it (its y taken with
// optionsvycoef); then CountQuickMatrix.
void SetLightVect(const TVect& newvect);
// Works out the normalised directions of both lights once, for the shading of the
// frame's figures (a light changed since is normalised where it is used).
void RememberNormalizedLights();
// The normalised direction of the main light (which 0) or the second one (1), as the
// shading uses it.
TVect NormalizedLightVect(int which);
// Counts the calls of RememberNormalizedLights: while it and a light's direction stay the
// same, so does NormalizedLightVect (those who ask for it often may keep it).
extern std::uint64_t NormalizedLightsGeneration;
// LightKamera.pos := 0 and Shadk := 1.
void SetFirstLightKamera();
// Rebuilds QuickLightMatrix from LightKamera, Shadk and ShadZKoef.
void CountQuickMatrix();
// A camera-space point into light-camera coordinates (without the map scaling).
inline void MoveRotateToShadow(double& x, double& y, double& z) {
    const TVect r = MoveRotateVect(Vector(x, y, z), LightKamera);
    x = r.x;
    y = r.y;
    z = r.z;
}

// The specular factor of a surface for a specular attitude: exp(-lightsin x
// shininess), 0 from an exponent of 10 on.
inline double SpecularFactor(const tSurface& surf, double lightsin) {
    const double e = lightsin * surf.shininess;
    return e < 10.0 ? std::exp(-e) : 0.0;
}
// CountColor with its specular factor given (the same sums in the same order).
inline fColor CountColorSpec(const tSurface& surf, double normsin, double spec) {
    return {surf.ambient.red * light.ambient.red + normsin * surf.diffuse.red * light.diffuse.red +
                spec * surf.specular.red * light.specular.red,
            surf.ambient.green * light.ambient.green + normsin * surf.diffuse.green * light.diffuse.green +
                spec * surf.specular.green * light.specular.green,
            surf.ambient.blue * light.ambient.blue + normsin * surf.diffuse.blue * light.diffuse.blue +
                spec * surf.specular.blue * light.specular.blue};
}
// CountAddedColor with its specular factor given.
inline fColor CountAddedColorSpec(const tSurface& surf, const fColor& countedcolor, double normsin, double spec) {
    return {countedcolor.red + normsin * surf.diffuse.red * secondlight.diffuse.red +
                spec * surf.specular.red * secondlight.specular.red,
            countedcolor.green + normsin * surf.diffuse.green * secondlight.diffuse.green +
                spec * surf.specular.green * secondlight.specular.green,
            countedcolor.blue + normsin * surf.diffuse.blue * secondlight.diffuse.blue +
                spec * surf.specular.blue * secondlight.specular.blue};
}

// A camera-space point into shadow-map coordinates.
inline TVect ShadPos(double x, double y, double z) {
    return RotateVect({x - QuickLightMatrix.pos.x, y - QuickLightMatrix.pos.y,
                       z - QuickLightMatrix.pos.z},
                      QuickLightMatrix.rotmatrix);
}
// The shadow-map displacement of a camera-space displacement.
inline TVect ShadAdd(double dx, double dy, double dz) {
    return RotateVect({dx, dy, dz}, QuickLightMatrix.rotmatrix);
}
// The same for (0, 0, dz): the matrix's third column times dz.
inline TVect ShadAddByZ(double dz) {
    const TRotMatrix& m = QuickLightMatrix.rotmatrix;
    return {m.cx * dz, m.cy * dz, m.cz * dz};
}
// True when spos.z lies deeper than the shadow map's value at the cell (spos.x,
// spos.y), each rounded to the nearest integer (halves to even). A point outside the
// map, or any point while there is no map, meets the empty value 32767.
inline bool PointInShadow(const TVect& spos) {
    std::int16_t cell = EmptyShadow;
    if (Shadows && spos.x > -1.0 && spos.x < ShadowMapSize && spos.y > -1.0 && spos.y < ShadowMapSize) {
        const double rx = raster::RoundEven(spos.x);
        const double ry = raster::RoundEven(spos.y);
        if (rx >= 0.0 && rx < ShadowMapSize && ry >= 0.0 && ry < ShadowMapSize)
            cell = (*Shadows)[static_cast<std::size_t>(ry)][static_cast<std::size_t>(rx)];
    }
    return spos.z > static_cast<double>(cell);
}

// With ShadowBuffering: erases the spans of an existing shadow map, or allocates and
// fills a new one. Without: releases the map.
void AllocShadows();

// Renders the sphere map of a surface (made opaque) with its caption map (may be
// null): the shaded sphere at (49.5, 49.5), radius 50.55 pixels, depth radius 10,
// drawn into map through the sphere-map redirection. With AlwaysInShadow set (and
// ShadowBuffering clear) this gives the in-shadow picture.
void GetSphereMap(const tSurface& surf, const TsurfMap* labelmap, TSphereMap& map);

}  // namespace qm

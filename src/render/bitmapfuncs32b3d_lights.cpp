// The two lights, the lighting model, fog and the light camera of the shadow map.
#include <cmath>

#include "render/bitmapfuncs32b3d_lights.h"

namespace qm {

namespace {

TPosition StartLightKamera(const TVect& lightvect) {
    TPosition res{Vector(0.0, 0.0, 20.0), LightRotation(lightvect)};
    // Step back along the light so that the light camera looks at the origin.
    return MovePositionView(res, Vector(0.0, 0.0, -20.0));
}

}  // namespace

TMainLight light{GrayColor(0.7), GrayColor(0.3), GrayColor(1.2),
                 NormalizedVect(Vector(1.0, 1.0, -1.0))};
TSecondLight secondlight{GrayColor(0.1), GrayColor(0.3), NormalizedVect(Vector(-1.0, 1.0, -1.0))};
bool SecondLightCounting = true;
bool AlwaysInShadow = false;
TPosition LightKamera = StartLightKamera(light.vect);
TPosition QuickLightMatrix{NilVect(), BlankMatrix()};
bool Fogging = true;
double FoggingOrig = 0.3;
double FoggingKoef = 0.05;
double FoggingBegZ = 1.0;

namespace {

// The light directions normalised, worked out when the frame sets its lights (one entry
// per light): the shading asks for them at every pixel, on every drawing thread, and
// only reads them.
struct TNormalizedLight {
    TVect source;
    TVect normalized;
    bool valid = false;
};
TNormalizedLight NormalizedLights[2];

TVect NormalizedLight(const TVect& l, int which) {
    const TNormalizedLight& c = NormalizedLights[which];
    if (c.valid && c.source == l) return c.normalized;
    return NormalizedVect(l);
}

}  // namespace

namespace {

// The attitude towards light l (which: 0 main, 1 second) of a normal whose
// normalised form is n (worked out by the caller once for both lights).
void Attitude(const TVect& normvect, const TVect& n, const TVect& l, int which, double& normsin, double& lightsin) {
    const double m = ScalMult(normvect, l);
    // Facing away from the light: the reflection plays no part.
    if (m < 0.0) {
        normsin = 0.0;
        lightsin = 1.0;
        return;
    }
    // The light reflected about the normal, against the direction towards the viewer.
    const TVect ln = NormalizedLight(l, which);
    const double nl2 = 2.0 * ScalMult(n, ln);
    const TVect r = NormalizedVect(Vector(nl2 * n.x - ln.x, nl2 * n.y - ln.y, nl2 * n.z - ln.z));
    const double a = -r.z;
    lightsin = a > 0.0 ? std::sqrt(std::fmax(0.0, 1.0 - a * a)) : 1.0;
    normsin = m;
}

}  // namespace

void WatchLightAttitude(const TVect& normvect, double& normsin, double& lightsin, bool mainlight) {
    if (mainlight && AlwaysInShadow) {
        normsin = 0.0;
        lightsin = 1.0;
        return;
    }
    Attitude(normvect, NormalizedVect(normvect), mainlight ? light.vect : secondlight.vect, mainlight ? 0 : 1,
             normsin, lightsin);
}

void WatchLightAttitudes(const TVect& normvect, double& normsin, double& lightsin, double& normsin2,
                         double& lightsin2) {
    const TVect n = NormalizedVect(normvect);
    if (AlwaysInShadow) {
        normsin = 0.0;
        lightsin = 1.0;
    } else {
        Attitude(normvect, n, light.vect, 0, normsin, lightsin);
    }
    if (SecondLightCounting) Attitude(normvect, n, secondlight.vect, 1, normsin2, lightsin2);
}

fColor CountColor(const tSurface& surf, double normsin, double lightsin) {
    return CountColorSpec(surf, normsin, SpecularFactor(surf, lightsin));
}

fColor CountAddedColor(const tSurface& surf, const fColor& countedcolor, double normsin,
                       double lightsin) {
    return CountAddedColorSpec(surf, countedcolor, normsin, SpecularFactor(surf, lightsin));
}

namespace {

fColor FinishColor(const tSurface& surf, const TVect& normvect, double normsin, double lightsin) {
    fColor res = CountColor(surf, normsin, lightsin);
    if (SecondLightCounting) {
        double normsin2 = 0.0;
        double lightsin2 = 1.0;
        WatchLightAttitude(normvect, normsin2, lightsin2, false);
        res = CountAddedColor(surf, res, normsin2, lightsin2);
    }
    return res;
}

}  // namespace

fColor FindColor(const tSurface& surf, int /*vx*/, int /*vy*/, double /*z*/, const TVect& normvect,
                 const TVect& shad) {
    double normsin = 0.0;
    double lightsin = 1.0;
    WatchLightAttitude(normvect, normsin, lightsin, true);
    if (ShadowBuffering && normsin > 1e-10 && PointInShadow(shad)) {
        normsin = 0.0;
        lightsin = 1.0;
    }
    return FinishColor(surf, normvect, normsin, lightsin);
}

fColor FindColor(const tSurface& surf, const TVect& normvect) {
    double normsin = 0.0;
    double lightsin = 1.0;
    WatchLightAttitude(normvect, normsin, lightsin, true);
    return FinishColor(surf, normvect, normsin, lightsin);
}

double GetFogging(double z) {
    if (z < FoggingBegZ) return 1.0;
    const double f = std::exp(-(z - FoggingBegZ) * FoggingKoef);
    const double minf = FoggingOrig * 0.5;
    return f < minf ? minf : f;
}

TRotMatrix LightRotation(const TVect& w) {
    const double len = w.VectRad();
    if (Equal(len, 0.0)) return BlankMatrix();
    double s = w.y / len;
    s = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
    return RotateMatrixByx(RotateMatrixByy(BlankMatrix(), std::atan2(w.x, -w.z)), -std::asin(s));
}

std::uint64_t NormalizedLightsGeneration = 0;

void RememberNormalizedLights() {
    ++NormalizedLightsGeneration;
    const TVect* lights[2] = {&light.vect, &secondlight.vect};
    for (int i = 0; i < 2; ++i) NormalizedLights[i] = {*lights[i], NormalizedVect(*lights[i]), true};
}

TVect NormalizedLightVect(int which) { return NormalizedLight(which == 0 ? light.vect : secondlight.vect, which); }

void SetLightVect(const TVect& newvect) {
    light.vect = newvect;
    LightKamera.rotmatrix = LightRotation(Vector(newvect.x, newvect.y * optionsvycoef, newvect.z));
    CountQuickMatrix();
}

void SetFirstLightKamera() {
    LightKamera.pos = NilVect();
    Shadk = 1.0;
}

void CountQuickMatrix() {
    QuickLightMatrix = LightKamera;
    if (Shadk > 1e-10) {
        // Centre the parallel projection on map cell 499.5.
        const double shift = -499.5 / Shadk;
        QuickLightMatrix.pos = SumVects(
            QuickLightMatrix.pos,
            UnderRotateVect(Vector(shift, shift, 0.0), QuickLightMatrix.rotmatrix));
    }
    TRotMatrix& m = QuickLightMatrix.rotmatrix;
    m.ax *= Shadk;
    m.bx *= Shadk;
    m.cx *= Shadk;
    m.ay *= Shadk;
    m.by *= Shadk;
    m.cy *= Shadk;
    m.az *= ShadZKoef;
    m.bz *= ShadZKoef;
    m.cz *= ShadZKoef;
}

void AllocShadows() {
    if (ShadowBuffering) {
        if (Shadows)
            EraseShadowLines();
        else
            CreateShadowMap();
    } else {
        ReleaseShadowMap();
    }
}

}  // namespace qm

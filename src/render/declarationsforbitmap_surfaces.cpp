// Preset surfaces and surface constructors.
#include <algorithm>

#include "platform/random_source.h"
#include "render/declarationsforbitmap.h"

namespace qm {

tSurface SelectSurface = Surface(GrayColor(0.8), GrayColor(0.8), BlackColor(), 5.0);

tSurface Surface(const fColor& ambient, const fColor& diffuse, const fColor& specular,
                 double shininess) {
    tSurface s;
    s.ambient = ambient;
    s.diffuse = diffuse;
    s.specular = specular;
    s.shininess = shininess;
    s.transparent = false;
    s.transp = BlackColor();
    return s;
}

tSurface CaptionSurface(IntColor col) {
    const fColor c = IntColorToF(col);
    return Surface(c, c, GrayColor(0.6), 1.5);
}

tSurface SurfaceFromFColor(const fColor& col, bool lightened) {
    if (lightened) return Surface(col, col, GrayColor(0.4), 2.5);
    return Surface(col, BlackColor(), BlackColor(), 0.0);
}

tSurface SurfaceFromColor(IntColor col, bool lightened) {
    return SurfaceFromFColor(IntColorToF(col), lightened);
}

tSurface GraySurface() { return Surface(GrayColor(0.6), GrayColor(0.6), BlackColor(), 1.0); }
tSurface WhiteGraySurface() { return Surface(GrayColor(1.1), GrayColor(0.3), BlackColor(), 1.0); }
tSurface BlackSurface() { return Surface(BlackColor(), BlackColor(), BlackColor(), 0.0); }
tSurface nilSurface() { return Surface(BlackColor(), BlackColor(), BlackColor(), 1.0); }
tSurface RedSurface() { return Surface({0.7, 0.0, 0.5}, {0.9, 0.5, 0.0}, WhiteColor(), 10.0); }
tSurface BlueSurface() { return Surface({0.1, 0.0, 0.8}, {0.1, 0.0, 0.8}, WhiteColor(), 10.0); }
tSurface GreenSurface() { return Surface({0.1, 0.8, 0.0}, {0.1, 0.8, 0.0}, WhiteColor(), 10.0); }
tSurface VectsGreenSurface() {
    return Surface({0.1, 0.7, 0.2}, {0.05, 0.4, 0.05}, GrayColor(0.3), 3.0);
}
tSurface VectsBlueSurface() {
    return Surface({0.1, 0.2, 0.8}, {0.1, 0.2, 0.8}, GrayColor(0.3), 3.0);
}

tSurface TranspYellowSurface() {
    tSurface s = Surface({0.1, 0.2, 0.8}, {0.1, 0.2, 0.8}, BlackColor(), 0.0);
    s.transparent = true;
    s.transp = GrayColor(0.8);
    return s;
}

tSurface RandomSurface() {
    fColor c;
    c.red = Random();
    c.green = Random();
    c.blue = Random();
    const double spec = 0.5 + 0.5 * Random();
    const double shin = 1.0 + 10.0 * Random();
    return Surface(c, c, GrayColor(spec), shin);
}

tSurface FullyRandomSurface() {
    auto channel = [] {
        const double r = Random();
        return 1.0 - 2.0 * r * r;
    };
    fColor amb;
    amb.red = channel();
    amb.green = channel();
    amb.blue = channel();
    fColor dif;
    dif.red = channel();
    dif.green = channel();
    dif.blue = channel();
    const double spec = 0.5 + 0.7 * Random();
    const double shin = 1.0 + 10.0 * Random();
    return Surface(amb, dif, GrayColor(spec), shin);
}

namespace {

tSurface InvertAlterCommon(const tSurface& surf, const fColor& ambient) {
    tSurface s;
    s.ambient = ambient;
    s.diffuse = InvertColor(surf.diffuse);
    s.specular = InvertColor(surf.specular);
    s.shininess = surf.shininess;
    s.transparent = surf.transparent;
    s.transp = surf.transp;
    return s;
}

}  // namespace

tSurface InvertAlterSurface1(const tSurface& surf) {
    fColor amb = InvertColor(surf.ambient);
    amb.red = surf.ambient.red;
    return InvertAlterCommon(surf, amb);
}

tSurface InvertAlterSurface2(const tSurface& surf) {
    const fColor& a = surf.ambient;
    return InvertAlterCommon(surf, {std::min(a.red + 0.1, 1.0), a.blue, 1.0 - a.green});
}

}  // namespace qm

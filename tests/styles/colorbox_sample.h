#pragma once
// The surface of the colour box cases: ambient (0.2, 0.4, 0.6), diffuse (0.6, 0.4, 0.2),
// specular (0.6, 0.6, 0.3), transparent with its own colour.
#include "render/declarationsforbitmap.h"

namespace qm::test {

inline tSurface ColorBoxSample(double shininess) {
    tSurface s;
    s.ambient = {0.2, 0.4, 0.6};
    s.diffuse = {0.6, 0.4, 0.2};
    s.specular = {0.6, 0.6, 0.3};
    s.shininess = shininess;
    s.transparent = true;
    s.transp = {0.1, 0.2, 0.3};
    return s;
}

// A toolkit colour of red, green and blue bytes.
inline TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

}  // namespace qm::test

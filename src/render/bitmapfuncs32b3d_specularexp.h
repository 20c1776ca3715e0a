// The specular factor's exponential, remembered for the last exponent it was taken of.
#pragma once

#include <cmath>
#include <limits>

namespace qm {

// exp(-e) for a line's specular exponent e, the library's exponential taken again only
// when e differs from the last one this thread asked for. Every line turned away from a
// light, or whose reflection leaves the viewer's side, has lightsin 1 and so the exponent
// the shininess itself: about half the lines of a bundle, with both lights, ask for the
// same value one after another. The same argument gives the same bits; -0 and +0 compare
// equal and both give 1; a no-number never compares equal and is passed on.
inline double SpecularExp(double e) {
    thread_local double laste = std::numeric_limits<double>::quiet_NaN();
    thread_local double lastv = 0.0;
    if (!(e == laste)) {
        lastv = std::exp(-e);
        laste = e;
    }
    return lastv;
}

}  // namespace qm

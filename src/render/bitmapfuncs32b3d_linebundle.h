#pragma once
// The pieces of a fast cylinder's bundle of lines, laid out in AVX2 or AVX-512 lanes and
// drawn in order (bitmapfuncs32b3d_linebundle.cpp); filled there from the bundle's lines,
// or directly in lanes where the lines are lit (bitmapfuncs32b3d_bundlelights.cpp).
#include <cstdint>
#include <vector>

#include "render/declarationsforbitmap.h"

namespace qm::linebundle {

enum class TPieceKind : std::uint8_t { OneColour, Gradient, Silhouette };

// Set-up flags of a piece.
enum : std::int32_t {
    PieceFinite = 1,  // its ends are numbers: it draws something
    PieceWalks = 2,   // it has steps to walk
    PieceXMajor = 4,
    PieceEnd1In = 8,  // its rounded end points lie in the window (and the band's rows)
    PieceEnd2In = 16,
    // With the depth buffer on, its steps need no tests (WalkSteps' test made in the
    // lanes: all steps drawable, the minor coordinate within the window's range at both
    // ends, depths well within the float range). Set by the lanes' lay-out.
    PieceUntested = 32,
};

// The pieces of a bundle, one array per value (padded to whole lanes).
struct TPieces {
    int count = 0;
    std::vector<double> x1, y1, z1, x2, y2, z2;
    std::vector<IntColor> col1, col2;
    std::vector<IntColor> shcol1, shcol2;  // in shadow (read only with shadows)
    std::vector<TPieceKind> kind;
    std::vector<std::uint8_t> edgeinleft;
    // Laid out.
    std::vector<std::int32_t> flags;
    std::vector<std::int32_t> first, drawfirst, drawlast, end1x, end1y, end2x, end2y;
    // Where the depth buffer's rows are even (TRowTable::Even): the rounded end points'
    // offsets in it from its first element, (y - begy) x stride +
    // (x - begx), set by the lanes' lay-out (read only by the drawing of a target whose
    // rows are even; for ends outside the window any value).
    std::vector<std::int64_t> end1d, end2d;
    std::vector<std::int64_t> acc, step;
    std::vector<double> depth, dstep, k, kstep;
    // With shadows: the shadow-space point at the first step and its step (16.16, as
    // the plain form's shadow walk).
    std::vector<std::int64_t> sx, sy, sz, sdx, sdy, sdz;
    bool shadows = false;

    // -1: the pieces are drawn in their order; else the pieces of this many lines, in
    // groups of `group` lines (four, or eight from AVX-512 lanes): the group's first
    // pieces, then its second and its third ones (AddGroup).
    int lines = -1;
    int group = 4;

    void Clear() { count = 0; }
    void Add(double ax, double ay, double az, double bx, double by, double bz, IntColor c1, IntColor c2,
             IntColor s1, IntColor s2, TPieceKind kd, bool left) {
        if (static_cast<std::size_t>(count) + 8 > x1.size()) Grow(2 * count + 64);
        const auto i = static_cast<std::size_t>(count++);
        x1[i] = ax;
        y1[i] = ay;
        z1[i] = az;
        x2[i] = bx;
        y2[i] = by;
        z2[i] = bz;
        col1[i] = c1;
        col2[i] = c2;
        shcol1[i] = s1;
        shcol2[i] = s2;
        kind[i] = kd;
        edgeinleft[i] = left ? 1 : 0;
    }
    // The lanes read whole groups of four (eight in AVX-512 lanes): the values past the
    // last piece are numbers.
    void Pad() {
        for (int i = count; i % 8 != 0; ++i) {
            const auto u = static_cast<std::size_t>(i);
            x1[u] = y1[u] = z1[u] = x2[u] = y2[u] = z2[u] = 0.0;
        }
    }

    // The colours and kinds of the three pieces of line l of the group at `at` (split
    // into c1, the transition from c1 to c2, and c2; in shadow s1 and s2; silhouettes
    // blended with what lies beside them); G is `group`.
    template <std::size_t G>
    void SetLine(std::size_t at, std::size_t l, bool edge, bool left, IntColor c1, IntColor c2, IntColor s1,
                 IntColor s2) {
        // Everything read before the first store (the byte stores could alias it).
        constexpr std::size_t g = G;
        const bool shadowed = shadows;
        IntColor* const from = col1.data() + at + l;
        IntColor* const to = col2.data() + at + l;
        IntColor* const shfrom = shcol1.data() + at + l;
        IntColor* const shto = shcol2.data() + at + l;
        TPieceKind* const kinds = kind.data() + at + l;
        std::uint8_t* const lefts = edgeinleft.data() + at + l;
        // First piece a, the transition from a to b, last piece b.
        const auto split = [](IntColor* f, IntColor* t, IntColor a, IntColor b) {
            f[0] = t[0] = f[g] = a;
            t[g] = f[2 * g] = t[2 * g] = b;
        };
        split(from, to, c1, c2);
        if (shadowed) split(shfrom, shto, s1, s2);
        kinds[0] = edge ? TPieceKind::Silhouette : TPieceKind::OneColour;
        kinds[g] = edge ? TPieceKind::Silhouette : TPieceKind::Gradient;
        kinds[2 * g] = edge ? TPieceKind::Silhouette : TPieceKind::OneColour;
        const std::uint8_t side = left ? 1 : 0;
        lefts[0] = side;
        lefts[g] = side;
        lefts[2 * g] = side;
    }

    // Room for the pieces of one more group of `group` lines; its first piece's index.
    int AddGroup() {
        if (static_cast<std::size_t>(count + 3 * group + 8) > x1.size()) Grow(2 * count + 64);
        const int at = count;
        count += 3 * group;
        return at;
    }

private:
    void Grow(int n) {
        const auto size = static_cast<std::size_t>(n);
        for (auto* v : {&x1, &y1, &z1, &x2, &y2, &z2, &depth, &dstep, &k, &kstep}) v->resize(size);
        for (auto* v : {&col1, &col2, &shcol1, &shcol2}) v->resize(size);
        for (auto* v : {&first, &drawfirst, &drawlast, &end1x, &end1y, &end2x, &end2y}) v->resize(size);
        for (auto* v : {&acc, &step, &sx, &sy, &sz, &sdx, &sdy, &sdz, &end1d, &end2d}) v->resize(size);
        kind.resize(size);
        edgeinleft.resize(size);
        flags.resize(size);
    }
};

// This thread's pieces.
TPieces& Scratch();
// Lays out and draws the pieces (the processor has AVX2; opaque; with shadows when
// p.shadows, which ShadowBuffering must match).
void LayOutAndDraw(TPieces& p);
// Draws pieces already laid out (by the AVX-512 lanes that lit and split them).
void DrawLaidOut(const TPieces& p);

}  // namespace qm::linebundle

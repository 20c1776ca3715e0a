// The drawing frame: lights and fog from the scheme, the visible list in painter's
// order, the shadow pass, the figures, the overlay objects, the edges and the
// magnified inset.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/arrays.h"
#include "foundation/simplefuncs.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/drawmol.h"
#include "render/drawmol_shadowpass.h"
#include "render/framebands.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/rastersimd.h"
#include "render/shadowcasts.h"
#include "render/shadowsummary.h"
#include "render/withidbuffer.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"

namespace qm {

namespace detail {

std::vector<TShadowCast> ShadowCasts;
std::vector<TShadowCast::TWhat> ShadowCastWhat;

}  // namespace detail

namespace {

// Sort keys of the painter's order and of the shadow order, kept between frames so
// that a frame allocates nothing per figure.
TDoubleWithPointerArray SortKeys;
std::vector<std::pair<double, std::int32_t>> ShadowKeys;

// The shadow pass gives up shrinking the map scale after this many steps (0.7^200 is
// far below any useful scale); only coordinates that are no finite numbers get there.
constexpr int MaxShadowShrinks = 200;

bool DrawShadowsNow() {
    if (SceneHooks.GetDrawShadows != nullptr) return SceneHooks.GetDrawShadows();
    return SceneScheme.enablelighting && SceneScheme.drawshadows;
}

double MolSizeNow() { return SceneHooks.MolSize != nullptr ? SceneHooks.MolSize() : 5.0; }

// The depth buffer covers the whole scene window (depth testing without it would
// address rows that do not exist).
bool DepthBufferCoversScene() {
    return depthbuffersize > 0 && Scenelastx >= Scenebegx && Scenelasty >= Scenebegy &&
           Depth.Contains(Scenebegx, Scenebegy) && Depth.Contains(Scenelastx, Scenelasty);
}

bool IdBufferCoversScene() {
    return IdBufferSize > 0 && Scenelastx >= Scenebegx && Scenelasty >= Scenebegy &&
           IdBuffer.Contains(Scenebegx, Scenebegy) && IdBuffer.Contains(Scenelastx, Scenelasty);
}

// Per piece of a pass over the figures shared out among threads: its ranges and the
// visible figures it found.
struct TFigurePiece {
    TShownBorders shown;
    TShadowBorders shadow;
    std::vector<T3dfigure*> visible;
};
std::vector<TFigurePiece> FigurePieces;

// Figures per piece of work when a pass over all figures is shared out among threads
// (their projection, their places in shadow space): small enough that a 10,000-atom
// frame keeps every thread busy.
constexpr int FiguresPerPiece = 1024;

// Runs fn(first, last, piece) over the figures in pieces of at least perpiece, on the
// worker threads when they pay; returns the number of pieces used (FigurePieces[0 .. n - 1]).
template <class Fn>
int FigurePasses(int perpiece, const Fn& fn) {
    const int pieces = FrameBands == 1 ? 1 : std::clamp(numberoffigures / perpiece, 1, FrameThreadCount());
    if (FigurePieces.size() < static_cast<std::size_t>(pieces)) FigurePieces.resize(static_cast<std::size_t>(pieces));
    RunBandJobs(pieces, [&](int p) {
        const int first = static_cast<int>(static_cast<std::int64_t>(numberoffigures) * p / pieces);
        const int last = static_cast<int>(static_cast<std::int64_t>(numberoffigures) * (p + 1) / pieces) - 1;
        fn(first, last, FigurePieces[static_cast<std::size_t>(p)]);
    });
    return pieces;
}

// A figure's key in the shadow order: its depth towards the light (NaN as the farthest),
// then its place in the scene.
inline std::pair<double, std::int32_t> ShadowKey(double key, std::size_t i) {
    return {std::isnan(key) ? -std::numeric_limits<double>::infinity() : key, static_cast<std::int32_t>(i)};
}
inline std::pair<double, std::int32_t> ShadowKey(const T3dfigure& figure, std::size_t i) {
    return ShadowKey(figure.MidShPos().z, i);
}

using detail::CastBand;
using detail::CastDisc;
using detail::DrawShadowCast;
using detail::ShadowCasts;
using detail::ShadowCastWhat;
using detail::TakeShadowCast;
using detail::TShadowCast;

// How far ahead the placement asks for a figure's memory.
constexpr int PlaceAhead = 8;

// What the shadow pass's last placement of a figure reads, kept by its first placement
// (which goes with the projection, while the figure is in the cache): a sphere's centre in
// camera space and its radius, or a projected cylinder's ends and its radius, and whether
// the figure casts a shadow. The last placement then reads this list in order instead of
// the figure objects, which lie scattered in memory (it still writes their places in
// shadow space). Other figures, and cylinders not projected, are placed from their
// objects.
struct alignas(64) TShadowPlacing {
    enum class TWhat : std::int32_t { Object, Sphere, Cylinder };
    std::array<double, 7> v;
    TWhat what;
    bool casts;
};
std::vector<TShadowPlacing> ShadowPlacings;
// ShadowPlacings holds every figure's values from the frame's projection (or from the
// shadow pass's own first placement). The shadow pass on the worker threads places the
// figures from their objects (render/drawmol_shadowpass.cpp), and the projection keeps
// nothing for it.
bool ShadowPlacingsKept = false;

inline void KeepShadowPlacing(const T3dfigure& figure, TShadowPlacing& placing) {
    if (figure.Kind() == TFigureKind::Sphere) {
        const auto& sphere = static_cast<const TSphere&>(figure);
        placing.v = {sphere._x, sphere._y, sphere._z, sphere.scrad};
        placing.what = TShadowPlacing::TWhat::Sphere;
        placing.casts = !sphere.Transparent() && sphere.WithShadow;
    } else if (figure.Kind() == TFigureKind::Cylinder && figure.CoordsCounted) {
        const auto& cylinder = static_cast<const TCylinder&>(figure);
        const TCylinder& c = cylinder;
        placing.v = {c._x1, c._y1, c._z1, c._x2, c._y2, c._z2, c.scrad};
        placing.what = TShadowPlacing::TWhat::Cylinder;
        placing.casts = !cylinder.Transparent() && cylinder.WithShadow;
    } else {
        placing.what = TShadowPlacing::TWhat::Object;
    }
}

// The figure's lines that its placement from kept values writes, asked for ahead; the
// whole object for one placed from its object.
inline void PrefetchPlaced(const T3dfigure* figure, TShadowPlacing::TWhat what) {
    switch (what) {
        case TShadowPlacing::TWhat::Sphere: {
            const auto* sphere = static_cast<const TSphere*>(figure);
            raster::PrefetchForWrite(&sphere->_shx);
            raster::PrefetchForWrite(&sphere->_shr);
            break;
        }
        case TShadowPlacing::TWhat::Cylinder: {
            const auto* cylinder = static_cast<const TCylinder*>(figure);
            raster::PrefetchForWrite(&cylinder->_shx1);
            raster::PrefetchForWrite(&cylinder->_shr);
            break;
        }
        case TShadowPlacing::TWhat::Object:
            detail::PrefetchObject(figure);
            break;
    }
}

// The last placement of the figure at, its key and its cast, from its kept values: the
// same calls as RecountShadKoords, ShadowKey and TakeShadowCast make from the object.
inline void PlaceFromKept(T3dfigure& figure, const TShadowPlacing& placing, std::size_t at) {
    const std::array<double, 7>& v = placing.v;
    if (placing.what == TShadowPlacing::TWhat::Sphere) {
        auto& sphere = static_cast<TSphere&>(figure);
        sphere.RecountShadKoordsFrom(v[0], v[1], v[2], v[3]);
        ShadowKeys[at] = ShadowKey(sphere.MidShPos().z, at);
        if (!placing.casts) {
            ShadowCastWhat[at] = TShadowCast::TWhat::Nothing;
            return;
        }
        CastDisc(sphere.ShadowDiscOf(v[3]), at);
        return;
    }
    auto& cylinder = static_cast<TCylinder&>(figure);
    cylinder.RecountShadKoordsFrom(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    ShadowKeys[at] = ShadowKey(cylinder.MidShPos().z, at);
    if (!placing.casts) {
        ShadowCastWhat[at] = TShadowCast::TWhat::Nothing;
        return;
    }
    CastBand(cylinder.ShadowBandOf(v[6]), at);
}

// Every figure's place in shadow space; with keys also its key in the shadow order
// (ShadowKeys) and what it draws into the map (ShadowCasts), taken while the figure is in
// the cache. The last placement (with keys) from the kept values when ShadowPlacingsKept;
// a first placement (without keys) from the objects, keeping their values for the last.
void RecountAllShadows(bool keys = false) {
    FShadowBorders = TShadowBorders{};
    if (keys) {
        ShadowKeys.resize(static_cast<std::size_t>(numberoffigures));
        ShadowCasts.resize(static_cast<std::size_t>(numberoffigures));
        ShadowCastWhat.resize(static_cast<std::size_t>(numberoffigures));
    }
    const bool kept = keys && ShadowPlacingsKept && ShadowPlacings.size() == static_cast<std::size_t>(numberoffigures);
    if (!keys) ShadowPlacings.resize(static_cast<std::size_t>(numberoffigures));
    const int pieces = FigurePasses(FiguresPerPiece, [keys, kept](int first, int last, TFigurePiece& piece) {
        piece.shadow = TShadowBorders{};
        const TScopedSetting<TShadowBorders*> target(ShadowBordersTarget, &piece.shadow);
        TShadowPlacing* const placings = ShadowPlacings.data();
        for (int i = first; i <= last; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (kept) {
                // The lines each figure's placement writes are asked for a few figures ahead.
                if (i + PlaceAhead <= last)
                    PrefetchPlaced(scene[at + PlaceAhead].get(), placings[at + PlaceAhead].what);
                T3dfigure& figure = *scene[at];
                if (placings[at].what != TShadowPlacing::TWhat::Object) {
                    PlaceFromKept(figure, placings[at], at);
                    continue;
                }
                figure.RecountShadKoords();
                ShadowKeys[at] = ShadowKey(figure, at);
                TakeShadowCast(figure, at);
                continue;
            }
            // The figure objects have left the cache since the projection: each is asked
            // for a few figures before it is placed (as there).
            if (i + PlaceAhead <= last) detail::PrefetchObject(scene[at + PlaceAhead].get());
            T3dfigure& figure = *scene[at];
            figure.RecountShadKoords();
            if (keys) {
                ShadowKeys[at] = ShadowKey(figure, at);
                TakeShadowCast(figure, at);
            } else {
                KeepShadowPlacing(figure, placings[at]);
            }
        }
    });
    if (!keys) ShadowPlacingsKept = true;
    // Joined in the figures' order: the same bounds as one pass.
    for (int p = 0; p < pieces; ++p) {
        const TShadowBorders& b = FigurePieces[static_cast<std::size_t>(p)].shadow;
        UpdateShadowBorders(b.begx, b.lastx, b.begy, b.lasty, b.begz, b.lastz);
    }
}

// An edge width in pixels: Trunc(v) + 1, limited to what any picture can use.
int EdgeWidth(double v) {
    constexpr double lim = 65536.0;
    if (!(v >= 0.0)) return 1;
    return static_cast<int>(std::trunc(std::min(v, lim))) + 1;
}

// How many figures ahead the shadow pass asks for a figure's shadow cast.
constexpr std::size_t ShadowCastAhead = 8;

// With shadows, a sphere reads the shadow map's cells under its disc there, which lie
// anywhere in the 2 MB map (the figures come in depth order) and have mostly left the
// cache since the shadow pass: they are asked for a few figures before it is drawn.
// (A cylinder's lines read fewer cells, one per pixel along the line; asking for
// theirs gained nothing.)
constexpr std::int32_t ShadowCellsAhead = 2;

void PrefetchShadowCells(const T3dfigure* figure) {
    if (figure->Kind() == TFigureKind::Cylinder) {
        const auto* cylinder = static_cast<const TCylinder*>(figure);
        PrefetchShadowBand(cylinder->_shx1, cylinder->_shy1, cylinder->_shx2, cylinder->_shy2, cylinder->_shr);
        return;
    }
    if (figure->Kind() != TFigureKind::Sphere) return;
    const auto* sphere = static_cast<const TSphere*>(figure);
    PrefetchShadowDisc(sphere->_shx, sphere->_shy, sphere->_shr);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Lights, fog and grid

void SetCurLight() {
    const TSceneScheme& s = SceneScheme;
    const fColor c = s.mainlight.color;
    light.ambient = MultColor(c, s.mainlight.ambint);
    light.diffuse = MultColor(c, s.mainlight.diffint);
    light.specular = MultColor(c, s.mainlight.specint);
    SetLightVect(NormalizedVect(s.lightvect));
    if (s.drawsecondlight) {
        SecondLightCounting = true;
        const fColor c2 = s.secondlight.color;
        light.ambient = SumColors(light.ambient, MultColor(c2, s.secondlight.ambint));
        secondlight.diffuse = MultColor(c2, s.secondlight.diffint);
        secondlight.specular = MultColor(c2, s.secondlight.specint);
        secondlight.vect = NormalizedVect(s.secondlightvect);
    } else {
        SecondLightCounting = false;
    }
    if (!s.enablelighting) {
        light.ambient = SumColors(light.ambient, light.diffuse);
        light.diffuse = BlackColor();
        light.specular = BlackColor();
        SecondLightCounting = false;
        secondlight.diffuse = BlackColor();
        secondlight.specular = BlackColor();
    }
    Fogging = s.FogKoef > 0;
    FoggingOrig = 0.9 * std::exp(std::log(0.02) * std::fabs(static_cast<double>(s.FogKoef) - 1.0) / 15.0);
    FoggingKoef = -std::log(FoggingOrig) / Safe(MolSizeNow());
    SceneIsMonochrome = s.Monochrome;
    RememberNormalizedLights();
}

void SetCurGrid() { drawellipses = SceneScheme.GridOnAtoms; }

void GetSphereMapWithScheme(const tSurface& surf, const TsurfMap* labelmap, bool shadow,
                            bool withellipse, TSphereMap& map) {
    SetCurLight();
    SetCurGrid();
    drawellipses = withellipse;
    AlwaysInShadow = shadow;
    ShadowBuffering = false;
    GetSphereMap(surf, labelmap, map);
    AlwaysInShadow = false;
}

// ---------------------------------------------------------------------------------
// Visible list and painter's order

namespace {

// The figures' first places in shadow space were found with their projection (see
// ProjectAndPlaceShadows); the next PrepareShadows takes them.
bool ShadowsPlacedWithShown = false;
// The frame finishes the shadow order itself after its figures (RunTrailingJobs).
bool ShadowOrderLater = false;

// PrepareShown; with placeshadows also the shadow pass's first placement of every figure
// (light camera at its start, RecountAllShadows), in the same pass over the figures, and
// on one thread what its last placement reads (ShadowPlacings).
// How far ahead the projection asks for a figure's memory (see below).
constexpr int kProjectAhead = 8;

// Cylinders and spheres projected eight at once where the processor has AVX-512 lanes.
constexpr int kFigureLanes = 8;

// When scene[i .. i + 7] (i + 7 <= last) are all figures of one kind (cylinders or
// spheres): their projection at once (Recount8), then for each in turn its place in
// shadow space (with placeshadows), its values for the last placement (with keep:
// ShadowPlacings) and its place in the visible list; false (nothing done) when they are
// not.
template <class Figure, TFigureKind Kind, void (*Recount8)(Figure* const*)>
bool ProjectInLanes(int i, int last, bool placeshadows, bool keep, std::vector<T3dfigure*>& visible) {
    std::array<Figure*, kFigureLanes> figures{};
    for (int k = 0; k < kFigureLanes; ++k) {
        T3dfigure* figure = scene[static_cast<std::size_t>(i + k)].get();
        if (figure->Kind() != Kind) return false;
        figures[static_cast<std::size_t>(k)] = static_cast<Figure*>(figure);
    }
    // The group after the next one: eight figures take about as long as their objects
    // take to come from memory, so the next group, asked for while the last one was
    // projected, is on its way (after a run of other figures only its first is).
    for (int k = i + 2 * kFigureLanes; k < i + 3 * kFigureLanes && k <= last; ++k)
        detail::PrefetchObject(scene[static_cast<std::size_t>(k)].get());
    Recount8(figures.data());
    for (int k = 0; k < kFigureLanes; ++k) {
        Figure* figure = figures[static_cast<std::size_t>(k)];
        if (placeshadows) figure->RecountShadKoords();
        if (keep) KeepShadowPlacing(*figure, ShadowPlacings[static_cast<std::size_t>(i + k)]);
        if (figure->Visible) visible.push_back(figure);
    }
    return true;
}

constexpr auto ProjectCylinders = ProjectInLanes<TCylinder, TFigureKind::Cylinder, detail::RecountCylinders8>;
constexpr auto ProjectSpheres = ProjectInLanes<TSphere, TFigureKind::Sphere, detail::RecountSpheres8>;

void ProjectAndPlaceShadows(bool placeshadows) {
    numberofshown = 0;
    ShownBorders = TShownBorders{};
    ShadowsPlacedWithShown = false;
    ForgetShownListsAhead();
    SetTrailingJobs(0, nullptr);
    ShadowPlacingsKept = false;
    const bool keep = placeshadows && FrameBandCount() <= 1;
    if (placeshadows) {
        SetFirstLightKamera();
        FShadowBorders = TShadowBorders{};
    }
    if (keep) ShadowPlacings.resize(static_cast<std::size_t>(numberoffigures));
    const bool lanes = raster::Avx512Enabled();
    const auto project = [placeshadows, keep, lanes](int first, int last, TFigurePiece& piece) {
        piece.shown = TShownBorders{};
        piece.shadow = TShadowBorders{};
        piece.visible.clear();
        const TScopedSetting<TShownBorders*> target(ShownBordersTarget, &piece.shown);
        const TScopedSetting<TShadowBorders*> shadowtarget(ShadowBordersTarget, &piece.shadow);
        for (int i = first; i <= last; ++i) {
            T3dfigure* figure = scene[static_cast<std::size_t>(i)].get();
            // Each figure lies in its own heap block, which its projection reads and
            // writes: a large scene's figures are not in the cache, so the memory of the
            // figure eight ahead is asked for now.
            if (i + kProjectAhead <= last)
                detail::PrefetchObject(scene[static_cast<std::size_t>(i + kProjectAhead)].get());
            if (lanes && i + kFigureLanes - 1 <= last &&
                (ProjectCylinders(i, last, placeshadows, keep, piece.visible) ||
                 ProjectSpheres(i, last, placeshadows, keep, piece.visible))) {
                i += kFigureLanes - 1;
                continue;
            }
            figure->RecountCoords();
            if (placeshadows) figure->RecountShadKoords();
            if (keep) KeepShadowPlacing(*figure, ShadowPlacings[static_cast<std::size_t>(i)]);
            if (figure->Visible) piece.visible.push_back(figure);
        }
    };
    const int pieces = FigurePasses(FiguresPerPiece, project);
    // Joined in the figures' order: the same list and range as one pass.
    for (int p = 0; p < pieces; ++p) {
        const TFigurePiece& piece = FigurePieces[static_cast<std::size_t>(p)];
        UpdateZBorders(piece.shown.begz, piece.shown.lastz);
        if (placeshadows) {
            const TShadowBorders& b = piece.shadow;
            UpdateShadowBorders(b.begx, b.lastx, b.begy, b.lasty, b.begz, b.lastz);
        }
        const auto n = static_cast<std::int32_t>(piece.visible.size());
        if (n == 0) continue;
        const std::int32_t at = numberofshown;
        GrowShownBy(n);
        std::copy(piece.visible.begin(), piece.visible.end(), shown.begin() + at);
    }
    if (numberofshown <= MaxSortedFigures) SortShown();
    ShadowsPlacedWithShown = placeshadows;
    ShadowPlacingsKept = keep;
}

}  // namespace

void PrepareShown() { ProjectAndPlaceShadows(false); }

void SortShown() {
    if (numberofshown <= 0) return;
    std::int32_t count = numberofshown;
    // A mesh at the end of the list stays there.
    if (shown[static_cast<std::size_t>(count - 1)]->Kind() == TFigureKind::IsoSurface) --count;
    SortKeys.SetCount(0);
    for (std::int32_t i = 0; i < count; ++i) {
        T3dfigure* figure = shown[static_cast<std::size_t>(i)];
        double key = figure->MidVPos().z;
        // Under full depth testing transparent spheres come after every opaque figure.
        if (fullzbuffering && figure->Kind() == TFigureKind::Sphere &&
            static_cast<const TSphere*>(figure)->_col.transparent)
            key -= 100000.0;
        SortKeys.Add(key, figure);
    }
    SortKeys.QSort(false);
    for (std::int32_t i = 0; i < count; ++i)
        shown[static_cast<std::size_t>(i)] = static_cast<T3dfigure*>(SortKeys[i].point);
}

// ---------------------------------------------------------------------------------
// Shadows

namespace {

bool ShadowKeyBefore(const std::pair<double, std::int32_t>& a, const std::pair<double, std::int32_t>& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
}

// A key as an unsigned number whose ascending order is the keys' descending one (-0
// taken as +0, which it equals; no key is NaN).
inline std::uint64_t DescendingCode(double key) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(key == 0.0 ? 0.0 : key);
    const std::uint64_t ascending = (b >> 63) != 0 ? ~b : b | (std::uint64_t{1} << 63);
    return ~ascending;
}

// The runs of equal codes in keys[0..n) (codes[k] the code of keys[k], with the code's
// own bits above those that get compared) sorted by the whole order, which is total, so
// any sort gives the one result.
void SortRunsOfEqualCodes(std::pair<double, std::int32_t>* keys, const std::uint64_t* codes, int shift, std::size_t n) {
    // Runs up to this long are sorted by insertion.
    constexpr std::size_t ShortRun = 16;
    for (std::size_t i = 0; i + 1 < n;) {
        if ((codes[i + 1] >> shift) != (codes[i] >> shift)) {
            ++i;
            continue;
        }
        std::size_t end = i + 2;
        while (end < n && (codes[end] >> shift) == (codes[i] >> shift)) ++end;
        if (end - i <= ShortRun) {
            for (std::size_t k = i + 1; k < end; ++k) {
                const std::pair<double, std::int32_t> key = keys[k];
                std::size_t j = k;
                for (; j > i && ShadowKeyBefore(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
                keys[j] = key;
            }
        } else {
            std::sort(keys + i, keys + end, ShadowKeyBefore);
        }
        i = end;
    }
}

// A radix pass's counts per bucket turned into each bucket's first place (the sums of the
// buckets before it); false, the counts left, when the bucket of the first code (first)
// holds all n codes: the pass would move nothing.
template <std::size_t Buckets>
inline bool CountsToStarts(std::array<std::uint32_t, Buckets>& at, std::uint64_t first, std::size_t n) {
    if (at[first] == n) return false;
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < Buckets; ++b) {
        const std::uint32_t c = at[b];
        at[b] = sum;
        sum += c;
    }
    return true;
}

// A stable radix sort (keys[0..n) come in ascending order of their second values, as every
// piece of ShadowKeys does) on the high bits of DescendingCode, 11 bits at a time from the
// lowest of them; digits that all keys share are skipped. No comparisons, so no
// mispredicted branches on the random keys. Keys whose high bits are equal are then in
// the order of their second values, next to one another: each such run is sorted by the
// whole order (which is total, so any sort gives the one result). The keys' depths rarely
// share their high bits, and two or three passes over the keys do instead of five.
void SortByHighBits(std::pair<double, std::int32_t>* keys, std::size_t n) {
    constexpr int Bits = 11;
    constexpr int Digits = 3;
    constexpr int Low = 64 - Bits * Digits;
    constexpr std::size_t Buckets = std::size_t{1} << Bits;
    thread_local std::vector<std::pair<double, std::int32_t>> scratch;
    thread_local std::vector<std::uint64_t> codes, codes2;
    thread_local std::vector<std::array<std::uint32_t, Buckets>> counts(Digits);
    scratch.resize(n);
    codes.resize(n);
    codes2.resize(n);
    for (auto& c : counts) c.fill(0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t c = DescendingCode(keys[i].first) >> Low;
        codes[i] = c;
        for (int d = 0; d < Digits; ++d) ++counts[static_cast<std::size_t>(d)][(c >> (Bits * d)) & (Buckets - 1)];
    }
    std::pair<double, std::int32_t>* from = keys;
    std::pair<double, std::int32_t>* to = scratch.data();
    std::uint64_t* cfrom = codes.data();
    std::uint64_t* cto = codes2.data();
    for (int d = 0; d < Digits; ++d) {
        auto& at = counts[static_cast<std::size_t>(d)];
        const int shift = Bits * d;
        if (!CountsToStarts(at, (cfrom[0] >> shift) & (Buckets - 1), n)) continue;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t c = cfrom[i];
            const std::uint32_t j = at[(c >> shift) & (Buckets - 1)]++;
            to[j] = from[i];
            cto[j] = c;
        }
        std::swap(from, to);
        std::swap(cfrom, cto);
    }
    if (from != keys) std::copy(from, from + n, keys);
    // The runs of equal high bits.
    SortRunsOfEqualCodes(keys, cfrom, 0, n);
}

// A stable radix sort of the keys' places in the range between the least and the
// greatest key: each key's distance from the least one, scaled to 22 bits and truncated,
// which never falls as the key rises (every step rounds monotonically), so a greater code
// never belongs to a smaller key; sorted on those codes (two passes of 11 bits over
// 8-byte codes that carry the key's position), the keys are gathered in that order and
// each run of equal codes is sorted by the whole order. The keys' depths spread over
// their range, so that two passes do; false (nothing done) when the range is not a
// positive finite number.
bool SortByRange(std::pair<double, std::int32_t>* keys, std::size_t n) {
    double lo = keys[0].first;
    double hi = lo;
    for (std::size_t i = 1; i < n; ++i) {
        const double k = keys[i].first;
        lo = k < lo ? k : lo;
        hi = k > hi ? k : hi;
    }
    const double range = hi - lo;
    if (!(range > 0.0) || !std::isfinite(range) || n > (std::size_t{1} << 32)) return false;
    constexpr int Bits = 11;
    constexpr int Digits = 2;
    constexpr std::uint32_t Top = (std::uint32_t{1} << (Bits * Digits)) - 1;
    constexpr std::size_t Buckets = std::size_t{1} << Bits;
    const double scale = static_cast<double>(Top) / range;
    if (!std::isfinite(scale)) return false;
    thread_local std::vector<std::pair<double, std::int32_t>> gathered;
    thread_local std::vector<std::uint64_t> codes, codes2;
    thread_local std::vector<std::array<std::uint32_t, Buckets>> counts(Digits);
    gathered.resize(n);
    codes.resize(n);
    codes2.resize(n);
    for (auto& c : counts) c.fill(0);
    std::uint32_t* const low = counts[0].data();
    std::uint32_t* const high = counts[1].data();
    for (std::size_t i = 0; i < n; ++i) {
        // At most Top times 1 + 2^-51 (the range and the scale are rounded): limited to Top.
        const double f = (keys[i].first - lo) * scale;
        const std::uint32_t d = Top - (f < static_cast<double>(Top) ? static_cast<std::uint32_t>(f) : Top);
        codes[i] = (static_cast<std::uint64_t>(d) << 32) | i;
        ++low[d & (Buckets - 1)];
        ++high[d >> Bits];
    }
    std::uint64_t* cfrom = codes.data();
    std::uint64_t* cto = codes2.data();
    for (int d = 0; d < Digits; ++d) {
        auto& at = counts[static_cast<std::size_t>(d)];
        const int shift = 32 + Bits * d;
        if (!CountsToStarts(at, (cfrom[0] >> shift) & (Buckets - 1), n)) continue;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t c = cfrom[i];
            cto[at[(c >> shift) & (Buckets - 1)]++] = c;
        }
        std::swap(cfrom, cto);
    }
    for (std::size_t i = 0; i < n; ++i) gathered[i] = keys[cfrom[i] & 0xFFFFFFFFu];
    std::copy(gathered.begin(), gathered.begin() + static_cast<std::ptrdiff_t>(n), keys);
    SortRunsOfEqualCodes(keys, cfrom, 32, n);
    return true;
}

}  // namespace

void detail::SortShadowKeys(std::pair<double, std::int32_t>* keys, std::size_t n) {
    if (n < 256) {
        std::sort(keys, keys + n, ShadowKeyBefore);
        return;
    }
    if (!SortByRange(keys, n)) SortByHighBits(keys, n);
}

namespace {

std::vector<std::pair<double, std::int32_t>> ShadowKeysMerged;

void SortShadowKeys() {
    const int count = static_cast<int>(ShadowKeys.size());
    constexpr int KeysPerPiece = 2048;
    int pieces = FrameBands == 1 ? 1 : std::min(FrameThreadCount(), count / KeysPerPiece);
    // A power of two, for the pairwise merges.
    while ((pieces & (pieces - 1)) != 0) --pieces;
    if (pieces <= 1) {
        detail::SortShadowKeys(ShadowKeys.data(), ShadowKeys.size());
        return;
    }
    const auto bound = [count, pieces](int p) {
        return static_cast<std::ptrdiff_t>(static_cast<std::int64_t>(count) * p / pieces);
    };
    RunBandJobs(pieces, [&](int p) {
        detail::SortShadowKeys(ShadowKeys.data() + bound(p), static_cast<std::size_t>(bound(p + 1) - bound(p)));
    });
    ShadowKeysMerged.resize(ShadowKeys.size());
    auto* from = &ShadowKeys;
    auto* to = &ShadowKeysMerged;
    for (int width = 1; width < pieces; width *= 2) {
        const int merges = pieces / (2 * width);
        RunBandJobs(merges, [&](int m) {
            const int p = m * 2 * width;
            std::merge(from->begin() + bound(p), from->begin() + bound(p + width), from->begin() + bound(p + width),
                       from->begin() + bound(p + 2 * width), to->begin() + bound(p), ShadowKeyBefore);
        });
        std::swap(from, to);
    }
    if (from != &ShadowKeys) ShadowKeys.swap(ShadowKeysMerged);
}

}  // namespace

namespace {

// shownshadsorted from the keys of every figure (ShadowKeys).
void SortShownByShadowKeys() {
    const auto count = static_cast<std::size_t>(numberoffigures);
    shownshadsorted.resize(count);
    // Farthest from the light first; equal keys keep the scene order. The order is total,
    // so sorting pieces on the worker threads and merging them gives the same list.
    SortShadowKeys();
    for (std::size_t i = 0; i < count; ++i)
        shownshadsorted[i] = scene[static_cast<std::size_t>(ShadowKeys[i].second)].get();
}

}  // namespace

void ShadSortShown() {
    const auto count = static_cast<std::size_t>(numberoffigures);
    ShadowKeys.resize(count);
    for (std::size_t i = 0; i < count; ++i) ShadowKeys[i] = ShadowKey(*scene[i], i);
    SortShownByShadowKeys();
}

void PrepareShadows() {
    const bool placed = std::exchange(ShadowsPlacedWithShown, false);
    // On the worker threads the map's refill, when it refills every row, is left to the
    // bands of the pass (each refills its own rows before it draws).
    const bool pooled = FrameBandCount() > 1 && ShadowBuffering && numberoffigures > 0;
    const bool refill = pooled && Shadows ? EraseShadowLinesOrLeaveRefill() : (AllocShadows(), false);
    if (!ShadowBuffering || numberoffigures <= 0) return;

    if (!placed) {
        SetFirstLightKamera();
        RecountAllShadows();
    }
    const TShadowBorders first = FShadowBorders;
    // Nothing took its place in shadow space: nothing casts a shadow.
    if (!(first.begx <= first.lastx) || !(first.begz <= first.lastz)) {
        if (refill) ParallelPieces(ShadowMapSize, 64, [](int lo, int hi) { RefillShadowRows(lo, hi); });
        SummarizeShadowMap();
        return;
    }

    // Centre the map on the figures, with the nearest depth at 0.
    LightKamera = MovePositionView(LightKamera, {(first.begx + first.lastx) / 2.0 - 499.5,
                                                 (first.begy + first.lasty) / 2.0 - 499.5, first.begz});
    ShadZKoef = 26213.6 / Safe(first.lastz - first.begz);
    // The map's scale matches the picture's at the nearest depth, but the figures
    // must fit 900 cells. A depth range reaching the camera plane counts from 1.
    const double byscreen = kamzx * 1.2 / std::max(ShownBorders.begz, 1.0);
    const double byextent = 900.0 / std::max(first.lastx - first.begx, first.lasty - first.begy);
    Shadk = byscreen < byextent ? byscreen : byextent;
    if (!(Shadk > 0.0) || !std::isfinite(Shadk)) Shadk = 1.0;
    CountQuickMatrix();
    if (pooled) {
        if (detail::PlaceAndDrawShadowsOnPool(refill, MaxShadowShrinks, ShadowOrderLater))
            ShadowSummaryTaken();
        else
            SummarizeShadowMap();
        return;
    }
    // The last placement also gives the keys of the shadow order (no pass of its own).
    RecountAllShadows(true);
    for (int shrinks = 0; (FShadowBorders.begx < 0.0 || FShadowBorders.begy < 0.0) && shrinks < MaxShadowShrinks;
         ++shrinks) {
        Shadk *= 0.7;
        CountQuickMatrix();
        RecountAllShadows(true);
    }

    SortShownByShadowKeys();
    // What each figure draws, in the shadow order (the same calls as each figure's
    // DrawShadow, for those that are not transparent).
    const auto count = static_cast<std::size_t>(numberoffigures);
    const TShadowCast* const casts = ShadowCasts.data();
    const TShadowCast::TWhat* const whats = ShadowCastWhat.data();
    for (std::size_t i = 0; i < count; ++i) {
        // The casts in shadow order lie anywhere in their list.
        if (i + ShadowCastAhead < count)
            raster::PrefetchForRead(casts + ShadowKeys[i + ShadowCastAhead].second);
        const auto at = static_cast<std::size_t>(ShadowKeys[i].second);
        DrawShadowCast(casts[at], whats[at], *shownshadsorted[i]);
    }
    SummarizeShadowMap();
}

// ---------------------------------------------------------------------------------
// Figures, overlay objects, edges

void PutShown() {
    const bool depthready = DepthBufferCoversScene();
    const bool savedz = zBuffering;
    const bool savedshadows = ShadowBuffering;
    const auto draw = [&](std::int32_t i) {
        T3dfigure* figure = shown[static_cast<std::size_t>(i)];
        zBuffering = depthready && ((figure->Overlapping && savedz) || fullzbuffering ||
                                    numberofshown > MaxSortedFigures);
        // Transparent figures receive no shadow.
        ShadowBuffering = savedshadows && !figure->Transparent();
        figure->Draw();
        zBuffering = savedz;
        ShadowBuffering = savedshadows;
    };
    // In bands on the worker threads when the frame allows (the same bits as here).
    if (DrawShownInBands(draw)) return;
    // Here each figure sets both switches before it draws, as draw does, and they are
    // put back once at the end (also when a figure throws).
    const struct TRestore {
        bool z, shadows;
        ~TRestore() {
            zBuffering = z;
            ShadowBuffering = shadows;
        }
    } restore{savedz, savedshadows};
    const bool everyz = depthready && (fullzbuffering || numberofshown > MaxSortedFigures);
    const bool overlappingz = depthready && savedz;
    // The figures lie scattered in memory and were last read when they were projected,
    // long enough ago to have left the cache: each object is asked for a few figures
    // before it is drawn. (Spheres and cylinders ask for their own rows of the picture
    // and the depth buffer when they start.)
    constexpr std::int32_t ObjectAhead = 4;
    // The list itself, one entry a figure between figures that touch many rows of the
    // picture, leaves the cache too: every eighth figure asks for its line eight lines on.
    constexpr std::int32_t ListAhead = 64;
    T3dfigure* const* const list = shown.data();
    const std::int32_t count = numberofshown;
    for (std::int32_t i = 0; i < count; ++i) {
        if ((i & 7) == 0 && i + ListAhead < count) raster::PrefetchForRead(list + i + ListAhead);
        if (i + ObjectAhead < count) detail::PrefetchObject(list[i + ObjectAhead]);
        if (savedshadows && i + ShadowCellsAhead < count) PrefetchShadowCells(list[i + ShadowCellsAhead]);
        T3dfigure* figure = list[i];
        zBuffering = everyz || (overlappingz && figure->Overlapping);
        // Transparent figures receive no shadow.
        ShadowBuffering = savedshadows && !figure->Transparent();
        figure->Draw();
    }
}

void PutPuting() {
    const double savedxsred = xsred;
    const double savedysred = ysred;
    const bool savedrecount = FRecountObjectsSize;
    bool recountchanged = false;
    if (DrawToMetafile) {
        xsred = (ImageWidth - 1) / 2.0;
        ysred = (ImageHeight - 1) / 2.0;
        if (IsDrawingToMetafile) {
            FRecountObjectsSize = false;
            recountchanged = true;
        }
    }
    for (std::int32_t i = 0; i < numberofallputing; ++i) {
        TPutingFigure* object = AllPuting[static_cast<std::size_t>(i)];
        if (object == nullptr) continue;
        object->WatchPos(PutingAutomove);
        object->Put();
    }
    if (IsDrawingToMetafile) {
        for (std::int32_t i = 0; i < numberofshown; ++i) {
            T3dfigure* figure = shown[static_cast<std::size_t>(i)];
            if (!figure->CanDrawOnMetafile()) continue;
            figure->RecountCoords();
            figure->Draw();
        }
    }
    if (DrawToMetafile) {
        xsred = savedxsred;
        ysred = savedysred;
        if (recountchanged) FRecountObjectsSize = savedrecount;
    }
}

void DrawEdges() {
    // The edges are found in the identity buffer.
    if (!IdBufferCoversScene()) return;
    const bool fixed = SceneScheme.fixededgewidth;
    const double base = SceneScheme.AtomsEdgesWidth * 6.0 * SceneHeight / 500.0;
    for (std::int32_t i = 0; i < numberofshown; ++i) {
        const T3dfigure* figure = shown[static_cast<std::size_t>(i)];
        if (!figure->Visible) continue;
        int width = 0;
        if (figure->Kind() == TFigureKind::Sphere) {
            const auto* sphere = static_cast<const TSphere*>(figure);
            width = fixed ? EdgeWidth(base) : EdgeWidth(SceneScheme.AtomsEdgesWidth * sphere->_vr / 3.0);
        } else if (figure->Kind() == TFigureKind::Cylinder) {
            const auto* cylinder = static_cast<const TCylinder*>(figure);
            width = fixed ? EdgeWidth(base * 0.6) : EdgeWidth((cylinder->_vr1 + cylinder->_vr2) / 6.0);
        } else {
            continue;
        }
        SetFigureEdges(figure->_id, width, figure->BorderRect());
    }
}

void NewMetToImage() {
    if (PlaneDrawHooks.PrepareMetafile != nullptr) PlaneDrawHooks.PrepareMetafile(ImageWidth, ImageHeight);
}

// ---------------------------------------------------------------------------------
// Frames

namespace {

// Steps 1 to 4 of the screen frame; false when the bitmap could not be prepared.
bool StartScreenFrame(bool recount2d) {
    IsDrawingToMetafile = false;
    DrawingExport = false;
    PutingAutomove = recount2d;
    DrawToMetafile = false;
    DrawFine = false;
    ShadowBuffering = DrawShadowsNow();
    SetCurLight();
    SetCurGrid();
    const bool needzbuffer = sceneoverlapping || fullzbuffering || numberoffigures > MaxSortedFigures;
    const bool needidbuffer = hasfigurelabels || SceneScheme.DrawAtomsEdges;
    return PrepareFullBitmap(ImageWidth, ImageHeight, SceneScheme.backcolor, needzbuffer, needidbuffer, true,
                             true);
}

}  // namespace

void DrawImageScene(bool recount2d) {
    if (!StartScreenFrame(recount2d)) return;
    // The shadow pass's first placement goes with the projection (each figure placed
    // while it is still in the cache, one pass over the figures fewer).
    ProjectAndPlaceShadows(ShadowBuffering && numberoffigures > 0);
    // shownshadsorted, which nothing of the frame reads, is finished alongside the
    // figures' bands (dropped, not left for another frame, when the frame fails).
    struct TTrailingWork {
        ~TTrailingWork() { SetTrailingJobs(0, nullptr); }
    } trailing;
    {
        const TScopedSetting<bool> later(ShadowOrderLater, true);
        PrepareShadows();
    }
    PutShown();
    RunTrailingJobs();
    PutPuting();
    if (SceneScheme.Monochrome) SetGray();
    if (SceneScheme.DrawAtomsEdges) DrawEdges();
}

void DrawImageSceneWithZoom(bool recount2d, int centx, int centy) {
    constexpr int half = 120;
    constexpr double zoom = 3.0;
    if (!StartScreenFrame(recount2d)) return;
    PrepareShown();

    // The shadow map is made at the magnified scale.
    const double savedkamzx = kamzx;
    kamzx = zoom * kamzx;
    kamzy = kamzx * optionsvycoef;
    PrepareShadows();
    kamzx = savedkamzx;
    kamzy = kamzx * optionsvycoef;

    PutShown();
    if (SceneScheme.DrawAtomsEdges) DrawEdges();
    PutPuting();

    // The inset: the picture at three times the scale, the point under (centx, centy)
    // staying in place, drawn into the window around it.
    DrawingZoom = true;
    DrawZoomKoef = zoom;
    const int savedbegx = Scenebegx, savedlastx = Scenelastx;
    const int savedbegy = Scenebegy, savedlasty = Scenelasty;
    const double savedxsred = xsred, savedysred = ysred;
    kamzx = zoom * kamzx;
    kamzy = kamzx * optionsvycoef;
    xsred = zoom * xsred - 2.0 * centx;
    ysred = zoom * ysred - 2.0 * centy;
    PrepareShown();

    const std::int64_t lo = std::numeric_limits<int>::min() + half;
    const std::int64_t hi = std::numeric_limits<int>::max() - half;
    const int cx = static_cast<int>(std::clamp<std::int64_t>(centx, lo, hi));
    const int cy = static_cast<int>(std::clamp<std::int64_t>(centy, lo, hi));
    Scenebegx = std::max(Scenebegx, cx - half);
    Scenelastx = std::min(Scenelastx, cx + half);
    Scenebegy = std::max(Scenebegy, cy - half);
    Scenelasty = std::min(Scenelasty, cy + half);
    if (Scenebegx <= Scenelastx && Scenebegy <= Scenelasty) {
        const int height = SceneBitmap.Height();
        PlaneDrawHooks.ClipCanvas(Scenebegx - realbitmapbegx, height - (Scenelasty - realbitmapbegy) - 1,
                                  Scenelastx - realbitmapbegx, height - (Scenebegy - realbitmapbegy) - 1);
        ClearRect(Scenebegx, Scenelastx, Scenebegy, Scenelasty);
        if (zBuffering && DepthBufferCoversScene())
            ClearDepthBufferRect(Scenebegx, Scenelastx, Scenebegy, Scenelasty);
        if (IDBuffering && IdBufferCoversScene()) ClearIdBufferRect(Scenebegx, Scenelastx, Scenebegy, Scenelasty);
        PutShown();
        PlaneDrawHooks.UnclipCanvas();
    }

    kamzx = savedkamzx;
    kamzy = kamzx * optionsvycoef;
    Scenebegx = savedbegx;
    Scenelastx = savedlastx;
    Scenebegy = savedbegy;
    Scenelasty = savedlasty;
    xsred = savedxsred;
    ysred = savedysred;
    DrawingZoom = false;

    if (SceneScheme.DrawAtomsEdges) DrawEdges();
    TPen framepen = StandardPen;
    if ((SceneBackCol & 0x00FFFFFFu) == 0) framepen.Color = clWhite;
    PutAnyRect(cx - half, cy - half, cx + half, cy + half, &framepen);
    if (SceneScheme.Monochrome) SetGray();
}

}  // namespace qm

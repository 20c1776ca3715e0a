// The mesh store, its figure in the scene and the current molecule's stores.
#include "orbitals/grids/isodata_u.h"

#include <algorithm>

#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_light.h"

namespace qm {

// Constructed as primary, so Generate reads the scheme's current style at every rebuild and
// ignores this store's own isostyle; the kept copies are built with false and do the reverse.
TIsoData IsoData{true};
std::vector<std::unique_ptr<TIsoData>> OtherIsoData;

namespace {

// From empty the capacities run 50000, 100000, 200000 and so on, so appending one by one seldom
// reallocates.
std::int32_t GrownCapacity(std::int32_t capacity) { return capacity <= 49999 ? 50000 : capacity * 2; }

// Keeps capacity equal to items.size(), which the Add methods rely on when they index by count. A
// negative n counts as 0.
template <class T>
void Resize(std::vector<T>& items, std::int32_t& capacity, std::int32_t& count, std::int32_t n) {
    n = std::max(n, 0);
    items.resize(static_cast<std::size_t>(n));
    capacity = n;
    count = std::min(count, n);
}

// Growth here is exact, with no spare room, so the next Add grows again. Raising the count within
// the capacity exposes whatever the slots held before, such as points from before a Clear, so the
// caller must overwrite them.
template <class T>
void SetUsed(std::vector<T>& items, std::int32_t& capacity, std::int32_t& count, std::int32_t n) {
    n = std::max(n, 0);
    if (capacity < n) Resize(items, capacity, count, n);
    count = n;
}

}  // namespace

// Lines and triangles refer to points by the returned index. A slot reused after Clear keeps its
// former colour until SetColor runs.
std::int32_t TIsoData::AddPoint(const TVect& pos, const TVect& norm, bool positive) {
    // Growing can move the array, so it must come before the reference p is taken.
    if (FCount >= FCapacity) Grow();
    TIsoDataPoint& p = FPoints[static_cast<std::size_t>(FCount)];
    p.pos = pos;
    p.norm = norm;
    p.positive = positive;
    return FCount++;
}

void TIsoData::AddLine(std::int32_t point1, std::int32_t point2) {
    if (FLCount >= FLCapacity) GrowL();
    FLines[static_cast<std::size_t>(FLCount++)] = {point1, point2};
}

void TIsoData::AddTriangle(std::int32_t point1, std::int32_t point2, std::int32_t point3) {
    if (FTrCount >= FTrCapacity) GrowTr();
    FTriangles[static_cast<std::size_t>(FTrCount++)] = {point1, point2, point3};
}

void TIsoData::SetCount(std::int32_t n) { SetUsed(FPoints, FCapacity, FCount, n); }
void TIsoData::SetLCount(std::int32_t n) { SetUsed(FLines, FLCapacity, FLCount, n); }
void TIsoData::SetTrCount(std::int32_t n) { SetUsed(FTriangles, FTrCapacity, FTrCount, n); }
void TIsoData::SetCapacity(std::int32_t n) { Resize(FPoints, FCapacity, FCount, n); }
void TIsoData::SetLCapacity(std::int32_t n) { Resize(FLines, FLCapacity, FLCount, n); }
void TIsoData::SetTrCapacity(std::int32_t n) { Resize(FTriangles, FTrCapacity, FTrCount, n); }
void TIsoData::Grow() { SetCapacity(GrownCapacity(FCapacity)); }
void TIsoData::GrowL() { SetLCapacity(GrownCapacity(FLCapacity)); }
void TIsoData::GrowTr() { SetTrCapacity(GrownCapacity(FTrCapacity)); }

void TIsoData::Clear() noexcept {
    FCount = 0;
    FLCount = 0;
    FTrCount = 0;
}

void TIsoData::FullClear() {
    Clear();
    // Swapping with an empty vector releases the memory, which clear() need not do. The capacities
    // must drop to 0 with it, or the next Add would index into an empty array.
    std::vector<TIsoDataPoint>().swap(FPoints);
    std::vector<TIsoDataLine>().swap(FLines);
    std::vector<TIsoDataTriangle>().swap(FTriangles);
    FCapacity = 0;
    FLCapacity = 0;
    FTrCapacity = 0;
    Enabled = false;
}

void TIsoData::Assign(const TIsoData& other) {
    if (this == &other) return;
    Enabled = other.Enabled;
    isostyle = other.isostyle;
    commoncolor = other.commoncolor;
    lightened = other.lightened;
    // The counts come first so that the slots exist; the copies below then cover the used elements
    // only, not the other store's spare slots.
    SetCount(other.FCount);
    SetLCount(other.FLCount);
    SetTrCount(other.FTrCount);
    std::copy_n(other.FPoints.begin(), FCount, FPoints.begin());
    std::copy_n(other.FLines.begin(), FLCount, FLines.begin());
    std::copy_n(other.FTriangles.begin(), FTrCount, FTriangles.begin());
}

TVect TIsoData::MidOfPoints() const noexcept {
    if (FCount <= 0) return NilVect();
    TVect sum = NilVect();
    for (std::int32_t i = 0; i < FCount; ++i) sum = SumVects(sum, FPoints[static_cast<std::size_t>(i)].pos);
    return MultVect(sum, 1.0 / FCount);
}

void TIsoData::Generate() const {
    const TScheme& scheme = *info;
    TIsoStyle style = isostyle;
    if (FPrimary) style = FCavSurf ? CavityStyleToIsoStyle(scheme.CavityStyle) : scheme.isostyle;
    if (!Enabled) return;
    // Scales the unlit per-point colours only. With ambint and diffint both 0.5 it is about 2
    // while lighting is enabled and about 1 while it is not.
    const double k = scheme.enablelighting ? 1 / Safe(scheme.mainlight.ambint)
                                           : 1 / Safe(scheme.mainlight.ambint + scheme.mainlight.diffint);
    // GrowScene must run first, because the figure goes into the last slot, numberoffigures - 1.
    // The reference fig stays valid after the move: only ownership passes to the scene, the object
    // stays where it is.
    GrowScene();
    auto owned = std::make_unique<TIsoSurface>();
    TIsoSurface& fig = *owned;
    scene[static_cast<std::size_t>(numberoffigures - 1)] = std::move(owned);
    fig.SetCount(FCount, FTrCount, FLCount);
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TIsoDataPoint& p = FPoints[static_cast<std::size_t>(i)];
        TIsoPoint& q = fig.FPoints[static_cast<std::size_t>(i)];
        q.pos = p.pos;
        q.norm = p.norm;
        // Here the lobe flag alone picks the colours; p.col is not read, as it may be unset or
        // left from an earlier mesh.
        if (commoncolor) {
            q.col = p.positive ? style.Surf1 : style.surf2;
            q.coln = p.positive ? style.Color1 : style.Color2;
            continue;
        }
        if (lightened) {
            q.col = SurfaceFromFColor(p.col, true);
            q.col.specular = style.Surf1.specular;
        } else {
            q.col = SurfaceFromFColor(MultColor(p.col, k), false);
        }
        q.coln = FColorToInt(p.col);
    }
    for (std::int32_t i = 0; i < FTrCount; ++i) {
        const TIsoDataTriangle& t = FTriangles[static_cast<std::size_t>(i)];
        fig.FTriangles[static_cast<std::size_t>(i)] = {t.point1, t.point2, t.point3};
    }
    for (std::int32_t i = 0; i < FLCount; ++i) {
        const TIsoDataLine& l = FLines[static_cast<std::size_t>(i)];
        fig.FLines[static_cast<std::size_t>(i)] = {l.point1, l.point2};
    }
    fig.Visible = true;
    fig.Style = style.Style;
    fig.FTransp = style.Transp;
    fullzbuffering = true;
}

TIsoStyle CavityStyleToIsoStyle(const TCavityStyle& cavstyle) {
    TIsoStyle res;
    res.Style = cavstyle.Style;
    res.Surf1 = cavstyle.Surf;
    res.surf2 = BlackSurface();
    res.mapsurfaces.fill(BlackSurface());
    res.Color1 = cavstyle.Col;
    res.Color2 = 0;
    res.Transp = cavstyle.Transp;
    return res;
}

bool KeepIsoDataCopy(const TIsoData& source) {
    if (static_cast<std::int32_t>(OtherIsoData.size()) >= MaxOtherIsoDataCount) return false;
    auto copy = std::make_unique<TIsoData>(false);
    copy->Assign(source);
    // Overrides the isostyle that Assign brought over. A primary source does not draw with its own
    // isostyle, so taking the scheme's gives the copy a look that later scheme changes leave
    // alone.
    copy->isostyle = info->isostyle;
    OtherIsoData.push_back(std::move(copy));
    return true;
}

void InstallIsoDataHooks() {
    // The lambdas capture nothing and read the globals when called, so copies kept later are drawn
    // without installing the hooks again.
    SceneAnnotationHooks.GenerateMeshes = [] {
        IsoData.Generate();
        for (const std::unique_ptr<TIsoData>& other : OtherIsoData) other->Generate();
    };
    CurrentHooks.PrimaryMeshMidOfPoints = [](TVect& mid) {
        // Without points mid stays untouched and false reports it.
        if (IsoData.FCount <= 0) return false;
        mid = IsoData.MidOfPoints();
        return true;
    };
}

}  // namespace qm

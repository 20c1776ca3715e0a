#pragma once
// TIsoData: the store of one surface mesh between its construction (an isosurface
// extraction, a mapped plane or sphere surface, a cavity or model mesh) and the drawing
// of the scene: points (position, normal, colour, lobe flag), triangles and lines in
// growable arrays, the display state and the store's own isosurface style. At every
// scene rebuild an enabled store becomes one TIsoSurface figure (Generate).
//
// The current molecule's primary store is the global IsoData, which follows the current
// display scheme's styles; OtherIsoData holds the kept copies (at most
// MaxOtherIsoDataCount, each with the scheme's style of the moment it was kept), drawn
// after it. InstallIsoDataHooks lets the scene generation and the camera fitting of the
// current molecule reach them.
//
// Only the user-interface thread touches these globals; worker threads build meshes in
// stores of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "render/SchemeProps_u.h"
#include "render/declarationsforbitmap.h"

namespace qm {

struct TIsoDataPoint {
    TVect pos;
    TVect norm;  // unit length or zero
    fColor col;  // meaningful after SetColor
    bool positive = false;  // the positive lobe, or a one-signed surface
};
struct TIsoDataLine {
    std::int32_t point1 = 0;
    std::int32_t point2 = 0;
};
struct TIsoDataTriangle {
    std::int32_t point1 = 0;
    std::int32_t point2 = 0;
    std::int32_t point3 = 0;
};

class TIsoData {
public:
    // All counts and capacities 0, all flags false (FPrimary as given), style zeroed.
    explicit TIsoData(bool primary = false) : FPrimary(primary) {}
    TIsoData(const TIsoData&) = delete;
    TIsoData& operator=(const TIsoData&) = delete;
    ~TIsoData() = default;

    // Appends a point (growing first when full) and returns its index; the colour is not
    // written. Points are never merged.
    std::int32_t AddPoint(const TVect& pos, const TVect& norm, bool positive);
    void AddLine(std::int32_t point1, std::int32_t point2);
    void AddTriangle(std::int32_t point1, std::int32_t point2, std::int32_t point3);
    // Plain access by index (unchecked).
    const TVect& GetPos(std::int32_t i) const noexcept { return FPoints[static_cast<std::size_t>(i)].pos; }
    void SetNorm(std::int32_t i, const TVect& norm) noexcept { FPoints[static_cast<std::size_t>(i)].norm = norm; }
    void SetColor(std::int32_t i, const fColor& col) noexcept { FPoints[static_cast<std::size_t>(i)].col = col; }

    // Set a count, first raising the capacity to exactly n when it is smaller.
    void SetCount(std::int32_t n);
    void SetLCount(std::int32_t n);
    void SetTrCount(std::int32_t n);
    // Resize an array to n slots: new slots zero, slots beyond n dropped (and a count
    // above n lowered to n).
    void SetCapacity(std::int32_t n);
    void SetLCapacity(std::int32_t n);
    void SetTrCapacity(std::int32_t n);
    // A capacity of 49999 or less becomes 50000, a larger one doubles.
    void Grow();
    void GrowL();
    void GrowTr();

    // All three counts 0; capacities and style stay.
    void Clear() noexcept;
    // Clear, the memory released, Enabled false.
    void FullClear();
    // Enabled, isostyle, commoncolor, lightened and every point, line and triangle of the
    // other store; FPrimary and FCavSurf stay.
    void Assign(const TIsoData& other);
    // The mean of the point positions; (0, 0, 0) without points.
    TVect MidOfPoints() const noexcept;
    // Adds the mesh to the scene as one TIsoSurface figure when Enabled, in the style the
    // store follows (the scheme's cavity or isosurface style for the primary store, its
    // own otherwise), and asks the renderer for depth testing of every figure.
    void Generate() const;

    std::int32_t FTrCount = 0;
    std::int32_t FTrCapacity = 0;
    std::int32_t FLCount = 0;
    std::int32_t FLCapacity = 0;
    std::vector<TIsoDataPoint> FPoints;       // FCapacity slots, FCount used
    std::vector<TIsoDataLine> FLines;         // FLCapacity slots
    std::vector<TIsoDataTriangle> FTriangles;  // FTrCapacity slots
    std::int32_t FCount = 0;
    std::int32_t FCapacity = 0;
    bool Enabled = false;
    bool commoncolor = false;  // colour points by the style's lobe colours
    bool lightened = false;    // per-point colours are lit
    TIsoStyle isostyle{};      // used when not FPrimary
    bool FPrimary = false;     // follows the current scheme's styles
    bool FCavSurf = false;     // a cavity surface (a primary store then uses the cavity style)
};

// The isosurface style of a cavity style: its drawing kind, surface, colour and
// transparency for the positive lobe; black for the negative lobe and the colour map.
TIsoStyle CavityStyleToIsoStyle(const TCavityStyle& cavstyle);

// The current molecule's primary mesh store.
extern TIsoData IsoData;
// The kept copies, drawn after IsoData.
inline constexpr std::int32_t MaxOtherIsoDataCount = 101;
extern std::vector<std::unique_ptr<TIsoData>> OtherIsoData;
// Keeps a copy of `source` with the current scheme's isosurface style; false (nothing
// kept) when MaxOtherIsoDataCount copies are kept already.
bool KeepIsoDataCopy(const TIsoData& source);

// Installs the scene generation of the meshes (IsoData, then every kept copy) and the
// centre of the primary mesh for the camera fitting into the current molecule's hooks.
void InstallIsoDataHooks();

}  // namespace qm

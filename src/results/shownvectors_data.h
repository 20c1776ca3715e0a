#pragma once
// TShownVectors: the arrows, translucent planes and free text labels drawn with a
// geometry (vibrational displacements, forces, dipoles, axes, cell edges, user vectors
// and planes). A step geometry carries its own list, which is copied into the current
// molecule's list when the step is shown.
//
// This unit holds the model: the records, appending, copying and clearing. Drawing and
// the text form belong to the current-molecule code, which reads the scheme. The model
// needs nothing of the renderer, so the result data can carry it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/geometry.h"
#include "molecule/shownvecttypes.h"

namespace qm {

// A colour with channels 0..1, and the material of a vector or plane drawn in a style of
// its own: the same fields as the renderer's colour and surface records, into which the
// drawing code converts them.
struct TShownColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    friend bool operator==(const TShownColor&, const TShownColor&) = default;
};

struct TShownSurface {
    TShownColor ambient;
    TShownColor diffuse;
    TShownColor specular;
    double shininess = 0;
    bool transparent = false;
    TShownColor transp;

    friend bool operator==(const TShownSurface&, const TShownSurface&) = default;
};

// The kind of a vector (TVectType, molecule/shownvecttypes.h) selects the scheme's vector
// style.
// Arrow heads of a vector.
enum TVectEndType : std::uint8_t { vetNoArrows, vetOneArrow, vetBothArrows };

// The own style of a vector that does not take the scheme's.
struct TShownVectorStyle {
    TShownSurface surf;
    double width = 0;        // cylinder radius
    double arrowwidth = 0;   // arrow-head radius
    double arrowlength = 0;  // arrow-head length

    friend bool operator==(const TShownVectorStyle&, const TShownVectorStyle&) = default;
};

// One arrow.
struct TShownVector {
    TVect pos1;  // start point (angstrom)
    TVect vect;  // from start to end before any style scaling
    TVectType vecttype = vtDispl;
    std::string caption;        // empty = none
    double captionpos = 0;      // start + captionpos x (end - start)
    double captionrad = 0;      // absolute when FixedCaptionRad, else relative to the drawn length
    double captionbackrad = 0;  // radius of the caption's background disc
    TFont captionfont;
    bool StandardStyle = false;  // length, widths and surface from the scheme
    TVectEndType endtype = vetNoArrows;
    TShownVectorStyle styledata;
    bool PlaceAboveOnDraw = false;
    bool FixedCaptionRad = false;

    // Empties the caption.
    void Clear() { caption.clear(); }
    // Copies every field except PlaceAboveOnDraw.
    void Assign(const TShownVector& othervector);
};

// One plane given by four corners.
struct TShownPlane {
    TVect pos1, pos2, pos3, pos4;  // corners in drawing order
    std::int32_t planetype = 0;
    bool IsVary = false;         // belongs to a shown dihedral
    bool StandardStyle = false;  // drawn in the scheme's symmetry-plane colour
    TShownSurface surf;

    // (pos2 - pos1) x (pos3 - pos1), not normalised.
    TVect GetNormal() const noexcept;
    // The mean of the four corners.
    TVect GetCentCoord() const noexcept;

    friend bool operator==(const TShownPlane&, const TShownPlane&) = default;
};

// One text label in space.
struct TShownLabel {
    TVect pos;
    double rad = 0;      // text size
    double backrad = 0;  // radius of the background disc
    std::string text;

    friend bool operator==(const TShownLabel&, const TShownLabel&) = default;
};

// The caption font of a new vector (the scheme's axes-labels font); installed by the
// current-molecule layer, the default font while empty.
extern TFont (*ShownVectorCaptionFont)();

class TShownVectors {
public:
    std::int32_t VectorsCount() const noexcept { return FVectorsCount; }
    std::int32_t PlanesCount() const noexcept { return FPlanesCount; }
    std::int32_t LabelsCount() const noexcept { return FLabelsCount; }
    bool IsEmpty() const noexcept { return FVectorsCount == 0 && FPlanesCount == 0 && FLabelsCount == 0; }

    // Records in use (0 <= index < count is the caller's duty).
    TShownVector& Vector(std::int32_t index) noexcept { return FVectors[static_cast<std::size_t>(index)]; }
    const TShownVector& Vector(std::int32_t index) const noexcept { return FVectors[static_cast<std::size_t>(index)]; }
    TShownPlane& Plane(std::int32_t index) noexcept { return FPlanes[static_cast<std::size_t>(index)]; }
    const TShownPlane& Plane(std::int32_t index) const noexcept { return FPlanes[static_cast<std::size_t>(index)]; }
    TShownLabel& Label(std::int32_t index) noexcept { return FLabels[static_cast<std::size_t>(index)]; }
    const TShownLabel& Label(std::int32_t index) const noexcept { return FLabels[static_cast<std::size_t>(index)]; }

    // Appends a vector record (zero, false and empty fields, the caption font from
    // ShownVectorCaptionFont) and returns it.
    TShownVector& AddVectorRecord();
    // A standard-style vector with one arrow and no caption.
    TShownVector& AddVector(const TVect& pos1, const TVect& vect, TVectType vecttype);
    // A standard-style vector with one arrow and the caption values given.
    TShownVector& AddVector(const TVect& pos1, const TVect& vect, TVectType vecttype, std::string_view caption,
                            double captionpos, double captionrad, double captionbackrad);
    // A vtcustom vector from pos1 to pos2 with one arrow style: width, arrowlength =
    // arrowsize, arrowwidth = 0.8 x arrowsize; empty caption at 1.2, size 0.3, disc 1.0.
    TShownVector& AddCustomVector(const TVect& pos1, const TVect& pos2, bool standardstyle, TVectEndType endtype,
                                  double width, double arrowsize, const TShownSurface& surf);
    // An own-style vtcustom vector; empty caption at 1.2, fixed size 0.5, disc 1.0.
    TShownVector& AddCustomVector(const TVect& pos1, const TVect& pos2, TVectEndType endtype, double width,
                                  double arrowlength, double arrowwidth, const TShownSurface& surf);
    // A standard-style plane.
    TShownPlane& AddPlane(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& pos4,
                          std::int32_t planetype, bool isvary);
    // An own-style plane with that surface.
    TShownPlane& AddCustomNonStPlane(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& pos4,
                                     const TShownSurface& surf);
    // A label with its background radius.
    TShownLabel& AddLabel(const TVect& pos, double rad, double maxbackrad, std::string_view text);
    // A label with background radius 0.5.
    TShownLabel& AddLabel(const TVect& pos, double rad, std::string_view text) {
        return AddLabel(pos, rad, 0.5, text);
    }

    // ClearVectors, then no planes and no labels.
    void Clear();
    void ClearVectors();
    void ClearPlanes() noexcept { FPlanesCount = 0; }
    // Removes the planes of shown dihedrals, keeping the order of the others.
    void ClearVaryPlanes();
    // Clear, then copies of the other's vectors and planes; labels are not copied.
    void Assign(const TShownVectors& othervectors);
    // Appends copies of the other's vectors, its planes as standard-style planes (their
    // own surfaces dropped) and its labels. Appending a list to itself doubles it.
    void Append(const TShownVectors& othervectors);
    // FLastAddedPlanesCount, or 1 when it is 0.
    std::int32_t GetLastAddedPlanesCount() const noexcept {
        return FLastAddedPlanesCount == 0 ? 1 : FLastAddedPlanesCount;
    }

    std::int32_t FLastAddedPlanesCount = 0;
    double FCurMolSize = 0;

private:
    // Storage grows to 5 x capacity + 30 elements when full.
    template <class T>
    static T& AppendSlot(std::vector<T>& storage, std::int32_t& count);

    std::int32_t FLabelsCount = 0;
    std::vector<TShownLabel> FLabels;
    std::int32_t FVectorsCount = 0;
    std::vector<TShownVector> FVectors;
    std::int32_t FPlanesCount = 0;
    std::vector<TShownPlane> FPlanes;
};

}  // namespace qm

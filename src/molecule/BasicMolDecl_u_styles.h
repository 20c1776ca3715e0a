#pragma once
// The display styles that the schemes store per atom type and per bond type, and the
// drawing style of shown distances, angles and dihedrals. The molecule code only keeps
// and copies them; the renderer reads them. (The surface record and the 2-D line kind
// are the renderer's own, from render/declarationsforbitmap.h.)
#include <cstdint>

#include "foundation/MyStreams_u.h"
#include "render/declarationsforbitmap.h"

namespace qm {

// How a bond type is drawn.
enum TBondStyle : std::uint8_t { notexist, normalcylinder, doublecylinder, fragmented };

// The style of an atom type; a new one is all zero.
class TAtomTypeInfo {
public:
    std::int32_t unusedbuff = 0;  // kept for the stored layout; not used
    tSurface Surf;
    double Radius = 0;  // the drawn sphere radius, angstrom
    bool FHideFrame = false;
    bool FWithEllipse = false;

    // Copies everything but the unused field.
    void Assign(const TAtomTypeInfo& other) {
        Surf = other.Surf;
        Radius = other.Radius;
        FHideFrame = other.FHideFrame;
        FWithEllipse = other.FWithEllipse;
    }
};

// The style of a bond type. The two pens of the 2-D lines belong to the style.
class TBondTypeInfo {
public:
    TBondStyle Style = notexist;
    double Radius = 0;
    tSurface surf;
    double unusedbuffer = 0;  // kept for the stored layout; not used
    std::int32_t Number = 0;  // parallel cylinders, 1 for one
    // The renderer's middle-colour coefficient of a bond between two differently
    // coloured atoms.
    double KInterColor = 0;
    bool F2dStyle = false;  // drawn as 2-D lines
    T2dLineType F2dLineType = 0;
    TPen F2dStick1Pen;
    TPen F2dStick2Pen;

    // Copies everything but the unused field, the pens by value.
    void Assign(const TBondTypeInfo& other) {
        Style = other.Style;
        Radius = other.Radius;
        surf = other.surf;
        Number = other.Number;
        KInterColor = other.KInterColor;
        F2dStyle = other.F2dStyle;
        F2dLineType = other.F2dLineType;
        F2dStick1Pen = other.F2dStick1Pen;
        F2dStick2Pen = other.F2dStick2Pen;
    }
};

// How shown distances, angles and dihedrals are drawn: a font and two pens that belong to
// the caller, and the decimals of lengths and of angles.
struct TVariesStyle {
    TFont* Font = nullptr;
    TPen* Pen = nullptr;
    TPen* ArcPen = nullptr;
    std::int32_t DigNumLen = 0;
    std::int32_t DigNumAng = 0;
};

}  // namespace qm

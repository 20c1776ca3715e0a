#pragma once
// The caption record that every atom, bond and figure label owns: its text and its
// style (font, leader-line pen, letter surface and placement flags).
//
// Only the data part lives here: defaults, copying, comparing styles and the stream
// form of the style. Measuring and drawing captions (caption bitmaps, caption surface
// maps on spheres and cylinders) belong to the caption-drawing unit.
#include <string>

#include "render/SchemeProps_u.h"  // TCaptionStyleRec

namespace qm {

// The style fields and their stream form (WriteStyleToStream, ReadStyleFromStream) are
// those of TCaptionStyleRec, the record the display schemes keep for new captions.
// Defaults: empty text, black bold 12-point "Courier new", black solid pen of width 1,
// blue letters, with line, on the atom, not 3D, size factor 0.6, proportional size,
// no small digits, transparent background.
class TCaptionData : public TCaptionStyleRec {
public:
    // The caption text; an empty text means the object has no caption.
    std::string ftext;

    TCaptionData() = default;
    // A caption with the given style and no text.
    explicit TCaptionData(const TCaptionStyleRec& style) : TCaptionStyleRec(style) {}

    // The style, then the text.
    void Assign(const TCaptionData& other);
    // The style only: font, line pen, surface, the placement flags and the size factor.
    void AssignPropsOnly(const TCaptionStyleRec& other);
    bool IsNil() const { return ftext.empty(); }
    // fsurf := the caption surface of the font colour.
    void UpdateSurfaceByFont();
    // The fonts agree in height, colour, name and style, the pens in style, colour and
    // width, the six flags are equal and the size factors differ by at most 1e-10. The
    // text and fsurf are not compared.
    bool StyleEqual(const TCaptionStyleRec& other) const;
};

}  // namespace qm

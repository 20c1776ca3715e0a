// The data part of the caption record.
#include <cmath>

#include "render/picsandcaptions.h"

namespace qm {

void TCaptionData::Assign(const TCaptionData& other) {
    AssignPropsOnly(other);
    ftext = other.ftext;
}

void TCaptionData::AssignPropsOnly(const TCaptionStyleRec& other) {
    static_cast<TCaptionStyleRec&>(*this) = other;
}

void TCaptionData::UpdateSurfaceByFont() { fsurf = CaptionSurface(TColorToInt(ffont.Color)); }

bool TCaptionData::StyleEqual(const TCaptionStyleRec& other) const {
    return ffont.Height == other.ffont.Height && ffont.Color == other.ffont.Color &&
           ffont.Name == other.ffont.Name && ffont.Style == other.ffont.Style &&
           flinepen.Style == other.flinepen.Style && flinepen.Color == other.flinepen.Color &&
           flinepen.Width == other.flinepen.Width && fwithlineto == other.fwithlineto &&
           fOnAtom == other.fOnAtom && fstyle3d == other.fstyle3d && fpropsize == other.fpropsize &&
           FSmallDigits == other.FSmallDigits && FFilledBackground == other.FFilledBackground &&
           std::fabs(fSizeKoef - other.fSizeKoef) <= 1e-10;
}

}  // namespace qm

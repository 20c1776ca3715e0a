// The data part of the caption record.
#include <cmath>
#include <deque>
#include <mutex>

#include "render/picsandcaptions.h"

namespace qm {

// Copies caption records and lets many captions share one constant record per style until one of
// them needs changes of its own. A TSharedCaption starts on a record from the locked shared table;
// Edit gives it a private copy, and later assignments here write into that copy. Shared records
// carry no text, so a caption with a text needs a private copy.
void TCaptionData::Assign(const TCaptionData& other) {
    AssignPropsOnly(other);
    ftext = other.ftext;
}

void TCaptionData::AssignPropsOnly(const TCaptionStyleRec& other) {
    static_cast<TCaptionStyleRec&>(*this) = other;
}

void TCaptionData::UpdateSurfaceByFont() { fsurf = CaptionSurface(TColorToInt(ffont.Color)); }

bool TCaptionData::StyleEqual(const TCaptionStyleRec& other) const {
    // A size factor within 1e-10 counts as equal, so 1.0 and 1.00000000005 match; fsurf and
    // ffont.Pitch are not compared.
    return ffont.Height == other.ffont.Height && ffont.Color == other.ffont.Color &&
           ffont.Name == other.ffont.Name && ffont.Style == other.ffont.Style &&
           flinepen.Style == other.flinepen.Style && flinepen.Color == other.flinepen.Color &&
           flinepen.Width == other.flinepen.Width && fwithlineto == other.fwithlineto &&
           fOnAtom == other.fOnAtom && fstyle3d == other.fstyle3d && fpropsize == other.fpropsize &&
           FSmallDigits == other.FSmallDigits && FFilledBackground == other.FFilledBackground &&
           std::fabs(fSizeKoef - other.fSizeKoef) <= 1e-10;
}

namespace {

// The shared caption records: one per style given, none with a text. They are few (the
// styles a session applies) and are kept until the program ends, so a holder needs no
// count of users.
class TSharedCaptionRecords {
public:
    const TCaptionData* Of(const TCaptionStyleRec& style) {
        const std::lock_guard lock(fmutex);
        if (flast != nullptr && static_cast<const TCaptionStyleRec&>(*flast) == style) return flast;
        for (const TCaptionData& record : frecords)
            if (static_cast<const TCaptionStyleRec&>(record) == style) return flast = &record;
        return flast = &frecords.emplace_back(style);
    }

private:
    std::mutex fmutex;
    // A deque leaves its elements in place as it grows at the end; the pointers handed out by Of
    // would dangle in a vector.
    std::deque<TCaptionData> frecords;
    const TCaptionData* flast = nullptr;
};

TSharedCaptionRecords& SharedCaptionRecords() {
    static TSharedCaptionRecords records;
    return records;
}

const TCaptionData* DefaultSharedCaption() {
    static const TCaptionData* const record = SharedCaptionRecords().Of(TCaptionStyleRec());
    return record;
}

}  // namespace

TSharedCaption::TSharedCaption() noexcept : fshared(DefaultSharedCaption()) {}

TSharedCaption::TSharedCaption(const TCaptionStyleRec& style) : fshared(SharedCaptionRecords().Of(style)) {}

TSharedCaption::TSharedCaption(const TSharedCaption& other)
    : fshared(other.fshared), fown(other.fown ? std::make_unique<TCaptionData>(*other.fown) : nullptr) {}

TSharedCaption& TSharedCaption::operator=(const TSharedCaption& other) {
    if (this == &other) return *this;
    // An own record is written into, not replaced, so a reference from Edit stays valid across the
    // assignment.
    if (fown)
        fown->Assign(*other);
    else if (other.fown)
        fown = std::make_unique<TCaptionData>(*other.fown);
    else
        fshared = other.fshared;
    return *this;
}

TCaptionData& TSharedCaption::Edit() {
    // Copied once, on the first edit; writing to the shared record would change the other captions
    // that point to it.
    if (!fown) fown = std::make_unique<TCaptionData>(*fshared);
    return *fown;
}

void TSharedCaption::Assign(const TCaptionData& other) { Edit().Assign(other); }

void TSharedCaption::AssignSharingStyle(const TCaptionData& caption, const TSharedCaption& style) {
    // Sharing needs an empty text, as a shared record has none to give; an own record on either
    // side leads to a full copy.
    if (!fown && !style.fown && caption.ftext.empty() &&
        static_cast<const TCaptionStyleRec&>(caption) == static_cast<const TCaptionStyleRec&>(*style.fshared))
        fshared = style.fshared;
    else
        Assign(caption);
}

void TSharedCaption::AssignPropsOnly(const TSharedCaption& style) {
    // The text is kept. Without an own record there is none to lose, so moving the pointer is
    // enough, unless the style sits in the other caption's own record, which has to be copied.
    if (fown)
        fown->AssignPropsOnly(*style);
    else if (style.fown)
        Edit().AssignPropsOnly(*style);
    else
        fshared = style.fshared;
}

}  // namespace qm

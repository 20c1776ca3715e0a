#pragma once
// Erasing recorded spans: every element of every span in a record set to one value (the
// background colour, the empty depth, no identity, the empty shadow cell).
//
// A frame records each figure's spans of each buffer, row by row, in drawing order:
// about 140,000 spans of the picture and as many of the depth buffer at 10,000 atoms,
// overlapping two to three times over (a bond's outline and the atoms at its ends) and
// scattered over the buffer in painter's order. Filled one by one, each span is a few
// cache misses of its own. With many spans the record is first turned into a bit per
// element of the buffer (the union of the spans), and the runs of that union are filled
// in address order with wide stores: each element is written once, the rows one after
// the other. The values are constants, so the buffer ends up the same either way.
#include <cstddef>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/withidbuffer.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"

namespace qm {

// spans[0 .. count - 1] of the buffer of size elements at base := v, on the calling
// thread. A span outside the buffer (none is, but records are only pointers) is filled
// on its own; a span whose last element comes before its first is empty.
void EraseSpans(const TDrawnHorLine* spans, int count, IntColor* base, std::size_t size, IntColor v);
void EraseSpans(const TDrawnZLine* spans, int count, float* base, std::size_t size, float v);
void EraseSpans(const TDrawnIdLine* spans, int count, IdentInfo* base, std::size_t size, IdentInfo v);
void EraseSpans(const TDrawnShadowLine* spans, int count, std::int16_t* base, std::size_t size, std::int16_t v);

// Which of the frame's records to erase at the start of a frame.
struct TFrameErase {
    bool picture = false;  // drawnhorlines, with col
    IntColor col = 0;
    bool depth = false;  // drawnzlines, with EmptyDepth
    bool ids = false;    // drawnidlines, with identity 0
};

// Erases the chosen records in one go (on the worker threads in one round when the
// frame uses them and the records are long, else on the calling thread) and empties
// them; the records not chosen are left as they are.
void EraseFrameSpans(const TFrameErase& what);

namespace detail {
// Whether count spans in a buffer of size elements are erased through the bit union
// (otherwise one by one).
bool EraseThroughUnion(int count, std::size_t size);
}  // namespace detail

}  // namespace qm

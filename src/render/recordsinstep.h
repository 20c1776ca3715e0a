#pragma once
// Whether the frame's records of the picture (drawnhorlines) and of the depth buffer
// (drawnzlines) hold the same pixels span for span: the usual figure records each of its
// rows' runs in both (TSpanRecorder::AddRowRuns, AddRowMasks). The erase at the start of
// the next frame then fills the depth buffer from the picture's union (render/spanerase.h)
// instead of reading the depth record back and marking its union too.
//
// The pixels are told from their addresses by the rows' places: while the records are in
// step, every row recorded in them lies where the geometry below puts it (the row tables
// checked whole once, and again after they change; where a row was not found so, each
// recorded row checked as it is recorded), and every recorded column lies in
// x0 .. x0 + width - 1, so that a picture element's address gives its pixel back. Anything else that writes either
// record puts them out of step; the erase starts them in step afresh once it has emptied
// both.
//
// In step the recorder writes the picture's spans alone: the depth record's spans from
// zfrom on are the same pixels in the depth buffer, found from the picture's addresses
// when they are needed. The erase in step never reads them; every other reader of
// drawnzlines calls CompleteDepthRecord first, and the records put out of step have them
// written first too. At 10,000 atoms that is 2.2 MB a frame the recorder does not store.
#include <cstdint>

namespace qm {

struct TRecordsInStep {
    int count = -1;       // spans 0 .. count - 1 of both records in step; -1: not in step
    int zfrom = 0;        // depth spans zfrom .. count - 1 not written (in step only)
    bool placed = false;  // the geometry is set (by the first rows recorded in step)
    // Pixel (x, y) of the picture at byte address picorg + picstep y + 4 x, of the depth
    // buffer at zorg + zstep y + 4 x (both elements 4 bytes), every recorded column within
    // x0 .. x0 + width - 1, width = |picstep| / 4.
    std::uint64_t picorg = 0;
    std::int64_t picstep = 0;
    std::uint64_t zorg = 0;
    std::int64_t zstep = 0;
    std::int64_t x0 = 0;
    std::int64_t width = 0;
    // Every row of both row tables within the window they share found where the geometry
    // puts it (rowsplaced), for the tables as they were then: their rows (the recorders'
    // views) and their counts of changes. While they are the same no recorded row needs
    // its own check.
    bool rowsplaced = false;
    const void* rows = nullptr;
    const void* zrows = nullptr;
    std::uint64_t rowschanges = 0;
    std::uint64_t zrowschanges = 0;
};

extern TRecordsInStep RecordsInStep;

// The depth record's spans the recorder left to the picture's (zfrom .. count - 1 in step)
// written, the records still in step.
void WriteDeferredDepthSpans();

// Every span of the depth record written: call before reading drawnzlines.
inline void CompleteDepthRecord() {
    if (RecordsInStep.count > RecordsInStep.zfrom) WriteDeferredDepthSpans();
}

// A record written other than in step with the other (the depth record completed first).
inline void RecordsOutOfStep() {
    CompleteDepthRecord();
    RecordsInStep.count = -1;
}

}  // namespace qm

#pragma once
// Recording the spans of one figure: HorLineDrawn's steps with the state it reads on
// every call (the scene window, the row tables, the switches, the depth buffer's
// window) read once per figure instead of once per span. A figure of a dozen rows
// records a dozen spans or more, every one of which went through all of that.
//
// Use one recorder while one figure records, with nothing in between that prepares,
// resizes or switches the bitmap, its buffers or its records; HorLineDrawn (a single
// span) is a recorder used once.
//
// While the frame is drawn in bands, a recorder records only the rows of its thread's
// band, into the band's own records (framebands.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/framebands.h"
#include "render/recordsinstep.h"
#include "render/scenerows.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {

// One span of a row (begx > lastx: none).
struct TRecordSpan {
    int y;
    int begx;
    int lastx;
};

class TSpanRecorder {
public:
    explicit TSpanRecorder(std::uint16_t id);
    // HorLineDrawn(y, begx, lastx, id). Inline: the rasterisers record a span every
    // row or two, and most spans take only the common steps below.
    void Add(int y, int begx, int lastx);
    // Add of every span in turn, with the same records: each record takes the spans in
    // their order, one record after the other, and a figure whose spans lie within one
    // update sector widens it once. The spans are cut to the window in place.
    void AddSpans(TRecordSpan* spans, int n);
    // The spans of rows ylo .. ylo + rows - 1 given as one word a row, bit i standing for
    // column base + i: each run of set bits a span, rows upwards and runs from the left,
    // with the same records as AddSpans of those spans. The usual outline (all within the
    // windows, no identity buffer) is recorded straight from the words, its bounds and its
    // sectors' boxes read from their bits.
    void AddRowMasks(int ylo, int base, const std::uint64_t* masks, int rows);
    // The same with a column of its own for bit 0 of each row's word (bases[i] for row
    // ylo + i); the usual figure's records are written in one pass over its rows.
    void AddRowRuns(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int rows);

private:
    // The sectors under one span (cut to the window).
    void WidenSpanSectors(int y, int begx, int lastx);
    void WidenSectors(int y, int begx, int lastx);
    // The sectors widened by spans (cut to the window) within the given bounds.
    void WidenSectorsOf(const TRecordSpan* spans, int n, int ymin, int ymax, int xmin, int xmax);
    // For AddRowMasks and AddRowRuns, base(i) giving the column of bit 0 of row ylo + i:
    // the runs of rows first..last (both with bits) as spans through AddSpans; or, for
    // runs all within the windows (RowsStraight) and no identity buffer, straight into
    // both records.
    template <class BaseOf>
    void AddRowsAsSpans(int ylo, const BaseOf& base, const std::uint64_t* masks, int first, int last);
    bool RowsStraight(int ymin, int ymax, int xmin, int xmax) const;
    // The same for the rows alone (the columns found as the rows are written).
    bool RowsStraight(int ymin, int ymax) const;
    // Both records' counts and their next elements, with room after them for rows
    // first..last's runs.
    struct TRowsRoom {
        int count, zcount;
        TDrawnHorLine* out;
        TDrawnZLine* zout;
    };
    TRowsRoom RoomForRows(int first, int last);
    template <class BaseOf>
    void WriteRowRecords(int ylo, const BaseOf& base, const std::uint64_t* masks, int first, int last);
    // Whether the frame's records are in step at these counts, with the geometry set and
    // this recorder's columns within it; else they are put out of step.
    bool InStepAt(int count, int zcount);
    // InStepAt's geometry, set from this recorder's rows; false when they give none.
    bool PlaceInStep();
    // Whether every row of the row tables (the picture's and the depth buffer's) lies
    // where the frame's geometry in step puts it (InStepAt true), found once for the
    // tables as they are.
    bool RowsPlaced() const;
    // RowsPlaced for tables not yet looked at: every row checked, the answer kept.
    bool FindRowsPlaced() const;
    // Whether every row of masks[first..last] with bits lies where that geometry puts it.
    bool RowsAtGeometry(int ylo, const std::uint64_t* masks, int first, int last) const;
    // AddRowRuns' rows straight into both records (rows within the windows, no identity
    // buffer), their spans' bounds in xmin and xmax; false, with nothing recorded, when
    // the spans reach beyond the windows' columns.
    bool WriteRowRuns(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int first, int last, int& xmin,
                      int& xmax);
    // The one sector that holds the bounds widened by them; false (nothing widened) when
    // they reach beyond it or below column or row 0.
    bool WidenOneSector(int ymin, int ymax, int xmin, int xmax);
    // The sectors widened by the runs of masks[first..last] (AddRowMasks; every set bit's
    // pixel within the window, xmin and ylo + first not negative).
    void WidenSectorsByMasks(int ylo, int base, const std::uint64_t* masks, int first, int last, int xmin);
    // The same for words with a column of their own for each row (AddRowRuns): every set
    // bit's pixel within the window and within the two sector columns from that of xmin.
    void WidenSectorsByRows(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int first, int last,
                            int xmin);
    // Whether every sector that the bounds (column and row 0 or more) reach holds
    // their part in it already, so that no pixel within them would widen it.
    bool SectorsHold(int ymin, int ymax, int xmin, int xmax) const;
    // The border of a sector; nullptr when there is no such sector.
    TRect* SectorBorder(int sectx, int secty) const;
    void GrowDrawn();
    void GrowZ();
    void AddIdent(int y, int begx, int lastx);

    std::uint16_t id_;
    bool ident_;       // the identity buffer takes the spans
    bool remember_;    // the drawn-span record takes them
    bool depth_;       // the depth buffer's span record takes them
    bool sectors_;     // the update sectors take them
    int ylo_, yhi_;    // rows that can be recorded: the scene window within the row table
    int xlo_, xhi_;    // the row table's columns
    int dylo_, dyhi_;  // the depth buffer's window
    int dxlo_, dxhi_;
    TRowsView<std::uint32_t> rows_;
    TRowsView<float> depths_;
    // Where the records go: the frame's own, or the band's.
    THugeVector<TDrawnHorLine>* drawn_;
    int* drawncount_;
    THugeVector<TDrawnZLine>* zlines_;
    int* zlinescount_;
    std::vector<std::vector<TSceneSector>>* sectorlist_;
    TBandContext* band_;
    TBandRecords* bandrecords_;  // the band's records this recorder adds to
    // The sector row last widened.
    int secty_ = -1;
    TSceneSector* sectrow_ = nullptr;
    int sectcount_ = 0;
    // The sector a span last widened on its own and its pixels (sector column and row
    // not negative): a span within them widens that sector alone.
    TRect* lastsector_ = nullptr;
    int lsxlo_ = 0, lsxhi_ = -1;
    int lsylo_ = 0, lsyhi_ = -1;
};

inline void TSpanRecorder::Add(int y, int begx, int lastx) {
    if (lastx < begx) return;
    // Only pixels of the window can be recorded.
    if (y < ylo_ || y > yhi_) return;
    begx = std::max(begx, xlo_);
    lastx = std::min(lastx, xhi_);
    if (lastx < begx) return;

    if (ident_) AddIdent(y, begx, lastx);
    // A single span is not recorded in step (recordsinstep.h).
    if (band_ == nullptr) RecordsOutOfStep();
    if (remember_) {
        if (static_cast<std::size_t>(*drawncount_) >= drawn_->size()) GrowDrawn();
        IntColor* const first = rows_.Ptr(begx, y);
        (*drawn_)[static_cast<std::size_t>(*drawncount_)] = {first, first + (lastx - begx)};
        ++*drawncount_;
    }
    // As ZLineDrawn: the span cut to the depth buffer's window.
    if (depth_ && y >= dylo_ && y <= dyhi_) {
        const int zbeg = std::max(begx, dxlo_);
        const int zlast = std::min(lastx, dxhi_);
        if (zbeg <= zlast) {
            if (static_cast<std::size_t>(*zlinescount_) >= zlines_->size()) GrowZ();
            float* const first = depths_.Ptr(zbeg, y);
            (*zlines_)[static_cast<std::size_t>(*zlinescount_)] = {first, first + (zlast - zbeg)};
            ++*zlinescount_;
        }
    }
    if (sectors_) WidenSpanSectors(y, begx, lastx);
}

inline void TSpanRecorder::WidenSpanSectors(int y, int begx, int lastx) {
    // Most spans lie within the sector the last one widened.
    if (y >= lsylo_ && y <= lsyhi_ && begx >= lsxlo_ && lastx <= lsxhi_) {
        TRect& r = *lastsector_;
        r.Left = std::min(r.Left, begx);
        r.Right = std::max(r.Right, lastx);
        r.Bottom = std::min(r.Bottom, y);
        r.Top = std::max(r.Top, y);
    } else {
        WidenSectors(y, begx, lastx);
    }
}

}  // namespace qm

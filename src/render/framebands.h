#pragma once
// Drawing the figures of a frame in horizontal bands on a bounded pool of worker threads.
//
// Each band clips every figure to its rows and owns its rows of the picture, the depth
// buffer and the identity buffer, and its own records of drawn spans and update
// sectors. A pixel is only ever touched by the figures that reach it, in the frame's
// drawing order, whatever band draws it; so every band count gives the same picture,
// depth buffer, identity buffer and recorded spans as one band. Two things are not
// local to the rows of a band, and are put right when the bands are joined:
//
// - A figure that records its whole area before drawing (a cylinder's outline, a shaded
//   sphere's rows) records nothing when it is hidden behind everything drawn where it
//   would go. That test is made per band; a figure hidden in one band but drawn in
//   another records its area in the first after all (RecordDeferred), as one band
//   would have done.
// - The identity buffer keeps the identity of the last figure that recorded a pixel. So
//   that such a late record does not cover a later figure's identity, each band also
//   keeps, per pixel, the drawing position of the figure whose identity is there
//   (IdSeq); a late record takes only the pixels whose figure came before it.
//
// The band state below is per thread: the figure code reads it through the helpers
// here, and a thread that draws no band sees the whole scene window.
#include <climits>
#include <cstdint>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/scenerows.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {

// How many bands the figures of a frame are drawn in: 0 (the default) two per core of
// the machine (one on a single core), 1 all on the calling thread as a single band,
// N > 1 that many bands (the worker pool has one thread per core, less the calling
// one, and its threads take the bands as they come free).
extern int FrameBands;
// How many bands the last PutShown drew its figures in (1: on the calling thread).
extern int LastShownBands;
// The band count FrameBands gives on this machine.
int FrameBandCount();
// The number of threads that draw bands (the calling thread included).
int FrameThreadCount();

// Runs job(0) .. job(count - 1) on the pool's threads and the calling thread; returns
// when every job is done, rethrowing on the calling thread the first exception a job
// threw. Not re-entrant: a job never runs jobs itself.
template <class Job>
void RunBandJobs(int count, const Job& job);

// What one figure recorded before drawing would have recorded, kept for the join.
struct TDeferredRecord {
    enum class TKind : std::uint8_t { CylinderOutline, SphereRows };
    TKind kind = TKind::CylinderOutline;
    std::uint16_t id = 0;
    std::int32_t figure = 0;  // its place in the drawing order
    double v[7] = {};         // CylinderDrawn's arguments, or the sphere's vx, vy, vr
};

// The records of one band.
struct TBandRecords {
    THugeVector<TDrawnHorLine> drawn;
    int drawncount = 0;
    THugeVector<TDrawnZLine> zlines;
    int zlinescount = 0;
    THugeVector<TDrawnIdLine> idlines;
    int idlinescount = 0;
    std::vector<std::vector<TSceneSector>> sectors;  // only curborder is used
};

// One band while it is drawn. Bands are written by different threads: each starts a
// cache line of its own.
struct alignas(64) TBandContext {
    int begy = 0;  // its rows (scene coordinates)
    int lasty = -1;
    TBandRecords records;
    TBandRecords late;  // what the deferred records add (RecordDeferred)
    std::vector<TDeferredRecord> deferred;
    std::int32_t figure = 0;     // the drawing position of the figure being drawn
    std::uint32_t seqbase = 0;   // IdSeq of the frame's first figure
    bool identseq = false;       // identities go with their drawing position (IdSeq)
    bool replay = false;         // recording what a figure deferred (RecordDeferred)
};

// The band the calling thread draws; null outside the bands.
extern thread_local constinit TBandContext* CurBand;

// Per pixel of the identity buffer's window: IdSeq of the figure whose identity is
// there (kept for the frames drawn in bands with the identity buffer).
extern std::vector<std::uint32_t> SceneIdSeq;
extern TRowTable<std::uint32_t> IdSeq;

// The rows the calling thread draws: the scene window's, cut to its band.
inline int BandRowLo() { return CurBand != nullptr && CurBand->begy > Scenebegy ? CurBand->begy : Scenebegy; }
inline int BandRowHi() { return CurBand != nullptr && CurBand->lasty < Scenelasty ? CurBand->lasty : Scenelasty; }
// Both at once.
struct TBandRows {
    int lo;
    int hi;
};
inline TBandRows CurrentBandRows() {
    const TBandContext* band = CurBand;
    TBandRows r{Scenebegy, Scenelasty};
    if (band != nullptr) {
        if (band->begy > r.lo) r.lo = band->begy;
        if (band->lasty < r.hi) r.hi = band->lasty;
    }
    return r;
}

// A figure's depth test before it records its area: passed (it draws in this band) or
// hidden (what it would have recorded is kept for the join). Nothing outside the bands.
void BandFigureDrawn();
void BandFigureHidden(const TDeferredRecord& record);

// The figures of shown[0 .. numberofshown - 1] drawn in bands as PutShown draws them
// (drawfigure(i) draws figure i with the frame's switches), then the deferred records,
// then every band's records joined into the frame's. False, with nothing drawn, when
// the frame is better drawn in one band (see FrameCanUseBands).
template <class DrawFigure>
bool DrawShownInBands(const DrawFigure& drawfigure);

// The lists of which figures reach which band, which DrawShownInBands makes in a round
// of the pool of its own, made ahead in another round (the shadow pass's): the number of
// jobs to run (0: none), then each job j. DrawShownInBands takes them while the shown list
// and the window stay as they were; a new projection forgets them.
int ShownListsAheadJobs();
void ShownListsAheadJob(int j);
void ForgetShownListsAhead();

// Work the drawing does not need, run after the bands of the next DrawShownInBands as
// later jobs of its round of the pool (where threads would wait for the last band):
// job(0) .. job(count - 1). RunTrailingJobs runs what no drawing took, on the pool.
void SetTrailingJobs(int count, void (*job)(int));
void RunTrailingJobs();

// The rows a shown figure can reach, for the choice of bands (generous; false: any).
bool FigureRows(const class T3dfigure& figure, int& lo, int& hi);

// Whether the figures of the current frame can be drawn in bands now.
bool FrameCanUseBands();

// Sets a (per-thread) variable for a scope and puts its old value back when the scope is
// left, also by an exception.
template <class T>
class TScopedSetting {
public:
    TScopedSetting(T& variable, T value) : variable_(variable), saved_(variable) { variable_ = value; }
    ~TScopedSetting() { variable_ = saved_; }
    TScopedSetting(const TScopedSetting&) = delete;
    TScopedSetting& operator=(const TScopedSetting&) = delete;

private:
    T& variable_;
    T saved_;
};

// Spans per piece when erasing is shared out among threads.
inline constexpr int EraseSpansPerPiece = 16384;

// Runs fn(first, last) over 0 .. count - 1 cut into pieces of at least minpiece, on the
// pool when that pays; in order on the calling thread otherwise.
template <class Fn>
void ParallelPieces(int count, int minpiece, const Fn& fn);

namespace detail {
// Rows 0 .. cost.size() - 1 cut into bandcount bands of about the same cost (each at
// least a row; bandcount <= the rows): begin[b] the first row of band b, begin[bandcount]
// the number of rows.
void CutRowsByCost(const std::vector<double>& cost, int bandcount, std::vector<int>& begin);
// The pool behind RunBandJobs: runs job(i, context) for i < count.
void RunJobs(int count, void (*job)(int, const void*), const void* context);
bool DrawShownInBandsImpl(void (*drawfigure)(std::int32_t, const void*), const void* context);
}  // namespace detail

template <class Job>
void RunBandJobs(int count, const Job& job) {
    detail::RunJobs(
        count, [](int i, const void* c) { (*static_cast<const Job*>(c))(i); }, &job);
}

template <class DrawFigure>
bool DrawShownInBands(const DrawFigure& drawfigure) {
    return detail::DrawShownInBandsImpl(
        [](std::int32_t i, const void* c) { (*static_cast<const DrawFigure*>(c))(i); }, &drawfigure);
}

template <class Fn>
void ParallelPieces(int count, int minpiece, const Fn& fn) {
    if (count <= 0) return;
    const int threads = FrameBands == 1 ? 1 : FrameThreadCount();
    int pieces = minpiece > 0 ? count / minpiece : count;
    if (pieces > threads) pieces = threads;
    if (pieces <= 1) {
        fn(0, count - 1);
        return;
    }
    RunBandJobs(pieces, [&](int p) {
        const int first = static_cast<int>(static_cast<std::int64_t>(count) * p / pieces);
        const int last = static_cast<int>(static_cast<std::int64_t>(count) * (p + 1) / pieces) - 1;
        if (first <= last) fn(first, last);
    });
}

}  // namespace qm

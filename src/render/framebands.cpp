// The worker pool and the frame drawn in bands.
#include "render/framebands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/buffers.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/recordsinstep.h"

namespace qm {

int FrameBands = 0;
int LastShownBands = 1;
thread_local constinit TBandContext* CurBand = nullptr;
std::vector<std::uint32_t> SceneIdSeq;
TRowTable<std::uint32_t> IdSeq;

namespace {

// More threads than this never pay for one picture.
constexpr int MaxThreads = 64;

int MachineThreads() {
    static const int n = [] {
        const unsigned h = std::thread::hardware_concurrency();
        return std::clamp(static_cast<int>(h), 1, MaxThreads);
    }();
    return n;
}

// Waits a moment on a spinning thread.
inline void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// A fixed set of worker threads, started on first use, that run the jobs of one call of
// Run at a time together with the calling thread. A frame runs several such calls one
// after the other: between them the workers spin before they sleep, long enough that the
// next call of the frame finds them awake.
//
// A job is claimed with the call's generation: a worker that comes late to a call (still
// waking, or taken off its core by other work on the machine) claims nothing of a later
// one, so a call ends as soon as its jobs are done and the next one starts at once,
// without waiting for late workers.
//
// Sleeping and waking go through the atomics themselves (futexes), not through a mutex
// and condition variable: woken threads do not queue for a lock one after another.
class TPool {
public:
    ~TPool() {
        stop_.store(true, std::memory_order_seq_cst);
        published_.store(~std::uint64_t{0}, std::memory_order_seq_cst);
        epoch_.fetch_add(1, std::memory_order_seq_cst);
        epoch_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Run(int count, void (*job)(int, const void*), const void* context) {
        if (count <= 0) return;
        if (count == 1 || MachineThreads() == 1) {
            for (int i = 0; i < count; ++i) job(i, context);
            return;
        }
        Start();
        const auto generation = static_cast<std::uint32_t>(++generation_);
        job_.store(job, std::memory_order_release);
        context_.store(context, std::memory_order_release);
        count_.store(count, std::memory_order_release);
        done_.store(0, std::memory_order_relaxed);
        next_.store(std::uint64_t{generation} << 32, std::memory_order_release);
        published_.store(generation_, std::memory_order_seq_cst);
        epoch_.fetch_add(1, std::memory_order_seq_cst);
        if (sleepers_.load(std::memory_order_seq_cst) > 0) epoch_.notify_all();
        Work(generation, job, context, count);
        SpinWhile([&] { return done_.load(std::memory_order_acquire) != count; });
        for (int done = done_.load(std::memory_order_acquire); done != count; done = done_.load(std::memory_order_acquire))
            done_.wait(done, std::memory_order_acquire);
        // Closed: a worker that read this call's generation with a later call's job (see
        // Worker) claims nothing.
        next_.store((std::uint64_t{generation} << 32) | 0xFFFFFFFFu, std::memory_order_relaxed);
        // A job that threw (out of memory) fails the call on the calling thread.
        std::exception_ptr failure;
        {
            std::lock_guard lock(failuremutex_);
            failure = std::exchange(failure_, nullptr);
        }
        if (failure) std::rethrow_exception(failure);
    }

private:
    // How long a thread spins before it sleeps: longer than the gaps between the calls of
    // one frame and than most calls, so that the threads of a frame stay awake from call
    // to call (woken from sleep, they come late, on a virtual machine a tenth of a
    // millisecond or more). After the first stretch a spinning thread gives its core to
    // any other thread that waits for one (on a busy machine, perhaps a worker of this
    // call).
    static constexpr auto SpinTime = std::chrono::microseconds(600);
    static constexpr auto SpinAloneTime = std::chrono::microseconds(50);

    // Spins while busy() holds, for at most SpinTime.
    template <class Busy>
    static void SpinWhile(const Busy& busy) {
        if (!busy()) return;
        const auto start = std::chrono::steady_clock::now();
        const auto alone = start + SpinAloneTime;
        const auto until = start + SpinTime;
        for (;;) {
            for (int spin = 0; spin < 32; ++spin) {
                if (!busy()) return;
                Pause();
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= until) return;
            if (now >= alone) std::this_thread::yield();
        }
    }

    void Start() {
        if (!threads_.empty()) return;
        const int workers = MachineThreads() - 1;
        threads_.reserve(static_cast<std::size_t>(workers));
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Worker(); });
    }

    void Worker() {
        std::uint64_t seen = 0;
        for (;;) {
            SpinWhile([&] { return published_.load(std::memory_order_acquire) == seen; });
            const std::uint32_t epoch = epoch_.load(std::memory_order_seq_cst);
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            if (published_.load(std::memory_order_seq_cst) == seen && !stop_.load(std::memory_order_seq_cst))
                epoch_.wait(epoch, std::memory_order_seq_cst);
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
            if (stop_.load(std::memory_order_acquire)) return;
            // The call's job read after its generation, and the generation read again
            // after the job. A job read from the next call (written only once this one is
            // closed) sees this call closed, and claims nothing of it (see Claim).
            const std::uint64_t published = published_.load(std::memory_order_acquire);
            if (published == seen) continue;
            void (*const job)(int, const void*) = job_.load(std::memory_order_acquire);
            const void* const context = context_.load(std::memory_order_acquire);
            const int count = count_.load(std::memory_order_acquire);
            if (published_.load(std::memory_order_acquire) != published) continue;
            seen = published;
            Work(static_cast<std::uint32_t>(seen), job, context, count);
        }
    }

    // Claims the next job of the call of this generation; false when it has none left
    // (or a later call has begun).
    bool Claim(std::uint32_t generation, int count, int& i) {
        std::uint64_t next = next_.load(std::memory_order_acquire);
        for (;;) {
            if (static_cast<std::uint32_t>(next >> 32) != generation) return false;
            const auto index = static_cast<std::uint32_t>(next);
            if (index >= static_cast<std::uint32_t>(count)) return false;
            if (next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
                i = static_cast<int>(index);
                return true;
            }
        }
    }

    void Work(std::uint32_t generation, void (*job)(int, const void*), const void* context, int count) {
        int i = 0;
        while (Claim(generation, count, i)) {
            try {
                job(i, context);
            } catch (...) {
                std::lock_guard lock(failuremutex_);
                if (!failure_) failure_ = std::current_exception();
            }
            if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::uint64_t generation_ = 0;  // the calling thread's
    std::mutex failuremutex_;
    std::exception_ptr failure_;  // the first exception a job of this call threw
    // The current call's job, written before its generation is published.
    std::atomic<void (*)(int, const void*)> job_{nullptr};
    std::atomic<const void*> context_{nullptr};
    std::atomic<int> count_{0};
    std::atomic<bool> stop_{false};
    // generation_ as the workers read it.
    std::atomic<std::uint64_t> published_{0};
    // Changed with every call (and at the end), which wakes the sleeping workers.
    std::atomic<std::uint32_t> epoch_{0};
    std::atomic<int> sleepers_{0};
    // The call's generation (high 32 bits) and its next job (low 32 bits).
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> done_{0};
};

TPool& Pool() {
    static TPool pool;
    return pool;
}

// The bands of the last frames, kept with their records' storage.
std::vector<TBandContext> Bands;
// Per piece of the shown list and per band: the figures of the piece that reach the
// band, in order.
std::vector<std::vector<std::vector<std::int32_t>>> PieceBandLists;
constexpr int FiguresPerListPiece = 1024;
// The same when they are made ahead, alongside other jobs (more, shorter pieces).
constexpr int FiguresPerListPieceAhead = 1024;
// Per piece of the shown list: the cost of the window's rows as differences (see
// CutRowsByCost), and the cost per row of the last frame drawn in bands (whose window
// began at row ShownCostBegy), for cutting the next frame's bands.
std::vector<std::vector<double>> PieceRowCosts;
std::vector<double> ShownRowCost;
int ShownCostBegy = 0;
std::vector<int> ShownBandBegin;
std::vector<std::int16_t> ShownRowBand;
// The cost model of a figure for cutting the window into bands: per row it reaches, a
// fixed part and a part per pixel of its width; per figure a part for its set-up; and
// each row on its own.
constexpr double ShownCostPerRow = 4.0;
constexpr double ShownCostPerPixel = 0.25;
constexpr double ShownCostPerFigure = 32.0;
constexpr double ShownCostOfRow = 8.0;
// Per shown figure: whether some band drew it.
std::vector<std::uint8_t> FigureDrawnFlags;
// The identity order of the next frame's first figure.
std::uint32_t NextIdSeq = 1;

// The records of a band emptied, its sectors shaped as the frame's.
void ResetRecords(TBandRecords& r) {
    r.drawncount = 0;
    r.zlinescount = 0;
    r.idlinescount = 0;
    bool same = r.sectors.size() == sectors.size();
    for (std::size_t i = 0; same && i < sectors.size(); ++i) same = r.sectors[i].size() == sectors[i].size();
    if (!same) {
        r.sectors.resize(sectors.size());
        for (std::size_t i = 0; i < sectors.size(); ++i) r.sectors[i].resize(sectors[i].size());
    }
    for (auto& row : r.sectors)
        for (TSceneSector& s : row) s.curborder = FirstRect();
}

// The identity order buffer shaped as the identity buffer; false when there is none.
bool PrepareIdSeq(std::uint32_t figures) {
    if (IdBufferSize <= 0) return false;
    const int width = idlastx - idbegx + 1;
    const int height = idlasty - idbegy + 1;
    const bool same = SceneIdSeq.size() == static_cast<std::size_t>(IdBufferSize) && IdSeq.BegX() == idbegx &&
                      IdSeq.BegY() == idbegy && IdSeq.Width() == width && IdSeq.Height() == height;
    // A frame's orders must all be above every order left in the buffer.
    if (!same || NextIdSeq > 0xFFFFFFFFu - figures - 1) {
        SceneIdSeq.assign(static_cast<std::size_t>(IdBufferSize), 0);
        IdSeq.Reset(idbegx, idbegy, width, height);
        for (int y = idbegy; y <= idlasty; ++y)
            IdSeq.SetRow(y, SceneIdSeq.data() + static_cast<std::size_t>(y - idbegy) * static_cast<std::size_t>(width));
        NextIdSeq = 1;
    }
    return true;
}

// Room for count more lines after tocount, which then counts them.
template <class Line>
void Reserve(THugeVector<Line>& to, int& tocount, int count) {
    if (count <= 0) return;
    const std::size_t need = static_cast<std::size_t>(tocount) + static_cast<std::size_t>(count);
    if (to.size() < need) to.resize(need);
    tocount += count;
}

// lines[tocount ..] := from[0 .. fromcount - 1].
template <class Line>
void Append(THugeVector<Line>& to, int& tocount, const THugeVector<Line>& from, int fromcount) {
    if (fromcount <= 0) return;
    const int at = tocount;
    Reserve(to, tocount, fromcount);
    std::copy_n(from.begin(), fromcount, to.begin() + at);
}

// A band's sector boxes united into the frame's.
void UniteSectors(const TBandRecords& r) {
    for (std::size_t y = 0; y < r.sectors.size() && y < sectors.size(); ++y)
        for (std::size_t x = 0; x < r.sectors[y].size() && x < sectors[y].size(); ++x) {
            const TRect& from = r.sectors[y][x].curborder;
            if (from.IsEmptyRect()) continue;
            TRect& to = sectors[y][x].curborder;
            to = UniteRects(to, from);
        }
}

// What a figure hidden in this band recorded elsewhere: recorded here too.
void RecordDeferred(TBandContext& band) {
    for (const TDeferredRecord& d : band.deferred) {
        if (FigureDrawnFlags[static_cast<std::size_t>(d.figure)] == 0) continue;
        band.figure = d.figure;
        if (d.kind == TDeferredRecord::TKind::CylinderOutline)
            CylinderDrawn(d.v[0], d.v[1], d.v[2], d.v[3], d.v[4], d.v[5], d.v[6], true, d.id);
        else
            RecordShadedSphereRows(d.v[0], d.v[1], d.v[2], d.id);
    }
}


// The lists of the figures per band made for the shown list as it stands (ahead of the
// drawing, in another round of the pool, or by DrawShownInBands itself).
struct TListsAhead {
    bool made = false;  // planned, for the frame whose window and list are below
    int bandcount = 0;
    int pieces = 0;
    int rows = 0;
    int begy = 0, lasty = -1, begx = 0, lastx = -1;
    std::int32_t shown = 0;
    const T3dfigure* const* list = nullptr;
    std::atomic<bool> banded{true};

    bool Matches(int bands) const {
        return made && bandcount == bands && begy == Scenebegy && lasty == Scenelasty && begx == Scenebegx &&
               lastx == Scenelastx && shown == numberofshown && list == qm::shown.data();
    }
};
TListsAhead ListsAhead;

// The bands cut for the frame and the pieces of the shown list chosen.
void PlanShownLists(int bandcount, int perpiece) {
    const int rows = Scenelasty - Scenebegy + 1;
    TListsAhead& a = ListsAhead;
    a.made = true;
    a.bandcount = bandcount;
    a.rows = rows;
    a.begy = Scenebegy;
    a.lasty = Scenelasty;
    a.begx = Scenebegx;
    a.lastx = Scenelastx;
    a.shown = numberofshown;
    a.list = shown.data();
    a.banded.store(true);
    if (Bands.size() < static_cast<std::size_t>(bandcount)) Bands.resize(static_cast<std::size_t>(bandcount));
    // The bands of about the same cost by the last frame's figures (the same window), of
    // equal rows otherwise: any cut gives the same bits.
    if (ShownRowCost.size() == static_cast<std::size_t>(rows) && ShownCostBegy == Scenebegy) {
        detail::CutRowsByCost(ShownRowCost, bandcount, ShownBandBegin);
    } else {
        ShownBandBegin.resize(static_cast<std::size_t>(bandcount) + 1);
        for (int b = 0; b <= bandcount; ++b)
            ShownBandBegin[static_cast<std::size_t>(b)] = static_cast<int>(static_cast<std::int64_t>(rows) * b / bandcount);
    }
    ShownRowBand.resize(static_cast<std::size_t>(rows));
    for (int b = 0; b < bandcount; ++b) {
        TBandContext& band = Bands[static_cast<std::size_t>(b)];
        const int first = ShownBandBegin[static_cast<std::size_t>(b)];
        const int next = ShownBandBegin[static_cast<std::size_t>(b) + 1];
        band.begy = Scenebegy + first;
        band.lasty = Scenebegy + next - 1;
        for (int y = first; y < next; ++y) ShownRowBand[static_cast<std::size_t>(y)] = static_cast<std::int16_t>(b);
    }
    const int pieces = std::clamp(numberofshown / perpiece, 1, FrameThreadCount());
    a.pieces = pieces;
    if (PieceBandLists.size() < static_cast<std::size_t>(pieces)) PieceBandLists.resize(static_cast<std::size_t>(pieces));
    if (PieceRowCosts.size() < static_cast<std::size_t>(pieces)) PieceRowCosts.resize(static_cast<std::size_t>(pieces));
    for (int p = 0; p < pieces; ++p) {
        auto& lists = PieceBandLists[static_cast<std::size_t>(p)];
        if (lists.size() < static_cast<std::size_t>(bandcount)) lists.resize(static_cast<std::size_t>(bandcount));
    }
}

// Piece p of the shown list: which bands every figure reaches, listed per band in the
// drawing order, with the cost of the rows; a figure that must be drawn on one thread
// keeps the whole frame on one.
void MakeShownList(int p) {
    const TListsAhead& a = ListsAhead;
    const int bandcount = a.bandcount;
    const int rows = a.rows;
    auto& lists = PieceBandLists[static_cast<std::size_t>(p)];
    for (int b = 0; b < bandcount; ++b) lists[static_cast<std::size_t>(b)].clear();
    std::vector<double>& costs = PieceRowCosts[static_cast<std::size_t>(p)];
    costs.assign(static_cast<std::size_t>(rows) + 1, 0.0);
    const int windowwidth = a.lastx - a.begx + 1;
    const int first = static_cast<int>(static_cast<std::int64_t>(a.shown) * p / a.pieces);
    const int last = static_cast<int>(static_cast<std::int64_t>(a.shown) * (p + 1) / a.pieces) - 1;
    for (int i = first; i <= last; ++i) {
        const T3dfigure& figure = *shown[static_cast<std::size_t>(i)];
        int lo = 0, hi = 0;
        if (!figure.BandRows(lo, hi)) {
            ListsAhead.banded.store(false, std::memory_order_relaxed);
            return;
        }
        // A figure with no row in the window draws and records nothing.
        lo = std::max(lo, a.begy) - a.begy;
        hi = std::min(hi, a.lasty) - a.begy;
        if (lo > hi) continue;
        const int blast = ShownRowBand[static_cast<std::size_t>(hi)];
        for (int b = ShownRowBand[static_cast<std::size_t>(lo)]; b <= blast; ++b) lists[static_cast<std::size_t>(b)].push_back(i);
        const TRect& box = figure.OrigBorderRect;
        const double width =
            box.IsEmptyRect() ? 0.0
                              : std::clamp(static_cast<double>(box.Right) - box.Left + 1.0, 0.0, static_cast<double>(windowwidth));
        const double perrow = ShownCostPerRow + ShownCostPerPixel * width;
        costs[static_cast<std::size_t>(lo)] += perrow + ShownCostPerFigure;
        costs[static_cast<std::size_t>(lo) + 1] -= ShownCostPerFigure;
        costs[static_cast<std::size_t>(hi) + 1] -= perrow;
    }
}

// This frame's cost per row, for the next frame's bands.
void KeepShownRowCost() {
    const int rows = ListsAhead.rows;
    ShownRowCost.assign(static_cast<std::size_t>(rows), ShownCostOfRow);
    ShownCostBegy = ListsAhead.begy;
    double running = 0.0;
    for (int y = 0; y < rows; ++y) {
        for (int p = 0; p < ListsAhead.pieces; ++p) running += PieceRowCosts[static_cast<std::size_t>(p)][static_cast<std::size_t>(y)];
        ShownRowCost[static_cast<std::size_t>(y)] += running;
    }
}

// The processor time each band of the frame took to draw.
std::vector<double> BandSpent;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The cost per row kept for the next frame's bands, put right by what each band took
// against what the model gave it: the model underrates some rows (larger figures nearer
// the eye take more per pixel), and the bands they fall in would finish last. Each band's
// rows are weighted by its time per modelled cost over the frame's (within 1/2 and 2, so
// that one band held up by the machine moves the cut only so far); the next frame's
// model starts afresh, so the correction does not build up.
void CorrectShownRowCost(int bandcount) {
    if (ShownRowCost.size() != static_cast<std::size_t>(ListsAhead.rows) ||
        ShownBandBegin.size() != static_cast<std::size_t>(bandcount) + 1)
        return;
    double spent = 0.0, modelled = 0.0;
    for (int b = 0; b < bandcount; ++b) spent += BandSpent[static_cast<std::size_t>(b)];
    for (const double c : ShownRowCost) modelled += c;
    if (!(spent > 0.0) || !(modelled > 0.0)) return;
    for (int b = 0; b < bandcount; ++b) {
        const int first = ShownBandBegin[static_cast<std::size_t>(b)];
        const int next = ShownBandBegin[static_cast<std::size_t>(b) + 1];
        double cost = 0.0;
        for (int y = first; y < next; ++y) cost += ShownRowCost[static_cast<std::size_t>(y)];
        if (!(cost > 0.0)) continue;
        const double factor = std::clamp((BandSpent[static_cast<std::size_t>(b)] / spent) / (cost / modelled), 0.5, 2.0);
        for (int y = first; y < next; ++y) ShownRowCost[static_cast<std::size_t>(y)] *= factor;
    }
}

}  // namespace

// Two bands per thread: the threads take the bands as they come free, so a thread held up
// (by other work on the machine, or by a band full of figures) holds up less.
int FrameBandCount() { return FrameBands > 0 ? FrameBands : (MachineThreads() > 1 ? 2 * MachineThreads() : 1); }

int FrameThreadCount() { return MachineThreads(); }

void BandFigureDrawn() {
    TBandContext* band = CurBand;
    if (band == nullptr || band->replay) return;
    // Read first: neighbouring bands mark the same figures, and a store would take the
    // cache line from them each time.
    std::atomic_ref<std::uint8_t> flag(FigureDrawnFlags[static_cast<std::size_t>(band->figure)]);
    if (flag.load(std::memory_order_relaxed) == 0) flag.store(1, std::memory_order_relaxed);
}

void BandFigureHidden(const TDeferredRecord& record) {
    TBandContext* band = CurBand;
    if (band == nullptr || band->replay) return;
    band->deferred.push_back(record);
    band->deferred.back().figure = band->figure;
}

int ShownListsAheadJobs() {
    ListsAhead.made = false;
    if (!FrameCanUseBands() || CurBand != nullptr) return 0;
    const int rows = Scenelasty - Scenebegy + 1;
    const int bandcount = std::min(FrameBandCount(), rows);
    if (bandcount <= 1) return 0;
    PlanShownLists(bandcount, FiguresPerListPieceAhead);
    return ListsAhead.pieces;
}

void ShownListsAheadJob(int j) { MakeShownList(j); }

void ForgetShownListsAhead() { ListsAhead.made = false; }

namespace {
int TrailingCount = 0;
void (*TrailingJob)(int) = nullptr;
}  // namespace

void SetTrailingJobs(int count, void (*job)(int)) {
    TrailingCount = count;
    TrailingJob = job;
}

void RunTrailingJobs() {
    const int count = std::exchange(TrailingCount, 0);
    if (count > 0) RunBandJobs(count, [job = TrailingJob](int j) { job(j); });
}

bool FrameCanUseBands() {
    return FrameBandCount() > 1 && !IsDrawingToMetafile && numberofshown > 0 && Scenelasty > Scenebegy &&
           Scenelastx >= Scenebegx;
}

namespace detail {

void CutRowsByCost(const std::vector<double>& cost, int bandcount, std::vector<int>& begin) {
    const int rows = static_cast<int>(cost.size());
    begin.resize(static_cast<std::size_t>(bandcount) + 1);
    double total = 0.0;
    for (const double c : cost) total += c;
    int y = 0;
    double sum = 0.0;
    begin[0] = 0;
    for (int b = 1; b < bandcount; ++b) {
        const double target = total * b / bandcount;
        while (y < rows && sum + cost[static_cast<std::size_t>(y)] <= target) sum += cost[static_cast<std::size_t>(y++)];
        const int first = std::clamp(y, begin[static_cast<std::size_t>(b) - 1] + 1, rows - (bandcount - b));
        while (y < first) sum += cost[static_cast<std::size_t>(y++)];
        begin[static_cast<std::size_t>(b)] = first;
    }
    begin[static_cast<std::size_t>(bandcount)] = rows;
}

void RunJobs(int count, void (*job)(int, const void*), const void* context) { Pool().Run(count, job, context); }

bool DrawShownInBandsImpl(void (*drawfigure)(std::int32_t, const void*), const void* context) {
    LastShownBands = 1;
    if (!FrameCanUseBands() || CurBand != nullptr) return false;
    const int rows = Scenelasty - Scenebegy + 1;
    const int bandcount = std::min(FrameBandCount(), rows);
    if (bandcount <= 1) return false;

    const auto count = static_cast<std::size_t>(numberofshown);
    if (!ListsAhead.Matches(bandcount)) {
        PlanShownLists(bandcount, FiguresPerListPiece);
        RunBandJobs(ListsAhead.pieces, [](int p) { MakeShownList(p); });
    }
    ListsAhead.made = false;
    if (!ListsAhead.banded.load()) return false;
    KeepShownRowCost();
    BandSpent.assign(static_cast<std::size_t>(bandcount), 0.0);
    const int pieces = ListsAhead.pieces;

    PrepareRadBuffer();
    FigureDrawnFlags.assign(count, 0);
    const bool identseq = IDBuffering && PrepareIdSeq(static_cast<std::uint32_t>(count));
    const std::uint32_t seqbase = NextIdSeq;
    if (identseq) NextIdSeq += static_cast<std::uint32_t>(count) + 1;

    for (int b = 0; b < bandcount; ++b) {
        TBandContext& band = Bands[static_cast<std::size_t>(b)];
        ResetRecords(band.records);
        ResetRecords(band.late);
        band.deferred.clear();
        band.figure = 0;
        band.seqbase = seqbase;
        band.identseq = identseq;
        band.replay = false;
    }

    // The switches the figures change while they are drawn are the calling thread's; a
    // band's thread takes them on, and leaves the band (also on an exception) with them.
    const bool zbuffering = zBuffering;
    const bool shadowbuffering = ShadowBuffering;
    const bool ellipses = drawellipses;
    struct TBandEntry {
        TScopedSetting<TBandContext*> band;
        TScopedSetting<bool> z, shadows, rings;
        TBandEntry(TBandContext& b, bool zb, bool sb, bool el)
            : band(CurBand, &b), z(zBuffering, zb), shadows(ShadowBuffering, sb), rings(drawellipses, el) {}
    };

    // The work that waits for no band after the bands.
    const int trailing = std::exchange(TrailingCount, 0);
    void (*const trailingjob)(int) = TrailingJob;
    RunBandJobs(bandcount + trailing, [&](int b) {
        if (b >= bandcount) {
            trailingjob(b - bandcount);
            return;
        }
        TBandContext& band = Bands[static_cast<std::size_t>(b)];
        const double start = ThreadCpuMs();
        const TBandEntry entry(band, zbuffering, shadowbuffering, ellipses);
        for (int p = 0; p < pieces; ++p)
            for (const std::int32_t i : PieceBandLists[static_cast<std::size_t>(p)][static_cast<std::size_t>(b)]) {
                band.figure = i;
                drawfigure(i, context);
            }
        BandSpent[static_cast<std::size_t>(b)] = ThreadCpuMs() - start;
    });
    CorrectShownRowCost(bandcount);

    // The bands' records joined into the frame's, band after band, each band copying its
    // own into place; in the same round the figures hidden in one band and drawn in
    // another record their area in the first, into the band's late records, which are
    // joined after all the others.
    struct TOffsets {
        int drawn, zlines, idlines;
    };
    static std::vector<TOffsets> offsets;
    offsets.resize(static_cast<std::size_t>(bandcount));
    // The bands' spans were not recorded in step (recordsinstep.h).
    RecordsOutOfStep();
    for (int b = 0; b < bandcount; ++b) {
        const TBandRecords& r = Bands[static_cast<std::size_t>(b)].records;
        offsets[static_cast<std::size_t>(b)] = {numberofdrawnhorlines, drawnzlinescount, drawnidlinescount};
        Reserve(drawnhorlines, numberofdrawnhorlines, r.drawncount);
        Reserve(drawnzlines, drawnzlinescount, r.zlinescount);
        Reserve(drawnidlines, drawnidlinescount, r.idlinescount);
        UniteSectors(r);
    }
    RunBandJobs(bandcount, [&](int b) {
        TBandContext& band = Bands[static_cast<std::size_t>(b)];
        if (!band.deferred.empty()) {
            // Only a figure drawn with the depth buffer defers its records.
            const TBandEntry entry(band, true, shadowbuffering, ellipses);
            const TScopedSetting<bool> replay(band.replay, true);
            RecordDeferred(band);
        }
        const TBandRecords& r = band.records;
        const TOffsets& at = offsets[static_cast<std::size_t>(b)];
        std::copy_n(r.drawn.begin(), r.drawncount, drawnhorlines.begin() + at.drawn);
        std::copy_n(r.zlines.begin(), r.zlinescount, drawnzlines.begin() + at.zlines);
        std::copy_n(r.idlines.begin(), r.idlinescount, drawnidlines.begin() + at.idlines);
    });
    for (int b = 0; b < bandcount; ++b) {
        const TBandRecords& r = Bands[static_cast<std::size_t>(b)].late;
        Append(drawnhorlines, numberofdrawnhorlines, r.drawn, r.drawncount);
        Append(drawnzlines, drawnzlinescount, r.zlines, r.zlinescount);
        Append(drawnidlines, drawnidlinescount, r.idlines, r.idlinescount);
        UniteSectors(r);
    }
    LastShownBands = bandcount;
    return true;
}

}  // namespace detail

}  // namespace qm

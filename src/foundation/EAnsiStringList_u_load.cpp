// Loading and saving of the line list: the block reader, the UTF-16 reader and the
// file writer.
#include <sys/mman.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/MyStreams_u.h"
#include "foundation/outproc_u.h"
#include "foundation/utf16_decoder.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Bytes asked of the input per read call: large reads straight into the line buffer.
constexpr std::size_t kReadChunk = std::size_t{4} << 20;
constexpr std::size_t kMinBlock = 4096;
constexpr std::size_t kLargestGrowBlock = std::size_t{64} << 20;
constexpr int kProgressEveryLines = 100;
constexpr std::int64_t kBytesPerLineEstimate = 80;
constexpr int kMaxLines = std::numeric_limits<int>::max();
constexpr const char* kOutOfMemory = "Not enough memory to load the file";

std::size_t BlockSizeFor(std::int64_t expectedBytes) {
    // One byte more than expected, so that the end of the input is seen without a
    // second block.
    const auto expected = static_cast<std::uint64_t>(std::max<std::int64_t>(expectedBytes, 0));
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max() / 2);
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(expected + 1, kMinBlock, limit));
}

// Calls `cut` with every LF byte of [p, end) in order until it returns true; returns
// whether it did. Short lines are the rule in program outputs, so the bytes are
// tested 64 at a time and the LFs taken from a bit mask rather than one memchr call
// per line.
template <typename Cut>
bool ForEachLineFeed(const char* p, const char* const end, Cut&& cut) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 64) {
        auto mask16 = [&](int at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))));
        };
        std::uint64_t mask = mask16(0) | (mask16(16) << 16) | (mask16(32) << 32) | (mask16(48) << 48);
        while (mask != 0) {
            if (cut(p + std::countr_zero(mask))) return true;
            mask &= mask - 1;
        }
        p += 64;
    }
#endif
    while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        const char* const at = static_cast<const char*>(found);
        if (cut(at)) return true;
        p = at + 1;
    }
    return false;
}

// The lines that begin and end within one piece of a text: those after its first LF
// up to its last one, as places (see TLinePlace), in a buffer mapped for the piece.
// Lines of kLongLine bytes or more are left for the caller (their places are 0 and
// their offsets in the piece listed), which can copy them into its blocks.
class TPieceLines {
public:
    TPieceLines() = default;
    TPieceLines(const TPieceLines&) = delete;
    TPieceLines& operator=(const TPieceLines&) = delete;
    ~TPieceLines() { Release(); }

    // Cuts text[0, size): `text` must be the piece's bytes in the line buffer.
    void Cut(const char* text, std::size_t size) {
        std::size_t lfs = 0;
        ForEachLineFeed(text, text + size, [&lfs](const char*) {
            ++lfs;
            return false;
        });
        if (lfs == 0) return;
        if (lfs > 1) {
            const std::size_t bytes = (lfs - 1) * sizeof(detail::TLinePlace);
            void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            FPlaces = static_cast<detail::TLinePlace*>(p);
            FBytes = bytes;
        }
        const char* start = nullptr;
        ForEachLineFeed(text, text + size, [&](const char* lf) {
            if (start == nullptr) {
                FFirstLineFeed = static_cast<std::size_t>(lf - text);
            } else {
                std::size_t len = static_cast<std::size_t>(lf - start);
                if (len > 0 && start[len - 1] == '\r') --len;
                if (len < detail::kLongLine) {
                    FPlaces[FCount] = detail::ShortLinePlace(start, len);
                } else {
                    FPlaces[FCount] = 0;
                    FLongLines.push_back({FCount, std::string_view(start, len)});
                }
                ++FCount;
            }
            start = lf + 1;
            return false;
        });
        FLastLineFeed = static_cast<std::size_t>(start - 1 - text);
        FHasLineFeed = true;
    }

    bool HasLineFeed() const { return FHasLineFeed; }
    std::size_t FirstLineFeed() const { return FFirstLineFeed; }
    std::size_t LastLineFeed() const { return FLastLineFeed; }
    std::size_t Count() const { return FCount; }
    const detail::TLinePlace* Places() const { return FPlaces; }
    struct TLongLine {
        std::size_t index;  // among the piece's lines
        std::string_view line;
    };
    const std::vector<TLongLine>& LongLines() const { return FLongLines; }

    void Release() noexcept {
        if (FPlaces) ::munmap(FPlaces, FBytes);
        FPlaces = nullptr;
        FBytes = FCount = 0;
        FLongLines.clear();
    }

private:
    detail::TLinePlace* FPlaces = nullptr;
    std::size_t FBytes = 0;
    std::size_t FCount = 0;
    std::size_t FFirstLineFeed = 0;
    std::size_t FLastLineFeed = 0;
    bool FHasLineFeed = false;
    std::vector<TLongLine> FLongLines;
};

// Reads a big stretch of a file ahead of the line scanner: worker threads read its
// pieces in parallel straight into the line buffer and cut each piece into the lines
// that lie whole in it, so that the kernel's clearing of fresh pages, its copying and
// the search for line breaks run on several cores; the scanner only joins the pieces'
// lines in order and cuts the lines that cross from one piece into the next. Another
// thread faults in the line table ahead of the scanner. The scanner is the only one
// that touches the table; the workers only fill and read bytes of their own pieces.
class TReadAhead {
public:
    static constexpr std::size_t kPiece = std::size_t{16} << 20;

    // Reads the file bytes [offset, offset + length) into dest[0, length). `table`
    // (tableBytes long) is populated while TableWork is allowed.
    TReadAhead(int fd, std::int64_t offset, char* dest, std::size_t length, void* table, std::size_t tableBytes)
        : FFd(fd),
          FOffset(offset),
          FDest(dest),
          FLength(length),
          FPieces((length + kPiece - 1) / kPiece),
          FResult(std::make_unique<std::atomic<std::int64_t>[]>(FPieces)),
          FLines(std::make_unique<TPieceLines[]>(FPieces)) {
        for (std::size_t i = 0; i < FPieces; ++i) FResult[i].store(kPending, std::memory_order_relaxed);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t workers = std::min<std::size_t>(std::clamp(cores / 2, 1u, 6u), FPieces);
        try {
            for (std::size_t i = 0; i < workers; ++i) FThreads.emplace_back([this] { ReadPieces(); });
            if (table && tableBytes >= (std::size_t{8} << 20))
                FThreads.emplace_back([this, table, tableBytes] { PopulateTable(static_cast<char*>(table), tableBytes); });
        } catch (const std::system_error&) {
            // Fewer threads than wished still read every piece; none at all cannot.
        }
        if (FThreads.empty()) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }

    ~TReadAhead() {
        FStop.store(true);
        StopTableWork();
        for (std::thread& t : FThreads) t.join();
    }

    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    std::size_t Length() const { return FLength; }

    std::size_t Pieces() const { return FPieces; }

    // Waits for piece i and returns the number of its bytes read (fewer than the
    // piece's length when the file ended first).
    std::size_t Take(std::size_t i) {
        std::atomic<std::int64_t>& result = FResult[i];
        std::int64_t got = result.load(std::memory_order_acquire);
        while (got == kPending) {
            result.wait(kPending, std::memory_order_acquire);
            got = result.load(std::memory_order_acquire);
        }
        if (got == kFailed) throw EReadError("Stream read error");
        if (got == kNoMemory) throw std::bad_alloc();
        return static_cast<std::size_t>(got);
    }

    // The lines of piece i (after Take(i)); released by the caller when joined.
    TPieceLines& Lines(std::size_t i) { return FLines[i]; }

    // Ends the table work before the table moves.
    void StopTableWork() {
        FTableStop.store(true);
        const std::lock_guard lock(FTableMutex);  // waits for a step under way
    }

private:
    static constexpr std::int64_t kPending = -2;
    static constexpr std::int64_t kFailed = -1;
    static constexpr std::int64_t kNoMemory = -3;

    void ReadPieces() {
        while (!FStop.load(std::memory_order_relaxed)) {
            const std::size_t i = FNext.fetch_add(1);
            if (i >= FPieces) return;
            const std::size_t start = i * kPiece;
            const std::size_t n = std::min(kPiece, FLength - start);
            std::size_t got = 0;
            bool failed = false;
            while (got < n && !FStop.load(std::memory_order_relaxed)) {
                const ssize_t r = ::pread(FFd, FDest + start + got, n - got,
                                          static_cast<off_t>(FOffset + static_cast<std::int64_t>(start + got)));
                if (r < 0) {
                    if (errno == EINTR) continue;
                    failed = true;
                    break;
                }
                if (r == 0) break;
                got += static_cast<std::size_t>(r);
            }
            std::int64_t result = failed ? kFailed : static_cast<std::int64_t>(got);
            if (!failed) {
                try {
                    FLines[i].Cut(FDest + start, got);
                } catch (const std::bad_alloc&) {
                    result = kNoMemory;
                }
            }
            FResult[i].store(result, std::memory_order_release);
            FResult[i].notify_all();
        }
    }

    void PopulateTable(char* table, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
        constexpr std::size_t kStep = std::size_t{2} << 20;
        constexpr std::uintptr_t kPageMask = 4095;
        const auto first = (reinterpret_cast<std::uintptr_t>(table) + kPageMask) & ~kPageMask;
        const auto last = (reinterpret_cast<std::uintptr_t>(table) + bytes) & ~kPageMask;
        for (std::uintptr_t at = first; at < last; at += kStep) {
            const std::lock_guard lock(FTableMutex);
            if (FTableStop.load()) return;
            if (::madvise(reinterpret_cast<void*>(at), std::min<std::uintptr_t>(kStep, last - at), MADV_POPULATE_WRITE) != 0)
                return;  // not supported here: the scanner faults the pages in itself
        }
#else
        (void)table;
        (void)bytes;
#endif
    }

    const int FFd;
    const std::int64_t FOffset;
    char* const FDest;
    const std::size_t FLength;
    const std::size_t FPieces;
    std::unique_ptr<std::atomic<std::int64_t>[]> FResult;
    std::unique_ptr<TPieceLines[]> FLines;
    std::atomic<std::size_t> FNext{0};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FTableStop{false};
    std::mutex FTableMutex;
    std::vector<std::thread> FThreads;
};

// Inputs from this size on are read ahead in parallel.
constexpr std::int64_t kReadAheadFrom = std::int64_t{64} << 20;

}  // namespace

// The percent dialog of a big-file load, finished however the load ends.
struct TEAnsiStringList::TProgressHook {
    TProgressHook(double lines) : estimatedLines(std::max(lines, 1.0)) {
        OutProcForm().Prepare("Opening big file");
    }
    ~TProgressHook() { OutProcForm().Finish(); }
    TProgressHook(const TProgressHook&) = delete;
    TProgressHook& operator=(const TProgressHook&) = delete;

    bool Stop(int lines) const { return OutProcForm().OutProc(0.8 * lines / estimatedLines); }

    double estimatedLines;
};

TLoadStatus TEAnsiStringList::Finished(TLoadStatus status, std::string error) {
    FLoadStatus = status;
    FLoadError = std::move(error);
    return status;
}

// The block reader. Reads the rest of `stream` into one buffer (sized for
// `expectedBytes`, further buffers only when the input turns out longer) and cuts it
// at every LF. Each line lies whole in one buffer; a partial line at the end of a
// full buffer is carried to the next one.
TLoadStatus TEAnsiStringList::ReadBlocks(TStream& stream, std::int64_t expectedBytes, TProgressHook* progress) {
    FReadFailure = TReadFailure::None;
    TLoadStatus status = TLoadStatus::Complete;
    std::string error;
    try {
        std::size_t blockSize = BlockSizeFor(expectedBytes);
        char* block = FBytes.AddBlock(blockSize);
        std::size_t filled = 0;     // bytes of the block read so far
        std::size_t lineStart = 0;  // start of the line being read
        bool blockHasLines = false;
        bool stopped = false;
        std::unique_ptr<TReadAhead> ahead;
        std::int64_t startPosition = 0;
        if (auto* file = dynamic_cast<TFileStream*>(&stream); file && expectedBytes >= kReadAheadFrom) {
            try {
                startPosition = file->Position();
                ahead = std::make_unique<TReadAhead>(file->Handle(), startPosition, block,
                                                     static_cast<std::size_t>(expectedBytes), FLines.data(),
                                                     static_cast<std::size_t>(FCapacity) * sizeof(detail::TLinePlace));
            } catch (const std::system_error&) {
                ahead.reset();  // read it all here then
            }
        }
        while (!stopped) {
            if (filled == blockSize) {
                // The input is longer than expected: carry the partial line over.
                const std::size_t carry = filled - lineStart;
                const std::size_t next = std::max(std::min(blockSize * 2, kLargestGrowBlock), carry * 2 + kMinBlock);
                char* const grown = FBytes.AddBlock(next);
                std::memcpy(grown, block + lineStart, carry);
                if (!blockHasLines) FBytes.DropBlock(block);
                block = grown;
                blockSize = next;
                filled = carry;
                lineStart = 0;
                blockHasLines = false;
            }
            // Cuts a line at the LF `lf`.
            auto cutLine = [&](const char* lf) {
                const char* const s = block + lineStart;
                std::size_t len = static_cast<std::size_t>(lf - s);
                if (len > 0 && s[len - 1] == '\r') --len;
                if (FCount == FCapacity) {
                    if (ahead) ahead->StopTableWork();
                    Grow();
                }
                FLines[static_cast<std::size_t>(FCount++)] =
                    len < detail::kLongLine ? detail::ShortLinePlace(s, len) : FBytes.Place(std::string_view(s, len));
                blockHasLines = true;
                lineStart = static_cast<std::size_t>(lf + 1 - block);
            };
            if (ahead && filled < ahead->Length()) {
                // The next piece read ahead: the line that crosses into it, then the
                // lines the piece's reader cut.
                const std::size_t piece = filled / TReadAhead::kPiece;
                if (piece * TReadAhead::kPiece != filled) break;  // the input ended in the piece before
                const std::size_t base = filled;
                const std::size_t got = ahead->Take(piece);
                if (got == 0) break;
                filled += got;
                TPieceLines& lines = ahead->Lines(piece);
                if (!lines.HasLineFeed()) continue;
                const int before = FCount;
                cutLine(block + base + lines.FirstLineFeed());
                const std::size_t n = lines.Count();
                if (static_cast<std::int64_t>(FCount) + static_cast<std::int64_t>(n) > kMaxLines)
                    throw Exception("Too many lines");
                while (static_cast<std::size_t>(FCapacity - FCount) < n) {
                    ahead->StopTableWork();
                    Grow();
                }
                const auto at = static_cast<std::size_t>(FCount);
                if (n > 0) std::memcpy(FLines.data() + at, lines.Places(), n * sizeof(detail::TLinePlace));
                for (const TPieceLines::TLongLine& longLine : lines.LongLines())
                    FLines[at + longLine.index] = FBytes.Place(longLine.line);
                FCount += static_cast<int>(n);
                lineStart = base + lines.LastLineFeed() + 1;
                lines.Release();
                // The progress calls of the lines one by one: after every 100th line.
                if (progress) {
                    for (int c = (before / kProgressEveryLines + 1) * kProgressEveryLines; c <= FCount;
                         c += kProgressEveryLines) {
                        if (progress->Stop(c)) {
                            FCount = c;
                            stopped = true;
                            status = TLoadStatus::Cancelled;
                            break;
                        }
                    }
                }
                continue;
            }
            const std::size_t want = std::min(blockSize - filled, kReadChunk);
            std::size_t got = 0;
            {
                if (ahead) {
                    // Past the stretch read ahead: go on reading right after it.
                    const std::int64_t next = startPosition + static_cast<std::int64_t>(ahead->Length());
                    ahead.reset();
                    stream.SetPosition(next);
                }
                got = stream.Read(block + filled, want);
            }
            if (got == 0) break;
            const char* const fresh = block + filled;
            filled += got;
            // Cuts a line at the LF `lf`; true when the load is to stop.
            auto cut = [&](const char* lf) {
                cutLine(lf);
                return progress && FCount % kProgressEveryLines == 0 && progress->Stop(FCount);
            };
            stopped = ForEachLineFeed(fresh, block + filled, cut);
            if (stopped) status = TLoadStatus::Cancelled;
        }
        ahead.reset();  // no worker writes into the block from here on
        if (!stopped && lineStart < filled) {
            // The last line has no line break; one CR at its end is dropped.
            std::size_t len = filled - lineStart;
            if (block[filled - 1] == '\r') --len;
            if (FCount == FCapacity) Grow();
            FLines[static_cast<std::size_t>(FCount++)] = FBytes.Place(std::string_view(block + lineStart, len));
            blockHasLines = true;
        }
        if (!blockHasLines) FBytes.DropBlock(block);
    } catch (const EStreamError& e) {
        status = TLoadStatus::ReadError;
        error = e.what();
        FReadFailure = TReadFailure::Device;
    } catch (const std::bad_alloc&) {
        status = TLoadStatus::ReadError;
        error = kOutOfMemory;
        FReadFailure = TReadFailure::Memory;
    } catch (const Exception& e) {  // more lines than a list can hold
        status = TLoadStatus::ReadError;
        error = e.what();
        FReadFailure = TReadFailure::Memory;
    }
    return Finished(status, std::move(error));
}

TLoadStatus TEAnsiStringList::LoadFromStream(TStream& stream) {
    Clear();
    std::int64_t left = 0;
    try {
        left = stream.BytesLeft();
    } catch (const EStreamError&) {
        left = 0;  // a stream without a size: read it to its end all the same
    }
    const std::int64_t estimate = left / kBytesPerLineEstimate;
    if (estimate > 1000) {
        try {
            SetCapacity(static_cast<int>(std::min<std::int64_t>(estimate, kMaxLines)));
        } catch (const std::bad_alloc&) {
            return Finished(TLoadStatus::ReadError, kOutOfMemory);
        }
    }
    const TLoadStatus status = ReadBlocks(stream, left, nullptr);
    FAsLoaded = true;
    FReleased = {};
    return status;
}

TLoadStatus TEAnsiStringList::LoadFromFileStand(const fs::path& name, std::int64_t filesize) {
    std::error_code ec;
    if (!fs::exists(name, ec)) throw Exception("File not found: " + name.string());
    TFileStream file(name, fmOpenRead | fmShareDenyNone);
    return LoadOpenFile(file, filesize);
}

// The block reader on an open file, with the progress dialog above the big-file size
// (by `filesize`); the capacity is cut to the count afterwards.
TLoadStatus TEAnsiStringList::LoadOpenFile(TStream& file, std::int64_t filesize) {
    Clear();
    filesize = std::max<std::int64_t>(filesize, 0);
    const std::int64_t estimate = filesize / kBytesPerLineEstimate;
    TLoadStatus status = TLoadStatus::ReadError;
    try {
        if (estimate > 1000) SetCapacity(static_cast<int>(std::min<std::int64_t>(estimate, kMaxLines)));
        const std::int64_t left = file.BytesLeft();
        if (filesize > kBigFileSize) {
            TProgressHook progress(static_cast<double>(estimate));
            status = ReadBlocks(file, left, &progress);
        } else {
            status = ReadBlocks(file, left, nullptr);
        }
    } catch (const std::bad_alloc&) {
        FReadFailure = TReadFailure::Memory;
        return Finished(TLoadStatus::ReadError, kOutOfMemory);
    } catch (const EStreamError& e) {
        FReadFailure = TReadFailure::Device;
        return Finished(TLoadStatus::ReadError, e.what());
    }
    try {
        SetCapacity(FCount);
    } catch (const std::bad_alloc&) {
        // Keeping the larger table is harmless.
    }
    FAsLoaded = true;
    FReleased = {};
    return status;
}

// Reads the rest of a UTF-16 stream whose byte-order mark was read, as UTF-8 lines
// cut at CR, LF or CR LF.
TLoadStatus TEAnsiStringList::LoadUtf16(TStream& stream, bool bigEndian) {
    Clear();
    try {
        const std::int64_t left = stream.BytesLeft();
        const auto units = static_cast<std::size_t>(left / 2);
        char* const text = FBytes.AddBlock(std::max<std::size_t>(units * 3 + 4, 1));
        char* out = text;
        TUtf16Decoder decoder(bigEndian);
        std::vector<unsigned char> chunk(std::min<std::size_t>(kReadChunk, units * 2 + 2));
        std::size_t remaining = units * 2;
        while (remaining > 0) {
            const std::size_t got = stream.Read(chunk.data(), std::min(chunk.size(), remaining));
            if (got == 0) break;
            remaining -= got;
            // Whole code units only; an odd byte waits for the next read.
            const std::size_t whole = got & ~std::size_t{1};
            out = decoder.Decode(chunk.data(), whole, out);
            if (whole != got) {
                unsigned char pair[2] = {chunk[got - 1], 0};
                if (remaining == 0 || stream.Read(pair + 1, 1) != 1) break;
                --remaining;
                out = decoder.Decode(pair, 2, out);
            }
        }
        out = decoder.Finish(out);
        AppendSplitText(std::string_view(text, static_cast<std::size_t>(out - text)));
    } catch (const EStreamError& e) {
        FReadFailure = TReadFailure::Device;
        return Finished(TLoadStatus::ReadError, e.what());
    } catch (const std::bad_alloc&) {
        FReadFailure = TReadFailure::Memory;
        return Finished(TLoadStatus::ReadError, kOutOfMemory);
    } catch (const Exception& e) {
        FReadFailure = TReadFailure::Memory;
        return Finished(TLoadStatus::ReadError, e.what());
    }
    return Finished(TLoadStatus::Complete);
}

TLoadStatus TEAnsiStringList::LoadFromFile(const fs::path& name, std::int64_t filesize) {
    {
        TFileStream file(name, fmOpenRead | fmShareDenyNone);  // an open error reaches the caller
        if (filesize <= 0) {
            try {
                filesize = file.Size();
            } catch (const EStreamError&) {
                filesize = 0;
            }
        }
        unsigned char bom[2] = {0, 0};
        std::size_t got = 0;
        try {
            got = file.Read(bom, 2);
        } catch (const EStreamError&) {
            got = 0;
        }
        const bool littleEndian = got == 2 && bom[0] == 0xFF && bom[1] == 0xFE;
        const bool bigEndian = got == 2 && bom[0] == 0xFE && bom[1] == 0xFF;
        TLoadStatus status = TLoadStatus::ReadError;
        bool tried = false;
        if (littleEndian || bigEndian) {
            status = LoadUtf16(file, bigEndian);
            tried = true;
        } else {
            bool rewound = true;
            try {
                file.SetPosition(0);
            } catch (const EStreamError&) {
                rewound = false;
            }
            if (rewound) {
                status = LoadOpenFile(file, filesize);
                tried = true;
            }
        }
        if (tried && (status != TLoadStatus::ReadError || FReadFailure == TReadFailure::Memory)) return status;
    }
    // Fallback: read the file again as plain bytes; what was read before an error stays.
    TFileStream again(name, fmOpenRead | fmShareDenyNone);
    return LoadFromStream(again);
}

void TEAnsiStringList::SaveToFile(const fs::path& name) const {
    fs::path tmp = name;
    tmp += ".tmp" + std::to_string(::getpid());
    std::error_code ec;
    try {
        TFileStream out(tmp, fmCreate);
        constexpr std::size_t kFlushAt = std::size_t{1} << 20;
        std::string buffer;
        buffer.reserve(kFlushAt);
        for (const std::string_view line : *this) {
            if (buffer.size() + line.size() + 1 > kFlushAt) {
                out.WriteBuffer(buffer.data(), buffer.size());
                buffer.clear();
            }
            if (line.size() >= kFlushAt) {
                out.WriteBuffer(line.data(), line.size());
            } else {
                buffer += line;
            }
            buffer += '\n';
        }
        out.WriteBuffer(buffer.data(), buffer.size());
    } catch (const EFCreateError& e) {
        // Name the file asked for, not the temporary one.
        const std::string what = e.what();
        const auto reason = what.find("\". ");
        throw EFCreateError("Cannot create file \"" + name.string() + "\". " +
                            (reason == std::string::npos ? std::string() : what.substr(reason + 3)));
    } catch (...) {
        fs::remove(tmp, ec);
        throw;
    }
    fs::rename(tmp, name, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(tmp, ec);
        throw EFCreateError("Cannot create file \"" + name.string() + "\". " + reason);
    }
}

}  // namespace qm

// The line list's storage and its line operations (loading lives in
// EAnsiStringList_u_load.cpp).
#include "foundation/EAnsiStringList_u.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>

#include "foundation/hugepagemap.h"
#include "foundation/qm_exception.h"

namespace qm {

namespace {

constexpr std::size_t kMapThreshold = std::size_t{4} << 20;  // blocks this big are mapped
constexpr std::size_t kPage = 4096;
// The first block of lines added one by one is small: most such lists are short (the
// abstract of one step among tens of thousands); it doubles as the list grows.
constexpr std::size_t kFirstCopyBlock = 256;
constexpr std::size_t kLargestCopyBlock = std::size_t{16} << 20;
constexpr int kMaxLines = std::numeric_limits<int>::max();
// Lines looked at after the first line kept, for one whose bytes lie in the loaded text.
constexpr int kReleaseLookAhead = 64;

std::atomic<bool> ReleasedPagesTrap{false};
std::atomic<std::size_t> TrapGranule{kPage};
std::atomic<std::size_t> TrappedBytes{0};

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

// 8-bit text shown as a wide string: UTF-8, or Latin-1 when it is not valid UTF-8.
QString AnsiToWide(std::string_view s) {
    const auto n = static_cast<qsizetype>(s.size());
    if (IsValidUtf8(s)) return QString::fromUtf8(s.data(), n);
    return QString::fromLatin1(s.data(), n);
}

std::string WideToAnsi(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// ---------------------------------------------------------------------------------
// Storage

namespace detail {

TByteBlock::TByteBlock(std::size_t size) : FSize(size) {
    if (size < kMapThreshold) {
        FData = static_cast<char*>(std::malloc(std::max<std::size_t>(size, 1)));
        if (!FData) throw std::bad_alloc();
        return;
    }
    // A stretch aligned to the huge-page size, so that the kernel can back it with huge
    // pages (far fewer page faults while a big file is read into it).
    const std::size_t len = (size + kPage - 1) / kPage * kPage;
    FData = static_cast<char*>(MapOnHugePageBoundary(len, true));
    FMappedSize = len;
}

TByteBlock::TByteBlock(TByteBlock&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)),
      FSize(std::exchange(other.FSize, 0)),
      FMappedSize(std::exchange(other.FMappedSize, 0)) {}

TByteBlock& TByteBlock::operator=(TByteBlock&& other) noexcept {
    if (this != &other) {
        Release();
        FData = std::exchange(other.FData, nullptr);
        FSize = std::exchange(other.FSize, 0);
        FMappedSize = std::exchange(other.FMappedSize, 0);
    }
    return *this;
}

TByteBlock::~TByteBlock() { Release(); }

void TByteBlock::Release() noexcept {
    if (!FData) return;
    if (FMappedSize) ::munmap(FData, FMappedSize);
    else std::free(FData);
    FData = nullptr;
    FSize = FMappedSize = 0;
}

void SetReleasedPagesTrap(bool on, std::size_t granule) noexcept {
    ReleasedPagesTrap.store(on);
    TrapGranule.store(granule);
    TrappedBytes.store(0);
}

std::size_t ReleasedPagesTrapped() noexcept { return TrappedBytes.load(); }

const void* ReleaseMappedPages(const void* begin, const void* end) noexcept {
    const bool trap = ReleasedPagesTrap.load(std::memory_order_relaxed);
    // Whole huge pages, so that the kernel frees them whole instead of splitting them.
    const std::uintptr_t granule = trap ? TrapGranule.load(std::memory_order_relaxed) : HugePageSize;
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + granule - 1) & ~(granule - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(end) & ~(granule - 1);
    if (to <= from) return nullptr;
    void* const at = reinterpret_cast<void*>(from);
    if (!trap) {
        ::madvise(at, to - from, MADV_DONTNEED);
    } else if (::mprotect(at, to - from, PROT_NONE) == 0) {
        TrappedBytes.fetch_add(to - from);
    }
    return reinterpret_cast<const void*>(to);
}

std::string_view TLineBytes::Copy(std::string_view s) {
    if (s.empty()) return {};
    if (!FCur || FCurSize - FCurUsed < s.size()) {
        const std::size_t next = std::clamp(FCurSize * 2, kFirstCopyBlock, kLargestCopyBlock);
        if (s.size() > next / 2) {
            // A long line gets a block of its own; the current block stays in use.
            char* own = AddBlock(s.size());
            std::memcpy(own, s.data(), s.size());
            return {own, s.size()};
        }
        FCur = AddBlock(next);
        FCurSize = next;
        FCurUsed = 0;
    }
    char* dst = FCur + FCurUsed;
    std::memcpy(dst, s.data(), s.size());
    FCurUsed += s.size();
    return {dst, s.size()};
}

char* TLineBytes::AddBlock(std::size_t size) {
    FBlocks.reserve(FBlocks.size() + 1);  // so that emplace_back cannot fail after the allocation
    TByteBlock block(size);
    // A line's place holds 48 bits of address (TLinePlace).
    if (((reinterpret_cast<std::uintptr_t>(block.data()) + block.size()) >> kPlaceAddressBits) != 0)
        throw std::bad_alloc();
    FBlocks.push_back(std::move(block));
    return FBlocks.back().data();
}

TLinePlace TLineBytes::CopyLong(std::string_view s) {
    const std::size_t size = s.size();
    char* own = AddBlock(sizeof size + size);
    std::memcpy(own, &size, sizeof size);
    std::memcpy(own + sizeof size, s.data(), size);
    return ShortLinePlace(own, 0) | (static_cast<TLinePlace>(kLongLine) << kPlaceAddressBits);
}

TLinePlace TLineBytes::CopyPlace(std::string_view s) {
    if (s.size() >= kLongLine) return CopyLong(s);
    const std::string_view copy = Copy(s);
    return ShortLinePlace(copy.data(), copy.size());
}

void TLineBytes::DropBlock(const char* data) {
    for (auto it = FBlocks.rbegin(); it != FBlocks.rend(); ++it) {
        if (it->data() != data) continue;
        if (data == FCur) {
            FCur = nullptr;
            FCurSize = FCurUsed = 0;
        }
        FBlocks.erase(std::next(it).base());
        return;
    }
}

const char* TLineBytes::Release(const char* begin, const char* end) noexcept {
    for (const TByteBlock& block : FBlocks) {
        if (begin < block.data() || begin >= block.data() + block.size()) continue;
        if (block.Mapped() && end <= block.data() + block.size())
            return static_cast<const char*>(ReleaseMappedPages(begin, end));
        return nullptr;
    }
    return nullptr;
}

void TLineBytes::Clear() noexcept {
    FBlocks.clear();
    FBlocks.shrink_to_fit();
    FCur = nullptr;
    FCurUsed = FCurSize = 0;
}

void TLineBytes::Swap(TLineBytes& other) noexcept {
    FBlocks.swap(other.FBlocks);
    std::swap(FCur, other.FCur);
    std::swap(FCurUsed, other.FCurUsed);
    std::swap(FCurSize, other.FCurSize);
}

void TLineViews::Reallocate(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(TLinePlace) - kPage) throw std::bad_alloc();
    const std::size_t bytes = capacity * sizeof(TLinePlace);
    if (bytes == 0) {
        if (FMapped) ::munmap(FData, FBytes);
        else std::free(FData);
        FData = nullptr;
        FBytes = 0;
        FMapped = false;
        return;
    }
    if (bytes < kMapThreshold) {
        if (!FMapped) {
            void* p = std::realloc(FData, bytes);
            if (!p) throw std::bad_alloc();
            FData = static_cast<TLinePlace*>(p);
        } else {
            void* p = std::malloc(bytes);
            if (!p) throw std::bad_alloc();
            std::memcpy(p, FData, bytes);
            ::munmap(FData, FBytes);
            FData = static_cast<TLinePlace*>(p);
            FMapped = false;
        }
        FBytes = bytes;
        return;
    }
    const std::size_t len = (bytes + kPage - 1) / kPage * kPage;
    void* p = nullptr;
    if (FMapped) {
        p = ::mremap(FData, FBytes, len, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) throw std::bad_alloc();
    } else {
        p = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        ::madvise(p, len, MADV_HUGEPAGE);
#endif
        if (FData) std::memcpy(p, FData, std::min(FBytes, bytes));
        std::free(FData);
    }
    FData = static_cast<TLinePlace*>(p);
    FBytes = len;
    FMapped = true;
}

std::size_t TLineViews::Release(std::size_t from, std::size_t to) noexcept {
    to = std::min(to, FBytes / sizeof(TLinePlace));
    if (!FMapped || from >= to) return 0;
    const void* const end = ReleaseMappedPages(FData + from, FData + to);
    return end ? static_cast<std::size_t>(static_cast<const TLinePlace*>(end) - FData) : 0;
}

}  // namespace detail

// ---------------------------------------------------------------------------------
// Construction

TEAnsiStringList::TEAnsiStringList(const QStringList& list) { AssignTStrings(list); }

TEAnsiStringList::TEAnsiStringList(const TEAnsiStringList& other) {
    CopyLinesFrom(other);
    FLoadStatus = other.FLoadStatus;
    FLoadError = other.FLoadError;
}

TEAnsiStringList& TEAnsiStringList::operator=(const TEAnsiStringList& other) {
    if (this != &other) {
        TEAnsiStringList copy(other);
        Swap(copy);
    }
    return *this;
}

TEAnsiStringList::TEAnsiStringList(TEAnsiStringList&& other) noexcept { Swap(other); }

TEAnsiStringList& TEAnsiStringList::operator=(TEAnsiStringList&& other) noexcept {
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

TEAnsiStringList::~TEAnsiStringList() { Clear(); }

void TEAnsiStringList::Swap(TEAnsiStringList& other) noexcept {
    std::swap(FCount, other.FCount);
    std::swap(FCapacity, other.FCapacity);
    FLines.Swap(other.FLines);
    FBytes.Swap(other.FBytes);
    std::swap(FAsLoaded, other.FAsLoaded);
    std::swap(FReleased, other.FReleased);
    std::swap(FLoadStatus, other.FLoadStatus);
    std::swap(FReadFailure, other.FReadFailure);
    FLoadError.swap(other.FLoadError);
}

// Copies the lines of `source` into this empty list, all bytes (but those of long
// lines) in one block.
void TEAnsiStringList::CopyLinesFrom(const TEAnsiStringList& source) {
    const int n = source.FCount;
    SetCapacity(n);
    AppendCopies(source, n);
}

// Appends copies of the first `n` lines of `source` (which may be this list; the
// capacity must hold them): the bytes of all but long lines go into one new block.
void TEAnsiStringList::AppendCopies(const TEAnsiStringList& source, int n) {
    std::size_t total = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t size = source.FLines.Line(static_cast<std::size_t>(i)).size();
        if (size < detail::kLongLine) total += size;
    }
    char* p = total ? FBytes.AddBlock(total) : nullptr;
    for (int i = 0; i < n; ++i) {
        const std::string_view s = source.FLines.Line(static_cast<std::size_t>(i));
        detail::TLinePlace place = 0;
        if (s.size() >= detail::kLongLine) {
            place = FBytes.CopyPlace(s);
        } else if (!s.empty()) {
            std::memcpy(p, s.data(), s.size());
            place = detail::ShortLinePlace(p, s.size());
            p += s.size();
        }
        FLines[static_cast<std::size_t>(FCount)] = place;
        ++FCount;
    }
}

// ---------------------------------------------------------------------------------
// Count and capacity

void TEAnsiStringList::SetCapacity(int capacity) {
    capacity = std::max(capacity, 0);
    if (capacity == FCapacity) return;
    // Slots at and above the count are never read; SetCount and Add fill them.
    FLines.Reallocate(static_cast<std::size_t>(capacity));
    FCapacity = capacity;
    FCount = std::min(FCount, capacity);
}

void TEAnsiStringList::SetCount(int count) {
    FAsLoaded = false;
    count = std::max(count, 0);
    if (count > FCapacity) SetCapacity(count);
    for (int i = FCount; i < count; ++i) FLines[static_cast<std::size_t>(i)] = 0;
    for (int i = count; i < FCount; ++i) FLines[static_cast<std::size_t>(i)] = 0;
    FCount = count;
}

void TEAnsiStringList::Grow() {
    std::int64_t capacity = FCapacity;
    if (capacity < 64) capacity = 64;
    else if (capacity < (1 << 20)) capacity *= 2;
    else capacity += capacity / 4;
    capacity = std::min<std::int64_t>(capacity, kMaxLines);
    if (capacity <= FCount) throw Exception("Too many lines");
    SetCapacity(static_cast<int>(capacity));
}

// ---------------------------------------------------------------------------------
// Lines

int TEAnsiStringList::Add(std::string_view ansistr) {
    FAsLoaded = false;
    if (FCount == FCapacity) Grow();
    FLines[static_cast<std::size_t>(FCount)] = FBytes.CopyPlace(ansistr);
    return FCount++;
}

int TEAnsiStringList::Add(const QString& str) { return Add(std::string_view(WideToAnsi(str))); }

void TEAnsiStringList::Insert(int index, std::string_view ansistr) {
    FAsLoaded = false;
    index = std::clamp(index, 0, FCount);
    if (FCount == FCapacity) Grow();
    const detail::TLinePlace stored = FBytes.CopyPlace(ansistr);
    detail::TLinePlace* lines = FLines.data();
    std::memmove(lines + index + 1, lines + index, static_cast<std::size_t>(FCount - index) * sizeof(detail::TLinePlace));
    lines[index] = stored;
    ++FCount;
}

void TEAnsiStringList::Insert(int index, const QString& str) { Insert(index, std::string_view(WideToAnsi(str))); }

void TEAnsiStringList::Delete(int index) {
    if (index < 0 || index >= FCount) return;
    FAsLoaded = false;
    detail::TLinePlace* lines = FLines.data();
    std::memmove(lines + index, lines + index + 1,
                 static_cast<std::size_t>(FCount - index - 1) * sizeof(detail::TLinePlace));
    --FCount;
    lines[FCount] = 0;
}

void TEAnsiStringList::Clear() noexcept {
    FAsLoaded = false;
    FLines.Reallocate(0);
    FBytes.Clear();
    FCount = FCapacity = 0;
    FLoadStatus = TLoadStatus::Complete;
    FReadFailure = TReadFailure::None;
    FLoadError.clear();
}

// The first byte of the first line from `line` on (looked for over a few lines) that lies
// in the loaded text; null when there is none. As loaded, the lines lie in the text in
// their order: every byte of the block below it belongs to an earlier line. (Long lines
// are read from copies of their own.)
const char* TEAnsiStringList::LoadedTextAt(int line) const noexcept {
    const int stop = line + std::min(kReleaseLookAhead, FCount - line);
    for (int i = line; i < stop; ++i) {
        const detail::TLinePlace place = FLines[static_cast<std::size_t>(i)];
        if (place != 0 && (place >> detail::kPlaceAddressBits) != detail::kLongLine)
            return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(place & detail::kPlaceAddressMask));
    }
    return nullptr;
}

void TEAnsiStringList::ReleaseLines(int from, int to) noexcept {
    from = std::max(from, 0);
    to = std::min(to, FCount);
    if (!FAsLoaded || from >= to) return;
    // Stretches given back one after another make one run: the granules that straddle
    // their meeting points go too, and none is given back twice.
    detail::TReleasedRun& run = FReleased;
    if (from != run.end) {
        run.first = from;
        run.text = LoadedTextAt(from);
    }
    run.end = to;
    const char* begin = run.text;
    const char* const end = LoadedTextAt(to);
    if (begin && run.textTo > begin) begin = run.textTo;
    if (begin && end && begin < end)
        if (const char* const done = FBytes.Release(begin, end)) run.textTo = done;
    const std::size_t entry = std::max(static_cast<std::size_t>(run.first), run.tableTo);
    if (entry < static_cast<std::size_t>(to))
        run.tableTo = std::max(run.tableTo, FLines.Release(entry, static_cast<std::size_t>(to)));
}

QString TEAnsiStringList::Get(int index) const { return AnsiToWide(AnsiLine(index)); }

void TEAnsiStringList::SetAnsiString(int index, std::string_view ansistr) {
    if (index < 0 || index >= FCount) return;
    FAsLoaded = false;
    FLines[static_cast<std::size_t>(index)] = FBytes.CopyPlace(ansistr);
}

void TEAnsiStringList::SetString(int index, const QString& str) {
    if (index < 0 || index >= FCount) return;
    SetAnsiString(index, std::string_view(WideToAnsi(str)));
}

int TEAnsiStringList::IndexOf(std::string_view ansistr) const noexcept {
    for (int i = 0; i < FCount; ++i)
        if (FLines.Line(static_cast<std::size_t>(i)) == ansistr) return i;
    return -1;
}

int TEAnsiStringList::IndexOf(const QString& str) const { return IndexOf(std::string_view(WideToAnsi(str))); }

// ---------------------------------------------------------------------------------
// Whole lists and texts

void TEAnsiStringList::AddAnsiStrings(const TEAnsiStringList* source) {
    if (!source || source->FCount == 0) return;
    FAsLoaded = false;
    const int n = source->FCount;  // fixed first: the source may be this list
    const std::int64_t sum = static_cast<std::int64_t>(FCount) + n;
    if (sum > kMaxLines) throw Exception("Too many lines");
    if (sum > FCapacity) SetCapacity(static_cast<int>(std::min<std::int64_t>(sum + sum / 4, kMaxLines)));
    AppendCopies(*source, n);
}

void TEAnsiStringList::Assign(const TEAnsiStringList* source) {
    if (source == this) return;
    TEAnsiStringList copy;
    if (source) copy = *source;
    Swap(copy);
}

void TEAnsiStringList::AssignTStrings(const QStringList& strings) {
    if (strings.size() > kMaxLines) throw Exception("Too many lines");
    TEAnsiStringList list;
    list.SetCapacity(static_cast<int>(strings.size()));
    for (const QString& s : strings) list.Add(s);
    Swap(list);
}

QStringList TEAnsiStringList::GetStringList() const {
    QStringList list;
    list.reserve(FCount);
    for (const std::string_view line : *this) list.push_back(AnsiToWide(line));
    return list;
}

QString TEAnsiStringList::GetText() const {
    QString text;
    for (const std::string_view line : *this) {
        text += AnsiToWide(line);
        text += QLatin1String("\r\n");
    }
    return text;
}

std::string TEAnsiStringList::GetAnsiText() const {
    std::size_t total = 0;
    for (const std::string_view line : *this) total += line.size() + 2;
    std::string text;
    text.reserve(total);
    for (const std::string_view line : *this) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TEAnsiStringList::SetText(const QString& text) { SetText(std::string_view(WideToAnsi(text))); }

void TEAnsiStringList::SetText(std::string_view text) {
    // Build aside: the text may be a view into this list's own lines.
    TEAnsiStringList list;
    if (!text.empty()) {
        char* stored = list.FBytes.AddBlock(text.size());
        std::memcpy(stored, text.data(), text.size());
        list.AppendSplitText(std::string_view(stored, text.size()));
    }
    Swap(list);
}

// Adds the pieces of `stored` (bytes already held by this list) cut at every CR, LF
// or CR LF; the piece after the last break only when it is not empty.
void TEAnsiStringList::AppendSplitText(std::string_view stored) {
    const char* p = stored.data();
    const char* const end = p + stored.size();
    const char* start = p;
    while (p < end) {
        const char c = *p;
        if (c != '\r' && c != '\n') {
            ++p;
            continue;
        }
        if (FCount == FCapacity) Grow();
        FLines[static_cast<std::size_t>(FCount++)] = FBytes.Place(std::string_view(start, static_cast<std::size_t>(p - start)));
        if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
        start = ++p;
    }
    if (start < end) {
        if (FCount == FCapacity) Grow();
        FLines[static_cast<std::size_t>(FCount++)] = FBytes.Place(std::string_view(start, static_cast<std::size_t>(end - start)));
    }
}

}  // namespace qm

#pragma once
// TEAnsiStringList: the 8-bit line list that holds every loaded output file, and a
// plain line container for small texts.
//
// A loaded file is kept as one byte buffer and a table of line places into it (8 bytes
// a line: address and length), so a line costs its bytes plus one table entry and
// loading copies nothing per line. A
// line holds the file's bytes unchanged, without its LF and without a CR standing just
// before the LF; a lone CR stays inside the line. Lines added or changed later are
// copied into further buffers of the same list.
//
// Views returned by the list (AnsiLine, operator[], FLines) stay valid until the list
// is cleared, loaded, assigned, given a new text or destroyed; adding, inserting,
// changing and deleting lines never moves the bytes of other lines.
//
// Conversions between a line and a wide string (QString) treat the line as UTF-8 and
// fall back to Latin-1 for bytes that are not valid UTF-8.
#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TStream;

// How the last load of a list ended. Anything but Complete means the list holds only
// the lines read before the load stopped; callers must not take it for the whole file.
enum class TLoadStatus {
    Complete,   // the whole input was read
    Cancelled,  // the user (or the program closing) stopped the load
    ReadError,  // the input could not be read to its end, or memory ran out
};

namespace detail {

// One block of bytes. Big blocks are mapped from the system directly and aligned so
// that they can use huge pages, which makes filling them much cheaper.
class TByteBlock {
public:
    explicit TByteBlock(std::size_t size);
    TByteBlock(TByteBlock&& other) noexcept;
    TByteBlock& operator=(TByteBlock&& other) noexcept;
    TByteBlock(const TByteBlock&) = delete;
    TByteBlock& operator=(const TByteBlock&) = delete;
    ~TByteBlock();

    char* data() const { return FData; }
    std::size_t size() const { return FSize; }
    bool Mapped() const { return FMappedSize != 0; }

private:
    void Release() noexcept;

    char* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FMappedSize = 0;  // non-zero for mapped blocks
};

// Gives back the whole granules (2 MiB) of mapped memory within [begin, end): they read as
// zeros afterwards. While the trap for tests is set, the whole pages are made unreadable
// instead, so that a later read faults.
// Returns the end of what was given back (a granule boundary), null when nothing was.
const void* ReleaseMappedPages(const void* begin, const void* end) noexcept;
// Tests: released pages are made unreadable instead of given back (and counted), in
// granules of `granule` bytes (a multiple of the page size).
void SetReleasedPagesTrap(bool on, std::size_t granule = 4096) noexcept;
// Tests: the bytes made unreadable since the trap was set.
std::size_t ReleasedPagesTrapped() noexcept;

// A line's place in 8 bytes: the address of its first byte in the low 48 bits and its
// length in the high 16. Every line lies in a block of its list, and blocks are only
// taken where their addresses fit in 48 bits (all user memory does on the platforms
// the program runs on). A line of kLongLine bytes or more is kept in a block of its
// own after an 8-byte length; its place gives the address of that length and
// kLongLine as its length. An empty line's place is 0.
using TLinePlace = std::uint64_t;
inline constexpr std::size_t kLongLine = 0xFFFF;
inline constexpr int kPlaceAddressBits = 48;
inline constexpr TLinePlace kPlaceAddressMask = (TLinePlace{1} << kPlaceAddressBits) - 1;

// The place of held bytes shorter than kLongLine.
inline TLinePlace ShortLinePlace(const char* data, std::size_t size) noexcept {
    return static_cast<TLinePlace>(reinterpret_cast<std::uintptr_t>(data)) |
           (static_cast<TLinePlace>(size) << kPlaceAddressBits);
}

inline std::string_view LineAtPlace(TLinePlace place) noexcept {
    const auto size = static_cast<std::size_t>(place >> kPlaceAddressBits);
    const char* data = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(place & kPlaceAddressMask));
    if (size != kLongLine) [[likely]]
        return {data, size};
    std::size_t longSize = 0;
    std::memcpy(&longSize, data, sizeof longSize);
    return {data + sizeof longSize, longSize};
}

// The bytes of a list's lines: blocks that never move while the list lives.
class TLineBytes {
public:
    // Copies `s` into the current block (a new block when it is full) and returns
    // the stored copy.
    std::string_view Copy(std::string_view s);
    // Copies `s` and returns the place of the copy (see TLinePlace).
    TLinePlace CopyPlace(std::string_view s);
    // The place of bytes held in a block of this list; a long line is copied into a
    // block of its own first.
    TLinePlace Place(std::string_view held) {
        return held.size() < kLongLine ? ShortLinePlace(held.data(), held.size()) : CopyLong(held);
    }
    // A new block of exactly `size` bytes for a loader to fill.
    char* AddBlock(std::size_t size);
    // Frees a block added by AddBlock that no line points into.
    void DropBlock(const char* data);
    // Gives back the granules within [begin, end) when both lie in one mapped block;
    // returns the end of what was given back, null when nothing was.
    const char* Release(const char* begin, const char* end) noexcept;
    void Clear() noexcept;
    void Swap(TLineBytes& other) noexcept;

private:
    TLinePlace CopyLong(std::string_view s);

    std::vector<TByteBlock> FBlocks;
    char* FCur = nullptr;  // block that Copy appends to
    std::size_t FCurUsed = 0;
    std::size_t FCurSize = 0;
};

// What ReleaseLines has given back of a list as loaded: the run of stretches given back
// one after another (from its first line to the end of the last), and how far the text's
// and the table's granules went.
struct TReleasedRun {
    int first = 0;
    int end = -1;
    const char* text = nullptr;    // the run's first byte in the loaded text
    const char* textTo = nullptr;  // text granules below this are given back
    std::size_t tableTo = 0;       // table entries below this are given back
};

// The table of line places in one block. A big table is mapped from the system
// directly, so that growing and cutting it remaps pages instead of copying them.
class TLineViews {
public:
    TLineViews() = default;
    TLineViews(const TLineViews&) = delete;
    TLineViews& operator=(const TLineViews&) = delete;
    ~TLineViews() { Reallocate(0); }

    TLinePlace& operator[](std::size_t i) { return FData[i]; }
    const TLinePlace& operator[](std::size_t i) const { return FData[i]; }
    std::string_view Line(std::size_t i) const noexcept { return LineAtPlace(FData[i]); }
    TLinePlace* data() { return FData; }
    const TLinePlace* data() const { return FData; }
    // Resizes to exactly `capacity` entries, keeping the first ones.
    void Reallocate(std::size_t capacity);
    // Gives back the granules of a mapped table that hold only entries [from, to);
    // returns the entry where what was given back ends, 0 when nothing was.
    std::size_t Release(std::size_t from, std::size_t to) noexcept;
    void Swap(TLineViews& other) noexcept {
        std::swap(FData, other.FData);
        std::swap(FBytes, other.FBytes);
        std::swap(FMapped, other.FMapped);
    }

private:
    TLinePlace* FData = nullptr;
    std::size_t FBytes = 0;  // size of the block
    bool FMapped = false;
};

}  // namespace detail

// Walks the lines of a list in order, giving each as a view (random access).
class TLineIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    TLineIterator() = default;
    explicit TLineIterator(const detail::TLinePlace* at) noexcept : FAt(at) {}

    std::string_view operator*() const noexcept { return detail::LineAtPlace(*FAt); }
    std::string_view operator[](difference_type n) const noexcept { return detail::LineAtPlace(FAt[n]); }
    TLineIterator& operator++() noexcept { ++FAt; return *this; }
    TLineIterator operator++(int) noexcept { TLineIterator t = *this; ++FAt; return t; }
    TLineIterator& operator--() noexcept { --FAt; return *this; }
    TLineIterator operator--(int) noexcept { TLineIterator t = *this; --FAt; return t; }
    TLineIterator& operator+=(difference_type n) noexcept { FAt += n; return *this; }
    TLineIterator& operator-=(difference_type n) noexcept { FAt -= n; return *this; }
    friend TLineIterator operator+(TLineIterator it, difference_type n) noexcept { return it += n; }
    friend TLineIterator operator+(difference_type n, TLineIterator it) noexcept { return it += n; }
    friend TLineIterator operator-(TLineIterator it, difference_type n) noexcept { return it -= n; }
    friend difference_type operator-(TLineIterator a, TLineIterator b) noexcept { return a.FAt - b.FAt; }
    friend bool operator==(TLineIterator a, TLineIterator b) noexcept { return a.FAt == b.FAt; }
    friend auto operator<=>(TLineIterator a, TLineIterator b) noexcept { return a.FAt <=> b.FAt; }

private:
    const detail::TLinePlace* FAt = nullptr;
};

class TEAnsiStringList {
public:
    TEAnsiStringList() = default;
    // The lines of a platform string list, converted to 8-bit; capacity = its count.
    explicit TEAnsiStringList(const QStringList& list);
    TEAnsiStringList(const TEAnsiStringList& other);
    TEAnsiStringList& operator=(const TEAnsiStringList& other);
    TEAnsiStringList(TEAnsiStringList&& other) noexcept;
    TEAnsiStringList& operator=(TEAnsiStringList&& other) noexcept;
    virtual ~TEAnsiStringList();

    int Count() const noexcept { return FCount; }
    int Capacity() const noexcept { return FCapacity; }
    // Resizes the table to exactly `capacity` slots (negative counts as 0); the count
    // is cut when it was larger.
    void SetCapacity(int capacity);
    // Raises the capacity when needed and sets the count; new lines are empty.
    void SetCount(int count);

    // Appends a line; returns its 0-based index.
    int Add(std::string_view ansistr);
    int Add(const char* ansistr) { return Add(std::string_view(ansistr)); }
    int Add(const std::string& ansistr) { return Add(std::string_view(ansistr)); }
    int Add(const QString& str);
    // Inserts before `index`; an index below 0 counts as 0, one above the count as the
    // count.
    void Insert(int index, std::string_view ansistr);
    void Insert(int index, const char* ansistr) { Insert(index, std::string_view(ansistr)); }
    void Insert(int index, const std::string& ansistr) { Insert(index, std::string_view(ansistr)); }
    void Insert(int index, const QString& str);
    // Removes a line; an index outside the list does nothing.
    void Delete(int index);
    // Releases every line; count and capacity become 0.
    void Clear() noexcept;
    // Gives back the memory of lines [from, to) of a list as loaded from a file or stream
    // (no line added, inserted, deleted or changed since): the whole granules (2 MiB) of
    // the loaded text that hold only bytes of those lines and the whole granules of the
    // line table that hold only their places, where text and table are mapped blocks
    // (big loads). For readers that go through a big text once. Afterwards no line of
    // [from, to) may be read again (its bytes read as zeros and its place as an empty
    // line); the other lines may still be read, the list cleared or destroyed. Does
    // nothing for a list changed since its load. Safe while other threads read other
    // lines; calls must not overlap.
    void ReleaseLines(int from, int to) noexcept;

    // The line as 8-bit text without copying; empty outside the list.
    std::string_view AnsiLine(int index) const noexcept {
        return index >= 0 && index < FCount ? FLines.Line(static_cast<std::size_t>(index)) : std::string_view();
    }
    // The line, unchecked (0 <= index < Count()).
    std::string_view operator[](int index) const noexcept { return FLines.Line(static_cast<std::size_t>(index)); }
    // The line as an 8-bit string (a copy); empty outside the list.
    std::string GetAnsiString(int index) const { return std::string(AnsiLine(index)); }
    // The line as a wide string; empty outside the list.
    QString Get(int index) const;
    QString GetString(int index) const { return Get(index); }
    // Replace a line; an index outside the list does nothing.
    void SetAnsiString(int index, std::string_view ansistr);
    void SetAnsiString(int index, const char* ansistr) { SetAnsiString(index, std::string_view(ansistr)); }
    void SetAnsiString(int index, const std::string& ansistr) { SetAnsiString(index, std::string_view(ansistr)); }
    void SetString(int index, const QString& str);

    // Index of the first line equal byte for byte to the text; -1 when none.
    int IndexOf(std::string_view ansistr) const noexcept;
    int IndexOf(const char* ansistr) const noexcept { return IndexOf(std::string_view(ansistr)); }
    int IndexOf(const std::string& ansistr) const noexcept { return IndexOf(std::string_view(ansistr)); }
    int IndexOf(const QString& str) const;

    // Appends every line of `source` (which may be this list); null or empty does
    // nothing. When both counts together exceed the capacity, the capacity first
    // becomes that sum plus a quarter.
    void AddAnsiStrings(const TEAnsiStringList* source);
    // A copy of the lines of `source` with capacity = its count; null gives the empty
    // list.
    void Assign(const TEAnsiStringList* source);
    // The lines of a platform string list converted to 8-bit; capacity = its count.
    void AssignTStrings(const QStringList& strings);
    // Every line as a wide string (capacity = count).
    QStringList GetStringList() const;
    // All lines, each followed by CR LF.
    QString GetText() const;
    std::string GetAnsiText() const;
    // Replaces the lines by the text cut at every CR, LF or CR LF; the piece after the
    // last break is added only when it is not empty.
    void SetText(const QString& text);
    void SetText(std::string_view text);
    void SetText(const char* text) { SetText(std::string_view(text)); }
    void SetText(const std::string& text) { SetText(std::string_view(text)); }

    // Loads the rest of a stream (only LF breaks lines; one CR before an LF and one
    // CR at the very end are dropped). A read error keeps the lines read before it.
    TLoadStatus LoadFromStream(TStream& stream);
    // Loads a file. A UTF-16 file with a byte-order mark (either order) is converted
    // to UTF-8 and cut at CR, LF or CR LF; any other file keeps its bytes (a UTF-8
    // byte-order mark stays at the start of the first line) and goes through
    // LoadFromFileStand. A `filesize` of 0 means the size of the file. A file that
    // cannot be opened raises EFOpenError and leaves the list unchanged.
    TLoadStatus LoadFromFile(const std::filesystem::path& name, std::int64_t filesize);
    TLoadStatus LoadFromFile(const std::filesystem::path& name) { return LoadFromFile(name, 0); }
    // Loads a file through the block reader. A missing file raises "File not found:
    // NAME". Above 20,000,000 bytes (by `filesize`) the percent progress dialog
    // "Opening big file" is shown and its Cancel stops the load, keeping the lines
    // read so far (status Cancelled). Afterwards the capacity is cut to the count.
    TLoadStatus LoadFromFileStand(const std::filesystem::path& name, std::int64_t filesize);
    // Writes every line followed by a line break (LF), through a temporary file that
    // replaces `name` when complete. Raises EFCreateError or EWriteError on failure.
    void SaveToFile(const std::filesystem::path& name) const;

    // How the last load ended (Complete for a list that was never loaded).
    TLoadStatus LoadStatus() const noexcept { return FLoadStatus; }
    // Why the last load did not complete (empty when it did).
    const std::string& LoadError() const noexcept { return FLoadError; }

    TLineIterator begin() const noexcept { return TLineIterator(FLines.data()); }
    TLineIterator end() const noexcept { return TLineIterator(FLines.data() + FCount); }

    // Files above this many bytes load with the progress dialog.
    static constexpr std::int64_t kBigFileSize = 20000000;

protected:
    // Number of lines in use, and the table's size in lines. Descendants read the
    // lines FLines.Line(0) .. FLines.Line(FCount - 1) directly.
    int FCount = 0;
    int FCapacity = 0;
    detail::TLineViews FLines;

private:
    enum class TReadFailure { None, Device, Memory };
    struct TProgressHook;

    void Grow();
    void Swap(TEAnsiStringList& other) noexcept;
    void CopyLinesFrom(const TEAnsiStringList& source);
    void AppendCopies(const TEAnsiStringList& source, int n);
    void AppendSplitText(std::string_view stored);
    const char* LoadedTextAt(int line) const noexcept;
    TLoadStatus ReadBlocks(TStream& stream, std::int64_t expectedBytes, TProgressHook* progress);
    TLoadStatus LoadUtf16(TStream& stream, bool bigEndian);
    TLoadStatus LoadOpenFile(TStream& file, std::int64_t filesize);
    TLoadStatus Finished(TLoadStatus status, std::string error = {});

    detail::TLineBytes FBytes;
    TLoadStatus FLoadStatus = TLoadStatus::Complete;
    TReadFailure FReadFailure = TReadFailure::None;
    std::string FLoadError;
    bool FAsLoaded = false;  // lines as the last load left them (ReleaseLines)
    detail::TReleasedRun FReleased;
};

}  // namespace qm

#pragma once
// Shared pieces of the TParserList searches: line scans over a window, blank tests and
// the byte sets of the multi-string pre-filters. Internal to the parser list's sources.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/EAnsiStringList_u.h"

namespace qm::parserlist_detail {

inline bool IsBlankChar(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// True when the line has no character above blank.
inline bool IsBlankLine(std::string_view line) noexcept {
    for (const char c : line)
        if (!IsBlankChar(c)) return false;
    return true;
}

// Offset of the first character above blank, or line.size() for a blank line.
inline std::size_t FirstNonBlank(std::string_view line) noexcept {
    std::size_t i = 0;
    while (i < line.size() && IsBlankChar(line[i])) ++i;
    return i;
}

// The line is not blank and its trimmed text equals s (not empty).
inline bool TrimmedEquals(std::string_view line, std::string_view s) noexcept {
    if (line.size() < s.size()) return false;
    const std::size_t b = FirstNonBlank(line);
    if (b == line.size() || line[b] != s[0]) return false;
    std::size_t e = line.size();
    while (IsBlankChar(line[e - 1])) --e;
    return line.substr(b, e - b) == s;
}

// S at 1-based column `firstchar` of `line`: the end characters are compared first.
// An empty S or a column below 1 never matches.
inline bool MatchAtColumn(std::string_view line, std::string_view S, std::int64_t firstchar) noexcept {
    const std::size_t len = S.size();
    if (len == 0 || firstchar < 1) return false;
    const auto start = static_cast<std::size_t>(firstchar - 1);
    if (line.size() < start + len) return false;
    const char* p = line.data() + start;
    if (p[0] != S[0] || p[len - 1] != S[len - 1]) return false;
    return len <= 2 || std::memcmp(p + 1, S.data() + 1, len - 2) == 0;
}

inline char LowerChar(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// As MatchAtColumn with the line's characters lower-cased (S compared as given).
inline bool MatchAtColumnAnyCase(std::string_view line, std::string_view S, std::int64_t firstchar) noexcept {
    const std::size_t len = S.size();
    if (len == 0 || firstchar < 1) return false;
    const auto start = static_cast<std::size_t>(firstchar - 1);
    if (line.size() < start + len) return false;
    const char* p = line.data() + start;
    if (LowerChar(p[0]) != S[0] || LowerChar(p[len - 1]) != S[len - 1]) return false;
    for (std::size_t k = 1; k + 1 < len; ++k)
        if (LowerChar(p[k]) != S[k]) return false;
    return true;
}

// 0-based offset of the first occurrence of `needle` (already lower-case) in the
// lower-cased `line`; npos when there is none or the needle is empty.
inline std::size_t FindLowered(std::string_view line, std::string_view needle) noexcept {
    const std::size_t m = needle.size();
    if (m == 0 || line.size() < m) return std::string_view::npos;
    const char first = needle[0];
    for (std::size_t pos = 0; pos + m <= line.size(); ++pos) {
        if (LowerChar(line[pos]) != first) continue;
        std::size_t k = 1;
        while (k < m && LowerChar(line[pos + k]) == needle[k]) ++k;
        if (k == m) return pos;
    }
    return std::string_view::npos;
}

// A set of byte values; cheap to clear (32 bytes), so a search can build one per call.
class TByteSet {
public:
    void Add(char c) noexcept {
        const auto b = static_cast<unsigned char>(c);
        FBits[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
    bool Has(char c) const noexcept {
        const auto b = static_cast<unsigned char>(c);
        return (FBits[b >> 6] >> (b & 63)) & 1U;
    }

private:
    std::array<std::uint64_t, 4> FBits{};
};

// The part of the window from..to (either direction, both included) that lies in the
// list 0..count-1, in the same direction. False when none of it does.
inline bool ClampToList(std::int64_t& from, std::int64_t& to, std::int32_t count) noexcept {
    if (count <= 0) return false;
    const std::int64_t last = count - 1;
    if (from <= to) {
        if (to < 0 || from > last) return false;
        if (from < 0) from = 0;
        if (to > last) to = last;
    } else {
        if (from < 0 || to > last) return false;
        if (from > last) from = last;
        if (to < 0) to = 0;
    }
    return true;
}

// The first line from `from` to `to` (either direction, both inside the list) for which
// match(line) holds, or -1.
template <class Match>
std::int32_t ScanLines(TLineIterator lines, std::int64_t from, std::int64_t to, Match&& match) {
    if (from <= to) {
        for (std::int64_t i = from; i <= to; ++i)
            if (match(lines[i])) return static_cast<std::int32_t>(i);
    } else {
        for (std::int64_t i = from; i >= to; --i)
            if (match(lines[i])) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// A list of at most `capacity` items (given up front) that lives on the stack while it
// holds no more than N, so that preparing a search allocates nothing in the usual case.
// The inline slots are raw bytes, constructed only as items are added: a search pays
// for the items it holds, not for all N slots.
template <class T, std::size_t N>
class TSmallList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit TSmallList(std::size_t capacity) {
        if (capacity > N) {
            FHeap.resize(capacity);
            FData = FHeap.data();
        }
    }
    TSmallList(const TSmallList&) = delete;
    TSmallList& operator=(const TSmallList&) = delete;

    void push_back(const T& item) noexcept { ::new (static_cast<void*>(FData + FCount++)) T(item); }
    std::size_t size() const noexcept { return FCount; }
    bool empty() const noexcept { return FCount == 0; }
    T& back() noexcept { return FData[FCount - 1]; }
    T& operator[](std::size_t i) noexcept { return FData[i]; }
    const T& operator[](std::size_t i) const noexcept { return FData[i]; }
    T* begin() noexcept { return FData; }
    T* end() noexcept { return FData + FCount; }
    const T* begin() const noexcept { return FData; }
    const T* end() const noexcept { return FData + FCount; }

private:
    alignas(T) std::byte FInline[N * sizeof(T)];
    std::vector<T> FHeap;
    T* FData = reinterpret_cast<T*>(FInline);
    std::size_t FCount = 0;
};

// `value` + 1 without overflow.
inline std::int32_t NextLine(std::int32_t value) noexcept {
    return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

}  // namespace qm::parserlist_detail

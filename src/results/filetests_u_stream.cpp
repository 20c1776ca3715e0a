// The tests that read a file line by line: multi-structure XYZ texts of any size are
// told from single structures without loading them.
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/bigfilesparser_u_reader.h"
#include "results/filetests_u.h"
#include "results/filetypes_u_detail.h"

namespace qm {

namespace {

// A line is read up to this many bytes; a longer line is no coordinate line.
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
constexpr std::size_t kLineCapacity = 2 * kMaxLineBytes;
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

// Reads the lines of a file one at a time through bounded buffers.
class TLineSource {
public:
    explicit TLineSource(const std::filesystem::path& filename, std::size_t chunk)
        : FReader(Checked(filename), chunk) {}

    // The next line, or false at the end of the file; `truncated` tells that the line
    // was longer than the buffer keeps.
    bool Next(std::string_view& line, bool& truncated) {
        FLine.clear();
        if (!FReader.ReadLine(FLine, kMaxLineBytes, kLineCapacity)) return false;
        line = std::string_view(FLine.data(), FLine.size());
        truncated = FLine.size() >= kMaxLineBytes;
        return true;
    }

private:
    static const std::filesystem::path& Checked(const std::filesystem::path& filename) {
        detail::RequireRegularFile(filename);
        return filename;
    }

    detail::TTextLineReader FReader;
    std::vector<char> FLine;
};

// The atomic number of a word as AtomTypeNumSafe gives it, remembering the last word:
// the lines of a structure file repeat a few element symbols.
class TSymbolCache {
public:
    int AtomicNumber(std::string_view word) {
        if (!FValid || word != FWord) {
            FWord.assign(word);
            FNumber = AtomTypeNumSafe(word);
            FValid = true;
        }
        return FNumber;
    }

private:
    std::string FWord;
    int FNumber = -1;
    bool FValid = false;
};

// A coordinate line of a structure: 3 or 4 number words and one word more whose first is
// an element symbol, or 4 number words with exactly three decimal points.
bool IsCoordinateLine(std::string_view line, TSymbolCache& symbols) {
    WordCursor cursor(line);
    std::string_view word;
    std::string_view first;
    std::int32_t words = 0;
    std::int32_t numbers = 0;
    while (cursor.Next(word)) {
        if (words == 0) first = word;
        ++words;
        if (simplefuncs::StringCanBeDigit(word) && ++numbers > 4) return false;
    }
    if ((numbers == 3 || numbers == 4) && words == numbers + 1 && symbols.AtomicNumber(first) != -1) return true;
    return numbers == 4 && CharsCountInString(line, '.') == 3;
}

}  // namespace

bool XYZfileisMultyStruct(const std::filesystem::path& filename) {
    TSymbolCache symbols;
    try {
        TLineSource source(filename, kReadChunk);
        std::int64_t linenum = -1;
        bool inblock = false;
        std::int64_t blockbeg = 0;   // first line of the open block
        std::int64_t blocklast = 0;  // its last coordinate line so far
        std::int64_t prevsize = -1;
        std::int32_t blocks = 0;
        std::string_view line;
        bool truncated = false;
        while (source.Next(line, truncated)) {
            ++linenum;
            if (!StringFilled(line)) continue;
            if (detail::ContainsAnyCase(line, "[molden format]")) return false;
            const bool coords = !truncated && IsCoordinateLine(line, symbols);
            if (coords) {
                if (!inblock) {
                    inblock = true;
                    blockbeg = linenum;
                    if (++blocks >= 3) return true;
                }
                blocklast = linenum;
            } else if (inblock) {
                inblock = false;
                const std::int64_t size = blocklast - blockbeg + 1;
                if (size == prevsize) return true;
                prevsize = size;
            }
        }
        return inblock && blocklast - blockbeg + 1 == prevsize;
    } catch (const EReadError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool XYZfileisMultyStructTurbomole(const std::filesystem::path& filename) {
    try {
        TLineSource source(filename, 64 * 1024);
        std::string line0;
        std::string line1;
        std::string_view line;
        bool truncated = false;
        if (!source.Next(line, truncated)) return false;
        line0.assign(line);
        if (!source.Next(line, truncated)) return false;
        line1.assign(line);
        if (!source.Next(line, truncated)) return false;
        if (StringsCountInString(line0) != 1) return false;
        if (line1.size() < 9 || std::string_view(line1).substr(1, 8) != "Energy =") return false;
        if (!simplefuncs::StringCanBeDigit(LastString(std::string_view(line1)))) return false;
        return StringsCountInString(line) == 8 && CharsCountInString(line, '.') == 7;
    } catch (const EReadError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace qm

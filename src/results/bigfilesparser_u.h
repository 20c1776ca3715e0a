#pragma once
// TBigFilesParser: line access and a few searches of the line list over output files too
// big to hold whole (long GAMESS BOMD, IRC and TRJ trajectories, multi-structure texts).
//
// A file below 100,000,000 bytes is simply held whole in one TParserList ("whole-list
// mode"). A bigger file is read forward through a sliding window of three sections
// ("window mode"): when a reader asks for a line past the window's end, the oldest
// section is dropped and the next lines of the file are read into it. Readers of such
// files walk forward and look back only a bounded distance; a line that has left the
// window cannot be had again.
//
// A section holds at most a third of the buffer's line count (10,000,000 lines by
// default, so 3,333,333 lines a section) and at most a byte budget (64 MiB by default)
// counted as its lines' bytes plus 4 bytes a line. The lines of a section share one
// byte buffer, so the memory held never exceeds 9 budgets plus 3 MiB of read buffer,
// whatever the size of the file. A single line longer than the byte budget keeps only
// its first budget bytes.
//
// Line numbers are 0-based and 64-bit, columns 1-based. None of the searches clamps its
// window: every line is fetched with GetStr, and a line GetStr cannot give (before the
// window, past the end of the file, outside the list in whole-list mode) ends the
// search, as each operation says.
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"

namespace qm {

namespace detail {
class TTextLineReader;
}

class TBigFilesParser {
public:
    // Files of this many bytes or more are read through the window.
    static constexpr std::int64_t kWholeFileLimit = 100000000;
    // The window's size in lines when the caller gives none.
    static constexpr std::int64_t kDefaultLinesInBuffer = 10000000;
    // The byte budget of one section when the caller gives none.
    static constexpr std::int64_t kDefaultSectionBytes = std::int64_t{64} << 20;
    // The largest byte budget a section may be given.
    static constexpr std::int64_t kMaxSectionBytes = std::int64_t{1} << 30;

    // Where the window mode begins and how many bytes a section may hold. Tests and
    // special callers shrink them; readers use the defaults.
    struct TLimits {
        std::int64_t WholeFileLimit = kWholeFileLimit;
        std::int64_t SectionBytes = kDefaultSectionBytes;
    };

    // Opens `filename`, whose size the caller gives as `filesize`. Below the whole-file
    // limit the file is loaded whole into a TParserList (with the "Opening big file"
    // progress window above 20,000,000 bytes); otherwise the window is filled with the
    // first lines of the file. A file that cannot be opened raises EFOpenError.
    TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize);
    TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize,
                    std::int64_t maxlinescountinbuff);
    TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize,
                    std::int64_t maxlinescountinbuff, const TLimits& limits);
    ~TBigFilesParser();
    TBigFilesParser(const TBigFilesParser&) = delete;
    TBigFilesParser& operator=(const TBigFilesParser&) = delete;

    // Whole-list mode over a copy of the lines (wide strings converted to 8-bit text).
    static std::unique_ptr<TBigFilesParser> CreateFromStringsAsSimpleParserList(const QStringList& text);
    static std::unique_ptr<TBigFilesParser> CreateFromStringsAsSimpleParserList(const TEAnsiStringList& text);
    static std::unique_ptr<TBigFilesParser> CreateFromStringsAsSimpleParserList(std::span<const std::string> text);

    // True in whole-list mode.
    bool SimplyKeepingParserList() const noexcept { return FParserList != nullptr; }
    // The whole list in whole-list mode; null in window mode.
    const TParserList* ParserList() const noexcept { return FParserList.get(); }

    // Line `index` into `res` (a copy) and true; false and an empty `res` when the line
    // cannot be had: a negative index, a line past the end of the file (or list), or a
    // line that has left the window. Asking for a line past the window's end moves the
    // window forward.
    bool GetStr(std::int64_t index, std::string& res);
    // The same without a copy: `res` views the parser's buffer and stays valid until the
    // next call that may move the window (GetStr, GetStrView, any search).
    bool GetStrView(std::int64_t index, std::string_view& res);

    // The first line of begline..lastline holding S at 1-based column `firstchar`; -1
    // when none, or as soon as a line cannot be had. An empty S never matches.
    std::int64_t FindCopyFromTo(std::string_view S, std::int32_t firstchar, std::int64_t begline,
                                std::int64_t lastline);
    // Every line FindCopyFromTo finds, repeating it from the line after each match.
    // Lines beyond the 32-bit range end the list.
    TIntArray FindAllCopiesFromTo(std::string_view str, std::int32_t firstchar, std::int64_t begline,
                                  std::int64_t lastline);
    // The first line on which any of the first `strcount` pairs (strings[i] at column
    // firstchars[i]) matches; `foundnum` := the lowest matching pair of that line. -1 with
    // `foundnum` -1 when none, or as soon as a line cannot be had.
    std::int64_t FindCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                  std::int32_t strcount, std::int64_t begline, std::int64_t lastline,
                                  std::int32_t& foundnum);
    // The first line whose character at column `charindex` is not `ch` (a shorter line
    // lacks it). A line that cannot be had counts as lacking it, so a window running past
    // the end of the file gives the first line after the last. -1 when every line of the
    // window has `ch` there.
    std::int64_t FindCharAbsense(char ch, std::int32_t charindex, std::int64_t begline, std::int64_t lastline);
    // One number per line from columns begchar .. begchar + charcount - 1 (cut at the line
    // end), "." as decimal separator, blanks around it allowed. The array holds
    // lastline - begline + 1 values (none for a reversed window); a line that cannot be
    // had stops the reading and leaves the rest 0; a field that does not convert empties
    // the array. A window of more than maxarraycount lines raises qm::Exception.
    TDoubleArray ExtractDoubleColumn(std::int64_t begline, std::int64_t lastline, std::int32_t begchar,
                                     std::int32_t charcount);
    // One vector per line from three such fields; a line that cannot be had stops the
    // reading and leaves the rest zero; a field that does not convert raises
    // EConvertError.
    TVectsArray ExtractCoordsColumn(std::int64_t begline, std::int64_t lastline, std::int32_t begcharx,
                                    std::int32_t charcountx, std::int32_t begchary, std::int32_t charcounty,
                                    std::int32_t begcharz, std::int32_t charcountz);

    // The state of the window (window mode; in whole-list mode the whole list counts as
    // the window and the file as finished).
    // The first line still held; -1 while nothing is held.
    std::int64_t FirstLineInWindow() const noexcept;
    // The last line read from the file; -1 before any.
    std::int64_t LastReadLineInFile() const noexcept;
    // The window's capacity in lines (a multiple of 3).
    std::int64_t BufLinesCount() const noexcept { return FBufLinesCount; }
    // The end of the file has been reached.
    bool FileFinished() const noexcept { return FParserList != nullptr || FFileFinished; }
    // Reading the file failed before its end (the lines read before stay); in whole-list
    // mode, the load did not complete.
    bool ReadFailed() const noexcept;
    // How the whole-list load ended (Complete in window mode).
    TLoadStatus LoadStatus() const noexcept;
    // The bytes of the window's buffers (section bytes, line tables and the reader's
    // buffers); 0 in whole-list mode.
    std::size_t HeldBytes() const noexcept;

private:
    // One third of the window: consecutive lines of the file in one byte buffer.
    struct TSection {
        std::int64_t FirstLine = -1;       // file line of its first line
        std::vector<char> Bytes;           // the lines' bytes, one after the other
        std::vector<std::uint32_t> Ends;   // end offset of each line in Bytes
        std::int64_t Count() const noexcept { return static_cast<std::int64_t>(Ends.size()); }
    };

    struct TWholeListTag {};
    explicit TBigFilesParser(TWholeListTag);

    void AddLinesThirdSection();
    void RebuildWindow() noexcept;

    // Whole-list mode: the lines; null in window mode.
    std::unique_ptr<TParserList> FParserList;
    // Window mode: the file read forward.
    std::unique_ptr<detail::TTextLineReader> FFile;
    TSection FSections[3];
    std::int64_t FSectionLines = 0;       // lines a section may hold (S)
    std::size_t FSectionBytes = 0;        // bytes a section may hold before it is full
    std::int64_t FLastReadLineInFile = -1;
    std::int64_t FFirstSortedLineNum = -1;
    std::int64_t FBufLinesCount = 0;
    std::int32_t FLastSectionFilled = -1;
    bool FSectionsFilledFrom2 = false;
    bool FFileFinished = false;
    bool FReadFailed = false;
};

}  // namespace qm

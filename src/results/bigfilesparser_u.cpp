// TBigFilesParser: construction, the sliding window and line access.
#include "results/bigfilesparser_u.h"

#include <algorithm>
#include <new>

#include "foundation/MyStreams_u.h"
#include "results/bigfilesparser_u_reader.h"

namespace qm {

namespace {

// What a line costs a section besides its bytes: its entry in the line table.
constexpr std::size_t kLineEntryBytes = sizeof(std::uint32_t);
constexpr std::size_t kFirstTableEntries = 1024;

}  // namespace

TBigFilesParser::TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize)
    : TBigFilesParser(filename, filesize, kDefaultLinesInBuffer, TLimits{}) {}

TBigFilesParser::TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize,
                                 std::int64_t maxlinescountinbuff)
    : TBigFilesParser(filename, filesize, maxlinescountinbuff, TLimits{}) {}

TBigFilesParser::TBigFilesParser(const std::filesystem::path& filename, std::int64_t filesize,
                                 std::int64_t maxlinescountinbuff, const TLimits& limits) {
    if (filesize < limits.WholeFileLimit) {
        auto list = std::make_unique<TParserList>();
        list->LoadFromFile(filename, std::max<std::int64_t>(filesize, 0));  // an open error reaches the caller
        FParserList = std::move(list);
        return;
    }
    // A file never has more lines than bytes (+ 1), so a short file needs no bigger buffer.
    std::int64_t bufsize = maxlinescountinbuff;
    if (bufsize - 10 > filesize) bufsize = filesize + 10;
    // At least one line a section: a window of no lines could never move on.
    bufsize = std::max<std::int64_t>(bufsize, 3);
    FBufLinesCount = bufsize - bufsize % 3;
    FSectionLines = FBufLinesCount / 3;
    FSectionBytes = static_cast<std::size_t>(std::clamp<std::int64_t>(limits.SectionBytes, 1, kMaxSectionBytes));
    FFile = std::make_unique<detail::TTextLineReader>(filename);
    for (int i = 0; i < 3; ++i) AddLinesThirdSection();
}

TBigFilesParser::TBigFilesParser(TWholeListTag) : FParserList(std::make_unique<TParserList>()) {}

TBigFilesParser::~TBigFilesParser() = default;

std::unique_ptr<TBigFilesParser> TBigFilesParser::CreateFromStringsAsSimpleParserList(const QStringList& text) {
    std::unique_ptr<TBigFilesParser> parser(new TBigFilesParser(TWholeListTag{}));
    parser->FParserList->AssignTStrings(text);
    return parser;
}

std::unique_ptr<TBigFilesParser> TBigFilesParser::CreateFromStringsAsSimpleParserList(
    const TEAnsiStringList& text) {
    std::unique_ptr<TBigFilesParser> parser(new TBigFilesParser(TWholeListTag{}));
    parser->FParserList->Assign(&text);
    return parser;
}

std::unique_ptr<TBigFilesParser> TBigFilesParser::CreateFromStringsAsSimpleParserList(
    std::span<const std::string> text) {
    std::unique_ptr<TBigFilesParser> parser(new TBigFilesParser(TWholeListTag{}));
    TParserList& list = *parser->FParserList;
    list.SetCapacity(static_cast<int>(std::min<std::size_t>(text.size(), maxarraycount)));
    for (const std::string& s : text) list.Add(std::string_view(s));
    return parser;
}

// One refill step: the section after the one filled last (the oldest, once all three
// are in use) takes the next lines of the file.
void TBigFilesParser::AddLinesThirdSection() {
    if (FFileFinished) return;
    try {
        // Nothing more to read: the window keeps the lines it holds.
        if (FFile->AtEnd()) {
            FFileFinished = true;
            return;
        }
    } catch (const EStreamError&) {
        FFileFinished = true;
        FReadFailed = true;
        return;
    }
    std::int32_t next = FLastSectionFilled + 1;
    if (next == 3) {
        next = 0;
        FSectionsFilledFrom2 = true;
    }
    FLastSectionFilled = next;
    TSection& sec = FSections[next];
    sec.Bytes.clear();
    sec.Ends.clear();
    sec.FirstLine = FLastReadLineInFile + 1;

    const std::size_t bytelimit = 2 * FSectionBytes;
    const auto maxentries = static_cast<std::size_t>(
        std::min<std::int64_t>(FSectionLines, static_cast<std::int64_t>(FSectionBytes / kLineEntryBytes) + 1));
    try {
        while (sec.Count() < FSectionLines &&
               sec.Bytes.size() + sec.Ends.size() * kLineEntryBytes < FSectionBytes) {
            if (FFile->AtEnd()) {
                FFileFinished = true;
                break;
            }
            if (sec.Ends.size() == sec.Ends.capacity())
                sec.Ends.reserve(std::min(std::max(sec.Ends.capacity() * 2, kFirstTableEntries), maxentries));
            FFile->ReadLine(sec.Bytes, FSectionBytes, bytelimit);
            sec.Ends.push_back(static_cast<std::uint32_t>(sec.Bytes.size()));
            ++FLastReadLineInFile;
        }
    } catch (const std::exception&) {
        // A failing device or exhausted memory ends the file here; the lines read
        // before stay.
        sec.Bytes.resize(sec.Ends.empty() ? 0 : sec.Ends.back());
        FFileFinished = true;
        FReadFailed = true;
    }
    RebuildWindow();
}

// The window runs from the first line of the oldest section that holds lines to the
// last line read.
void TBigFilesParser::RebuildWindow() noexcept {
    FFirstSortedLineNum = -1;
    if (FLastSectionFilled < 0) return;
    const std::int32_t oldest = FSectionsFilledFrom2 ? (FLastSectionFilled + 1) % 3 : 0;
    const std::int32_t sections = FSectionsFilledFrom2 ? 3 : FLastSectionFilled + 1;
    for (std::int32_t i = 0; i < sections; ++i) {
        const TSection& sec = FSections[(oldest + i) % 3];
        if (sec.Count() > 0) {
            FFirstSortedLineNum = sec.FirstLine;
            return;
        }
    }
}

bool TBigFilesParser::GetStrView(std::int64_t index, std::string_view& res) {
    res = {};
    if (FParserList) {
        if (index < 0 || index >= FParserList->Count()) return false;
        res = FParserList->AnsiLine(static_cast<int>(index));
        return true;
    }
    if (index < 0 || (FFirstSortedLineNum >= 0 && index < FFirstSortedLineNum)) return false;
    while (index > FLastReadLineInFile) {
        if (FFileFinished) return false;
        AddLinesThirdSection();
    }
    if (FFirstSortedLineNum < 0 || index < FFirstSortedLineNum) return false;
    for (const TSection& sec : FSections) {
        if (sec.FirstLine < 0 || index < sec.FirstLine || index >= sec.FirstLine + sec.Count()) continue;
        const auto i = static_cast<std::size_t>(index - sec.FirstLine);
        const std::size_t begin = i == 0 ? 0 : sec.Ends[i - 1];
        res = std::string_view(sec.Bytes.data() + begin, sec.Ends[i] - begin);
        return true;
    }
    return false;
}

bool TBigFilesParser::GetStr(std::int64_t index, std::string& res) {
    std::string_view view;
    const bool ok = GetStrView(index, view);
    res.assign(view);
    return ok;
}

std::int64_t TBigFilesParser::FirstLineInWindow() const noexcept {
    if (FParserList) return FParserList->Count() > 0 ? 0 : -1;
    return FFirstSortedLineNum;
}

std::int64_t TBigFilesParser::LastReadLineInFile() const noexcept {
    if (FParserList) return FParserList->Count() - 1;
    return FLastReadLineInFile;
}

bool TBigFilesParser::ReadFailed() const noexcept {
    if (FParserList) return FParserList->LoadStatus() == TLoadStatus::ReadError;
    return FReadFailed;
}

TLoadStatus TBigFilesParser::LoadStatus() const noexcept {
    if (FParserList) return FParserList->LoadStatus();
    return FReadFailed ? TLoadStatus::ReadError : TLoadStatus::Complete;
}

std::size_t TBigFilesParser::HeldBytes() const noexcept {
    if (FParserList) return 0;
    std::size_t held = FFile ? FFile->HeldBytes() : 0;
    for (const TSection& sec : FSections) held += sec.Bytes.capacity() + sec.Ends.capacity() * kLineEntryBytes;
    return held;
}

}  // namespace qm

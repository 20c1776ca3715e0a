// TTextsArray: named multi-line texts and their text-file form.
#include <charconv>
#include <system_error>

#include "foundation/UniversalArrays_u.h"
#include "platform/program_files.h"

namespace qm {

namespace {

using Lines = std::vector<std::string>;

// A whole line holding a 32-bit signed decimal number (leading blanks allowed).
bool TryLineToInt32(const std::string& line, std::int32_t& value) {
    std::size_t pos = 0;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // from_chars takes a "-" but not a "+"
    if (pos + 1 < line.size() && line[pos] == '+' && line[pos + 1] != '-') ++pos;
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    std::int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v, 10);
    if (ec != std::errc() || ptr != last) return false;
    value = v;
    return true;
}

// Appends the pieces of s cut at CR LF, CR and LF (at least one piece).
void AppendSplitAtBreaks(std::string_view s, Lines& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        out.emplace_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.emplace_back(s.substr(start));
}

void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 text (without its byte-order mark) to UTF-8; broken surrogates become U+FFFD
// and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (std::uint32_t{b0} << 8 | b1) : (std::uint32_t{b1} << 8 | b0);
    };
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const std::uint32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        AppendUtf8(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u, out);
    }
    return out;
}

}  // namespace

std::vector<std::string> SplitTextFileLines(std::string_view bytes) {
    std::string converted;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    } else if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        converted = Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        bytes = converted;
    }
    Lines lines;
    if (bytes.empty()) return lines;
    AppendSplitAtBreaks(bytes, lines);
    // A final line break ends the last line; it does not start an empty one.
    const char lastChar = bytes.back();
    if (lastChar == '\n' || lastChar == '\r') lines.pop_back();
    return lines;
}

// ---------------------------------------------------------------------------------

TTextsArray::TTextsArray(const TTextsArray& other) : TAnyStandardArray<TTextsElement>() {
    Assign(other);
}

TTextsArray& TTextsArray::operator=(const TTextsArray& other) {
    Assign(other);
    return *this;
}

TTextsArray::~TTextsArray() {
    Clear();
}

TTextsElement& TTextsArray::AddTextElement() {
    TTextsElement& item = AddElement();
    item.Str.clear();
    item.Text = std::make_shared<Lines>();
    return item;
}

TTextsElement& TTextsArray::InsertTextElement(std::int32_t num) {
    if (num < 0 || num > FCount)
        throw Exception("List index out of bounds (" + std::to_string(num) + ")");
    AddElement();
    for (std::int32_t i = FCount - 1; i > num; --i) FItems[i] = std::move(FItems[i - 1]);
    TTextsElement& item = FItems[num];
    item.Str.clear();
    item.Text = std::make_shared<Lines>();
    return item;
}

void TTextsArray::DeleteItem(std::int32_t itemnum) {
    TAnyStandardArray<TTextsElement>::DeleteItem(itemnum);
    FItems[FCount].Clear();
}

void TTextsArray::Clear() {
    for (std::int32_t i = 0; i < FCapacity; ++i) FItems[i].Clear();
    TAnyStandardArray<TTextsElement>::Clear();
}

void TTextsArray::Assign(const TTextsArray& other) {
    if (this == &other) return;
    Clear();
    SetCount(other.FCount);
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TTextsElement& src = other.FItems[i];
        FItems[i].Str = src.Str;
        FItems[i].Text = src.Text ? std::make_shared<Lines>(*src.Text) : std::make_shared<Lines>();
    }
}

std::vector<std::string> TTextsArray::WriteToStrings() const {
    Lines out;
    Lines textLines;
    for (const TTextsElement& item : *this) {
        // A line of the file cannot hold a line break: text lines holding breaks are
        // written as several lines (and counted so), breaks in a name become blanks.
        textLines.clear();
        if (item.Text)
            for (const std::string& line : *item.Text) AppendSplitAtBreaks(line, textLines);
        std::string name = item.Str;
        for (char& c : name)
            if (c == '\r' || c == '\n') c = ' ';
        out.push_back(std::to_string(textLines.size()));
        out.push_back(std::move(name));
        for (std::string& line : textLines) out.push_back(std::move(line));
    }
    return out;
}

void TTextsArray::SaveToFile(const std::filesystem::path& filename) const {
    std::string bytes;
    for (const std::string& line : WriteToStrings()) {
        bytes += line;
        bytes += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(filename, bytes, &error))
        throw Exception("Cannot create file \"" + filename.string() + "\". " + error);
}

bool TTextsArray::ReadFromStrings(const std::vector<std::string>& lines) {
    const std::size_t n = lines.size();
    std::size_t i = 0;
    while (i < n) {
        std::int32_t count = 0;
        if (!TryLineToInt32(lines[i], count)) return true;  // the rest is not ours
        ++i;
        if (i >= n) {
            Clear();
            return false;
        }
        TTextsElement& item = AddTextElement();
        item.Str = lines[i];
        for (std::int32_t k = 0; k < count; ++k) {
            ++i;
            if (i >= n) {
                Clear();
                return false;
            }
            item.Text->push_back(lines[i]);
        }
        ++i;
    }
    return true;
}

bool TTextsArray::ReadFromFile(const std::filesystem::path& filename) {
    Clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filename, ec)) return false;
    std::string bytes;
    if (!ReadWholeFile(filename, bytes)) return false;
    return ReadFromStrings(SplitTextFileLines(bytes));
}

}  // namespace qm

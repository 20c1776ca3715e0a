/*
 * Keeps an editable list of search strings and moves it between memory and a text file. Loading
 * detects the encoding from the first bytes, turns UTF-16 into UTF-8 and cuts the text into
 * entries; the encoding is remembered beside the list, and saving uses it to build the bytes
 * again. Adding and removing both look entries up through the same case-insensitive search. Edits
 * and sorting change only the list in memory until one of the save methods is called.
 */
#include "app/searchstrings.h"

#include <QString>

#include <algorithm>

#include "foundation/utf16_decoder.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Cuts a text into lines at LF, CR LF or a lone CR; a last line break adds no line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty entry.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only text after the last break is added here: "a\n\nb" gives "a", "" and "b", while "a\n"
    // gives just "a". An empty text gives no entries.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    // Room for the worst case: one two-byte unit becomes at most three bytes of UTF-8, and 8 bytes
    // are spare for what Finish may add. Ten input bytes reserve 5 * 3 + 8 = 23. The decoder
    // writes straight into this buffer, which is cut to the real length afterwards.
    std::string out(bytes.size() / 2 * 3 + 8, '\0');
    TUtf16Decoder decoder(bigEndian);
    char* end = decoder.Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
    end = decoder.Finish(end);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

}  // namespace

TSearchStringsList::TSearchStringsList() {
    FStrings.assign(BuiltInSearchStrings.begin(), BuiltInSearchStrings.end());
}

// An existing but empty file is a valid load: the list becomes empty and true is returned, with no
// return to the built-in strings.
bool TSearchStringsList::LoadFromFile(const std::filesystem::path& filename) {
    std::string bytes;
    std::error_code ec;
    // Assigning a fresh object resets the encoding along with the strings, so a mark remembered
    // from an earlier file does not survive a failed load.
    if (filename.empty() || !std::filesystem::is_regular_file(filename, ec) || !ReadWholeFile(filename, bytes)) {
        *this = TSearchStringsList();
        return false;
    }
    // A file shorter than the mark simply compares unequal, so empty and one-byte files need no
    // check of their own.
    const auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    std::string text;
    if (starts("\xEF\xBB\xBF")) {
        FEncoding = TTextFileEncoding::Utf8Bom;
        text = bytes.substr(3);
    } else if (starts("\xFF\xFE")) {
        FEncoding = TTextFileEncoding::Utf16LE;
        text = DecodeUtf16(std::string_view(bytes).substr(2), false);
    } else if (starts("\xFE\xFF")) {
        FEncoding = TTextFileEncoding::Utf16BE;
        text = DecodeUtf16(std::string_view(bytes).substr(2), true);
    } else {
        FEncoding = TTextFileEncoding::Bytes;
        text = std::move(bytes);
    }
    FStrings = SplitLines(text);
    return true;
}

bool TSearchStringsList::Load() { return LoadFromFile(ProgramFile(SearchStringsFileName)); }

// Line ends are always LF, so a file read with CR LF comes back with LF. Since the last entry is
// ended too, an empty last entry survives the next load.
bool TSearchStringsList::SaveToFile(const std::filesystem::path& filename, std::string* error) const {
    std::string text;
    for (const std::string& s : FStrings) {
        text += s;
        text += '\n';
    }
    std::string bytes;
    switch (FEncoding) {
        case TTextFileEncoding::Bytes:
            bytes = std::move(text);
            break;
        case TTextFileEncoding::Utf8Bom:
            bytes = "\xEF\xBB\xBF" + text;
            break;
        case TTextFileEncoding::Utf16LE:
        case TTextFileEncoding::Utf16BE: {
            const bool big = FEncoding == TTextFileEncoding::Utf16BE;
            bytes = big ? "\xFE\xFF" : "\xFF\xFE";
            const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            // Writes the UTF-16 units one by one, low byte first or high byte first. "A" (U+0041)
            // becomes 41 00 in little-endian and 00 41 in big-endian order. A character outside
            // the basic plane is two units in the QString and is written as those two, in order.
            for (const QChar c : wide) {
                const char16_t u = c.unicode();
                const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
                bytes += big ? hi : lo;
                bytes += big ? lo : hi;
            }
            break;
        }
    }
    return WriteFileAtomically(filename, bytes, error);
}

bool TSearchStringsList::Save(std::string* error) const {
    return SaveToFile(UserFile(SearchStringsFileName), error);
}

bool TSearchStringsList::AddString(const std::string& text) {
    if (text.empty()) {
        Ui().ShowMessage("String not filled!");
        return false;
    }
    // Duplicates are found without regard to case: "excited states" is refused when "EXCITED
    // STATES" is there. This refusal shows no message, unlike the one for empty text.
    if (IndexOf(text) >= 0) return false;
    FStrings.push_back(text);
    return true;
}

bool TSearchStringsList::RemoveString(const std::string& text) {
    if (text.empty()) {
        Ui().ShowMessage("String not filled!");
        return false;
    }
    // Takes out the first match only, which may differ in case from the text given. A loaded file
    // can hold duplicates, as loading does not filter them; later ones stay.
    const int i = IndexOf(text);
    if (i < 0) return false;
    FStrings.erase(FStrings.begin() + i);
    return true;
}

int TSearchStringsList::IndexOf(std::string_view text) const {
    const QString wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const auto it = std::find_if(FStrings.begin(), FStrings.end(), [&wanted](const std::string& s) {
        return QString::fromStdString(s).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    return it == FStrings.end() ? -1 : static_cast<int>(it - FStrings.begin());
}

// Reorders the stored list itself, so a later save writes the sorted order. For example "b", "A",
// "a" becomes "A", "a", "b".
void TSearchStringsList::Sort() {
    std::stable_sort(FStrings.begin(), FStrings.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
}

}  // namespace qm

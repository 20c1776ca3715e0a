// The molecule text on the clipboard, and the plain coordinate-file loader.
#include <exception>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "molecule/MolData_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

bool HasText(const std::string& text) noexcept {
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) > 32) return true;
    return false;
}

}  // namespace

void TMolData::CopyToClipboard() const {
    std::string text;
    for (const std::string& line : WriteToStrings(false)) {
        text += line;
        text += '\n';
    }
    Ui().SetClipboardText(text);
}

void TMolData::PasteFromClipboard() {
    Clear();
    const std::string text = Ui().ClipboardText();
    if (!HasText(text)) return;
    const std::vector<std::string> lines = GetStringListFromString(text, false);
    try {
        ReadFromStrings(lines, true, false);
    } catch (const std::exception&) {
        throw Exception("Incorrect molecule text");
    }
}

void TMolData::LoadFromFile(const std::filesystem::path& filename) {
    TEAnsiStringList file;
    const TLoadStatus status = file.LoadFromFile(filename);
    if (status != TLoadStatus::Complete)
        throw Exception(file.LoadError().empty() ? "Cannot read file: " + filename.string() : file.LoadError());
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(file.Count()));
    for (const std::string_view line : file) lines.emplace_back(line);
    // A UTF-8 byte-order mark is no part of the first line's text.
    if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) lines.front().erase(0, 3);
    // Read aside: a file that does not read leaves the molecule as it was.
    TMolDataSource loaded;
    loaded.ReadCoordsFromStrings(lines, 0, static_cast<std::int32_t>(lines.size()) - 1);
    Clear();
    Assign(loaded);
}

}  // namespace qm

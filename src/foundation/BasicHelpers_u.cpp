// String-list helpers: clipboard and saving with an overwrite question.
#include "foundation/BasicHelpers_u.h"

#include <system_error>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

void SaveLinesToFile(const std::vector<std::string>& lines, const std::filesystem::path& filename) {
    std::string error;
    if (!WriteFileAtomically(filename, JoinLines(lines), &error)) throw Exception(error);
}

void hfCopyToClipboard(const std::vector<std::string>& lines) { Ui().SetClipboardText(JoinLines(lines)); }

void hfPasteFromClipboard(std::vector<std::string>& lines) {
    lines = GetStringListFromString(Ui().ClipboardText(), false);
}

std::vector<std::string> hfCreatePastingFromClipboard() {
    std::vector<std::string> lines;
    hfPasteFromClipboard(lines);
    return lines;
}

bool hfSaveToFileCheckExistsforceDirs(const std::vector<std::string>& lines, const std::filesystem::path& filename) {
    std::error_code ec;
    if (std::filesystem::exists(filename, ec) &&
        !Ui().AskQuestion("File " + filename.string() + " exists.Overwrite?", true))
        return false;
    SaveLinesToFile(lines, filename);
    return true;
}

}  // namespace qm

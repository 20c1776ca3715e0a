/*
 * Keeps the recently opened files as text entries, oldest first, and derives the menu items, the
 * start folder and the path to reopen from them. The last tab of an entry divides path from
 * formula, and PathOfEntry and MenuItems both split there. A menu item carries the index of its
 * entry, which ReOpenLastOpenedFile takes back, so it holds only until the list changes. Adding
 * sets the changed flag; a completed load or a save clears it.
 */
#include "app/RecentFiles.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/withtextsimple.h"
#include "platform/program_files.h"

namespace qm {

namespace {

// QString folds the case of letters beyond ASCII too, which a comparison of the UTF-8 bytes would
// miss.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

TRecentFiles::TRecentFiles(TOpenFile openfile) : FOpenFile(std::move(openfile)) {}

void TRecentFiles::AddLastOpenedFile(const std::string& filename, const std::string& bruttoname) {
    if (filename.empty()) return;
    const std::string entry = filename + '\t' + bruttoname;
    std::erase_if(FEntries, [&entry](const std::string& e) { return SameTextIgnoringCase(e, entry); });
    FEntries.push_back(entry);
    // Loading does not shorten the list, so more than one entry can go here: 36 entries lose the
    // first 6.
    if (FEntries.size() > static_cast<std::size_t>(MaxCount))
        FEntries.erase(FEntries.begin(), FEntries.end() - MaxCount);
    FChanged = true;
    FLastFileOpened = filename;
}

void TRecentFiles::LoadLastOpenedFiles() { LoadFromFile(ProgramFile(FileName).string()); }

void TRecentFiles::LoadFromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    TEAnsiStringList lines;
    lines.SetText(bytes);
    // Cleared only after the file has been read, so a failed read keeps the old list.
    FEntries.clear();
    for (const std::string_view line : lines)
        if (StringFilled(PathOfEntry(std::string(line)))) FEntries.emplace_back(line);
    FChanged = false;
}

std::string TRecentFiles::LastFolder() const {
    std::string path = FLastFileOpened;
    if (path.empty() && !FEntries.empty()) path = PathOfEntry(FEntries.back());
    if (path.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? folder.string() : std::string();
}

void TRecentFiles::SaveLastOpenedFiles() { SaveToFile(UserFile(FileName).string()); }

void TRecentFiles::SaveToFile(const std::string& path) {
    std::string bytes;
    for (const std::string& e : FEntries) {
        bytes += e;
        bytes += '\n';
    }
    WriteFileAtomically(path, bytes);
    FChanged = false;
}

std::vector<TRecentFiles::TMenuItem> TRecentFiles::MenuItems() const {
    std::vector<TMenuItem> items;
    // The counter is signed so that it can reach -1 and end the loop, also for an empty list.
    for (int i = static_cast<int>(FEntries.size()) - 1; i >= 0; --i) {
        const std::string& entry = FEntries[static_cast<std::size_t>(i)];
        QString caption = QString::fromStdString(entry);
        const qsizetype tab = caption.lastIndexOf(u'\t');
        if (tab >= 0 && tab + 1 < caption.size())
            caption = caption.left(tab) + u'\t' + u'[' + caption.mid(tab + 1) + u']';
        else if (tab >= 0)
            caption = caption.left(tab);
        // The length includes the brackets but not the shortcut text added below: 120 characters
        // become ".." and the last 108.
        if (caption.size() > MaxCaptionLength)
            caption = QStringLiteral("..") + caption.right(MaxCaptionLength - 2);
        if (items.empty()) caption += QStringLiteral("   Ctrl+R");
        items.push_back({caption.toStdString(), i});
    }
    return items;
}

void TRecentFiles::ReOpenLastOpenedFile(std::optional<int> index) {
    if (FEntries.empty()) return;
    const int i = index.value_or(static_cast<int>(FEntries.size()) - 1);
    if (i < 0 || i >= static_cast<int>(FEntries.size())) return;
    // PathOfEntry returns a string of its own, so the path stays valid when the callback adds an
    // entry and FEntries is rearranged.
    if (FOpenFile) FOpenFile(PathOfEntry(FEntries[static_cast<std::size_t>(i)]));
}

std::string TRecentFiles::PathOfEntry(const std::string& entry) {
    const std::size_t tab = entry.rfind('\t');
    return tab == std::string::npos ? entry : entry.substr(0, tab);
}

}  // namespace qm

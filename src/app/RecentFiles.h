#pragma once
// The recent-files list of the main window: the last 30 files opened through the
// file-opening road, each with the formula of the molecule it gave, kept between runs in
// the program file "~last.tmp" (read through the program-file resolver, written into the
// user folder), shown newest first in the "Reopen" menu.
//
// An entry is the file's full path, a tab, and the formula name (which may be empty);
// entries read from an old file may lack the tab. Paths and names are UTF-8.
//
// The main window owns one TRecentFiles, hands it the command that opens a path
// (OpenFile with an unknown file kind, which adds the entry anew), calls
// AddLastOpenedFile after every open that is to be remembered, LoadLastOpenedFiles once
// at start-up and SaveLastOpenedFiles on closing when Changed(); the "Reopen" menu is
// filled from MenuItems() each time the File menu opens (app/ui/RecentFilesMenu.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class TRecentFiles {
public:
    static constexpr const char* FileName = "~last.tmp";
    static constexpr int MaxCount = 30;
    // Menu captions longer than this lose their beginning.
    static constexpr int MaxCaptionLength = 110;

    using TOpenFile = std::function<void(const std::string& path)>;

    explicit TRecentFiles(TOpenFile openfile = {});
    void SetOpenFile(TOpenFile openfile) { FOpenFile = std::move(openfile); }

    // Appends "filename<TAB>bruttoname" as the newest entry after removing every equal
    // entry (compared without regard to case; an entry for the same path with another
    // formula stays); the oldest entries go beyond 30. Sets the changed flag and the last
    // file opened. An empty file name adds nothing.
    void AddLastOpenedFile(const std::string& filename, const std::string& bruttoname);
    // Replaces the list by the lines of the program file when it exists and clears the
    // changed flag; otherwise leaves the list as it is. Lines without a path (empty
    // lines, a tab with a formula only) are left out.
    void LoadLastOpenedFiles();
    void LoadFromFile(const std::string& path);
    // Writes the list (oldest first, one entry a line) into the user folder and clears
    // the changed flag; a file that cannot be written is ignored.
    void SaveLastOpenedFiles();
    void SaveToFile(const std::string& path);

    // Oldest first.
    const std::vector<std::string>& Entries() const noexcept { return FEntries; }
    bool Changed() const noexcept { return FChanged; }
    // The path of the last file added (empty before the first).
    const std::string& LastFileOpened() const noexcept { return FLastFileOpened; }
    // The folder of the last file opened, or of the newest entry when none was opened in
    // this run; empty when that folder does not exist (any more).
    std::string LastFolder() const;

    // One item of the "Reopen" menu: its caption (a tab separates the bracketed formula,
    // which the menu shows in its shortcut column) and the index of its entry.
    struct TMenuItem {
        std::string caption;
        int index = 0;
    };
    // Newest first. A caption longer than 110 characters keeps its last 108 behind
    // ".."; the newest gets "   Ctrl+R" appended. An entry without a formula name shows
    // its path alone (no empty "[]").
    std::vector<TMenuItem> MenuItems() const;

    // Opens the entry with that index, or the newest without one; nothing for an empty
    // list or an index outside it.
    void ReOpenLastOpenedFile(std::optional<int> index = std::nullopt);
    // The text of an entry before its last tab (the whole entry without one).
    static std::string PathOfEntry(const std::string& entry);

private:
    std::vector<std::string> FEntries;
    bool FChanged = false;
    std::string FLastFileOpened;
    TOpenFile FOpenFile;
};

}  // namespace qm

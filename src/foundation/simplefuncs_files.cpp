// Listing and clearing folders.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "platform/program_files.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// Deeper folder trees than this are not walked (a guard against loops through mounts).
constexpr int kMaxFolderDepth = 128;

struct FolderEntry {
    std::string name;
    bool folder = false;
    bool link = false;
};

bool LessNoCase(const std::string& a, const std::string& b) {
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = CharToLower(a[i]);
        const char cb = CharToLower(b[i]);
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<FolderEntry> ReadFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path("/") : fs::path(folder),
                              fs::directory_options::skip_permission_denied, ec);
    if (ec) return entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        FolderEntry e;
        e.name = it->path().filename().string();
        if (e.name == "." || e.name == "..") continue;
        std::error_code ec2;
        e.folder = it->is_directory(ec2);
        e.link = it->is_symlink(ec2);
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return LessNoCase(a.name, b.name); });
    return entries;
}

void ListFolder(const std::string& folder, std::string_view filter, bool recurse,
                const TFileCheckFunc& checkfunc, int depth, std::vector<std::string>& res) {
    const std::vector<FolderEntry> entries = ReadFolder(folder);
    if (recurse && depth < kMaxFolderDepth) {
        for (const FolderEntry& e : entries)
            if (e.folder && !e.link) ListFolder(folder + "/" + e.name, filter, recurse, checkfunc, depth + 1, res);
    }
    for (const FolderEntry& e : entries) {
        if (e.folder || !MatchesFileMask(e.name, filter)) continue;
        if (checkfunc && !checkfunc(e.name)) continue;
        res.push_back(folder + "/" + e.name);
    }
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) noexcept {
    if (mask == "*.*" || mask == "*") return true;
    // Greedy matching with one back-tracking point for the last "*".
    std::size_t n = 0, m = 0;
    std::size_t starmask = std::string_view::npos, starname = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || CharToLower(mask[m]) == CharToLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starmask = m++;
            starname = n;
        } else if (starmask != std::string_view::npos) {
            m = starmask + 1;
            n = ++starname;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

std::vector<std::string> GetFilesInDirWithChekcFunc(std::string_view dir, std::string_view filter,
                                                    bool recurse, const TFileCheckFunc& checkfunc) {
    std::vector<std::string> res;
    if (dir.empty()) return res;
    std::string folder = ReplaceCharsInString(dir, '\\', '/');
    if (folder.back() == '/') folder.pop_back();
    ListFolder(folder, filter, recurse, checkfunc, 0, res);
    return res;
}

std::vector<std::string> GetFilesInDir(std::string_view dir, std::string_view filter, bool recurse) {
    return GetFilesInDirWithChekcFunc(dir, filter, recurse, TFileCheckFunc());
}

void DeleteAllFilesFromDir(std::string_view dir, bool recurse) {
    for (const std::string& f : GetFilesInDir(dir, "*.*", recurse)) {
        std::error_code ec;
        fs::remove(fs::path(f), ec);
    }
}

std::string GetProgFragTmpFileName() {
    // A second running copy opens this file, so it lives in the shared cache folder
    // rather than in the scratch folder of one copy.
    return (CacheFolder() / "molfragment.xyz").string();
}

}  // namespace qm

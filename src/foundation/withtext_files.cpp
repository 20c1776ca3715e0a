// File names, extensions, folders and batch-control lists.
#include <algorithm>
#include <string>

#include "foundation/withtext.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr bool IsSeparator(char c) noexcept { return c == '/' || c == '\\'; }

// Where the file-name part of a path begins (after its last folder separator).
std::size_t NamePartStart(std::string_view path) noexcept {
    std::size_t i = path.size();
    while (i > 0 && !IsSeparator(path[i - 1])) --i;
    return i;
}

// The first or last point of the file-name part that can start an extension (not the
// leading point of a hidden file); npos when there is none.
std::size_t FirstExtPoint(std::string_view path) noexcept {
    const std::size_t name = NamePartStart(path);
    const std::size_t p = name + 1 <= path.size() ? path.find('.', name + 1) : std::string_view::npos;
    return p;
}

std::size_t LastExtPoint(std::string_view path) noexcept {
    const std::size_t name = NamePartStart(path);
    const std::size_t p = path.rfind('.');
    return (p == std::string_view::npos || p <= name) ? std::string_view::npos : p;
}

std::string ToLowerText(std::string_view s) {
    std::string res(s);
    for (char& c : res) c = CharToLower(c);
    return res;
}

}  // namespace

std::int32_t GetDigitsCountByMaxNumber(std::int32_t maxnumber) noexcept {
    // Counted on the integer itself: the floating-point logarithm gives 3 for 1000.
    std::int32_t digits = 1;
    for (std::int64_t v = maxnumber; v >= 10; v /= 10) ++digits;
    return std::max(digits, 2);
}

std::string InsertDigitIntoFile(std::string_view filename, std::int32_t number, std::int32_t maxnumber) {
    const std::size_t p = LastExtPoint(filename);
    const std::string_view stem = filename.substr(0, p);
    const std::string_view ext = p == std::string_view::npos ? std::string_view() : filename.substr(p);
    std::string digits = std::to_string(std::int64_t{number} < 0 ? -std::int64_t{number} : std::int64_t{number});
    const std::size_t width = static_cast<std::size_t>(GetDigitsCountByMaxNumber(maxnumber));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    std::string res(stem);
    res += '_';
    if (number < 0) res += '-';
    res += digits;
    res += ext;
    return res;
}

std::string CutFileExt(std::string_view name) { return std::string(name.substr(0, FirstExtPoint(name))); }

std::string RemoveFileExt(std::string_view filename) {
    return std::string(filename.substr(0, LastExtPoint(filename)));
}

std::string ExtractFullFileNameWithoutExt(std::string_view filename) { return RemoveFileExt(filename); }

std::string ExtractFileExtInStandFormatNoPoint(std::string_view ext) {
    const std::string_view name = ext.substr(NamePartStart(ext));
    const std::size_t p = name.find('.');
    return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string AddExt(std::string_view name, std::string_view ext) {
    const std::size_t namestart = NamePartStart(name);
    const std::size_t tailstart = std::max(namestart + 1, name.size() >= 6 ? name.size() - 6 : 0);
    if (tailstart < name.size() && name.find('.', tailstart) != std::string_view::npos) return std::string(name);
    const std::size_t p = ext.find('.');
    std::string res(name);
    res += '.';
    res += p == std::string_view::npos ? ext : ext.substr(p + 1);
    return res;
}

std::string AddOrReplaceExtFine(std::string_view name, std::string_view ext) {
    return RemoveFileExt(name) + "." + ExtractFileExtInStandFormatNoPoint(ext);
}

std::string CutMoreThan8CharsInFileName(std::string_view filename) {
    const std::size_t namestart = NamePartStart(filename);
    std::size_t p = FirstExtPoint(filename);
    if (p == std::string_view::npos) p = filename.size();
    std::string res(filename.substr(0, namestart));
    const std::string_view base = filename.substr(namestart, p - namestart);
    if (base.size() > 8) {
        res += base.substr(0, 7);
        res += '_';
    } else {
        res += base;
    }
    res += filename.substr(p);
    ReplaceCharsInStringV(res, '\\', '/');
    return res;
}

std::string AddStandSlashToDirName(std::string_view dir) {
    if (dir.empty() || IsSeparator(dir.back())) return std::string(dir);
    return std::string(dir) + "/";
}

std::string SetStandSlashesToFileName(std::string_view filename) {
    return ReplaceCharsInString(filename, '\\', '/');
}

std::string AlterFolderForFile(std::string_view filename, std::string_view sourcedir, std::string_view outdir,
                               bool casesensitive) {
    std::string name(TrimmedView(filename));
    std::string source(TrimmedView(sourcedir));
    std::string out(TrimmedView(outdir));
    if (!casesensitive) {
        name = ToLowerText(name);
        source = ToLowerText(source);
        out = ToLowerText(out);
    }
    source = SetStandSlashesToFileName(AddStandSlashToDirName(source));
    out = SetStandSlashesToFileName(AddStandSlashToDirName(out));
    name = SetStandSlashesToFileName(name);
    if (name.compare(0, source.size(), source) != 0) {
        Ui().ShowMessage("The input folder does not match the file name.");
        return {};
    }
    return out + name.substr(source.size());
}

std::vector<std::string> ConvertFilesListToBCFFile(std::span<const std::string> fileslist, bool onlynamessection) {
    std::vector<std::string> res;
    res.reserve(fileslist.size() + 4);
    if (!onlynamessection) {
        res.emplace_back("!");
        res.emplace_back("!user created batch file list");
        res.emplace_back("!start=1");
        res.emplace_back("!");
    }
    for (const std::string& f : fileslist) res.push_back(f + " , " + AddOrReplaceExtFine(f, ".out"));
    return res;
}

std::vector<std::string> ConvertBCFFileToFilesList(std::span<const std::string> bcffile) {
    std::vector<std::string> res;
    for (const std::string& line : bcffile) {
        if (!StringFilled(line) || line.find('!') != std::string::npos) continue;
        res.push_back(FirstString(std::string_view(line)));
    }
    return res;
}

}  // namespace qm

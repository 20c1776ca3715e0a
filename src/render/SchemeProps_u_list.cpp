// The list of loaded schemes and its list file Schemes3/schemdat.txt.
#include <algorithm>
#include <cctype>
#include <system_error>

#include <QString>

#include "foundation/withtext.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"

namespace qm {

namespace {

// Keeps the scheme list in SchemesData in step with its list text and with the scheme files the
// lines name. Reading splits the text into lines, takes a file name and a quoted display name from
// each, loads the file and appends the scheme; a line that ends in a separate star marks the
// current one. Saving goes the other way, writing the list text first and then the schemes.
// Reading appends to what is there, so ReadSchemes empties the list before it starts.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The result is a view into the caller's characters and must not outlive them. Tabs and other
// control characters count as blanks too.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The inner cast is needed because std::tolower is undefined for negative values other than
    // EOF, and char may be signed. Folding is byte by byte, so it suits ASCII names and does not
    // fold multi-byte UTF-8 letters.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The list text as 8-bit lines: a UTF-16 text with a byte-order mark becomes UTF-8, a
// UTF-8 byte-order mark is dropped; CR before LF is dropped.
std::vector<std::string> SplitListText(std::string_view text) {
    std::string bytes;
    const auto u = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        const bool le = u(0) == 0xFF;
        std::u16string units;
        // Units start after the two mark bytes, and an odd byte at the end is dropped. The bytes
        // FF FE 41 00 give the single unit 0x0041, an "A".
        for (std::size_t i = 2; i + 1 < text.size(); i += 2)
            units.push_back(static_cast<char16_t>(le ? (u(i) | (u(i + 1) << 8)) : ((u(i) << 8) | u(i + 1))));
        bytes = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
    } else if (text.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        bytes = std::string(text.substr(3));
    } else {
        bytes = std::string(text);
    }
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A last line without a line feed is kept, and a final line feed adds no empty line. Empty
    // lines in between stay: "a\n\nb" gives "a", "" and "b".
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// A scheme file of the list: in folder when one is given (the name compared without
// regard to case when no file has it exactly), else the program file of the schemes
// folder (the user's copy first, else the shipped one).
std::filesystem::path SchemeFilePath(const std::string& filename, const std::filesystem::path& folder) {
    if (folder.empty()) return ProgramFile(std::string(SchemesFolderName) + "\\" + filename);
    std::filesystem::path p = folder / filename;
    // With the error code a failing query or an unreadable folder does not throw here: the loop
    // then finds no entries and the exact path is returned.
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
    const std::string wanted = Lower(filename);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (Lower(entry.path().filename().string()) == wanted) return entry.path();
    }
    return p;
}

// Positions of the list lines in the scheme list, for the current mark.
int ReadLines(const std::vector<std::string>& lines, const std::filesystem::path& folder) {
    // -1 means no star seen yet, -2 a star on a line whose scheme was not added, and 0 or more the
    // list position of the marked scheme. The first star decides, since any other value stops the
    // test below.
    int marked = -1;
    int read = 0;
    for (const std::string& line : lines) {
        // Taken before the line is read, because AddScheme stores a new scheme at the old count.
        // Counting lines instead would go wrong after a failed one: if the first of three lines
        // fails and the third has the star, the mark is position 1.
        const int position = SchemesData.SchemesCount;
        const bool added = ReadSchemeFromString(line, folder);
        if (added) ++read;
        if (marked == -1 && StringFilled(line)) {
            const std::string_view t = Trimmed(line);
            // Finds the start of the last word, so the star counts only when a blank stands before
            // it; "a.bin*" marks nothing.
            std::size_t b = t.size();
            while (b > 0 && !IsBlank(t[b - 1])) --b;
            const std::string_view last = t.substr(b);
            if (last == "*") marked = added ? position : -2;
        }
    }
    SchemesData.curscheme = marked >= 0 ? marked : 0;
    return read;
}

}  // namespace

// Takes what lies between the first and the last quote, so quotes inside a name survive: "a "b" c"
// gives a "b" c. A line with one quote only gives an empty name.
std::string GetNameStr(std::string_view line) {
    const std::size_t first = line.find('"');
    if (first == std::string_view::npos) {
        if (line.size() < 2) return {};
        return std::string(line.substr(1, line.size() - 2));
    }
    const std::size_t last = line.rfind('"');
    if (last == first) return {};
    return std::string(line.substr(first + 1, last - first - 1));
}

// For "My scheme"   my.bin   * the last quote is at 10, the blanks are skipped to 14, the dot is
// at 16 and the end runs on to the blank at 20, which gives my.bin without the star. Blanks are
// looked for only behind the dot, so a file name such as my file.bin stays whole.
std::string GetFileNameStr(std::string_view line) {
    const std::size_t n = line.size();
    // 0-based: the name starts after the last quote (at 0 when there is none).
    const std::size_t q = line.rfind('"');
    const std::size_t from = q == std::string_view::npos ? 1 : q + 1;
    // The last "." of the file part (a dot inside the quoted name does not count).
    std::size_t d = line.rfind('.');
    if (d == std::string_view::npos || (q != std::string_view::npos && d < q)) d = n == 0 ? 0 : n - 1;
    std::size_t start = from;
    while (start <= d && start < n && IsBlank(line[start])) ++start;
    if (start > d || start >= n) start = from;
    std::size_t end = d + 1;
    while (end < n && !IsBlank(line[end])) ++end;
    if (start >= end || start >= n) return {};
    return std::string(line.substr(start, end - start));
}

// Takes ownership; a refused scheme is freed on return. Since null is refused, slots 0 to
// SchemesCount - 1 hold schemes, which the loops over the list rely on when they dereference
// without a test.
bool AddScheme(std::unique_ptr<TScheme> scheme) {
    if (!scheme || SchemesData.SchemesCount >= MaxSchemesCount) return false;
    SchemesData.schemes[static_cast<std::size_t>(SchemesData.SchemesCount)] = std::move(scheme);
    ++SchemesData.SchemesCount;
    return true;
}

void RemoveAllSchemes() {
    for (auto& s : SchemesData.schemes) s.reset();
    SchemesData.SchemesCount = 0;
    SchemesData.curscheme = 0;
    SchemesData.appliedscheme = -1;
    // The list's schemes have just been freed, so info must not go on pointing at one of them.
    info = &DefaultScheme();
}

// Returns false and leaves the list as it was when the line is too short, the list is full, the
// name is refused or loading fails, so one bad line does not stop the others.
bool ReadSchemeFromString(std::string_view line, const std::filesystem::path& folder) {
    if (!StringFilled(line) || line.size() < 6) return false;
    if (SchemesData.SchemesCount >= MaxSchemesCount) return false;
    const std::string_view t = Trimmed(line);
    const std::string filename = GetFileNameStr(t);
    // Only a file name of the schemes folder: no folders, no way out of it.
    if (filename.empty() || filename.find_first_of("/\\") != std::string::npos || filename == "." || filename == "..")
        return false;
    auto scheme = std::make_unique<TScheme>();
    try {
        const std::filesystem::path path = SchemeFilePath(filename, folder);
        if (path.empty()) return false;
        scheme->LoadFromFile(path);
    } catch (const std::exception&) {
        return false;
    }
    // Set after loading, so the name in the list line wins over one that came with the file.
    scheme->name = GetNameStr(t);
    return AddScheme(std::move(scheme));
}

// Adds to the present list and returns how many schemes were added; curscheme is set again from
// these lines, to 0 when none is marked.
int ReadSchemesFromText(std::string_view text, const std::filesystem::path& folder) {
    return ReadLines(SplitListText(text), folder);
}

void ReadSchemes() {
    RemoveAllSchemes();
    std::string text;
    const std::filesystem::path listfile = ProgramFile(SchemesListFileName);
    const bool haslist = !listfile.empty() && ReadWholeFile(listfile, text);
    if (haslist) ReadSchemesFromText(text, {});
    // Reached both without a list file and with one from which no line loaded; the list then still
    // gets one scheme, so index 0 exists.
    if (SchemesData.SchemesCount == 0) {
        auto scheme = std::make_unique<TScheme>();
        scheme->AssignWithSourceFileName(DefaultScheme());
        // Points into the user's schemes folder, and its file name part is what SaveScheme later
        // reuses.
        scheme->sourcefilename = UserFile(std::string(SchemesFolderName) + "\\default.bin").string();
        AddScheme(std::move(scheme));
        SchemesData.curscheme = 0;
        Ui().ShowWarning(haslist ? "No display scheme could be read; the built-in default scheme is used."
                                 : "The display schemes list " + std::string(SchemesListFileName) +
                                       " is missing; the built-in default scheme is used.");
    }
    SchemesData.SetCurScheme(SchemesData.curscheme);
    SchemesData.appliedscheme = SchemesData.curscheme;
}

// Writes the form that ReadLines takes apart again, for instance "My scheme"   my.bin   *. Only
// the file name part is written, because ReadSchemeFromString refuses names with a folder
// separator.
std::string GetSchemesListText() {
    std::string text;
    for (int i = 0; i < SchemesData.SchemesCount; ++i) {
        const TScheme& s = *SchemesData.schemes[static_cast<std::size_t>(i)];
        text += '"' + s.name + "\"   " + std::filesystem::path(s.sourcefilename).filename().string();
        if (i == SchemesData.curscheme) text += "   *";
        text += '\n';
    }
    return text;
}

bool SaveSchemesData(std::string* error) {
    const std::filesystem::path path = UserFile(SchemesListFileName);
    if (path.empty()) {
        if (error != nullptr) *error = "No user folder";
        return false;
    }
    return WriteFileAtomically(path, GetSchemesListText(), error);
}

// An index outside the list is ignored, while a failure to save is thrown to the caller.
void SaveScheme(int n, std::int64_t buildnum) {
    if (n < 0 || n >= SchemesData.SchemesCount) return;
    TScheme& s = *SchemesData.schemes[static_cast<std::size_t>(n)];
    std::string file = std::filesystem::path(s.sourcefilename).filename().string();
    if (file.empty()) {
        // The name x only completes a path whose parent is then taken as the folder.
        const std::filesystem::path folder = UserFile(std::string(SchemesFolderName) + "\\x").parent_path();
        file = std::filesystem::path(GetSchemeFileByName(s.name, folder)).filename().string();
    }
    const std::filesystem::path target = UserFile(std::string(SchemesFolderName) + "\\" + file);
    if (target.empty()) throw EFCreateError("Cannot create file \"" + file + "\"");
    const std::string old = s.sourcefilename;
    // SaveToFile is given no path, so the target has to be in sourcefilename before the call; a
    // failure puts the old name back.
    s.sourcefilename = target.string();
    try {
        s.SaveToFile(buildnum);
    } catch (...) {
        s.sourcefilename = old;
        throw;
    }
}

// Stops at the first failure; the list and the schemes before it are already written by then.
bool SaveAllSchemes(std::int64_t buildnum, std::string* error) {
    if (!SaveSchemesData(error)) return false;
    try {
        for (int i = 0; i < SchemesData.SchemesCount; ++i) SaveScheme(i, buildnum);
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return false;
    }
    return true;
}

bool FileNameIsInSchemes(const std::string& filename) {
    const std::string wanted = Lower(filename);
    for (int i = 0; i < SchemesData.SchemesCount; ++i) {
        if (Lower(SchemesData.schemes[static_cast<std::size_t>(i)]->sourcefilename) == wanted) return true;
    }
    return false;
}

// Keeps only ASCII letters and digits, so "My Scheme 2" starts as myscheme2.bin. A name is free
// when no such file exists and no listed scheme has that path, which covers schemes not yet saved.
std::string GetSchemeFileByName(std::string_view name, const std::filesystem::path& folder) {
    std::string kept;
    for (const char c : Lower(name)) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) kept += c;
    }
    for (int guard = 0; guard < 100000; ++guard) {
        const std::string path = (folder / (kept + ".bin")).string();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) && !FileNameIsInSchemes(path)) return path;
        kept = AddNumberToString(kept, false);
    }
    return (folder / (kept + ".bin")).string();
}

}  // namespace qm

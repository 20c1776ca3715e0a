#pragma once
// Where the program's files live. Read-only defaults ship in data/ beside the
// executable (or share/quillomar when installed); everything the program writes lives
// in the user folder ($QUILLOMAR_HOME, else $XDG_CONFIG_HOME/quillomar, else
// ~/.config/quillomar); scratch and caches in $XDG_CACHE_HOME/quillomar.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

namespace fs = std::filesystem;

// The folder of the running executable.
fs::path ExecutableFolder();
// The folder of the shipped data files ($QUILLOMAR_DATA overrides, for tests).
fs::path ShippedDataFolder();
// The user's folder for the files the program writes; created on demand.
fs::path UserFolder();
// The cache folder; created on demand.
fs::path CacheFolder();
// A scratch folder of this running copy inside the cache folder; created on demand.
fs::path ScratchFolder();

// Turns a program-relative name as the program spells it ("Schemes3\\schemdat.txt")
// into a relative native path. Refuses names that would leave the folder (absolute
// paths, "..") by returning an empty path.
fs::path ProgramRelativePath(std::string_view name);

// "The program file NAME": the user's copy when it exists, else the shipped default
// (which may not exist either; callers check).
fs::path ProgramFile(std::string_view name);
// Where the program writes the file NAME (in the user folder; parent folders created).
fs::path UserFile(std::string_view name);

// What loading a program file with a fallback gave.
struct TProgramFileLoad {
    bool loaded = false;  // one of the files loaded
    // The first failure: "The <what> "<path>" could not be read (<reason>). "; empty when
    // the first file tried loaded.
    std::string problem;
};
// Loads the program file NAME: the user's copy first when there is one, then the shipped
// file. `load` reads one file and raises on any failure (and then must leave its data as
// it was). The caller warns with `problem` and falls back to its built-in data as it
// sees fit.
TProgramFileLoad LoadProgramFileWithFallback(std::string_view name, std::string_view what,
                                             const std::function<void(const fs::path&)>& load);

// Writes a whole file through a temporary file in the same folder and a rename, so
// that a crash never leaves half a file. Returns false and sets *error on failure.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error = nullptr);

// A file written piece by piece: the pieces go to a temporary file in the same folder,
// which Commit renames into place. A writer that ends without Commit (a failed write, a
// stop) removes the temporary file, so the file named is either the old one or the
// whole new one. Parent folders are created.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const fs::path& path);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    // The temporary file could be created and no write failed so far.
    bool Ok() const { return file_ != nullptr && error_.empty(); }
    // Appends bytes; false (and nothing more is written) once a write failed.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and renames the file into place; false when any step failed (the
    // temporary file is then removed).
    bool Commit();
    // Gives up: the temporary file is removed, the file named stays as it was.
    void Abandon();
    // What failed: "Cannot create file: PATH", "Cannot write file: PATH" or "Cannot
    // replace file: PATH"; empty while nothing failed.
    const std::string& Error() const { return error_; }

private:
    void Fail(const char* what);

    fs::path path_;
    fs::path tmp_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

// Reads a whole file as bytes. Returns false when the file cannot be read.
bool ReadWholeFile(const fs::path& path, std::string& bytes);

}  // namespace qm

#pragma once
// Where the program's files live. Read-only defaults ship in data/ beside the
// executable (or share/quillomar when installed); everything the program writes lives
// in the user folder ($QUILLOMAR_HOME, else $XDG_CONFIG_HOME/quillomar, else
// ~/.config/quillomar); scratch and caches in $XDG_CACHE_HOME/quillomar.
#include <filesystem>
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

// Writes a whole file through a temporary file in the same folder and a rename, so
// that a crash never leaves half a file. Returns false and sets *error on failure.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file as bytes. Returns false when the file cannot be read.
bool ReadWholeFile(const fs::path& path, std::string& bytes);

}  // namespace qm

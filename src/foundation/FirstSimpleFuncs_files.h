#pragma once
// File questions of the FirstSimpleFuncs unit: size, byte-order mark, and whether a
// file can be read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// The size in bytes of the first file (not folder) matching `filename`, whose name part
// may hold the wildcards "*" and "?"; -1 when there is none. "\" counts as "/".
std::int64_t GetFileSize(std::string_view filename);

// True when the file holds at least 2 bytes and begins with FF FE (the UTF-16
// little-endian byte-order mark). A file that cannot be opened raises qm::Exception
// ("Cannot open file "NAME".").
bool FileIsInUnicodeFormat(std::string_view filename);

// Why `filename` cannot be read as an input file, as a message naming it; empty when it
// is a regular file (a symbolic link to one counts) that can be opened for reading:
//   "File NAME does not exist."           nothing is there (or a link points nowhere)
//   "NAME is a folder, not a file."
//   "NAME is not a regular file."         a FIFO, a device, a socket
//   "NAME cannot be read: permission denied."
//   "NAME cannot be opened: REASON"       anything else (a loop of symbolic links, ...)
// Opening never blocks and reads nothing, so a FIFO or a device is refused at once.
std::string InputFileProblem(const std::filesystem::path& filename);

}  // namespace qm

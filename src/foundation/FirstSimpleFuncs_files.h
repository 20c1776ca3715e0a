#pragma once
// File questions of the FirstSimpleFuncs unit: size and byte-order mark.
#include <cstdint>
#include <string_view>

namespace qm {

// The size in bytes of the first file (not folder) matching `filename`, whose name part
// may hold the wildcards "*" and "?"; -1 when there is none. "\" counts as "/".
std::int64_t GetFileSize(std::string_view filename);

// True when the file holds at least 2 bytes and begins with FF FE (the UTF-16
// little-endian byte-order mark). A file that cannot be opened raises qm::Exception
// ("Cannot open file "NAME".").
bool FileIsInUnicodeFormat(std::string_view filename);

}  // namespace qm

#pragma once
// Shared pieces of the file-kind recognition.
#include <filesystem>
#include <string_view>

namespace qm::detail {

// Raises EFOpenError when `filename` exists but is no regular file (a folder, a pipe,
// a device): such a file is never read to be classified, so that a pipe cannot block
// and a device cannot feed endless bytes. A missing file is left to the opening, which
// raises EFOpenError itself.
void RequireRegularFile(const std::filesystem::path& filename);

// True when `text` contains `lowerpattern` with letters A-Z of `text` taken as a-z;
// `lowerpattern` is given in lower case.
bool ContainsAnyCase(std::string_view text, std::string_view lowerpattern) noexcept;

}  // namespace qm::detail

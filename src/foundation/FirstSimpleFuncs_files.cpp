#include "foundation/FirstSimpleFuncs_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// The size of a path that exists and is not a folder, else -1.
std::int64_t SizeOfFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st) || fs::is_directory(st)) return -1;
    const auto size = fs::file_size(path, ec);
    if (ec) return fs::is_regular_file(st) ? -1 : 0;
    return static_cast<std::int64_t>(size);
}

}  // namespace

std::int64_t GetFileSize(std::string_view filename) {
    const std::string name = ReplaceCharsInString(filename, '\\', '/');
    if (name.empty()) return -1;
    const std::size_t slash = name.rfind('/');
    const std::string_view mask = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    if (mask.find_first_of("*?") == std::string_view::npos) return SizeOfFile(fs::path(name));
    const std::string folder = slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
    for (const std::string& f : GetFilesInDir(folder, mask, false)) {
        const std::int64_t size = SizeOfFile(fs::path(f));
        if (size >= 0) return size;
    }
    return -1;
}

bool FileIsInUnicodeFormat(std::string_view filename) {
    const fs::path path{std::string(filename)};
    std::error_code ec;
    std::ifstream in;
    if (!fs::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) throw Exception("Cannot open file \"" + std::string(filename) + "\".");
    char bom[2] = {0, 0};
    in.read(bom, 2);
    return in.gcount() == 2 && bom[0] == '\xFF' && bom[1] == '\xFE';
}

std::string InputFileProblem(const fs::path& filename) {
    const std::string name = filename.string();
    std::error_code ec;
    const fs::file_status st = fs::status(filename, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (ec == std::errc::permission_denied) return name + " cannot be read: permission denied.";
        return name + " cannot be opened: " + ec.message();
    }
    if (!fs::exists(st)) return "File " + name + " does not exist.";
    if (fs::is_directory(st)) return name + " is a folder, not a file.";
    if (!fs::is_regular_file(st)) return name + " is not a regular file.";
    // O_NONBLOCK: should the file have turned into a FIFO meanwhile, the open does not wait.
    const int fd = ::open(filename.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM) return name + " cannot be read: permission denied.";
        return name + " cannot be opened: " + std::strerror(err);
    }
    ::close(fd);
    return {};
}

}  // namespace qm

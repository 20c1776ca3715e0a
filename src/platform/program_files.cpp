#include "platform/program_files.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace qm {

namespace {

fs::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path HomeFolder() {
    fs::path home = EnvPath("HOME");
    return home.empty() ? fs::temp_directory_path() : home;
}

fs::path Ensure(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

}  // namespace

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path ShippedDataFolder() {
    if (fs::path env = EnvPath("QUILLOMAR_DATA"); !env.empty()) return env;
    const fs::path exeDir = ExecutableFolder();
    std::error_code ec;
    for (const fs::path& candidate : {exeDir / "data", exeDir.parent_path() / "data",
                                      exeDir.parent_path() / "share" / "quillomar"}) {
        if (fs::is_directory(candidate, ec)) return candidate;
    }
#ifdef QM_BUILD_DATA_DIR
    return fs::path(QM_BUILD_DATA_DIR);
#else
    return exeDir / "data";
#endif
}

fs::path UserFolder() {
    if (fs::path env = EnvPath("QUILLOMAR_HOME"); !env.empty()) return Ensure(env);
    fs::path base = EnvPath("XDG_CONFIG_HOME");
    if (base.empty()) base = HomeFolder() / ".config";
    return Ensure(base / "quillomar");
}

fs::path CacheFolder() {
    if (fs::path env = EnvPath("QUILLOMAR_HOME"); !env.empty()) return Ensure(env / "cache");
    fs::path base = EnvPath("XDG_CACHE_HOME");
    if (base.empty()) base = HomeFolder() / ".cache";
    return Ensure(base / "quillomar");
}

fs::path ScratchFolder() {
    return Ensure(CacheFolder() / ("scratch-" + std::to_string(::getpid())));
}

fs::path ProgramRelativePath(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    fs::path p(s);
    if (p.empty() || p.is_absolute() || p.has_root_name()) return {};
    for (const auto& part : p)
        if (part == "..") return {};
    return p.lexically_normal();
}

fs::path ProgramFile(std::string_view name) {
    const fs::path rel = ProgramRelativePath(name);
    if (rel.empty()) return {};
    std::error_code ec;
    const fs::path user = UserFolder() / rel;
    if (fs::is_regular_file(user, ec)) return user;
    return ShippedDataFolder() / rel;
}

fs::path UserFile(std::string_view name) {
    const fs::path rel = ProgramRelativePath(name);
    if (rel.empty()) return {};
    const fs::path p = UserFolder() / rel;
    Ensure(p.parent_path());
    return p;
}

TProgramFileLoad LoadProgramFileWithFallback(std::string_view name, std::string_view what,
                                             const std::function<void(const fs::path&)>& load) {
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path user = UserFolder() / name;
    if (fs::is_regular_file(user, ec)) candidates.push_back(user);
    candidates.push_back(ShippedDataFolder() / name);

    TProgramFileLoad result;
    for (const fs::path& file : candidates) {
        try {
            load(file);
            result.loaded = true;
            return result;
        } catch (const std::exception& e) {
            if (result.problem.empty())
                result.problem = "The " + std::string(what) + " \"" + file.string() + "\" could not be read (" +
                                 e.what() + "). ";
        }
    }
    return result;
}

TAtomicFileWriter::TAtomicFileWriter(const fs::path& path) : path_(path) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    tmp_ = path;
    tmp_ += ".tmp" + std::to_string(::getpid());
    file_ = std::fopen(tmp_.c_str(), "wb");
    if (file_ == nullptr) error_ = "Cannot create file: " + path_.string();
}

TAtomicFileWriter::~TAtomicFileWriter() { Abandon(); }

void TAtomicFileWriter::Fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + ": " + path_.string();
    Abandon();
}

bool TAtomicFileWriter::Write(const void* data, std::size_t size) {
    if (!Ok()) return false;
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) {
        Fail("Cannot write file");
        return false;
    }
    return true;
}

bool TAtomicFileWriter::Commit() {
    if (!Ok()) {
        Abandon();
        return false;
    }
    const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        Fail("Cannot write file");
        return false;
    }
    std::error_code ec;
    fs::rename(tmp_, path_, ec);
    if (ec) {
        Fail("Cannot replace file");
        return false;
    }
    tmp_.clear();
    return true;
}

void TAtomicFileWriter::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tmp_.empty()) {
        std::error_code ec;
        fs::remove(tmp_, ec);
        tmp_.clear();
    }
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    TAtomicFileWriter writer(path);
    if (writer.Write(bytes) && writer.Commit()) return true;
    if (error) *error = writer.Error();
    return false;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::string data;
    if (!ec) data.reserve(static_cast<std::size_t>(size));
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    bytes = std::move(data);
    return true;
}

}  // namespace qm

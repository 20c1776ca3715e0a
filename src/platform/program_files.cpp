#include "platform/program_files.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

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

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + path.string();
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("Cannot create file");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return fail("Cannot write file");
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail("Cannot replace file");
    }
    return true;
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

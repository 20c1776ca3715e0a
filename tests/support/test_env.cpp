#include "support/test_env.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifndef QM_BUILD_DATA_DIR
#define QM_BUILD_DATA_DIR ""
#endif
#ifndef QM_TESTS_DIR
#define QM_TESTS_DIR ""
#endif

namespace qm::test {

namespace fs = std::filesystem;

namespace {
fs::path MakeTempFolder(const char* prefix) {
    static std::mt19937_64 gen(std::random_device{}());
    for (;;) {
        fs::path p = fs::temp_directory_path() /
                     (std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(gen() % 1000000000));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p;
    }
}
}  // namespace

void PrepareTestEnvironment() {
    static const fs::path home = MakeTempFolder("qmtest-home-");
    ::setenv("QUILLOMAR_HOME", home.c_str(), 1);
    if (!std::getenv("QUILLOMAR_DATA") && *QM_BUILD_DATA_DIR) ::setenv("QUILLOMAR_DATA", QM_BUILD_DATA_DIR, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(home, ec);
    });
}

fs::path TestDataDir() { return fs::path(QM_TESTS_DIR) / "data"; }
fs::path TestData(const std::string& name) { return TestDataDir() / name; }

TempDir::TempDir() : path_(MakeTempFolder("qmtest-")) {}
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace qm::test

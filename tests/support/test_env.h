#pragma once
#include <filesystem>
#include <string>

namespace qm::test {

// Points QUILLOMAR_HOME at a fresh temporary folder and QUILLOMAR_DATA at the build's
// data folder; sets QT_QPA_PLATFORM=offscreen unless set.
void PrepareTestEnvironment();

// The folder of the test fixtures (tests/data).
std::filesystem::path TestDataDir();
std::filesystem::path TestData(const std::string& name);

// A fresh temporary folder removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file (test helper).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace qm::test

// Opening a 1,000,000-triangle ASCII STL file as the program opens it, beside admesh
// reading the same file. The file (a wavy sheet of 500 x 1000 quads, two triangles each,
// written by the program's own STL writer, about 220 MB) is made once in the temporary
// folder ($TMPDIR; /dev/shm keeps it off the disk).
//
//   BM_OpenStl       the loading dispatch: kind detection, the text read into lines, the
//                    STL reader (counter "triangles");
//   BM_AdmeshNoCheck `admesh --no-check FILE`: admesh reads the file and prints its size
//                    and facet count, without repairs;
//   BM_AdmeshExact   `admesh --exact FILE`: admesh also matches the shared edges.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui_services.h"
#include "readers/register_readers.h"
#include "render/stlsurfaces_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

constexpr int kRows = 500;
constexpr int kColumns = 1000;

class QuietUi : public qm::UiServices {
public:
    void ShowMessage(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

const std::filesystem::path& StlFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillomar_bench_1M_triangles.stl";
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > 200'000'000 && !ec) return path;
        qm::TStlSurface sheet;
        const auto at = [](int i, int j) {
            const double x = 0.1 * j;
            const double y = 0.1 * i;
            return qm::TVect{x, y, std::sin(x) * std::cos(y)};
        };
        for (int i = 0; i < kRows; ++i)
            for (int j = 0; j < kColumns; ++j) {
                sheet.AddTriangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
                sheet.AddTriangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        sheet.WriteToFile(path.string(), false);
        return path;
    }();
    return file;
}

void BM_OpenStl(benchmark::State& state) {
    const std::filesystem::path& file = StlFile();
    qm::RegisterAllReaders();
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    std::int32_t triangles = 0;
    for (auto _ : state) {
        qm::TResultData store;
        std::string error;
        if (!qm::LoadFileIntoStore(store, file, qm::jftUnknown, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        triangles = store.Job(0).MainGeometry().FstlSurface->Count();
    }
    state.counters["triangles"] = triangles;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

void RunAdmesh(benchmark::State& state, const std::string& option) {
    const std::filesystem::path& file = StlFile();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string command = "admesh " + option + " '" + file.string() + "'";
        std::FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            state.SkipWithError("admesh did not start");
            return;
        }
        long facets = 0;
        char line[512];
        while (std::fgets(line, sizeof line, out) != nullptr) {
            long original = 0;
            if (std::sscanf(line, "Number of facets : %ld", &original) == 1) facets = original;
        }
        if (pclose(out) != 0) {
            state.SkipWithError("admesh failed (is Debian's admesh installed?)");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["triangles"] = static_cast<double>(facets);
    }
}

void BM_AdmeshNoCheck(benchmark::State& state) { RunAdmesh(state, "--no-check"); }
void BM_AdmeshExact(benchmark::State& state) { RunAdmesh(state, "--exact"); }

}  // namespace

BENCHMARK(BM_OpenStl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AdmeshNoCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_AdmeshExact)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Loading a big output file into the line list, against a plain count of its lines
// (a read + memchr loop, as `wc -l` does it) on the same file.
//
// The file is generated once in a temporary folder and removed at exit; its size in
// MiB comes from QM_BENCH_LINELIST_MB (default 1024, about 12 million lines of
// Gaussian-like text). Both benchmarks read it from the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"

namespace {

namespace fs = std::filesystem;

// One chunk of output-like text, repeated to the wanted size.
std::string MakeChunk() {
    std::string chunk;
    char line[256];
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int block = 0; block < 2000; ++block) {
        chunk += " ---------------------------------------------------------------------\n";
        chunk += " Center     Atomic      Atomic             Coordinates (Angstroms)\n";
        chunk += " Number     Number       Type             X           Y           Z\n";
        chunk += " ---------------------------------------------------------------------\n";
        for (int atom = 1; atom <= 30; ++atom) {
            std::snprintf(line, sizeof line, "   %4d          %2d           0       %9.6f   %9.6f   %9.6f\n", atom,
                          1 + static_cast<int>(next() % 17), (next() - 32768) / 9000.0, (next() - 32768) / 9000.0,
                          (next() - 32768) / 9000.0);
            chunk += line;
        }
        chunk += " ---------------------------------------------------------------------\n";
        std::snprintf(line, sizeof line, " SCF Done:  E(RB3LYP) =  -%10.9f     A.U. after   %2d cycles\n",
                      1000.0 + next() / 100.0, 8 + static_cast<int>(next() % 12));
        chunk += line;
        chunk += "\n";
        std::snprintf(line, sizeof line, " Maximum Force            0.%06d     0.000450     NO \n", next() % 1000000);
        chunk += line;
    }
    return chunk;
}

class BigFile {
public:
    BigFile() {
        long mb = 1024;
        if (const char* env = std::getenv("QM_BENCH_LINELIST_MB")) mb = std::max(1L, std::atol(env));
        folder_ = fs::temp_directory_path() / ("qm_bench_linelist_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "big_output.log";
        const std::string chunk = MakeChunk();
        const std::uint64_t want = static_cast<std::uint64_t>(mb) << 20;
        std::ofstream out(path_, std::ios::binary);
        std::uint64_t written = 0;
        while (written + chunk.size() <= want) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            written += chunk.size();
        }
        const std::size_t rest = chunk.rfind('\n', static_cast<std::size_t>(want - written));
        if (rest != std::string::npos) {
            out.write(chunk.data(), static_cast<std::streamsize>(rest + 1));
            written += rest + 1;
        }
        size_ = written;
    }
    ~BigFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& path() const { return path_; }
    std::uint64_t size() const { return size_; }

private:
    fs::path folder_;
    fs::path path_;
    std::uint64_t size_ = 0;
};

BigFile& File() {
    static BigFile file;
    return file;
}

// Lines of a file by read() into one reused buffer and memchr, as `wc -l` counts.
std::uint64_t CountLines(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::vector<char> buffer(std::size_t{1} << 20);
    std::uint64_t lines = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        const char* p = buffer.data();
        const char* const end = p + n;
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(lf) + 1;
        }
    }
    ::close(fd);
    return lines;
}

// Resident memory of the process in MiB (0 when unknown).
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

void BM_CountLinesReadMemchr(benchmark::State& state) {
    const BigFile& file = File();
    std::uint64_t lines = 0;
    for (auto _ : state) {
        lines = CountLines(file.path());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_LineListLoadFromFile(benchmark::State& state) {
    const BigFile& file = File();
    int lines = 0;
    double before = 0, loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before = ResidentMiB();
        state.ResumeTiming();
        qm::TEAnsiStringList list;
        if (list.LoadFromFile(file.path()) != qm::TLoadStatus::Complete) state.SkipWithError("load did not complete");
        lines = list.Count();
        benchmark::DoNotOptimize(list[lines / 2]);
        state.PauseTiming();  // measuring and freeing the list are not part of the load
        loaded = ResidentMiB();
        list.Clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["file_MiB"] = static_cast<double>(file.size()) / (1 << 20);
    state.counters["list_MiB"] = loaded - before;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

}  // namespace

BENCHMARK(BM_CountLinesReadMemchr)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LineListLoadFromFile)->Unit(benchmark::kMillisecond)->Iterations(5);

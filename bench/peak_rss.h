#pragma once
// The process's peak resident memory (Linux), for benchmarks that report it.
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench_rss {

// Resets the peak resident memory of the process; false when it cannot.
inline bool ResetPeakRss() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    return static_cast<bool>(refs);
}

// The peak resident memory of the process in MiB (VmHWM), 0 when unknown.
inline double PeakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

}  // namespace bench_rss

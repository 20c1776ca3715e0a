#pragma once
// What the reading benchmarks share: a UiServices that shows nothing, and the process's
// peak resident size.
#include <sys/resource.h>

#include <string>

#include "platform/ui_services.h"

namespace bench_quiet {

class QuietUi : public qm::UiServices {
public:
    void ShowMessage(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

// The peak resident size of the process so far, MiB.
inline double PeakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench_quiet

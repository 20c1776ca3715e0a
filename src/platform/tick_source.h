#pragma once
// The one millisecond tick source of the program (monotonic, wraps like a 32-bit
// counter). Soft time limits and throttles read it; tests replace it.
#include <cstdint>
#include <functional>

namespace qm {

std::uint32_t GetTickCount();
// Replaces the tick source; an empty function restores the system clock.
void SetTickSource(std::function<std::uint32_t()> source);

// A tick source for tests: time moves only when told.
class ManualTicks {
public:
    explicit ManualTicks(std::uint32_t start = 1000) : now_(start) {
        SetTickSource([this] { return now_; });
    }
    ~ManualTicks() { SetTickSource({}); }
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;
    void Advance(std::uint32_t ms) { now_ += ms; }
    std::uint32_t Now() const { return now_; }

private:
    std::uint32_t now_;
};

}  // namespace qm

#include "platform/random_source.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace qm {

namespace {
std::uint64_t StartSeed() {
    if (const char* env = std::getenv("QUILLOMAR_SEED"); env && *env) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(env, &end, 10);
        if (end && *end == '\0') return v;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(StartSeed());
    return engine;
}
}  // namespace

double Random() {
    // 53 random bits: uniform on [0, 1), never 1.
    return static_cast<double>(Engine()() >> 11) * 0x1.0p-53;
}

void SetRandomSeed(std::uint64_t seed) { Engine().seed(seed); }

void Randomize() { Engine().seed(StartSeed()); }

}  // namespace qm

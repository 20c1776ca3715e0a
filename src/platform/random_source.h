#pragma once
// The one uniform pseudo-random generator of the program, on [0, 1). Seeded from the
// clock, or from the environment variable QUILLOMAR_SEED when it is set, so that runs
// under test are reproducible.
#include <cstdint>

namespace qm {

double Random();
// Reseeds the generator (tests, or a fixed sequence on request).
void SetRandomSeed(std::uint64_t seed);
// Seeds as at start: from QUILLOMAR_SEED when set, else from the clock.
void Randomize();

}  // namespace qm

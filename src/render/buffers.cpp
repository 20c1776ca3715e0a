// The circle profile table.
#include "render/buffers.h"

#include <cmath>

namespace qm {

std::array<float, RadBufferSize> radbuffer{};
bool RadBufferFilled = false;

void FillRadBuffer() {
    for (int i = 0; i < RadBufferSize; ++i) {
        const double a = (i - 4999.5) / 4999.5;
        const double h = 1.0 - a * a;
        radbuffer[static_cast<std::size_t>(i)] = static_cast<float>(h > 0.0 ? std::sqrt(h) : 0.0);
    }
}

void PrepareRadBuffer() {
    if (RadBufferFilled) return;
    FillRadBuffer();
    RadBufferFilled = true;
}

}  // namespace qm

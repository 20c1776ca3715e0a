#pragma once
// The inclusive integer rectangle of the 32-bit bitmap's operations.
#include <cstdint>

namespace qm {

// Begx..Lastx by Begy..Lasty, all bounds included.
struct TMyRect {
    std::int32_t Begx = 0;
    std::int32_t Lastx = 0;
    std::int32_t Begy = 0;
    std::int32_t Lasty = 0;

    std::int32_t GetWidth() const { return Lastx - Begx + 1; }
    std::int32_t GetHeight() const { return Lasty - Begy + 1; }
    void SetVals(std::int32_t newbegx, std::int32_t newlastx, std::int32_t newbegy, std::int32_t newlasty) {
        Begx = newbegx;
        Lastx = newlastx;
        Begy = newbegy;
        Lasty = newlasty;
    }
    friend bool operator==(const TMyRect&, const TMyRect&) = default;
};

constexpr TMyRect CreateMyRect(std::int32_t begx, std::int32_t lastx, std::int32_t begy, std::int32_t lasty) {
    return {begx, lastx, begy, lasty};
}

}  // namespace qm

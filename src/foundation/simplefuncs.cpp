#include "foundation/simplefuncs.h"

#include <bit>
#include <numbers>

#include "foundation/qm_exception.h"
#include "platform/random_source.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Beyond this distance from the target range the angle loops below would take too many
// steps (or never end for huge values), so the angle is reduced in one step first.
constexpr double kLoopLimit = 64 * std::numbers::pi;

// Adds 2 pi to x while x < ref.
double RaiseAbove(double x, double ref) {
    if (!(ref - x <= kLoopLimit)) {
        if (!std::isfinite(x) || !std::isfinite(ref)) return std::nan("");
        x = ref + SafeFrac((x - ref) / kTwoPi) * kTwoPi;
    }
    while (x < ref) x += kTwoPi;
    return x;
}

}  // namespace

void GetInterval(const double* values, std::int32_t count, double /*perc*/, double& min, double& max) {
    min = 1e9;
    max = -1e9;
    if (!values) count = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (values[i] < min) min = values[i];
        if (values[i] > max) max = values[i];
    }
    if (min < -1) min = -1;
    if (max > 1) max = 1;
}

std::int32_t GetIntRandom(std::int32_t n) {
    if (n < 1) return 0;
    for (;;) {
        const double r = std::floor(Random() * n);
        if (r < n) return static_cast<std::int32_t>(r);
    }
}

std::int32_t RandomInteger(std::int32_t n) { return GetIntRandom(n); }

std::int32_t FloatToIntWithRegistry(double value, bool hireg) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto half = static_cast<std::uint32_t>(hireg ? bits >> 32 : bits & 0xFFFFFFFFu);
    return std::bit_cast<std::int32_t>(half);
}

double IntToFloatWithRegistry(std::int32_t lo, std::int32_t hi) {
    const std::uint64_t bits = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(hi)) << 32) |
                               std::bit_cast<std::uint32_t>(lo);
    return std::bit_cast<double>(bits);
}

double MyArctan(double y, double x) {
    const double a = std::atan2(y, x);
    // atan2 gives -pi for a negative zero y on the negative x axis.
    return a <= -kPi ? kPi : a;
}

void SetAngleStandardFromMinPiToPi(double& ang) {
    if (!(std::fabs(ang) <= kLoopLimit)) {
        if (!std::isfinite(ang)) {
            ang = std::nan("");
            return;
        }
        ang = std::remainder(ang, kTwoPi);
    }
    while (ang > kPi) ang -= kTwoPi;
    while (ang <= -kPi) ang += kTwoPi;
}

double StandardAngleFromMinPiToPi(double ang) {
    SetAngleStandardFromMinPiToPi(ang);
    return ang;
}

double AngleDiff(double ang1, double ang2) { return StandardAngleFromMinPiToPi(ang2 - ang1); }

double MidAngle(double ang1, double ang2) { return ang1 + AngleDiff(ang1, ang2) / 2; }

bool AngleInRange(double ang1, double ang2, double ang) {
    if (AngleDiff(ang1, ang2) < 0) std::swap(ang1, ang2);
    ang2 = RaiseAbove(ang2, ang1);
    ang = RaiseAbove(ang, ang1);
    return ang1 < ang && ang < ang2;
}

void MyAssertProc(std::string_view message, std::string_view filename, std::int32_t linenumber,
                  const void* /*address*/) {
    // The file name without its folders, as the program's own units are named.
    if (const auto slash = filename.find_last_of("/\\"); slash != std::string_view::npos)
        filename.remove_prefix(slash + 1);
    std::string text = "Algorithm assert error: ";
    text += message;
    text += ' ';
    text += filename;
    text += ", line ";
    text += std::to_string(linenumber);
    Ui().ShowError(text);
    throw EAssertionFailed(text);
}

void SafeSleep(std::uint32_t ms) { SleepWithMessages(ms); }

void CopyStringToClipboard(const std::string& str) { Ui().SetClipboardText(str); }

void STBeep() { Ui().Beep(); }

}  // namespace qm

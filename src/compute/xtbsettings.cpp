/*
 * Turns the texts typed in the xtb dialogs into checked values or new texts, with an empty
 * optional or false telling the caller that the input was refused. Scan text is first parsed whole
 * and then line by line, and each angle value that qualifies goes through CleanAngleValue. The
 * charge, multiplicity and step functions all read their numbers through EditInteger. No state is
 * kept between calls.
 */
#include "compute/xtbsettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "compute/progcomputation_u.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

constexpr std::array<double, 13> kAngleMarks = {0, 45, 60, 90, 120, 135, 180, -45, -60, -90, -120, -135, -180};
constexpr double kAngleMarkReach = 1.5;

bool BlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

double CleanAngleValue(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    // No break is needed: neighbouring marks are at least 15 degrees apart and the reach is 1.5,
    // so a value already moved cannot match a second mark.
    for (const double mark : kAngleMarks)
        if (std::fabs(degrees - mark) < kAngleMarkReach) degrees = mark;
    return degrees;
}

std::optional<std::vector<std::string>> CleanScanAnglesText(const std::vector<std::string>& lines) {
    TPESScanParamsList all;
    // The whole text is parsed first, so one bad line refuses everything before any line is
    // rewritten.
    if (!all.UpdateFromStringList(lines)) return std::nullopt;
    std::vector<std::string> cleaned;
    cleaned.reserve(lines.size());
    for (const std::string& line : lines) {
        TPESScanParamsList one;
        // A line is rewritten only if it parses alone to exactly one parameter that has explicit
        // values and is no distance. Others are copied untouched, so the output keeps one line per
        // input line.
        if (BlankLine(line) || !one.UpdateFromStringList({line}) || one.Count() != 1 || one[0].autoval ||
            one[0].vari.typ == vtRange) {
            cleaned.push_back(line);
            continue;
        }
        const TPESScanParam& param = one[0];
        const double coef = param.vari.GetRadToGradCoefIfNeeded();
        cleaned.push_back(AtomNumbers(param.vari, "  ") + "  s  " + FloatToStr(CleanAngleValue(param.beg * coef)) +
                          "  " + std::to_string(param.stepscount) + "  " + FloatToStr(param.step * coef));
    }
    return cleaned;
}

std::optional<std::int32_t> EditInteger(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) return std::nullopt;
    return value;
}

bool CheckChargeMult(const std::string& chargetext, const std::string& multtext, std::int32_t& charge,
                     std::int32_t& multiplicity, std::string& message) {
    const std::optional<std::int32_t> c = EditInteger(chargetext);
    const std::optional<std::int32_t> m = EditInteger(multtext);
    if (!c) {
        message = "The charge must be a whole number.";
        return false;
    }
    if (!m || *m < 1) {
        message = "The multiplicity must be a whole number of at least 1.";
        return false;
    }
    // Written only after both checks pass, so a refusal leaves the caller's values as they were.
    charge = *c;
    multiplicity = *m;
    return true;
}

std::optional<std::string> StepEditInteger(const std::string& text, std::int32_t tag, std::int32_t minimum) {
    const std::optional<std::int32_t> value = EditInteger(text);
    if (!value) return std::nullopt;
    // Added in 64 bits, so stepping up from 2147483647 is clamped rather than overflowing. With
    // minimum 1, text "1" and tag -1 give "1".
    const std::int64_t next = static_cast<std::int64_t>(*value) + tag;
    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
    return std::to_string(std::clamp<std::int64_t>(next, minimum, top));
}

}  // namespace qm

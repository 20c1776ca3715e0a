#pragma once
// What the three xtb settings dialogs compute, without their windows: the angle
// cleaning of the scan-parameter text, the check of the charge and multiplicity typed,
// the "+" and "-" steps of their edits, and the force-constant choices.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The force constants the scan dialog offers; "1.0" is chosen when it is made.
inline constexpr std::array<const char*, 5> ForceConstantItems = {"0.01", "0.1", "1.0", "5.0", "20.0"};
inline constexpr int ForceConstantDefaultItem = 2;

// An angle (degrees) brought into -180..180 and moved onto the first of 0, 45, 60, 90,
// 120, 135, 180, -45, -60, -90, -120, -135, -180 that lies less than 1.5 from it (so
// 59.0 gives 60, 178.6 gives 180, 243.3 gives -116.7).
double CleanAngleValue(double degrees);
// The scan-parameter text with the first value of every angle and dihedral line that
// scans cleaned (its own number of values and increment kept); distance lines, fixed
// lines and blank lines stay as they are. None, after the parser's message, for a text
// that does not parse.
std::optional<std::vector<std::string>> CleanScanAnglesText(const std::vector<std::string>& lines);

// The integer of an edit (blanks at both ends ignored); none for anything else.
std::optional<std::int32_t> EditInteger(const std::string& text);
// Charge and multiplicity typed into the charge-and-multiplicity dialog: both must be
// integers and the multiplicity at least 1; otherwise the message says which is wrong
// and neither is taken.
bool CheckChargeMult(const std::string& chargetext, const std::string& multtext, std::int32_t& charge,
                     std::int32_t& multiplicity, std::string& message);
// The text of an edit after its "+" (tag 1) or "-" (tag -1) button: the integer plus the
// tag, never below `minimum`; none (nothing changes) when the edit holds no integer.
std::optional<std::string> StepEditInteger(const std::string& text, std::int32_t tag, std::int32_t minimum);

}  // namespace qm

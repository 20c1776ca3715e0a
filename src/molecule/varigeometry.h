#pragma once
// Geometric parameters: the distance of two atoms, the bond angle of three and the
// dihedral angle of four, as values and as texts. Atom numbers are 0-based inside and
// 1-based in every text; angles are radians inside and degrees in every text.
//
// Text forms:
//   name                 "R(1-2)", "A(1-2-3)", "D(1-2-3-4)"
//   name with value      "R(1-2)=1.089", "A(1-2-3)=109.5"
//   name with branches   "a((5,6)-1-2-3-(4))": the atoms moving with the first atom and
//                        with the last one, when the parameter is changed
//   brief name           "R12", "A123", "R1_10", "D3_10_11_12"
//
// The parsers raise qm::Exception("Incorrect parameters string!") on a malformed text;
// a text that names fewer atoms than its type needs, or an atom number below 1, is
// malformed. Number conversion errors propagate as qm::EConvertError.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/arrays.h"

namespace qm {

enum TVariType : std::uint8_t { vtRange, vtAngle, vtAngle2, vtOneAtom, vtUnknown };

// Unit word per parameter type, in enumeration order.
inline constexpr std::array<std::string_view, 5> VariTypeUnitsStGradsStr{"Angs", "Degrees", "Degrees", "?", "?"};

// The number of atoms of a type: 2, 3, 4, and 0 for the last two types.
constexpr std::int32_t VariTypeDigsCount(TVariType typ) noexcept {
    switch (typ) {
        case vtRange: return 2;
        case vtAngle: return 3;
        case vtAngle2: return 4;
        default: return 0;
    }
}

// From the inner value to the printed one: 1 for a distance, degrees per radian otherwise.
double VariPrintoutRecountCoef(TVariType typ) noexcept;

struct TVariInfo {
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;  // angle vertex is num2; a dihedral turns about num2-num3
    std::int32_t num4 = 0;

    bool IsAngle() const noexcept { return typ != vtRange; }
    // The ordinal of the type plus 2.
    std::int32_t sfNumsCount() const noexcept { return static_cast<std::int32_t>(typ) + 2; }
    double GetRadToGradCoefIfNeeded() const noexcept;
    // Same type and the same atoms in the same order.
    bool Equal(const TVariInfo& othervari) const noexcept;
    // "R(1-2)", "A(1-2-3)", "D(1-2-3-4)"; empty for the other types.
    std::string GetName() const;
    // The name, "=" and the value in angstrom ("%.3f") or degrees ("%.1f").
    std::string GetNameWithValue(double value) const;
    // Finds a parameter written anywhere in a line ("scan R(1-2) 10 steps") and takes its
    // type and atoms. On success `begpos` is the 1-based column of the type letter and
    // `lastpos` that of the ")". A text with no "(", no ")" after it or a wrong number of
    // atoms shows "Problems with reading descriptions of a geometrical parameter." when
    // `showerrmessage`; a "(" at the start or after another letter gives false silently.
    // Once the type letter is read it is kept even when the atoms are not.
    bool UpdateFromStringFreeFormat(std::string_view str, bool showerrmessage, std::int32_t& begpos,
                                    std::int32_t& lastpos);
};

// A parameter with the atoms that move with its first atom (branch 1) and with its last
// atom (branch 2) when it is changed.
struct TFullVari {
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;
    std::int32_t num4 = 0;
    TIntArray branch1;
    TIntArray branch2;
};

// The object form of TFullVari.
class TCFullVari {
public:
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;
    std::int32_t num4 = 0;
    TIntArray branch1;
    TIntArray branch2;
};

// A parameter with its target: `value` (angstrom or radians), or, when `othervalue` is
// true, the current value of `othervari`.
struct TValuedVari {
    TFullVari vari;
    double value = 0.0;
    bool othervalue = false;
    TFullVari othervari;
};

// Passed where a caller ignores a parameter out-argument.
extern TVariInfo UnusedVariInfo;

// ---- Constructors and copies.

TVariInfo NilVari() noexcept;
TVariInfo RangeVari(std::int32_t num1, std::int32_t num2) noexcept;
TVariInfo AngleVari(std::int32_t num1, std::int32_t num2, std::int32_t num3) noexcept;
TVariInfo Angle2Vari(std::int32_t num1, std::int32_t num2, std::int32_t num3, std::int32_t num4) noexcept;
TVariInfo VariInfo(const TFullVari& vari) noexcept;
TVariInfo VariInfo(const TValuedVari& vari) noexcept;
TVariInfo GetVariInfo(const TFullVari& vari) noexcept;
TVariInfo GetVariInfo(const TValuedVari& vari) noexcept;
// A distance between atoms 0 and 0 with two empty branch lists.
TFullVari NewVari();
// Empties the branch lists of the parameter and, when tied, of the other parameter.
void FreeVari(TValuedVari& vari);

// ---- Queries and texts.

// Same quantity: same type and the same atoms in the same or the reversed order.
bool VariesEqual(const TVariInfo& vari1, const TVariInfo& vari2) noexcept;
std::string VariName(const TVariInfo& vari);
// "r(", "a(" or "d(", with `showbranches` the non-empty branch groups "(5,6)-" before
// and "-(4)" after the atom numbers, then ")".
std::string VariName(const TFullVari& vari, bool showbranches);
// "R12", "A123", "R1_10": "_" stands between two numbers when either is 10 or more; a
// distance is written with its atoms ascending, an angle or dihedral reversed when its
// first atom number is greater than its last.
std::string GetBriefVariName(const TVariInfo& vari);

// ---- Parsers.

// "r(1-2)", "A(1,2,3)", " d(1-2-3-4) ": letter case and surrounding blanks ignored;
// numbers beyond the fourth are ignored.
TVariInfo VariInfoFromString(std::string_view str);
// The same after dropping element symbols in front of atom numbers: "R(C1-H2)".
TVariInfo VariInfoFromStringSkipAtNames(std::string_view str);
// VariInfoFromString that answers false instead of raising; `vari` changes only on success.
bool TryGetVariFromString(std::string_view str, TVariInfo& vari);
// Reads the form VariName writes with branches: "a((5,6)-1-2-3-(4))", "r(1-2-(3,4))".
TFullVari ReadFullVari(std::string_view str);
// "a(1-2-3)=120" (degrees for angles) or a tied form "r(1-2)=r(3-4)"; blanks ignored.
TValuedVari VariFromString(std::string_view str);

}  // namespace qm

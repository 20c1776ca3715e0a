// Reading geometric parameters from texts.
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/varigeometry.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

[[noreturn]] void RaiseIncorrect() { throw Exception("Incorrect parameters string!"); }

std::string Lowered(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = CharToLower(c);
    return r;
}

TVariType TypeOfLetter(char c) {
    switch (CharToLower(c)) {
        case 'r': return vtRange;
        case 'a': return vtAngle;
        case 'd': return vtAngle2;
        default: RaiseIncorrect();
    }
}

// The parts of `s` between the separators (empty parts included).
std::vector<std::string_view> SplitAt(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
            parts.push_back(s.substr(from, i - from));
            from = i + 1;
        }
    return parts;
}

// A 1-based atom number of a text as a 0-based index; numbers below 1 name no atom.
std::int32_t AtomIndexOf(std::int32_t number) {
    if (number < 1) RaiseIncorrect();
    return number - 1;
}

// Fills the atoms of the type from the numbers of `pieces` (each converted as an
// integer); extra pieces beyond the fourth are ignored, too few are refused.
template <class TVari>
void FillNums(TVari& vari, const std::vector<std::string_view>& pieces) {
    const std::size_t needed = static_cast<std::size_t>(VariTypeDigsCount(vari.typ));
    if (pieces.size() < needed) RaiseIncorrect();
    const std::size_t count = pieces.size() < 4 ? pieces.size() : 4;
    std::int32_t values[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) values[i] = StrToInt(pieces[i]);
    for (std::size_t i = 0; i < needed; ++i) AtomIndexOf(values[i]);
    std::int32_t* const nums[4] = {&vari.num1, &vari.num2, &vari.num3, &vari.num4};
    for (std::size_t i = 0; i < count; ++i)
        *nums[i] = values[i] == std::numeric_limits<std::int32_t>::min() ? values[i] : values[i] - 1;
}

// A branch group's inner text: 1-based numbers separated by ",".
TIntArray ReadBranch(std::string_view text) {
    TIntArray branch = SeekSeparateIntDigits(text, ',');
    for (std::int32_t& a : branch) a = AtomIndexOf(a);
    return branch;
}

// Checks the frame "x(" ... ")" of a parameter text and gives its type and inner text.
std::string_view ReadFrame(std::string_view s, TVariType& typ) {
    if (s.size() < 3) RaiseIncorrect();
    typ = TypeOfLetter(s.front());
    if (s[1] != '(' || s.back() != ')') RaiseIncorrect();
    return s.substr(2, s.size() - 3);
}

}  // namespace

TVariInfo VariInfoFromString(std::string_view str) {
    if (str.size() < 3) RaiseIncorrect();
    const std::string s = Lowered(TrimmedView(str));
    TVariInfo vari;
    const std::string_view inner = ReadFrame(s, vari.typ);
    FillNums(vari, SplitAt(inner, "-,"));
    return vari;
}

TVariInfo VariInfoFromStringSkipAtNames(std::string_view str) {
    std::string kept;
    kept.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        const bool beforebracket = i + 1 < str.size() && str[i + 1] == '(';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (beforebracket || !letter) kept += c;
    }
    return VariInfoFromString(kept);
}

bool TryGetVariFromString(std::string_view str, TVariInfo& vari) {
    try {
        vari = VariInfoFromString(str);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TFullVari ReadFullVari(std::string_view str) {
    const std::string s = Lowered(TrimmedView(str));
    TFullVari vari = NewVari();
    std::string_view rest = ReadFrame(s, vari.typ);

    // A leading branch group "(5,6)-" in front of the atom numbers.
    if (!rest.empty() && rest.front() == '(') {
        const std::size_t close = rest.find(')');
        if (close == std::string_view::npos) RaiseIncorrect();
        vari.branch1 = ReadBranch(rest.substr(1, close - 1));
        rest = rest.substr(close + 1);
        if (rest.empty() || rest.front() != '-') RaiseIncorrect();
        rest = rest.substr(1);
    }
    // A trailing branch group "-(4)" after them.
    const std::size_t open = rest.find('(');
    if (open != std::string_view::npos) {
        if (open == 0 || rest[open - 1] != '-' || rest.back() != ')' || rest.size() < open + 2) RaiseIncorrect();
        vari.branch2 = ReadBranch(rest.substr(open + 1, rest.size() - open - 2));
        rest = rest.substr(0, open - 1);
    }
    if (rest.find(')') != std::string_view::npos) RaiseIncorrect();
    FillNums(vari, SplitAt(rest, "-"));
    return vari;
}

TValuedVari VariFromString(std::string_view str) {
    const std::string s = Lowered(CutAllDelaysInString(str));
    const std::size_t eq = s.rfind('=');
    if (s.size() < 6 || eq == std::string::npos) RaiseIncorrect();
    const std::string_view left = std::string_view(s).substr(0, eq);
    const std::string_view right = std::string_view(s).substr(eq + 1);

    TValuedVari result;
    double value = 0.0;
    if (TryStandardStrToFloat(right, value)) {
        result.value = value;
        result.othervalue = false;
    } else {
        result.othervalue = true;
        result.othervari = ReadFullVari(right);
    }
    result.vari = ReadFullVari(left);
    if (result.vari.typ == vtAngle || result.vari.typ == vtAngle2) result.value /= CRadToDegCoef;
    return result;
}

bool TVariInfo::UpdateFromStringFreeFormat(std::string_view str, bool showerrmessage, std::int32_t& begpos,
                                           std::int32_t& lastpos) {
    const auto report = [showerrmessage] {
        if (showerrmessage) Ui().ShowMessage("Problems with reading descriptions of a geometrical parameter.");
    };
    const std::size_t open = str.find('(');
    if (open == std::string_view::npos) {
        report();
        return false;
    }
    if (open == 0) return false;
    switch (str[open - 1]) {
        case 'r':
        case 'R': typ = vtRange; break;
        case 'a':
        case 'A': typ = vtAngle; break;
        case 'd':
        case 'D': typ = vtAngle2; break;
        default: return false;
    }
    const std::size_t close = str.find(')', open + 1);
    if (close == std::string_view::npos) {
        report();
        return false;
    }
    const TIntArray numbers = TryExtractIntValuesFromAnyString(str.substr(open + 1, close - open - 1), false);
    if (numbers.Count() != sfNumsCount()) {
        report();
        return false;
    }
    for (const std::int32_t n : numbers)
        if (n < 1) {
            report();
            return false;
        }
    std::int32_t* const nums[4] = {&num1, &num2, &num3, &num4};
    for (std::int32_t i = 0; i < numbers.Count(); ++i) *nums[i] = numbers[i] - 1;
    begpos = static_cast<std::int32_t>(open);  // 1-based column of the type letter
    lastpos = static_cast<std::int32_t>(close) + 1;
    return true;
}

}  // namespace qm

// Element labels to atom types and back: symbols, GAMESS names, PDB names, charges.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_u.h"

namespace qm {
namespace {

// ---- small byte-text helpers (a blank is any character of code 32 or less) ----

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool Filled(std::string_view s) {
    for (const char c : s)
        if (!IsBlank(c)) return true;
    return false;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToLower(c);
    return out;
}

// The text before its first digit (all of it when there is none).
std::string_view CutBeforeFirstDigit(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (IsDigit(s[i])) return s.substr(0, i);
    return s;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

bool BeginsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Blanks anywhere, digits, and "-" only while no digit has been seen; needs a digit.
bool CanBeInteger(std::string_view s) {
    bool digitseen = false;
    for (const char c : s) {
        if (IsDigit(c))
            digitseen = true;
        else if (c == '-') {
            if (digitseen) return false;
        } else if (!IsBlank(c))
            return false;
    }
    return digitseen;
}

// Blanks, exponent letters, ".", signs and digits; no digit needed.
bool CanBeReal(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!(IsDigit(c) || IsBlank(c) || c == '.' || c == '+' || c == '-' || c == 'd' || c == 'D' ||
              c == 'e' || c == 'E'))
            return false;
    return true;
}

// Optional sign and decimal digits within the 32-bit range; nothing else.
bool StrictToInt(std::string_view s, std::int64_t& value) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    std::int64_t v = 0;
    for (const char c : s) {
        if (!IsDigit(c)) return false;
        v = v * 10 + (c - '0');
        if (v > std::int64_t{INT32_MAX} + 1) return false;
    }
    v = negative ? -v : v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = v;
    return true;
}

// Optional sign, digits with at most one ".", optional exponent "E"/"e" with sign and
// digits; the C-locale form, whatever the user's locale.
bool StrictToFloat(std::string_view s, double& value) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantbeg = i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t expbeg = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == expbeg) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes no "+" and reads the rest in the C locale.
    std::string_view body = s.substr(mantbeg);
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(v)) return false;
    value = (s.front() == '-') ? -v : v;
    return true;
}

// The first type of from..105 whose symbol equals the text; -1 when none.
int FindSymbol(std::string_view text, int from = 0) {
    for (int t = from; t < AtomTypesCount; ++t)
        if (SameText(atomstypenames[t], text)) return t;
    return -1;
}

bool FitsCharge(std::int64_t v) {
    return v >= std::numeric_limits<std::int8_t>::min() && v <= std::numeric_limits<std::int8_t>::max();
}

[[noreturn]] void RaiseIncorrectAtomType() { throw Exception("Incorrect atom type"); }

}  // namespace

// ---------------------------------------------------------------------------------------

std::string AtomTypeName(int type) {
    if (!IsValidAtomType(type)) RaiseIncorrectAtomType();
    return std::string(atomstypenames[type]);
}

std::string GetAtomName(int type, int nameformat, bool uniformlength) {
    if (!IsValidAtomType(type)) return {};
    std::string name;
    std::size_t width = 0;
    if (nameformat == 0) {
        name = atomstypenames[type];
        width = 2;
    } else if (nameformat == 1) {
        name = GamessAtomsNames[type];
        width = 11;
    } else {
        return {};
    }
    if (uniformlength && name.size() < width) name.append(width - name.size(), ' ');
    return name;
}

TAtomType AtomTypeNum(std::string_view name) {
    std::string_view s = Trim(name);
    if (s.size() > 1 && IsBlank(s[1])) s = s.substr(0, 1);
    const int t = FindSymbol(s);
    if (t < 0) RaiseIncorrectAtomType();
    return static_cast<TAtomType>(t);
}

int AtomTypeNumSafe(std::string_view name) {
    if (!Filled(name)) return 0;
    return FindSymbol(Trim(name), 1);
}

TAtomType AtomTypeNumIgnoreDigits(std::string_view label) {
    int onelettermatch = -1;
    for (int t = 0; t < AtomTypesCount; ++t) {
        const std::string_view symbol = atomstypenames[t];
        if (!BeginsWithText(label, symbol)) continue;
        if (symbol.size() == 2) return static_cast<TAtomType>(t);
        if (onelettermatch < 0) onelettermatch = t;
    }
    if (onelettermatch < 0) RaiseIncorrectAtomType();
    return static_cast<TAtomType>(onelettermatch);
}

TAtomType AtomTypeNumInPDB(std::string_view name, bool babelformat) {
    std::string_view s = Trim(name);
    if (s.empty()) return 0;
    if (s.size() > 1) {
        const bool secondcounts = babelformat ? IsLower(s[1]) : IsLetter(s[1]);
        if (!secondcounts) s = s.substr(0, 1);
    }
    if (s.size() > 2) s = s.substr(0, 2);
    const int t = AtomTypeNumSafe(s);
    return t < 0 ? TAtomType{0} : static_cast<TAtomType>(t);
}

bool StringCanBeAtom(std::string_view text) {
    const std::string lower = LowerCase(text);
    const std::string_view s = CutBeforeFirstDigit(Trim(lower));
    return FindSymbol(s) >= 0;
}

bool StringIsAtom(std::string_view text) {
    std::int64_t v = 0;
    if (CanBeInteger(text) && StrictToInt(text, v)) return true;
    return FindSymbol(CutBeforeFirstDigit(text)) >= 0;
}

int GamessAtomTypeSafe(std::string_view name) {
    const std::string_view s = Trim(name);
    if (s.size() <= 1 || s.size() > 15) return -1;
    for (int t = 0; t < AtomTypesCount; ++t)
        if (SameText(GamessAtomsNames[t], s)) return t;
    return -1;
}

// ---------------------------------------------------------------------------------------

bool TryGetAtomCharge(std::string_view label, std::int8_t& charge) {
    charge = 0;
    const std::string_view trimmed = Trim(label);

    // A number: the charge itself, rounded half to even when it is real. A number that
    // does not fit the charge is no charge.
    std::int64_t iv = 0;
    if (CanBeInteger(trimmed) && StrictToInt(trimmed, iv)) {
        if (FitsCharge(iv)) {
            charge = static_cast<std::int8_t>(iv);
            return true;
        }
    } else {
        double fv = 0;
        if (CanBeReal(trimmed) && StrictToFloat(trimmed, fv)) {
            const double r = std::nearbyint(fv);
            if (r >= std::numeric_limits<std::int8_t>::min() && r <= std::numeric_limits<std::int8_t>::max()) {
                charge = static_cast<std::int8_t>(r);
                return true;
            }
        }
    }

    // A symbol before the first digit; an 8-character label is kept whole.
    std::string s = LowerCase(trimmed.size() == 8 ? trimmed : CutBeforeFirstDigit(trimmed));
    if (s.size() > 1 && s[0] == 'z' && s[1] != 'n' && s[1] != 'r') s.erase(0, 1);  // "zC" is carbon
    const int t = FindSymbol(s);
    if (t >= 0) {
        charge = static_cast<std::int8_t>(t);
        return true;
    }

    // An 8-character label whose characters 4..8 begin a GAMESS name ("C1-CARBO").
    if (s.size() == 8) {
        const std::string_view tail = std::string_view(s).substr(3, 5);
        for (int g = 0; g < AtomTypesCount; ++g) {
            const std::string_view gname = GamessAtomsNames[g];
            if (SameText(gname.substr(0, 5), tail)) {
                charge = static_cast<std::int8_t>(g);
                return true;
            }
        }
    }
    return false;
}

int GetAtomCharge(std::string_view label) {
    std::int8_t charge = 0;
    if (!TryGetAtomCharge(label, charge)) throw Exception("Invalid atom name (" + std::string(label) + ").");
    return charge;
}

int SafeGetAtomCharge(std::string_view label) {
    const std::string s = LowerCase(Trim(label));
    if (s.empty()) return 0;
    const int t = FindSymbol(s);
    if (t >= 0) return t;
    if (!IsDigit(s.front())) {
        for (const std::string_view exot : exotatomnames)
            if (SameText(exot, s)) return -2;
        return 0;
    }
    std::int8_t charge = 0;
    return TryGetAtomCharge(s, charge) ? charge : -1;
}

}  // namespace qm

// Reading gross-formula texts typed by the user, and the formula text of count arrays.
#include <cctype>
#include <limits>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_brutto.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr const char* kIncorrectFormula = "Gross formula incorrect.";
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The type whose symbol equals the text (case ignored), or -1.
int SymbolType(std::string_view symbol) {
    if (symbol.empty()) return -1;
    for (int t = 0; t <= MaxAtomType; ++t)
        if (SameTextAscii(atomstypenames[static_cast<std::size_t>(t)], symbol)) return t;
    return -1;
}

// The pieces of a formula text: each begins at an upper-case letter, or, in a text
// without upper-case letters, ends after each run of digits. False when the text holds
// upper-case letters but does not begin with one.
bool CutIntoPieces(std::string_view text, std::vector<std::string_view>& pieces) {
    bool anyupper = false;
    for (const char c : text) anyupper = anyupper || IsUpper(c);
    if (anyupper) {
        if (!IsUpper(text.front())) return false;
        std::size_t start = 0;
        for (std::size_t i = 1; i <= text.size(); ++i)
            if (i == text.size() || IsUpper(text[i])) {
                pieces.push_back(text.substr(start, i - start));
                start = i;
            }
        return true;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool runends = IsDigit(text[i]) && (i + 1 == text.size() || !IsDigit(text[i + 1]));
        if (runends) {
            pieces.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return true;
}

// Symbol and count of one piece; false when either is not right.
bool ReadPiece(std::string_view piece, int& type, std::int32_t& count) {
    std::size_t firstdigit = 0;
    while (firstdigit < piece.size() && !IsDigit(piece[firstdigit])) ++firstdigit;
    type = SymbolType(piece.substr(0, firstdigit));
    if (type < 0) return false;
    const std::string_view rest = piece.substr(firstdigit);
    if (rest.empty()) {
        count = 1;
        return true;
    }
    return TryStandardStrToInt(rest, count);
}

std::int32_t AddCounts(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    if (sum > kInt32Max) return kInt32Max;
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

TIntArray ZeroCounts() {
    TIntArray counts;
    counts.SetCount(AtomTypesCount);
    return counts;
}

}  // namespace

TBruttoArrayBig GetBruttoArrayFromString(std::string_view text, bool withx) {
    TBruttoArrayBig res;
    const std::string trimmed = CuttenString(text);
    if (trimmed.empty()) return res;
    const auto fail = [&res]() {
        Ui().ShowMessage(kIncorrectFormula);
        return res;
    };
    for (const char c : trimmed)
        if (!IsLetter(c) && !IsDigit(c)) return fail();
    std::vector<std::string_view> pieces;
    if (!CutIntoPieces(trimmed, pieces)) return fail();
    for (const std::string_view piece : pieces) {
        int type = 0;
        std::int32_t count = 0;
        if (!ReadPiece(piece, type, count)) return fail();
        std::int32_t& slot = res.farr[static_cast<std::size_t>(type)];
        const std::int64_t sum = std::int64_t{slot} + count;
        if (sum > kInt32Max) return fail();
        slot = static_cast<std::int32_t>(sum);
    }
    if (!withx) res.farr[0] = 0;
    return res;
}

TBruttoArrayCompact GetBruttoArrayCompFromString(std::string_view text, bool withx) {
    return GetBruttoArrayFromString(text, withx).GetAsCompactArray();
}

void DivideAtomsLabels(std::string_view text, std::vector<std::string>& labels, std::vector<std::string>& digits) {
    labels.clear();
    digits.clear();
    std::size_t i = 0;
    while (i < text.size() && !IsLetter(text[i])) ++i;
    if (i == text.size()) {
        digits.emplace_back(text);
        return;
    }
    while (i < text.size()) {
        std::size_t labelend = i + 1;
        if (labelend < text.size() && static_cast<unsigned char>(text[labelend]) >= static_cast<unsigned char>('a'))
            ++labelend;
        labels.emplace_back(text.substr(i, labelend - i));
        std::size_t next = labelend;
        while (next < text.size() && !IsLetter(text[next])) ++next;
        digits.emplace_back(text.substr(labelend, next - labelend));
        i = next;
    }
}

TIntArray StrToBrutto(std::string_view text) {
    std::vector<std::string> labels, digits;
    DivideAtomsLabels(text, labels, digits);
    TIntArray counts = ZeroCounts();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const TAtomType type = AtomTypeNum(labels[i]);
        const std::int32_t count = digits[i].empty() ? 1 : StrToInt(digits[i]);
        counts[type] = AddCounts(counts[type], count);
    }
    return counts;
}

void StrToBruttoRanges(std::string_view text, TIntArray& minnums, TIntArray& maxnums) {
    std::vector<std::string> labels, digits;
    DivideAtomsLabels(text, labels, digits);
    TIntArray mins = ZeroCounts();
    TIntArray maxs = ZeroCounts();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const TAtomType type = AtomTypeNum(labels[i]);
        const std::string range = CuttenString(digits[i]);
        if (range == "*") {
            mins[type] = 0;
            maxs[type] = kInt32Max;
        } else if (const std::size_t dash = range.find('-'); dash != std::string::npos) {
            const std::string lower = CuttenString(std::string_view(range).substr(0, dash));
            const std::string upper = CuttenString(std::string_view(range).substr(dash + 1));
            mins[type] = lower == "*" ? 0 : StrToInt(lower);
            maxs[type] = upper == "*" ? kInt32Max : StrToInt(upper);
        } else {
            const std::int32_t n = StrToInt(range);
            mins[type] = n;
            maxs[type] = n;
        }
    }
    minnums = std::move(mins);
    maxnums = std::move(maxs);
}

std::string GetBruttoName(const TIntArray& counts, bool withx) {
    return TBruttoArrayCompact::CreateFromAtomsArray(counts, withx).GetAsStr();
}

}  // namespace qm

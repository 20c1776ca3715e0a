// Symmetry-operation components, folding into the cell and the cut of coincident atoms.
#include "structfiles/symmetry_ops.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/withtextsimple.h"
#include "molecule/MolData_crystal_grid.h"
#include "molecule/MolData_u.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// One component of an operation

void GetDigitBorders(std::string_view str, std::int32_t charpos, std::int32_t& begpos,
                     std::int32_t& lastpos) noexcept {
    const auto len = static_cast<std::int32_t>(str.size());
    const auto at = [&](std::int32_t pos) { return str[static_cast<std::size_t>(pos - 1)]; };
    begpos = 1;
    lastpos = len;
    for (std::int32_t i = std::min(charpos, len); i >= 1; --i)
        if (!CharIsDigit(at(i))) {
            begpos = i + 1;
            break;
        }
    for (std::int32_t i = std::max(charpos, 1); i <= len; ++i)
        if (!CharIsDigit(at(i))) {
            lastpos = i - 1;
            break;
        }
}

namespace {

// The value of the characters first..last (1-based) of a text of digits and one point.
double RunValue(std::string_view s, std::int32_t first, std::int32_t last) noexcept {
    double value = 0;
    if (last < first) return value;
    const char* b = s.data() + (first - 1);
    std::from_chars(b, s.data() + last, value);
    return value;
}

// Reads the number that starts at `pos` (a digit, or a point before a digit): digits,
// an optional decimal part, an optional "/" and denominator digits. `pos` moves past it.
double ReadSymNumber(std::string_view s, std::int32_t& pos) noexcept {
    const auto len = static_cast<std::int32_t>(s.size());
    const auto at = [&](std::int32_t p) { return p >= 1 && p <= len ? s[static_cast<std::size_t>(p - 1)] : '\0'; };
    const std::int32_t first = pos;
    std::int32_t last = pos - 1;
    std::int32_t beg = 0;
    if (CharIsDigit(at(pos))) GetDigitBorders(s, pos, beg, last);
    if (at(last + 1) == '.') {
        last += 1;
        if (CharIsDigit(at(last + 1))) GetDigitBorders(s, last + 1, beg, last);
    }
    double value = RunValue(s, first, last);
    pos = last + 1;
    if (at(pos) == '/' && CharIsDigit(at(pos + 1))) {
        std::int32_t denlast = 0;
        GetDigitBorders(s, pos + 1, beg, denlast);
        const double denominator = RunValue(s, pos + 1, denlast);
        value = denominator != 0 ? value / denominator : 0;
        pos = denlast + 1;
    }
    return value;
}

}  // namespace

void GetSymVal(std::string_view symdigitstr, TVect& multvals, double& addval) {
    multvals = TVect{};
    addval = 0;
    std::string s;
    s.reserve(symdigitstr.size());
    for (const char c : symdigitstr)
        if (!CharIsBlank(c)) s += CharToLower(c);
    const auto len = static_cast<std::int32_t>(s.size());
    const auto at = [&](std::int32_t p) { return p >= 1 && p <= len ? s[static_cast<std::size_t>(p - 1)] : '\0'; };
    const auto axis = [&](char c) -> double* {
        switch (c) {
            case 'x': return &multvals.x;
            case 'y': return &multvals.y;
            case 'z': return &multvals.z;
            default: return nullptr;
        }
    };
    double sign = 1;
    std::int32_t pos = 1;
    while (pos <= len) {
        const char c = at(pos);
        if (c == '+') {
            ++pos;
            continue;
        }
        if (c == '-') {
            sign = -sign;
            ++pos;
            continue;
        }
        bool hasnumber = false;
        double number = 1;
        if (CharIsDigit(c) || (c == '.' && CharIsDigit(at(pos + 1)))) {
            number = ReadSymNumber(s, pos);
            hasnumber = true;
            if (at(pos) == '*') ++pos;
        }
        if (double* coef = axis(at(pos))) {
            *coef += sign * number;
            ++pos;
        } else if (hasnumber) {
            addval += sign * number;
        } else {
            ++pos;  // a character of no term
        }
        sign = 1;
    }
}

bool ParseSymOpText(std::string_view text, TSymOpRec& op) {
    op = TSymOpRec{};
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ',') {
            parts.push_back(TrimmedView(text.substr(start, i - start)));
            start = i + 1;
        }
    if (parts.size() != 3) return false;
    GetSymVal(parts[0], op.multx, op.addx);
    GetSymVal(parts[1], op.multy, op.addy);
    GetSymVal(parts[2], op.multz, op.addz);
    return true;
}

TSymOpRec IdentitySymOp() noexcept {
    TSymOpRec op;
    op.multx = {1, 0, 0};
    op.multy = {0, 1, 0};
    op.multz = {0, 0, 1};
    return op;
}

// ---------------------------------------------------------------------------------------
// Folding

double PosFrac(double val) noexcept {
    if (val >= 0) return val - std::trunc(val);
    const double w = val - std::nearbyint(val) + 3;
    return w - std::trunc(w);
}

void FoldFracCoords(TMolDataSource& mol) noexcept {
    for (TAtomInfo& atom : mol.Atoms()) atom.Pos = {PosFrac(atom.Pos.x), PosFrac(atom.Pos.y), PosFrac(atom.Pos.z)};
}

double FracEdgeDistance(double a, double b) noexcept {
    const double d = std::fabs(a - b);
    return d > 0.5 ? 1.0 - d : d;
}

// ---------------------------------------------------------------------------------------
// Coincident atoms

TBoolArray FindCoincidentFracAtoms(const TMolDataSource& mol, double tolerance, bool sametype, bool keeplast) {
    const std::int32_t n = mol.AtomsCount();
    TBoolArray flags;
    flags.SetCount(n);
    if (!(tolerance > 0)) return flags;
    const auto coincide = [tolerance](const TVect& p, const TVect& q) {
        return FracEdgeDistance(p.x, q.x) < tolerance && FracEdgeDistance(p.y, q.y) < tolerance &&
               FracEdgeDistance(p.z, q.z) < tolerance;
    };
    detail::TAtomCellGrid grid = detail::TAtomCellGrid::Periodic(tolerance);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t i = keeplast ? n - 1 - k : k;
        const TAtomInfo& atom = mol.Atom(i);
        const std::int32_t type = sametype ? atom.AtomType : 0;
        detail::TAtomCellGrid::Cell cell;
        if (!grid.CellOf(atom.Pos, cell)) continue;  // a position that is not finite matches nothing
        bool found = false;
        grid.ForNeighbours(type, cell, [&](std::int32_t other) {
            if (!found && coincide(mol.Atom(other).Pos, atom.Pos)) found = true;
            return !found;
        });
        flags[i] = found;
        // The grid wants ascending numbers within a cell only for its visiting order;
        // any match ends the visit, so the walking direction does not matter.
        grid.Insert(type, cell, i);
    }
    return flags;
}

// ---------------------------------------------------------------------------------------
// Settings

namespace {

TCrystalCutSettingsSource& SettingsSource() {
    static TCrystalCutSettingsSource source;
    return source;
}

}  // namespace

TCrystalCutSettingsSource SetCrystalCutSettingsSource(TCrystalCutSettingsSource source) {
    TCrystalCutSettingsSource old = std::move(SettingsSource());
    SettingsSource() = std::move(source);
    return old;
}

TCrystalCutSettings CrystalCutSettings() {
    const TCrystalCutSettingsSource& source = SettingsSource();
    return source ? source() : TCrystalCutSettings{};
}

}  // namespace qm

// Symmetry-operation components, folding into the cell and the cut of coincident atoms.
#include "structfiles/symmetry_ops.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/withtextsimple.h"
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

namespace {

// The atoms of a molecule sorted into m x m x m cells of the unit cell (counting sort),
// so that the atoms near a fractional position are found by looking into the one to
// three cells per axis that a tolerance below 1/m reaches.
class TFracCellGrid {
public:
    TFracCellGrid(const TMolDataSource& mol, std::int64_t m) : fm(m) {
        const std::int32_t n = mol.AtomsCount();
        fcellof.assign(static_cast<std::size_t>(n), -1);
        fstarts.assign(static_cast<std::size_t>(m * m * m + 1), 0);
        for (std::int32_t i = 0; i < n; ++i) {
            const TVect& p = mol.Atom(i).Pos;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
            const std::int64_t cell = (Index(p.x) * fm + Index(p.y)) * fm + Index(p.z);
            fcellof[static_cast<std::size_t>(i)] = cell;
            ++fstarts[static_cast<std::size_t>(cell) + 1];
        }
        for (std::size_t c = 1; c < fstarts.size(); ++c) fstarts[c] += fstarts[c - 1];
        forder.resize(static_cast<std::size_t>(fstarts.back()));
        std::vector<std::int32_t> fill(fstarts.begin(), fstarts.end() - 1);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int64_t cell = fcellof[static_cast<std::size_t>(i)];
            if (cell >= 0) forder[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = i;
        }
    }

    bool Placed(std::int32_t atom) const noexcept { return fcellof[static_cast<std::size_t>(atom)] >= 0; }

    // Calls visit(atom) for the atoms of every cell within `reach` of the position in
    // each axis (round the cell edge) until visit returns true; true when it did.
    template <class Visit>
    bool AnyNear(const TVect& p, double reach, Visit&& visit) const {
        std::int64_t xs[3], ys[3], zs[3];
        const int nx = Cells(p.x, reach, xs), ny = Cells(p.y, reach, ys), nz = Cells(p.z, reach, zs);
        for (int a = 0; a < nx; ++a)
            for (int b = 0; b < ny; ++b)
                for (int c = 0; c < nz; ++c) {
                    const auto cell = static_cast<std::size_t>((xs[a] * fm + ys[b]) * fm + zs[c]);
                    for (std::int32_t k = fstarts[cell]; k < fstarts[cell + 1]; ++k)
                        if (visit(forder[static_cast<std::size_t>(k)])) return true;
                }
        return false;
    }

private:
    std::int64_t Index(double v) const noexcept {
        const auto i = static_cast<std::int64_t>(std::floor(PosFrac(v) * static_cast<double>(fm)));
        return std::clamp<std::int64_t>(i, 0, fm - 1);
    }
    std::int64_t Wrap(std::int64_t i) const noexcept { return ((i % fm) + fm) % fm; }
    // The distinct cells of an axis between v - reach and v + reach.
    int Cells(double v, double reach, std::int64_t* out) const noexcept {
        const double f = PosFrac(v);
        const auto lo = static_cast<std::int64_t>(std::floor((f - reach) * static_cast<double>(fm)));
        const auto hi = static_cast<std::int64_t>(std::floor((f + reach) * static_cast<double>(fm)));
        int count = 0;
        for (std::int64_t i = lo; i <= hi && count < 3; ++i) {
            const std::int64_t w = Wrap(i);
            if (std::find(out, out + count, w) == out + count) out[count++] = w;
        }
        return count;
    }

    std::int64_t fm;
    std::vector<std::int64_t> fcellof;   // the cell of each atom, -1 for none
    std::vector<std::int32_t> fstarts;   // the first place of each cell in forder
    std::vector<std::int32_t> forder;    // the atoms cell by cell
};

}  // namespace

TBoolArray FindCoincidentFracAtoms(const TMolDataSource& mol, double tolerance, bool sametype, bool keeplast) {
    const std::int32_t n = mol.AtomsCount();
    TBoolArray flags;
    flags.SetCount(n);
    if (!(tolerance > 0) || n < 2) return flags;
    // About one atom per cell, and cells no narrower than the tolerance.
    const double bytolerance = std::floor(1.0 / tolerance);
    const auto m = static_cast<std::int64_t>(std::max(1.0, std::min(bytolerance, std::ceil(std::cbrt(n)))));
    const TFracCellGrid grid(mol, m);
    // A margin for the rounding of the cell bounds.
    const double reach = tolerance * (1 + 1e-9) + 1e-12;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!grid.Placed(i)) continue;
        const TAtomInfo& atom = mol.Atom(i);
        flags[i] = grid.AnyNear(atom.Pos, reach, [&](std::int32_t j) {
            if (keeplast ? j <= i : j >= i) return false;
            const TAtomInfo& other = mol.Atom(j);
            if (sametype && other.AtomType != atom.AtomType) return false;
            return FracEdgeDistance(atom.Pos.x, other.Pos.x) < tolerance &&
                   FracEdgeDistance(atom.Pos.y, other.Pos.y) < tolerance &&
                   FracEdgeDistance(atom.Pos.z, other.Pos.z) < tolerance;
        });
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

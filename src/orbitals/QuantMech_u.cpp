// Basis-function components: the tables of orders, labels and normalisation factors, the
// spherical components through the Cartesian ones, and the label look-ups.
#include "orbitals/QuantMech_u.h"

#include <cctype>
#include <cmath>

namespace qm {

namespace {

// Extent of the factor tables and the bound that ValidType checks. Type 6 (I) therefore fails
// ValidType, and the functions that test it return their neutral value instead of indexing past a
// table.
constexpr std::int32_t kShellTypes = 6;

bool ValidType(std::int32_t typenum) noexcept { return typenum >= 0 && typenum < kShellTypes; }

// The upper bound depends on the spherical flag: a D component with subnum 5 is valid as Cartesian
// (6 components) but not as spherical (5).
bool ValidComponent(const TOrbitalType& orbtype) noexcept {
    return ValidType(orbtype.typenum) && orbtype.subnum >= 0 &&
           orbtype.subnum < ShellComponentsCount(orbtype.typenum, orbtype.Internal);
}

// ---------------------------------------------------------------------------------------
// Normalisation factors of the components relative to x^l, by shell type and subnum.

constexpr double kSqrt3 = 1.7320508075688772;

// Each factor is sqrt((2l-1)!! / ((2a-1)!! (2b-1)!! (2c-1)!!)) for the monomial x^a y^b z^c. For
// xxy that is sqrt(15 / 3) = sqrt(5), for xyz sqrt(15). The subnum ranges follow the order of
// orbpowersgamess, so a change of that order must be repeated here.
std::array<std::array<double, MaxCartComponents>, kShellTypes> MakeCartesianFactors() {
    std::array<std::array<double, MaxCartComponents>, kShellTypes> f{};
    // Pure powers, S, P and the unused tail of each row keep the factor 1, so the lines below set
    // only the mixed monomials.
    for (auto& row : f) row.fill(1.0);
    for (std::int32_t s = 3; s <= 5; ++s) f[2][s] = kSqrt3;
    for (std::int32_t s = 3; s <= 8; ++s) f[3][s] = std::sqrt(5.0);
    f[3][9] = std::sqrt(15.0);
    for (std::int32_t s = 3; s <= 8; ++s) f[4][s] = std::sqrt(7.0);
    for (std::int32_t s = 9; s <= 11; ++s) f[4][s] = std::sqrt(35.0) / kSqrt3;
    for (std::int32_t s = 12; s <= 14; ++s) f[4][s] = std::sqrt(35.0);
    for (std::int32_t s = 3; s <= 8; ++s) f[5][s] = 3.0;
    for (std::int32_t s = 9; s <= 14; ++s) f[5][s] = std::sqrt(63.0) / kSqrt3;
    for (std::int32_t s = 15; s <= 17; ++s) f[5][s] = std::sqrt(63.0);
    for (std::int32_t s = 18; s <= 20; ++s) f[5][s] = std::sqrt(105.0);
    return f;
}

// These factors belong to the scaling of the rows in kSolidHarmonics, not to the harmonics in
// general. D+2 is stored there as x^2 - y^2 and so needs sqrt(3) / 2; if a row were multiplied by
// 2, its factor here would have to be halved. The m = 0 rows have the coefficient 1 on z^l and
// keep the factor 1.
std::array<std::array<double, MaxSphComponents>, kShellTypes> MakeSphericalFactors() {
    std::array<std::array<double, MaxSphComponents>, kShellTypes> f{};
    for (auto& row : f) row.fill(1.0);
    f[2][1] = f[2][2] = f[2][4] = kSqrt3;
    f[2][3] = kSqrt3 / 2;
    f[3][1] = f[3][2] = kSqrt3 / std::sqrt(8.0);
    f[3][3] = std::sqrt(15.0) / 2;
    f[3][4] = std::sqrt(15.0);
    f[3][5] = f[3][6] = std::sqrt(5.0) / std::sqrt(8.0);
    f[4][1] = f[4][2] = std::sqrt(10.0);
    f[4][3] = f[4][4] = std::sqrt(5.0);
    f[4][5] = f[4][6] = std::sqrt(35.0) / std::sqrt(8.0);
    f[4][7] = f[4][8] = std::sqrt(35.0) / 2;
    f[5][1] = f[5][2] = std::sqrt(15.0);
    // The m = +-2 and +-4 factors of H are sqrt(420) and sqrt(315) exactly; the rounded
    // values 20.5 and 17.75 would mis-normalise those components.
    f[5][3] = f[5][4] = std::sqrt(420.0);
    f[5][5] = f[5][6] = std::sqrt(17.5);
    f[5][7] = f[5][8] = std::sqrt(315.0);
    f[5][9] = f[5][10] = std::sqrt(31.5);
    return f;
}

// Built on first use, so that no static initialisation order matters.
const std::array<std::array<double, MaxCartComponents>, kShellTypes>& CartesianFactors() {
    static const auto factors = MakeCartesianFactors();
    return factors;
}

// Kept apart from Tables(), because AdditionNormCoef reads these factors while the
// TQuantMechTables object is still being constructed.
const std::array<std::array<double, MaxSphComponents>, kShellTypes>& SphericalFactors() {
    static const auto factors = MakeSphericalFactors();
    return factors;
}

// ---------------------------------------------------------------------------------------
// The unnormalised real solid harmonics over the Cartesian monomials.

struct TTerm {
    // One summand: coef times the monomial with the exponents x, y and z.
    double coef;
    std::int8_t x, y, z;
};

// One harmonic, addressed by its shell type l and its spherical subnum. Only the first count terms
// are meaningful; the remaining ones are zero-filled and must not be read, since they would pass
// for the monomial 1.
struct TSphericalRow {
    std::int8_t l;
    std::int8_t subnum;
    std::array<TTerm, 6> terms;
    std::int8_t count;
};

// Rows for D, F, G and H, 5 + 7 + 9 + 11 = 32 of them; S and P have none because their spherical
// components are the Cartesian ones. Every row carries its own l and subnum, so the order of rows
// does not matter, but the exponents of each term must add up to l, or MakeRawCoefs finds no
// Cartesian component for it.
constexpr std::array<TSphericalRow, 32> kSolidHarmonics{{
    {2, 0, {{{-0.5, 2, 0, 0}, {-0.5, 0, 2, 0}, {1, 0, 0, 2}}}, 3},
    {2, 1, {{{1, 1, 0, 1}}}, 1},
    {2, 2, {{{1, 0, 1, 1}}}, 1},
    {2, 3, {{{1, 2, 0, 0}, {-1, 0, 2, 0}}}, 2},
    {2, 4, {{{1, 1, 1, 0}}}, 1},
    {3, 0, {{{1, 0, 0, 3}, {-1.5, 2, 0, 1}, {-1.5, 0, 2, 1}}}, 3},
    {3, 1, {{{-1, 3, 0, 0}, {-1, 1, 2, 0}, {4, 1, 0, 2}}}, 3},
    {3, 2, {{{-1, 0, 3, 0}, {-1, 2, 1, 0}, {4, 0, 1, 2}}}, 3},
    {3, 3, {{{1, 2, 0, 1}, {-1, 0, 2, 1}}}, 2},
    {3, 4, {{{1, 1, 1, 1}}}, 1},
    {3, 5, {{{1, 3, 0, 0}, {-3, 1, 2, 0}}}, 2},
    {3, 6, {{{-1, 0, 3, 0}, {3, 2, 1, 0}}}, 2},
    {4, 0, {{{0.375, 4, 0, 0}, {0.375, 0, 4, 0}, {1, 0, 0, 4}, {0.75, 2, 2, 0}, {-3, 2, 0, 2}, {-3, 0, 2, 2}}}, 6},
    {4, 1, {{{-0.75, 3, 0, 1}, {1, 1, 0, 3}, {-0.75, 1, 2, 1}}}, 3},
    {4, 2, {{{-0.75, 0, 3, 1}, {1, 0, 1, 3}, {-0.75, 2, 1, 1}}}, 3},
    {4, 3, {{{-0.25, 4, 0, 0}, {0.25, 0, 4, 0}, {1.5, 2, 0, 2}, {-1.5, 0, 2, 2}}}, 4},
    {4, 4, {{{-0.5, 3, 1, 0}, {-0.5, 1, 3, 0}, {3, 1, 1, 2}}}, 3},
    {4, 5, {{{1, 3, 0, 1}, {-3, 1, 2, 1}}}, 2},
    {4, 6, {{{-1, 0, 3, 1}, {3, 2, 1, 1}}}, 2},
    {4, 7, {{{0.25, 4, 0, 0}, {0.25, 0, 4, 0}, {-1.5, 2, 2, 0}}}, 3},
    {4, 8, {{{1, 3, 1, 0}, {-1, 1, 3, 0}}}, 2},
    {5, 0, {{{1, 0, 0, 5}, {1.875, 4, 0, 1}, {1.875, 0, 4, 1}, {-5, 2, 0, 3}, {-5, 0, 2, 3}, {3.75, 2, 2, 1}}}, 6},
    {5, 1, {{{0.125, 5, 0, 0}, {0.125, 1, 4, 0}, {1, 1, 0, 4}, {0.25, 3, 2, 0}, {-1.5, 3, 0, 2}, {-1.5, 1, 2, 2}}}, 6},
    {5, 2, {{{0.125, 0, 5, 0}, {0.125, 4, 1, 0}, {1, 0, 1, 4}, {0.25, 2, 3, 0}, {-1.5, 0, 3, 2}, {-1.5, 2, 1, 2}}}, 6},
    {5, 3, {{{-0.125, 4, 0, 1}, {0.125, 0, 4, 1}, {0.25, 2, 0, 3}, {-0.25, 0, 2, 3}}}, 4},
    {5, 4, {{{-0.25, 3, 1, 1}, {-0.25, 1, 3, 1}, {0.5, 1, 1, 3}}}, 3},
    {5, 5, {{{-0.125, 5, 0, 0}, {0.375, 1, 4, 0}, {0.25, 3, 2, 0}, {1, 3, 0, 2}, {-3, 1, 2, 2}}}, 5},
    {5, 6, {{{0.125, 0, 5, 0}, {-0.375, 4, 1, 0}, {-0.25, 2, 3, 0}, {-1, 0, 3, 2}, {3, 2, 1, 2}}}, 5},
    {5, 7, {{{0.125, 4, 0, 1}, {0.125, 0, 4, 1}, {-0.75, 2, 2, 1}}}, 3},
    {5, 8, {{{0.5, 3, 1, 1}, {-0.5, 1, 3, 1}}}, 2},
    {5, 9, {{{0.125, 5, 0, 0}, {0.625, 1, 4, 0}, {-1.25, 3, 2, 0}}}, 3},
    {5, 10, {{{0.125, 0, 5, 0}, {0.625, 4, 1, 0}, {-1.25, 2, 3, 0}}}, 3},
}};

// The internal subnum of the Cartesian component x^a y^b z^c of shell type l, or -1.
std::int32_t CartesianSubnum(std::int32_t l, std::int32_t a, std::int32_t b, std::int32_t c) noexcept {
    // The first six entries of OrbDegs are the Cartesian counts, so the search ends before the
    // zero padding of a short shell. For l = 2 and exponents 1, 1, 0 it stops at k = 3, the xy
    // component.
    for (std::int32_t k = 0; k < OrbDegs[static_cast<std::size_t>(l)]; ++k) {
        const TOrbPowers& p = orbpowersgamess[static_cast<std::size_t>(l * MaxCartComponents + k)];
        if (p.x == a && p.y == b && p.z == c) return k;
    }
    return -1;
}

TGaussInternalFuncsCoefs MakeRawCoefs() {
    // Value-initialised to zero, so monomials that a harmonic does not contain, and the whole of
    // the S and P blocks, stay 0.
    TGaussInternalFuncsCoefs t{};
    for (const TSphericalRow& row : kSolidHarmonics)
        for (std::int8_t i = 0; i < row.count; ++i) {
            const TTerm& term = row.terms[static_cast<std::size_t>(i)];
            // The result is used as an index without a test for -1, which relies on the terms of
            // kSolidHarmonics having total degree l. The D-2 term 1, 1, 0 lands in t[2][4][3].
            const std::int32_t k = CartesianSubnum(row.l, term.x, term.y, term.z);
            t[static_cast<std::size_t>(row.l)][static_cast<std::size_t>(row.subnum)][static_cast<std::size_t>(k)] =
                term.coef;
        }
    return t;
}

// ---------------------------------------------------------------------------------------
// Label tables

struct TNameTables {
    // The index is the shell type in gamess and orca. In gauss, entries 0 to 5 are Cartesian and
    // the spherical entry of type t sits at t + 6, an offset that GaussOrbType relies on.
    std::array<TOrbCoordNames, 6> gamess{};
    std::array<TOrbCoordNames, 12> gauss{};
    std::array<TOrbCoordNames, 6> orca{};
};

// For labels already listed by internal subnum. The length comes from the first label alone, so a
// table searched through FindLabel must have labels of equal length, or the longer and shorter
// ones would never be found. The views refer to string literals, which outlive the tables.
template <std::size_t N>
TOrbCoordNames MakeEntry(const std::array<std::string_view, N>& names) {
    TOrbCoordNames entry;
    entry.count = static_cast<std::int32_t>(N);
    entry.length = static_cast<std::int32_t>(names[0].size());
    for (std::size_t i = 0; i < N; ++i) entry.names[i] = names[i];
    return entry;
}

// Labels given in a program's printed order, stored at the internal subnum that the
// position table gives.
template <std::size_t N>
TOrbCoordNames MakeEntryInOrder(const std::array<std::string_view, N>& printed,
                                const std::array<std::int32_t, N>& order) {
    // Here order must be a permutation of 0 to N - 1; a repeated subnum would overwrite one label
    // and leave another slot empty. In the F shell the fourth printed label, XYY, has order[3] = 5
    // and so goes to names[5], the slot whose exponents are 1, 2, 0.
    TOrbCoordNames entry;
    entry.count = static_cast<std::int32_t>(N);
    entry.length = static_cast<std::int32_t>(printed[0].size());
    for (std::size_t k = 0; k < N; ++k) entry.names[static_cast<std::size_t>(order[k])] = printed[k];
    return entry;
}

// Fills the label tables of the three programs.
void PrepareOrbCoordsNames(TNameTables& t) {
    using A1 = std::array<std::string_view, 1>;
    using A3 = std::array<std::string_view, 3>;
    using A5 = std::array<std::string_view, 5>;
    using A6 = std::array<std::string_view, 6>;
    using A7 = std::array<std::string_view, 7>;
    using A9 = std::array<std::string_view, 9>;
    using A10 = std::array<std::string_view, 10>;
    using A11 = std::array<std::string_view, 11>;
    using A15 = std::array<std::string_view, 15>;
    using A21 = std::array<std::string_view, 21>;

    // The S label is empty because OrbTypeName appends the label to the shell letter;
    // GamessOrbType therefore handles the text "S" itself.
    t.gamess[0] = MakeEntry(A1{""});
    t.gamess[1] = MakeEntry(A3{"X", "Y", "Z"});
    t.gamess[2] = MakeEntry(A6{"XX", "YY", "ZZ", "XY", "XZ", "YZ"});
    t.gamess[3] = MakeEntry(A10{"XXX", "YYY", "ZZZ", "XXY", "XXZ", "YYX", "YYZ", "ZZX", "ZZY", "XYZ"});
    t.gamess[4] = MakeEntry(A15{"XXXX", "YYYY", "ZZZZ", "XXXY", "XXXZ", "YYYX", "YYYZ", "ZZZX", "ZZZY", "XXYY",
                                "XXZZ", "YYZZ", "XXYZ", "YYXZ", "ZZXY"});
    t.gamess[5] = MakeEntry(A21{"XXXXX", "YYYYY", "ZZZZZ", "XXXXY", "XXXXZ", "YYYYX", "YYYYZ",
                                "ZZZZX", "ZZZZY", "XXXYY", "XXXZZ", "YYYXX", "YYYZZ", "ZZZXX",
                                "ZZZYY", "XXXYZ", "YYYXZ", "ZZZXY", "XXYYZ", "XXZZY", "YYZZX"});

    t.gauss[0] = MakeEntry(A1{"S"});
    t.gauss[1] = MakeEntry(A3{"PX", "PY", "PZ"});
    t.gauss[2] = MakeEntry(A6{"XX", "YY", "ZZ", "XY", "XZ", "YZ"});
    // Spelling differs between programs as well as order: subnum 5 is XYY here and YYX in the
    // GAMESS table. A label must be looked up in the table of the program that printed it.
    t.gauss[3] =
        MakeEntryInOrder(A10{"XXX", "YYY", "ZZZ", "XYY", "XXY", "XXZ", "XZZ", "YZZ", "YYZ", "XYZ"}, FOrbsGaussOrder);
    t.gauss[4] = MakeEntryInOrder(A15{"ZZZZ", "YZZZ", "YYZZ", "YYYZ", "YYYY", "XZZZ", "XYZZ", "XYYZ", "XYYY",
                                      "XXZZ", "XXYZ", "XXYY", "XXXZ", "XXXY", "XXXX"},
                                  GOrbsGaussOrder);
    t.gauss[5] = MakeEntryInOrder(A21{"ZZZZZ", "YZZZZ", "YYZZZ", "YYYZZ", "YYYYZ", "YYYYY", "XZZZZ",
                                      "XYZZZ", "XYYZZ", "XYYYZ", "XYYYY", "XXZZZ", "XXYZZ", "XXYYZ",
                                      "XXYYY", "XXXZZ", "XXXYZ", "XXXYY", "XXXXZ", "XXXXY", "XXXXX"},
                                  HOrbsGaussOrder);
    // Spherical S and P are the Cartesian ones.
    t.gauss[6] = t.gauss[0];
    t.gauss[7] = t.gauss[1];
    // From D on the labels run through m = 0, +1, -1, +2, -2 and so on, the same subnum order as
    // the rows of kSolidHarmonics.
    t.gauss[8] = MakeEntry(A5{"D 0", "D+1", "D-1", "D+2", "D-2"});
    t.gauss[9] = MakeEntry(A7{"F 0", "F+1", "F-1", "F+2", "F-2", "F+3", "F-3"});
    t.gauss[10] = MakeEntry(A9{"G 0", "G+1", "G-1", "G+2", "G-2", "G+3", "G-3", "G+4", "G-4"});
    t.gauss[11] = MakeEntry(A11{"H 0", "H+1", "H-1", "H+2", "H-2", "H+3", "H-3", "H+4", "H-4", "H+5", "H-5"});

    t.orca[0] = MakeEntry(A1{"s"});
    t.orca[1] = MakeEntry(A3{"px", "py", "pz"});
    // The D labels name the harmonics in subnum order m = 0, +1, -1, +2, -2. They differ in
    // length, so the length field, 3 from "dz2", does not hold for "dx2y2"; OrcaOrbType for this
    // reason calls Find directly.
    t.orca[2] = MakeEntry(A5{"dz2", "dxz", "dyz", "dx2y2", "dxy"});
    t.orca[3] = MakeEntry(A7{"f0", "f+1", "f-1", "f+2", "f-2", "f+3", "f-3"});
    t.orca[4] = MakeEntry(A9{"g0", "g+1", "g-1", "g+2", "g-2", "g+3", "g-3", "g+4", "g-4"});
    t.orca[5] = MakeEntry(A11{"h0", "h+1", "h-1", "h+2", "h-2", "h+3", "h-3", "h+4", "h-4", "h+5", "h-5"});
}

// Multiplies every entry [l][j][k] once by AdditionNormCoef(l, j, spherical) /
// AdditionNormCoef(l, k, Cartesian): afterwards the table expresses each normalised
// spherical component through the normalised Cartesian components.
void RecountGaussInternalFuncsCoefs(TGaussInternalFuncsCoefs& t) {
    // S and P are skipped, as their blocks are all zero. In the D+2 row, the raw 1 and -1 on xx
    // and yy are multiplied by (sqrt(3) / 2) / 1 and become 0.866 and -0.866; in the D-2 row, the
    // 1 on xy is multiplied by sqrt(3) / sqrt(3) and stays 1.
    for (std::int32_t l = 2; l < kShellTypes; ++l)
        for (std::int32_t j = 0; j < ShellComponentsCount(l, true); ++j)
            for (std::int32_t k = 0; k < ShellComponentsCount(l, false); ++k)
                t[static_cast<std::size_t>(l)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] *=
                    AdditionNormCoef(l, j, true) / AdditionNormCoef(l, k, false);
}

// The unit's tables built on first use, in the order the program needs: the labels,
// then the renormalised spherical table.
struct TQuantMechTables {
    TNameTables names;
    // Must be declared before coefs: members are initialised in declaration order, and coefs
    // starts as a copy of raw.
    TGaussInternalFuncsCoefs raw;
    TGaussInternalFuncsCoefs coefs;

    // Nothing called from here may use Tables() or an accessor built on it, since entering a
    // function-local static again during its own initialisation is undefined. The renormalisation
    // runs on the copy, which leaves raw as MakeRawCoefs produced it.
    TQuantMechTables() : raw(MakeRawCoefs()), coefs(raw) {
        PrepareOrbCoordsNames(names);
        RecountGaussInternalFuncsCoefs(coefs);
    }
};

// The public table accessors share this one object, so the first request for any of them builds
// them all.
const TQuantMechTables& Tables() {
    static const TQuantMechTables tables;
    return tables;
}

// Whether entry `index` has the label's length and holds it; true with the subnum.
template <std::size_t N>
bool FindLabel(const std::array<TOrbCoordNames, N>& entries, std::size_t index, std::string_view label,
               std::int32_t& subnum) noexcept {
    const TOrbCoordNames& entry = entries[index];
    // On a length mismatch subnum is left untouched, otherwise it receives the result of Find,
    // possibly -1; callers read it only after a true result.
    if (entry.length != static_cast<std::int32_t>(label.size())) return false;
    subnum = entry.Find(label);
    return subnum >= 0;
}

// An exponent of 0 gives 1 even for x = 0, so GetOrbitalSumxyz keeps the right factors for a point
// on a coordinate plane or at the centre.
double Power(double x, std::int32_t n) noexcept {
    double r = 1;
    for (std::int32_t i = 0; i < n; ++i) r *= x;
    return r;
}

// The mixed monomials of one total degree that pass `keep`.
template <class Keep>
void FillMixedDegree(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t degree, Keep keep) noexcept {
    for (std::int32_t i = 0; i <= degree; ++i)
        for (std::int32_t j = 0; i + j <= degree; ++j) {
            // The third exponent is fixed by the other two, so each monomial of this degree is
            // visited once.
            const std::int32_t k = degree - i - j;
            const std::int32_t nonzero = (i > 0) + (j > 0) + (k > 0);
            // Pure powers have a single nonzero exponent and are the inputs of the product below,
            // so they are left alone.
            if (nonzero < 2 || !keep(k)) continue;
            const auto ui = static_cast<std::size_t>(i);
            const auto uj = static_cast<std::size_t>(j);
            const auto uk = static_cast<std::size_t>(k);
            // An unmarked element keeps whatever an earlier point left there. GetOrbitalSum does
            // not look at need, so the monomial of each component to be evaluated must have been
            // marked.
            if (!need[ui][uj][uk]) continue;
            // An exponent of 0 reads vals[0][0][0], which must therefore hold 1 beforehand. With x
            // = 2 and y = 3, the element [2][1][0] becomes 4 * 3 * 1 = 12.
            vals[ui][uj][uk] = vals[ui][0][0] * vals[0][uj][0] * vals[0][0][uk];
        }
}

// Degrees 2..5 formed for maxdeg: 2 when > 1, 3 when > 2, 4 when > 3, 5 when >= 5.
template <class Keep>
void FillMixed(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t maxdeg, Keep keep) noexcept {
    // The cap at 5 keeps the exponents inside the arrays, whose extent is 6, for a larger maxdeg;
    // a maxdeg below 2 forms nothing.
    for (std::int32_t degree = 2; degree <= 5 && degree <= maxdeg; ++degree)
        FillMixedDegree(vals, need, degree, keep);
}

}  // namespace

// ---------------------------------------------------------------------------------------

const std::array<TOrbPowers, 6 * MaxCartComponents> orbpowersgamess{{
    // S
    {0, 0, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    // P: x, y, z
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    // D: xx, yy, zz, xy, xz, yz
    {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {}, {}, {},
    // F: xxx, yyy, zzz, xxy, xxz, xyy, yyz, xzz, yzz, xyz
    {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {2, 1, 0}, {2, 0, 1}, {1, 2, 0}, {0, 2, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 1}, {},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    // G: x4, y4, z4, x3y, x3z, xy3, y3z, xz3, yz3, x2y2, x2z2, y2z2, x2yz, xy2z, xyz2
    {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {3, 1, 0}, {3, 0, 1}, {1, 3, 0}, {0, 3, 1}, {1, 0, 3}, {0, 1, 3}, {2, 2, 0},
    {2, 0, 2}, {0, 2, 2}, {2, 1, 1}, {1, 2, 1}, {1, 1, 2}, {}, {}, {}, {}, {}, {},
    // H: x5, y5, z5, x4y, x4z, xy4, y4z, xz4, yz4, x3y2, x3z2, x2y3, y3z2, x2z3, y2z3,
    //    x3yz, xy3z, xyz3, x2y2z, x2yz2, xy2z2
    {5, 0, 0}, {0, 5, 0}, {0, 0, 5}, {4, 1, 0}, {4, 0, 1}, {1, 4, 0}, {0, 4, 1}, {1, 0, 4}, {0, 1, 4}, {3, 2, 0},
    {3, 0, 2}, {2, 3, 0}, {0, 3, 2}, {2, 0, 3}, {0, 2, 3}, {3, 1, 1}, {1, 3, 1}, {1, 1, 3}, {2, 2, 1}, {2, 1, 2},
    {1, 2, 2},
}};

std::int32_t TOrbCoordNames::Find(std::string_view label) const noexcept {
    // Stopping at count matters for an empty label, which would otherwise match the empty names
    // behind the last component. The comparison is case-sensitive.
    for (std::int32_t i = 0; i < count; ++i)
        if (names[static_cast<std::size_t>(i)] == label) return i;
    return -1;
}

const std::array<TOrbCoordNames, 6>& GamessOrbCoordNames() { return Tables().names.gamess; }
const std::array<TOrbCoordNames, 12>& GaussOrbCoordNames() { return Tables().names.gauss; }
const std::array<TOrbCoordNames, 6>& OrcaOrbCoordNames() { return Tables().names.orca; }
const TGaussInternalFuncsCoefs& GaussInternalFuncsCoefs() { return Tables().coefs; }
const TGaussInternalFuncsCoefs& GaussInternalFuncsRawCoefs() { return Tables().raw; }

// Evaluates sqrt(2^(2l + 1.5) zeta^(l + 1.5) / ((2l - 1)!! pi^1.5)). For l = 0 and zeta = 1 this
// is sqrt(2.828 / 5.568) = 0.713. A negative zeta gives NaN, because the exponent l + 1.5 is never
// an integer.
double OrbitalNormCoef(std::int32_t typenum, double zeta) noexcept {
    if (!ValidType(typenum)) return 0;
    constexpr double kPi15 = 5.568327996831707;  // pi^1.5
    const double l = typenum;
    return std::sqrt(std::pow(zeta, l + 1.5) * std::pow(2.0, 2 * l + 1.5) /
                     (factr[static_cast<std::size_t>(typenum)] * kPi15));
}

// Also called while Tables() is being built, so it must depend only on the two factor tables. A
// subnum beyond the shell's components but inside the row reads the filled-in 1, the same value as
// outside the table.
double AdditionNormCoef(std::int32_t typenum, std::int32_t subnum, bool internal) noexcept {
    if (!ValidType(typenum) || subnum < 0) return 1;
    const auto t = static_cast<std::size_t>(typenum);
    const auto s = static_cast<std::size_t>(subnum);
    if (internal) return s < MaxSphComponents ? SphericalFactors()[t][s] : 1;
    return s < MaxCartComponents ? CartesianFactors()[t][s] : 1;
}

double AdditionNormCoef(const TOrbitalType& orbtype) noexcept {
    return AdditionNormCoef(orbtype.typenum, orbtype.subnum, orbtype.Internal);
}

// The spherical flag is not consulted: D+1, subnum 1, would yield the exponents of yy. Outside the
// tables the result 0, 0, 0 equals that of S, so a caller that must tell them apart has to check
// the type itself.
void GetOrbTypePowers(const TOrbitalType& orbtype, std::int32_t& x, std::int32_t& y, std::int32_t& z) noexcept {
    x = y = z = 0;
    if (!ValidType(orbtype.typenum) || orbtype.subnum < 0 || orbtype.subnum >= MaxCartComponents) return;
    const TOrbPowers& p = orbpowersgamess[static_cast<std::size_t>(orbtype.typenum * MaxCartComponents + orbtype.subnum)];
    x = p.x;
    y = p.y;
    z = p.z;
}

// Returns the bare monomial, without AdditionNormCoef. The flag Internal is ignored, so a
// spherical component has to be expanded into Cartesian ones through GaussInternalFuncsCoefs
// first.
double GetOrbitalSum(const TOrbitalType& orbtype, const TFullCoordsArr& vals) noexcept {
    // S is answered before the range checks and without reading vals, whatever its subnum.
    if (orbtype.typenum == 0) return 1;
    if (!ValidType(orbtype.typenum) || orbtype.subnum < 0 || orbtype.subnum >= MaxCartComponents) return 0;
    if (orbtype.typenum == 1) {
        switch (orbtype.subnum) {
            case 0: return vals[1][0][0];
            case 1: return vals[0][1][0];
            case 2: return vals[0][0][1];
            default: return 0;
        }
    }
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    GetOrbTypePowers(orbtype, a, b, c);
    // F with subnum 5 has the exponents 1, 2, 0 and so reads vals[1][2][0], that is x y^2.
    return vals[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
}

double GetOrbitalSumxyz(const TOrbitalType& orbtype, double x, double y, double z) noexcept {
    // All 216 products are formed, although one is read, so no need array or prior fill is
    // required; for many points, CalculateCoordsArrXY and CalculateCoordsArrZ do less work. With x
    // = 2 and y = 3, F subnum 5 gives 2 * 9 = 18.
    TFullCoordsArr vals{};
    for (std::int32_t i = 0; i < 6; ++i)
        for (std::int32_t j = 0; j < 6; ++j)
            for (std::int32_t k = 0; k < 6; ++k)
                vals[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] =
                    Power(x, i) * Power(y, j) * Power(z, k);
    return GetOrbitalSum(orbtype, vals);
}

// Of the z powers this pass reads only [0][0][0], so its results stay valid while z changes and x
// and y do not.
void CalculateCoordsArrXY(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t maxdeg) noexcept {
    FillMixed(vals, need, maxdeg, [](std::int32_t k) { return k == 0; });
}

// Works from the pure powers and not from the products of CalculateCoordsArrXY, so the two passes
// may run in either order. It has to be repeated whenever x, y or z changes.
void CalculateCoordsArrZ(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t maxdeg) noexcept {
    FillMixed(vals, need, maxdeg, [](std::int32_t k) { return k > 0; });
}

std::string OrbTypeName(const TOrbitalType& orbtype) {
    // An unknown shell type gives an empty name, while a known type with a subnum outside its
    // shell gives the bare letter.
    if (!ValidType(orbtype.typenum)) return {};
    std::string res(1, OrbNames[static_cast<std::size_t>(orbtype.typenum)]);
    if (!ValidComponent(orbtype)) return res;
    // A P component flagged as spherical still takes the Cartesian branch and reads Px, not P+1.
    // For D with subnum 3, the result is D+2 when spherical and Dxy when Cartesian.
    if (orbtype.Internal && orbtype.typenum >= 2) {
        res += GaussInternalOrbNums[static_cast<std::size_t>(orbtype.subnum)];
    } else {
        const std::string_view label =
            GamessOrbCoordNames()[static_cast<std::size_t>(orbtype.typenum)].names[static_cast<std::size_t>(orbtype.subnum)];
        // The cast is required because tolower is undefined for negative char values other than
        // EOF.
        for (const char c : label) res += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return res;
}

TOrbitalType GamessOrbType(std::string_view label) noexcept {
    // Needed because the table holds an empty label for S, so the text "S" would not be found
    // there.
    if (label == "S") return {};
    const auto& entries = GamessOrbCoordNames();
    for (std::size_t t = 0; t < entries.size(); ++t) {
        std::int32_t subnum = -1;
        if (FindLabel(entries, t, label, subnum))
            return {static_cast<TOrbitalTypeNum>(t), subnum, false};
    }
    return {};
}

TOrbitalType GaussOrbType(std::string_view label) noexcept {
    if (label == "S") return {};
    const auto& entries = GaussOrbCoordNames();
    for (std::size_t t = 0; t < 6; ++t) {
        std::int32_t subnum = -1;
        // The Cartesian entry is tried first, so the S and P labels, which stand in both halves of
        // the table, come back with Internal false.
        if (FindLabel(entries, t, label, subnum)) return {static_cast<TOrbitalTypeNum>(t), subnum, false};
        // "D+1" fails the length test against the two-letter D labels, then matches entry 2 + 6 =
        // 8 at subnum 1 and returns type 2 with Internal true.
        if (FindLabel(entries, t + 6, label, subnum)) return {static_cast<TOrbitalTypeNum>(t), subnum, true};
    }
    return {};
}

TOrbitalType OrcaOrbType(std::string_view label) noexcept {
    std::size_t digits = 0;
    while (digits < label.size() && std::isdigit(static_cast<unsigned char>(label[digits]))) ++digits;
    // Only leading digits are cut, so "3dx2y2" becomes "dx2y2" and keeps its inner ones. A label
    // made up of digits alone stays whole and matches nothing.
    if (digits < label.size()) label.remove_prefix(digits);
    const auto& entries = OrcaOrbCoordNames();
    for (std::size_t t = 0; t < entries.size(); ++t) {
        const std::int32_t subnum = entries[t].Find(label);
        // The ORCA table holds spherical labels from D on, so the flag follows from the type:
        // "3dx2y2" gives type 2, subnum 3, true, and "2pz" gives type 1, subnum 2, false.
        if (subnum >= 0) return {static_cast<TOrbitalTypeNum>(t), subnum, t >= 2};
    }
    // A real S label returns the flag false, so this combination remains free to signal failure;
    // setting the flag for S above would break IsUnknownOrcaOrbType.
    return {0, 0, true};
}

}  // namespace qm

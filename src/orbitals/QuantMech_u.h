#pragma once
// The vocabulary of contracted Gaussian basis functions shared by the basis set, the
// orbital sets and the grid evaluation: shell types S to H, one atomic-orbital (AO)
// component, the number of components of a shell, whose printing conventions a basis or
// an orbital set follows, and the unit's tables and functions:
//
// - the one internal order of the components (Cartesian ones in the GAMESS order,
//   spherical ones by magnetic number m = 0, +1, -1, +2, -2, ...) and the monomials
//   x^a y^b z^c of the Cartesian components;
// - the position tables that translate Gaussian's and Molden's Cartesian orders;
// - the labels with which GAMESS, Gaussian and ORCA print AO components, and the way
//   back from a label to a component;
// - the normalisation of primitives (OrbitalNormCoef, which normalises x^l) and of
//   components (AdditionNormCoef, from x^l to the actual component);
// - the spherical components expressed through the normalised Cartesian ones.
//
// Normalisation convention of the program: an orbital set holds its coefficients as
// printed, over normalised AO components. The basis stores OrbitalNormCoef(l, alpha) x
// the contraction coefficient for each primitive, which normalises it as x^l would be;
// the evaluation multiplies the MO coefficient of each AO by AdditionNormCoef of its
// component.
//
// The label tables and the renormalised spherical table are built once, on first use
// (thread-safe), and are read-only afterwards, so worker threads may read them freely.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Shell type, also the angular momentum l: 0..5 = S, P, D, F, G, H (6 = I is read but
// never evaluated).
using TOrbitalTypeNum = std::int8_t;

// One AO component: the shell type, the component's index within its shell in the
// program's internal order, and whether it is a spherical (pure) component.
struct TOrbitalType {
    TOrbitalTypeNum typenum = 0;
    std::int32_t subnum = 0;
    bool Internal = false;

    // The magnetic number of a spherical component: 0 for subnum 0, (subnum + 1) / 2 for
    // odd subnum, -subnum / 2 for even subnum above 0.
    constexpr std::int32_t GetM() const noexcept {
        if (subnum <= 0) return 0;
        return subnum % 2 == 1 ? (subnum + 1) / 2 : -(subnum / 2);
    }

    friend constexpr bool operator==(const TOrbitalType&, const TOrbitalType&) = default;
};

// The six shell letters.
inline constexpr std::array<char, 6> OrbNames{'S', 'P', 'D', 'F', 'G', 'H'};

// Components per shell, indexed by (spherical flag x 6 + shell type): Cartesian 1, 3, 6,
// 10, 15, 21; spherical 1, 3, 5, 7, 9, 11.
inline constexpr std::array<std::int32_t, 12> OrbDegs{1, 3, 6, 10, 15, 21, 1, 3, 5, 7, 9, 11};

// The components of a shell of type `primtype` (0..5), Cartesian or spherical; 0 for a
// type outside the table.
constexpr std::int32_t ShellComponentsCount(std::int32_t primtype, bool internal) noexcept {
    if (primtype < 0 || primtype > 5) return 0;
    return OrbDegs[static_cast<std::size_t>((internal ? 6 : 0) + primtype)];
}

// Whose AO labels and conventions a basis or an orbital set follows.
enum class TOrbsOutputType : std::uint8_t { ootGamess, ootGauss, ootOrca, ootElse };

// Which shell types of a basis use spherical components (Molden).
struct TInternalFuncsFlags {
    bool has5d = false;
    bool has7f = false;
    bool has9g = false;
    bool has11h = false;

    friend constexpr bool operator==(const TInternalFuncsFlags&, const TInternalFuncsFlags&) = default;
};

// ---------------------------------------------------------------------------------------
// Tables

// The double factorial (2l - 1)!! for l = 0..5.
inline constexpr std::array<std::int32_t, 6> factr{1, 1, 3, 15, 105, 945};

// Cartesian components a shell can have at most (H) and spherical ones.
inline constexpr std::int32_t MaxCartComponents = 21;
inline constexpr std::int32_t MaxSphComponents = 11;

// The exponents (a, b, c) of x^a y^b z^c of every Cartesian component in the internal
// (GAMESS) order, indexed by shell type x 21 + subnum.
struct TOrbPowers {
    std::int8_t x = 0;
    std::int8_t y = 0;
    std::int8_t z = 0;
};
extern const std::array<TOrbPowers, 6 * MaxCartComponents> orbpowersgamess;

// Gaussian's and Molden's Cartesian orders: position k within a printed shell -> the
// internal subnum. Gaussian's D order and Molden's D and G orders are the internal ones.
inline constexpr std::array<std::int32_t, 10> FOrbsGaussOrder{0, 1, 2, 5, 3, 4, 7, 8, 6, 9};
inline constexpr std::array<std::int32_t, 15> GOrbsGaussOrder{2, 8, 11, 6, 1, 7, 14, 13, 5, 10, 12, 9, 4, 3, 0};
inline constexpr std::array<std::int32_t, 21> HOrbsGaussOrder{2,  8,  14, 12, 6, 1, 7, 17, 20, 16, 5,
                                                              13, 19, 18, 11, 10, 15, 9, 4,  3,  0};
inline constexpr std::array<std::int32_t, 10> FOrbsMoldenOrder{0, 1, 2, 5, 3, 4, 7, 8, 6, 9};

// The suffix of each spherical component of D to H by subnum ("D+1", "F 0").
inline constexpr std::array<std::string_view, MaxSphComponents> GaussInternalOrbNums{
    " 0", "+1", "-1", "+2", "-2", "+3", "-3", "+4", "-4", "+5", "-5"};

// The labels of the components of one shell type, by internal subnum, all of one length.
struct TOrbCoordNames {
    std::int32_t count = 0;
    std::int32_t length = 0;
    std::array<std::string_view, MaxCartComponents> names{};

    // The subnum of the label, or -1.
    std::int32_t Find(std::string_view label) const noexcept;
};

// GAMESS labels: six Cartesian entries (S has one empty label).
const std::array<TOrbCoordNames, 6>& GamessOrbCoordNames();
// Gaussian labels: six Cartesian entries, then six spherical ones.
const std::array<TOrbCoordNames, 12>& GaussOrbCoordNames();
// ORCA labels: six entries (D to H name spherical components).
const std::array<TOrbCoordNames, 6>& OrcaOrbCoordNames();

// [shell type][spherical subnum][Cartesian subnum]: the coefficient of each normalised
// Cartesian component in each normalised spherical component (rows of types 2..5 used).
using TGaussInternalFuncsCoefs =
    std::array<std::array<std::array<double, MaxCartComponents>, MaxSphComponents>, 6>;
// The table as the program uses it: the unnormalised real solid harmonics, renormalised
// once by AdditionNormCoef(spherical) / AdditionNormCoef(Cartesian).
const TGaussInternalFuncsCoefs& GaussInternalFuncsCoefs();
// The unnormalised real solid harmonics over the monomials x^a y^b z^c (before the
// renormalisation).
const TGaussInternalFuncsCoefs& GaussInternalFuncsRawCoefs();

// x^i y^j z^k of one centre and one point (i, j, k = 0..5), and which of them some
// component needs.
using TFullCoordsArr = std::array<std::array<std::array<double, 6>, 6>, 6>;
using TNeedCoordsArr = std::array<std::array<std::array<bool, 6>, 6>, 6>;

// ---------------------------------------------------------------------------------------
// Functions

// The normalisation constant of the primitive x^l e^(-zeta r^2), l = typenum (0..5);
// 0 for a type outside the table.
double OrbitalNormCoef(std::int32_t typenum, double zeta) noexcept;
// The factor by which the component's normalisation exceeds that of x^l of its shell;
// 1 for S and P, for subnum 0 and for anything outside the tables.
double AdditionNormCoef(const TOrbitalType& orbtype) noexcept;
double AdditionNormCoef(std::int32_t typenum, std::int32_t subnum, bool internal) noexcept;
// The exponents of the component's monomial (meaningful for Cartesian components); all
// 0 outside the tables.
void GetOrbTypePowers(const TOrbitalType& orbtype, std::int32_t& x, std::int32_t& y, std::int32_t& z) noexcept;
// The component's monomial taken from a filled array: 1 for S; for P by subnum; else the
// element at the component's exponents. 0 outside the tables.
double GetOrbitalSum(const TOrbitalType& orbtype, const TFullCoordsArr& vals) noexcept;
// The same from x, y and z directly.
double GetOrbitalSumxyz(const TOrbitalType& orbtype, double x, double y, double z) noexcept;
// With the pure powers already in vals ([i][0][0] = x^i, [0][j][0] = y^j,
// [0][0][k] = z^k), the mixed monomials of total degree 2..maxdeg that `need` marks:
// XY those without z, Z those with z. Degree 2 is formed when maxdeg > 1, 3 when > 2,
// 4 when > 3 and 5 when >= 5; unmarked ones are left as they are.
void CalculateCoordsArrXY(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t maxdeg) noexcept;
void CalculateCoordsArrZ(TFullCoordsArr& vals, const TNeedCoordsArr& need, std::int32_t maxdeg) noexcept;
// The shell letter, then the suffix of a spherical component ("D+1", "F 0") or the GAMESS
// label of a Cartesian one in lower case ("Px", "Dxy", "Fyyx"; S alone).
std::string OrbTypeName(const TOrbitalType& orbtype);
// The component of a GAMESS label; an unknown label gives the S component.
TOrbitalType GamessOrbType(std::string_view label) noexcept;
// The component of a Gaussian label without its shell number ("PX", "XXY", "D+1"); an
// unknown label gives the S component.
TOrbitalType GaussOrbType(std::string_view label) noexcept;
// The component of an ORCA label ("2pz", "3dx2y2"): leading digits dropped; an unknown
// label gives (S, 0, spherical), which no real component is (see IsUnknownOrcaOrbType).
TOrbitalType OrcaOrbType(std::string_view label) noexcept;
// The pair OrcaOrbType gives for a label it does not know.
constexpr bool IsUnknownOrcaOrbType(const TOrbitalType& orbtype) noexcept {
    return orbtype.typenum == 0 && orbtype.Internal;
}

}  // namespace qm

#pragma once
// The vocabulary of contracted Gaussian basis functions shared by the basis set, the
// orbital sets and the grid evaluation: shell types S to H, one atomic-orbital (AO)
// component, the number of components of a shell, and whose printing conventions a
// basis or an orbital set follows.
#include <array>
#include <cstdint>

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

}  // namespace qm

#pragma once
// Orbital selection codes: how the orbital choice dialog names what the user chose, for
// the render command and the orbital analysis window.
//
// A code is a 32-bit signed integer: an MO is (set index << 16) | MO index, the set index
// being the position of the coefficient set in the orbital list (0..199) and the MO index
// the MO's position in the set (low 16 bits); a density has all ones in the high half
// (-1 as a signed 16-bit value) and its kind in the low half: 11 the total SCF density,
// 12 the total spin density (alpha - beta), 13 the alpha - beta density of the MOs chosen
// in the same list. As a 32-bit value a density code is kind - 65536.
//
// The choice lists the MOs of every set in list order, then the densities in the order
// 11, 12, 13; the codes of a choice keep that order, so that kind 13 follows the MOs it
// combines.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/checked_interval.h"

namespace qm {

class TOrbitalsMatrixList;

inline constexpr std::int32_t DensityTotalSCF = 11;
inline constexpr std::int32_t DensityTotalSpin = 12;
inline constexpr std::int32_t DensityAlphaBetaOfChosen = 13;

constexpr std::int32_t OrbitalSelectionCode(std::int32_t matrix, std::int32_t mo) noexcept {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(matrix) << 16) |
                                     (static_cast<std::uint32_t>(mo) & 0xFFFFu));
}
constexpr std::int32_t DensitySelectionCode(std::int32_t kind) noexcept { return OrbitalSelectionCode(-1, kind); }

// A code split: the set index (-1 for a density) and the MO index or density kind.
struct TOrbitalSelection {
    std::int32_t matrix = 0;
    std::int32_t index = 0;
    constexpr bool IsDensity() const noexcept { return matrix == -1; }
    friend constexpr bool operator==(const TOrbitalSelection&, const TOrbitalSelection&) = default;
};
constexpr TOrbitalSelection DecodeOrbitalSelectionCode(std::int32_t code) noexcept {
    return {static_cast<std::int16_t>(static_cast<std::uint32_t>(code) >> 16),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(code) & 0xFFFFu)};
}

// One entry of the choice: its text and its code.
struct TOrbitalChoiceEntry {
    std::string text;
    std::int32_t code = 0;
};

// The entries of the choice: every MO of every set (its name), then, when densities may
// be offered and the list can compute the SCF density, "Total SCF density", and with two
// ordinary sets also "Total spin density (Alpha - Beta)" and "Alpha - Beta density of
// selected MOs".
std::vector<TOrbitalChoiceEntry> OrbitalChoiceEntries(const TOrbitalsMatrixList& orbitals, bool cangettotaldensity);

// The codes of the checked entries, in entry order.
std::vector<std::int32_t> CheckedOrbitalCodes(const std::vector<TOrbitalChoiceEntry>& entries,
                                              const std::vector<bool>& checked);

}  // namespace qm

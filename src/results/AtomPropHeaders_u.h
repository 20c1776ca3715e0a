#pragma once
// The headings under which Gaussian outputs print atomic charges, charges with hydrogens
// summed into heavy atoms and atomic spin densities. Their wording changed between
// program versions, so each kind of property has five variants; the population reader
// searches for the five at once and learns the section's layout from the one that
// matched.
#include <array>
#include <cstdint>
#include <string_view>

namespace qm {

// The kinds of population sections.
inline constexpr std::int32_t AtomPropKindCharges = 0;          // atomic charges
inline constexpr std::int32_t AtomPropKindChargesHSummed = 1;   // hydrogens summed into heavy atoms
inline constexpr std::int32_t AtomPropKindSpinDensities = 2;    // atomic spin densities
inline constexpr std::int32_t AtomPropKindsCount = 3;
inline constexpr std::int32_t AtomPropVariantsCount = 5;
// Variant 4 prints charges and spin densities side by side in one table.
inline constexpr std::int32_t AtomPropCombinedVariant = 4;

// One heading and the 1-based column at which it must begin.
struct TAtomPropHeader {
    std::string_view str;
    std::int32_t pos = 0;
};

// Entry 3 * variant + kind. Variant 4 has no heading of its own for spin densities: its
// kind-2 entry is a text that no output contains.
inline constexpr std::array<TAtomPropHeader, AtomPropKindsCount * AtomPropVariantsCount> AtomPropHeaders{{
    {"Total atomic charges:", 2},
    {"Atomic charges with hydrogens summed into heavy atoms:", 2},
    {"Total atomic spin densities:", 2},
    {"Mulliken atomic charges", 2},
    {"Atomic charges with hydrogens summed into heavy atoms", 2},
    {"Mulliken atomic spin densities", 2},
    {"Mulliken atomic charges", 2},
    {"Mulliken charges with hydrogens summed into heavy atoms", 2},
    {"Mulliken atomic spin densities", 2},
    {"Mulliken charges:", 2},
    {"Mulliken charges with hydrogens summed into heavy atoms:", 2},
    {"Mulliken atomic spin densities", 2},
    {"Mulliken charges and spin densities:", 2},
    {"Mulliken charges and spin densities with hydrogens summed into heavy atoms:", 2},
    {"qwertyiuop", 2},
}};

// Called once by the result-data start-up. The table above is complete before any code
// runs, so there is nothing left to fill; the call stays for the start-up sequence.
void PrepareAtomPropHeaders() noexcept;

// The five variants of one kind (entries kind, kind + 3, ..., kind + 12), ready for a
// multi-string search: strings[v] at column columns[v]. Raises qm::Exception for a kind
// outside 0..2.
struct TAtomPropHeaderVariants {
    std::array<std::string_view, AtomPropVariantsCount> strings;
    std::array<std::int32_t, AtomPropVariantsCount> columns;
};
TAtomPropHeaderVariants GetAtomPropHeaderVariants(std::int32_t kind);

}  // namespace qm

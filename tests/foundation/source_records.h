#pragma once
// Line lists and packed source-line records (line, first and last character) for the
// tests of the highlighting and of the line view.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"

namespace qm::test {

inline std::uint64_t Rec(std::uint32_t line, std::uint16_t first, std::uint16_t last) {
    return std::uint64_t{line} | (std::uint64_t{first} << 32) | (std::uint64_t{last} << 48);
}

inline TEAnsiStringList Lines(const std::vector<std::string>& lines) {
    TEAnsiStringList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

}  // namespace qm::test

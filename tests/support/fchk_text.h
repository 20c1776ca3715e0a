#pragma once
// Texts in the layout of Gaussian's formatted checkpoints, for the tests that write small
// checkpoints of their own.
#include <string>
#include <string_view>

namespace qm::test {

// A section header: the name in columns 1-43, the type letter in column 44, then three
// blanks and the rest (from column 48: "N=" and a count, or a scalar's value).
inline std::string FchkHeader(std::string_view name, char type, std::string_view rest) {
    std::string line(name);
    line.resize(43, ' ');
    line += type;
    line += "   ";
    line += rest;
    return line;
}

}  // namespace qm::test

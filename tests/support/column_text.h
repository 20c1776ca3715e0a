#pragma once
// Lines of fixed-column outputs written in a test: texts placed at 1-based columns.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "results/parserlist_u.h"

namespace qm::test {

// A line holding each text from its column on (later texts overwrite earlier ones).
inline std::string Placed(const std::vector<std::pair<std::int32_t, std::string>>& texts) {
    std::string line;
    for (const auto& [column, text] : texts) {
        const auto at = static_cast<std::size_t>(column - 1);
        if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    return line;
}

// A line holding one text from its column on.
inline std::string Placed(std::int32_t column, const std::string& text) { return Placed({{column, text}}); }

inline TParserList TextLines(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

}  // namespace qm::test

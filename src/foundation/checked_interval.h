#pragma once
// The "[.]" button of the program's check lists on their flags.
#include <algorithm>
#include <vector>

namespace qm {

// Every entry from the first checked one to the last checked one becomes checked;
// nothing changes when none is.
inline void CheckInterval(std::vector<bool>& checked) {
    const auto first = std::find(checked.begin(), checked.end(), true);
    if (first == checked.end()) return;
    const auto last = std::find(checked.rbegin(), checked.rend(), true).base();
    std::fill(first, last, true);
}

}  // namespace qm

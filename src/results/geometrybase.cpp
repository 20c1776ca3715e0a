// TGeometry: clearing and reading an orientation table.
#include "results/geometrybase.h"

#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"

namespace qm {

void TGeometry::Clear() {
    TVectsArray::Clear();
    Name.clear();
    Description.Clear();
    sourcelines.Clear();
    Tag = 0;
}

void TGeometry::ReadFromList(const TParserList& list, std::int32_t begline, std::int32_t /*lastline*/,
                             const TIntArray& atoms) {
    Clear();
    const std::int32_t natoms = atoms.Count();
    const std::int64_t first = std::int64_t{begline} + 5;
    sourcebeg = static_cast<std::int32_t>(first);
    sourcelast = static_cast<std::int32_t>(first + natoms - 1);
    SetCapacity(natoms);
    std::vector<std::string_view> words;
    for (std::int32_t a = 0; a < natoms; ++a) {
        const std::int64_t line = first + a;
        words.clear();
        if (line <= list.Count() - 1) SplitWords(list.AnsiLine(static_cast<int>(line)), words);
        // A row with fewer than three words has no coordinates: its missing words read
        // as empty texts, which are not numbers.
        const std::size_t n = words.size();
        const std::string_view wx = n >= 3 ? words[n - 3] : std::string_view();
        const std::string_view wy = n >= 2 ? words[n - 2] : std::string_view();
        const std::string_view wz = n >= 1 ? words[n - 1] : std::string_view();
        const TVect pos{StrToFloat(wx), StrToFloat(wy), StrToFloat(wz)};
        Add(pos);
        sourcelines.AddSourceLine(line, list);
    }
}

}  // namespace qm

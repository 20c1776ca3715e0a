#include "molecule/MFJText.h"

#include <cmath>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"

namespace qm {

namespace {

constexpr std::int32_t cColX = 8;
constexpr std::int32_t cColY = 21;
constexpr std::int32_t cColZ = 34;
constexpr std::int32_t cColMassEnd = 54;  // an integer ends one column before it
constexpr std::int32_t cColProp = 66;

std::string AtomLine(std::int32_t type, const TVect& pos, const double* prop) {
    std::string line = AppendDigitToStr("", FormatFixed(pos.x, 7), cColX);
    line = AppendDigitToStr(line, FormatFixed(pos.y, 7), cColY);
    line = AppendDigitToStr(line, FormatFixed(pos.z, 7), cColZ);
    const double mass = IsValidAtomType(type) ? IsotopesData[static_cast<std::size_t>(type)].AverMass() : 0.0;
    line = AppendDigitToStr(line, std::to_string(static_cast<std::int64_t>(std::nearbyint(mass))), cColMassEnd);
    if (prop != nullptr) line = AppendDigitToStr(line, FormatFixed(*prop, 5), cColProp);
    return line;
}

}  // namespace

std::vector<std::string> MFJFileLines(std::span<const TMFJStructure> structures) {
    const TMFJStructure* first = structures.empty() ? nullptr : &structures.front();
    const std::size_t atoms = first != nullptr ? first->types.size() : 0;
    const bool withprops = first != nullptr && !first->props.empty();

    TIntArray counts;
    counts.SetCount(AtomTypesCount);
    double propsum = 0;
    for (std::size_t i = 0; i < atoms; ++i) {
        const std::int32_t type = first->types[i];
        if (IsValidAtomType(type)) ++counts[type];
        if (withprops && i < first->props.size()) propsum += first->props[i];
    }
    std::vector<std::string> lines{TBruttoArrayCompact::CreateFromAtomsArray(counts, true).GetAsStr(),
                                   std::to_string(structures.size()),
                                   std::to_string(atoms),
                                   "ang",
                                   withprops ? "calc" : "none",
                                   FormatFixed(withprops ? propsum : 1.0, 4)};
    lines.reserve(lines.size() + structures.size() * (atoms + 1));
    for (const TMFJStructure& s : structures) {
        const std::size_t n = std::min(s.types.size(), s.positions.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double zero = 0;
            const double* prop = !withprops ? nullptr : i < s.props.size() ? &s.props[i] : &zero;
            lines.push_back(AtomLine(s.types[i], s.positions[i], prop));
        }
        lines.push_back(std::to_string(n));
    }
    return lines;
}

}  // namespace qm

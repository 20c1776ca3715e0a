// Tinker coordinate files.
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_u.h"

namespace qm {

using writers::PutAtPoint;
using writers::PutEndingAt;

std::vector<std::string> GetTinkerFileLines(const TMolData& mol, const TIntArray& types) {
    const std::int32_t count = mol.AtomsCount();
    if (types.Count() < count)
        throw Exception("The Tinker atom types (" + std::to_string(types.Count()) + ") do not cover the atoms (" +
                        std::to_string(count) + ")");
    // The atoms bonded to each atom, in bond order, hydrogen bonds included.
    std::vector<std::vector<std::int32_t>> partners(static_cast<std::size_t>(count));
    for (const TBondInfo& bond : mol.Bonds()) {
        if (bond.atom1 >= 0 && bond.atom1 < count) partners[static_cast<std::size_t>(bond.atom1)].push_back(bond.atom2);
        if (bond.atom2 >= 0 && bond.atom2 < count && bond.atom2 != bond.atom1)
            partners[static_cast<std::size_t>(bond.atom2)].push_back(bond.atom1);
    }

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count) + 1);
    // Tinker reads the atom count from the head of the first line; the title follows.
    std::string title;
    PutEndingAt(title, std::to_string(count), 6);
    title += "  ";
    title += mol.GetBruttoName();
    lines.push_back(std::move(title));
    for (std::int32_t i = 0; i < count; ++i) {
        const TAtomInfo& atom = mol.Atom(i);
        std::string line;
        PutEndingAt(line, std::to_string(std::int64_t{i} + 1), 5);
        line += ' ';
        line += AtomTypeName(atom.AtomType);
        PutAtPoint(line, FormatFixed(atom.Pos.x, 10), 19, 1);
        PutAtPoint(line, FormatFixed(atom.Pos.y, 10), 41, 1);
        PutAtPoint(line, FormatFixed(atom.Pos.z, 10), 63, 1);
        // Tinker reads the fields by blanks: a type of two or more digits, which would
        // join the z coordinate ending at column 73, moves right by one blank.
        PutEndingAt(line, std::to_string(types[i]), 75, 1);
        std::int32_t endcol = 82;
        for (const std::int32_t other : partners[static_cast<std::size_t>(i)]) {
            PutEndingAt(line, std::to_string(std::int64_t{other} + 1), endcol, 1);
            endcol += 7;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void TMolData::SaveToTinkerFile(const std::filesystem::path& filename, const TIntArray& types) const {
    SaveLinesToFile(filename, GetTinkerFileLines(*this, types));
}

}  // namespace qm

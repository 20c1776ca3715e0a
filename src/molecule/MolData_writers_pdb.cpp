// PDB files.
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_u.h"

namespace qm {

using writers::PutAtPoint;
using writers::PutEndingAt;
using writers::PutFrom;
using writers::RequireCoordsFit;

namespace {

std::string UpperCase(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

}  // namespace

std::vector<std::string> GetPDBFileLines(const TMolData& mol) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(mol.AtomsCount()) + 1);
    lines.emplace_back("REMARK  PDB file created by Quillomar program");
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        const TAtomInfo& atom = mol.Atom(i);
        const std::string symbol = UpperCase(AtomTypeName(atom.AtomType));
        std::string line = "ATOM   ";
        PutEndingAt(line, std::to_string(std::int64_t{i} + 1), 11);
        // The atom name (columns 13-16) holds the element symbol right-aligned in its
        // first two columns, so that "CL" is chlorine and " C" carbon.
        PutEndingAt(line, symbol, 14, 1);
        PutFrom(line, "MOL", 18, 1);
        PutFrom(line, "A", 22, 1);
        PutEndingAt(line, "1", 26);
        RequireCoordsFit(atom.Pos, 3, 4, i, "a PDB file");
        PutAtPoint(line, FormatFixed(atom.Pos.x, 3), 35);
        PutAtPoint(line, FormatFixed(atom.Pos.y, 3), 43);
        PutAtPoint(line, FormatFixed(atom.Pos.z, 3), 51);
        // Occupancy, temperature factor and the element symbol in columns 77-78.
        PutAtPoint(line, "1.00", 58);
        PutAtPoint(line, "0.00", 64);
        PutEndingAt(line, symbol, 78, 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

void TMolData::SaveToPDBFile(const std::filesystem::path& filename) const {
    SaveLinesToFile(filename, GetPDBFileLines(*this));
}

}  // namespace qm

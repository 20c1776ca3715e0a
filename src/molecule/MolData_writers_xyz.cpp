// XYZ lines and files, the xtb coordinate file and the Turbomole "$coord" block.
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_u.h"
#include "molecule/withtext_atomcoords.h"

namespace qm {

using writers::PutAtPoint;
using writers::PutEndingAt;

void TMolData::SaveToXYZStrings(std::vector<std::string>& lines, bool digitatoms, bool showseq,
                                bool showbonds) const {
    lines.clear();
    lines.reserve(static_cast<std::size_t>(FAtomsCount) + (showbonds ? static_cast<std::size_t>(FBondsCount) + 1 : 0));
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TAtomInfo& atom = FAtoms[static_cast<std::size_t>(i)];
        // The first layout adds 1 to the number itself, the second writes it as given.
        if (digitatoms)
            lines.push_back(GetFormat1AtomCoord(atom.AtomType, atom.Pos, showseq ? i : -1));
        else
            lines.push_back(GetFormat2AtomCoord(atom.AtomType, atom.Pos, showseq ? i + 1 : -1));
    }
    if (!showbonds) return;
    lines.emplace_back("Bonds");
    for (const TBondInfo& bond : Bonds()) {
        std::string line;
        PutEndingAt(line, std::to_string(std::int64_t{bond.atom1} + 1), 5);
        PutEndingAt(line, std::to_string(std::int64_t{bond.atom2} + 1), 11, 1);
        line += "    ";
        line += XYZBondLetter(bond.bondtype);
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> TMolData::WriteToXYZStrings(bool digitatoms, bool showseq, bool showbonds) const {
    std::vector<std::string> lines;
    SaveToXYZStrings(lines, digitatoms, showseq, showbonds);
    return lines;
}

std::vector<std::string> GetXYZFileLines(const TMolData& mol) {
    std::vector<std::string> atomlines;
    mol.SaveToXYZStrings(atomlines, false, false, false);
    std::vector<std::string> lines;
    lines.reserve(atomlines.size() + 2);
    // The count and comment lines every reader of XYZ files expects; the program's own
    // coordinate loader skips them as lines that hold no atom.
    lines.push_back(std::to_string(mol.AtomsCount()));
    lines.push_back(mol.GetBruttoName());
    for (std::string& line : atomlines) lines.push_back(std::move(line));
    return lines;
}

void TMolData::SaveToXYZFile(const std::filesystem::path& filename) const {
    SaveLinesToFile(filename, GetXYZFileLines(*this));
}

std::vector<std::string> GetxtbXYZFileLines(const TMolData& mol) {
    for (const TAtomInfo& atom : mol.Atoms())
        if (atom.AtomType == 0)
            throw Exception("The molecule has dummy atoms (X), which xtb cannot read. Remove them first.");
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(mol.AtomsCount()) + 2);
    lines.push_back(std::to_string(mol.AtomsCount()));
    lines.emplace_back("Molecule");
    for (const TAtomInfo& atom : mol.Atoms()) {
        std::string line = std::to_string(atom.AtomType);
        PutAtPoint(line, FormatFixed(atom.Pos.x, 10), 8, 1);
        PutAtPoint(line, FormatFixed(atom.Pos.y, 10), 38, 1);
        PutAtPoint(line, FormatFixed(atom.Pos.z, 10), 68, 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

void TMolData::SaveToxtbXYZFile(const std::filesystem::path& filename) const {
    SaveLinesToFile(filename, GetxtbXYZFileLines(*this));
}

void TMolData::SaveToTurbomoleStrings(std::vector<std::string>& lines) const {
    // Build aside so that a bad atom type leaves the caller's lines as they were.
    std::vector<std::string> block;
    block.reserve(static_cast<std::size_t>(FAtomsCount) + 2);
    block.emplace_back("$coord");
    for (const TAtomInfo& atom : Atoms()) {
        std::string line;
        PutAtPoint(line, FormatFixed(atom.Pos.x * angtobohrkoef, 14), 6);
        PutAtPoint(line, FormatFixed(atom.Pos.y * angtobohrkoef, 14), 28, 1);
        PutAtPoint(line, FormatFixed(atom.Pos.z * angtobohrkoef, 14), 50, 1);
        line += "      ";
        line += AtomTypeName(atom.AtomType);
        block.push_back(std::move(line));
    }
    block.emplace_back("$end");
    lines.insert(lines.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
}

}  // namespace qm

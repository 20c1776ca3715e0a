// MDL molfiles (V2000 and V3000) and one-record SD files.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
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

std::string Num(std::int64_t value) { return std::to_string(value); }

// A title or data name must stay on its one line of the file.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& ch : line)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return line;
}

// x, y and z with 4 decimals in the fields of columns 1-10, 11-20 and 21-30, then the
// element symbol from column 32. Coordinates that do not fit the fields are refused.
std::string CtabAtomStart(const TAtomInfo& atom, std::int32_t atomnum, std::string_view formatname) {
    RequireCoordsFit(atom.Pos, 4, 5, atomnum, formatname);
    std::string line;
    PutAtPoint(line, FormatFixed(atom.Pos.x, 4), 6);
    PutAtPoint(line, FormatFixed(atom.Pos.y, 4), 16);
    PutAtPoint(line, FormatFixed(atom.Pos.z, 4), 26);
    PutFrom(line, AtomTypeName(atom.AtomType), 32, 1);
    return line;
}

// The bond lines of a V2000 connection table; hydrogen bonds are left out.
void AddCtabBonds(const TMolData& mol, std::vector<std::string>& lines) {
    for (const TBondInfo& bond : mol.Bonds()) {
        if (bond.bondtype == btHBond) continue;
        std::string line;
        PutEndingAt(line, Num(std::int64_t{bond.atom1} + 1), 3);
        PutEndingAt(line, Num(std::int64_t{bond.atom2} + 1), 6);
        PutEndingAt(line, Num(MDLBondType(bond.bondtype)), 9);
        line += "  0  0  0  0";
        lines.push_back(std::move(line));
    }
}

// The atom and bond counts in columns 1-3 and 4-6.
std::string CountsStart(const TMolData& mol) {
    std::string line;
    PutEndingAt(line, Num(mol.AtomsCount()), 3);
    PutEndingAt(line, Num(mol.GetRealBondsCount()), 6);
    return line;
}

}  // namespace

std::vector<std::string> GetMDLFileLines(const TMolData& mol) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(mol.AtomsCount()) + static_cast<std::size_t>(mol.BondsCount()) + 5);
    lines.emplace_back();
    lines.push_back(mol.GetBruttoName() + " - Quillomar");
    lines.emplace_back();
    std::string counts = CountsStart(mol);
    PutEndingAt(counts, "0", 9);
    counts += "  0  0  0  0  0  0  0  1 V2000";
    lines.push_back(std::move(counts));
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        std::string line = CtabAtomStart(mol.Atom(i), i, "an MDL molfile");
        // The twelve atom fields after the symbol: the first "0" in column 36.
        line.resize(std::max<std::size_t>(line.size() + 1, 35), ' ');
        line += "0  0  0  0  0  0  0  0  0  0  0  0";
        lines.push_back(std::move(line));
    }
    AddCtabBonds(mol, lines);
    lines.emplace_back("M  END");
    return lines;
}

void TMolData::SaveToMDLFile(const std::filesystem::path& filename) const {
    SaveLinesToFile(filename, GetMDLFileLines(*this));
}

std::vector<std::string> GetMDL3000FileLines(const TMolData& mol) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(mol.AtomsCount()) + static_cast<std::size_t>(mol.BondsCount()) + 14);
    lines.emplace_back();
    lines.push_back(mol.GetBruttoName() + " - Quillomar");
    lines.emplace_back();
    lines.emplace_back("  0  0  0  0  0  0  0  0  0  0999 V3000");
    lines.emplace_back("M  V30 BEGIN CTAB");
    // Each count takes its column only while a blank stays before it.
    std::string counts = "M  V30 COUNTS";
    PutEndingAt(counts, Num(mol.AtomsCount()), 16, 1);
    PutEndingAt(counts, Num(mol.GetRealBondsCount()), 19, 1);
    PutEndingAt(counts, "0", 21, 1);
    counts += " 0 0";
    lines.push_back(std::move(counts));
    lines.emplace_back("M  V30 BEGIN ATOM");
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        const TAtomInfo& atom = mol.Atom(i);
        lines.push_back("M  V30 " + Num(std::int64_t{i} + 1) + ' ' + AtomTypeName(atom.AtomType) + ' ' +
                        FormatFixed(atom.Pos.x, 4) + ' ' + FormatFixed(atom.Pos.y, 4) + ' ' +
                        FormatFixed(atom.Pos.z, 4) + " 0");
    }
    lines.emplace_back("M  V30 END ATOM");
    lines.emplace_back("M  V30 BEGIN BOND");
    // A bond keeps its place in the molecule's bond list as its number, so the numbers
    // skip the hydrogen bonds that are left out.
    for (std::int32_t k = 0; k < mol.BondsCount(); ++k) {
        const TBondInfo& bond = mol.Bond(k);
        if (bond.bondtype == btHBond) continue;
        lines.push_back("M  V30 " + Num(std::int64_t{k} + 1) + ' ' + Num(MDLBondType(bond.bondtype)) + ' ' +
                        Num(std::int64_t{bond.atom1} + 1) + ' ' + Num(std::int64_t{bond.atom2} + 1));
    }
    lines.emplace_back("M  V30 END BOND");
    lines.emplace_back("M  V30 END CTAB");
    lines.emplace_back("M  END");
    return lines;
}

void TMolData::SaveToMDL3000File(const std::filesystem::path& filename) const {
    SaveLinesToFile(filename, GetMDL3000FileLines(*this));
}

std::vector<std::string> GetSDFFileLines(const TMolData& mol, std::string_view jobname, const TDoubleArray* atprops,
                                         std::string_view atpropsname) {
    if (atprops != nullptr && atprops->Count() < mol.AtomsCount())
        throw Exception("The atom values (" + Num(atprops->Count()) + ") do not cover the atoms (" +
                        Num(mol.AtomsCount()) + ")");
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(mol.AtomsCount()) * (atprops != nullptr ? 2 : 1) +
                  static_cast<std::size_t>(mol.BondsCount()) + 10);
    lines.push_back(OneLine(jobname));
    lines.emplace_back();
    lines.emplace_back("Created by Quillomar");
    lines.push_back(CountsStart(mol) + "  0  0  0  0  0  0  0  0  0    0");
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        std::string line = CtabAtomStart(mol.Atom(i), i, "an SD file");
        if (line.size() < 33) line.resize(33, ' ');
        line += "  0  0  0  0  0  0  0  0  0  0  0  0";
        lines.push_back(std::move(line));
    }
    AddCtabBonds(mol, lines);
    lines.emplace_back("M  END");
    if (atprops != nullptr) {
        lines.push_back("> <" + OneLine(atpropsname) + ">");
        lines.push_back(Num(mol.AtomsCount()));
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            std::string line;
            PutEndingAt(line, Num(std::int64_t{i} + 1), 4);
            PutAtPoint(line, FormatFixed((*atprops)[i], 5), 11, 1);
            lines.push_back(std::move(line));
        }
        // A blank line ends the data item.
        lines.emplace_back();
    }
    // The end of the record.
    lines.emplace_back("$$$$");
    return lines;
}

void TMolData::SaveToSDFFile(const std::filesystem::path& filename, std::string_view jobname,
                             const TDoubleArray* atprops, std::string_view atpropsname) const {
    SaveLinesToFile(filename, GetSDFFileLines(*this, jobname, atprops, atpropsname));
}

}  // namespace qm

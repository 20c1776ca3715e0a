// Construction of a molecule from types and coordinates, and the molecule text.
#include <string>
#include <string_view>

#include "foundation/withtextsimple.h"
#include "molecule/MolData_u.h"
#include "molecule/withtext_atomcoords.h"

namespace qm {

namespace {

// Without bond lines, bonds are perceived only for molecules below this size.
constexpr std::int32_t kMaxAtomsForPerceptionOfText = 1000;

bool IsBondsLine(std::string_view line) {
    const std::string_view s = TrimmedView(line);
    if (s.size() != 5) return false;
    constexpr std::string_view kBonds = "bonds";
    for (std::size_t i = 0; i < s.size(); ++i)
        if (CharToLower(s[i]) != kBonds[i]) return false;
    return true;
}

// " a1" with a2 beginning at column 9, or one blank after a1 when a1 is too long.
std::string BondLine(const TBondInfo& bond) {
    std::string line = " " + std::to_string(bond.atom1 + 1);
    if (line.size() < 8)
        line.append(8 - line.size(), ' ');
    else
        line += ' ';
    line += std::to_string(bond.atom2 + 1);
    switch (bond.bondtype) {
        case btAromatic: line += "  A"; break;
        case btDouble: line += "  D"; break;
        case btTriple: line += "  T"; break;
        case btHBond: line += "  H"; break;
        default: break;
    }
    return line;
}

}  // namespace

TMolData TMolData::CreateFromAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords, bool countbonds) {
    TMolData mol;
    mol.FillFromAtomsAndCoords(atoms, coords, countbonds);
    return mol;
}

void TMolData::FillFromAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords, bool countbonds) {
    Clear();
    if (atoms.Count() != coords.Count()) return;
    for (const std::int32_t t : atoms)
        if (!IsValidAtomType(t)) return;
    SetAtomsCount(atoms.Count());
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        FAtoms[i].AtomType = static_cast<TAtomType>(atoms[i]);
        FAtoms[i].Pos = coords[i];
    }
    if (countbonds) CountBonds(true, true, false);
}

std::vector<std::string> TMolData::WriteToStrings(bool withbonds) const {
    std::vector<std::string> lines;
    if (FAtomsCount == 0) return lines;
    const bool writebonds = withbonds && FBondsCount > 0;
    lines.reserve(static_cast<std::size_t>(FAtomsCount) + (writebonds ? static_cast<std::size_t>(FBondsCount) + 1 : 0));
    for (const TAtomInfo& a : Atoms()) lines.push_back(GetFormat1AtomCoord(a.AtomType, a.Pos, -1));
    if (writebonds) {
        lines.emplace_back("Bonds");
        for (const TBondInfo& b : Bonds()) lines.push_back(BondLine(b));
    }
    return lines;
}

void TMolData::ReadFromStrings(std::span<const std::string> strings, bool canreadbonds, bool CountHBonds) {
    Clear();
    const auto count = static_cast<std::int32_t>(strings.size());
    std::int32_t n = count;
    if (canreadbonds)
        for (std::int32_t i = 0; i < count; ++i)
            if (IsBondsLine(strings[static_cast<std::size_t>(i)])) {
                n = i;
                break;
            }
    ReadCoordsFromStrings(strings, 0, n - 1);
    if (n + 1 < count)
        ReadBondsFromStrings(strings, n + 1, count - 1);
    else if (FAtomsCount < kMaxAtomsForPerceptionOfText)
        CountBonds(false, CountHBonds, false);
}

}  // namespace qm

// The molecule text, the coordinates-view text and XYZ files of the current molecule.
#include <algorithm>
#include <exception>
#include <string>

#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "molecule/MolData_writers.h"
#include "molecule/withtext_atomcoords.h"
#include "platform/program_files.h"

namespace qm {

using writers::PutEndingAt;
using writers::PutFrom;

namespace {

// The line of atom i of the molecule text, written at the end of `out`.
void AppendAtomLine(std::string& out, std::int32_t i, bool digitatoms, bool showseq, bool showlabels) {
    const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
    // The numeric layout adds 1 to the number itself, the symbolic one writes it as given.
    if (digitatoms)
        out += GetFormat1AtomCoord(atom.typ, atom.pos, showseq ? i : -1);
    else if (showseq)
        out += GetFormat2AtomCoord(atom.typ, atom.pos, i + 1);
    else
        AppendFormat2AtomCoord(out, atom.typ, atom.pos);
    // A caption without text adds nothing, so such a line ends after the coordinates.
    if (showlabels && !atom.caption.ftext.empty()) {
        out += "      \"";
        out += atom.caption.ftext;
        out += '"';
    }
}

// The line of bond j of the molecule text.
std::string BondLine(std::int32_t j) {
    const TBond& bond = *bonds[static_cast<std::size_t>(j)];
    std::string line;
    // Atom numbers count from 0 in the bond and from 1 in the text: a bond of atoms 0 and 4 is
    // written with 1 and 5. The sum is made in 64 bits so that it cannot overflow.
    PutEndingAt(line, std::to_string(std::int64_t{bond.Atom1} + 1), 5);
    PutEndingAt(line, std::to_string(std::int64_t{bond.Atom2} + 1), 11, 1);
    line += "    ";
    line += XYZBondLetter(bond.Typ);
    return line;
}

}  // namespace

void moleculetostrings(std::vector<std::string>& lines, bool digitatoms, bool showseq, bool showlabels,
                       bool showbonds) {
    lines.clear();
    // One line per atom, then with bonds one for the heading and one per bond: 3 atoms and 2 bonds
    // give 3 + 2 + 1 = 6.
    lines.reserve(static_cast<std::size_t>(AtomsCount) + (showbonds ? static_cast<std::size_t>(BondsCount) + 1 : 0));
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        std::string line;
        AppendAtomLine(line, i, digitatoms, showseq, showlabels);
        lines.push_back(std::move(line));
    }
    if (!showbonds) return;
    // The heading is written even when there are no bonds; SimpleMoleculeToStrings leaves it out
    // then.
    lines.emplace_back("Bonds");
    for (std::int32_t j = 0; j < BondsCount; ++j) lines.push_back(BondLine(j));
}

// The form without sequence numbers. Its second flag is showlabels, while in the longer form that
// place is showseq, so adding or dropping an argument in a call shifts the meaning of the flags
// after it.
void moleculetostrings(std::vector<std::string>& lines, bool digitatoms, bool showlabels, bool showbonds) {
    moleculetostrings(lines, digitatoms, false, showlabels, showbonds);
}

void SimpleMoleculeToStrings(std::vector<std::string>& lines, bool inbohrs, bool showseq, bool showbonddata) {
    lines.clear();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        // Skipped atoms do not renumber the rest: if atom 1 of three is left out, the others still
        // carry indices 0 and 2. The bond lines below use the same molecule numbers, and they are
        // not filtered by visibility.
        if (!AtomIsVisible_OrNotDrawn(i)) continue;
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        // The scaling is done on a copy; the atom itself stays in angstrom.
        const TVect pos = inbohrs ? MultVect(atom.pos, MolTextAngstromToBohr) : atom.pos;
        lines.push_back(GetFormat1AtomCoord(atom.typ, pos, showseq ? i : -1));
    }
    if (!showbonddata || BondsCount <= 0) return;
    lines.emplace_back("Bonds");
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& bond = *bonds[static_cast<std::size_t>(j)];
        std::string line;
        PutFrom(line, std::to_string(std::int64_t{bond.Atom1} + 1), 2);
        PutFrom(line, std::to_string(std::int64_t{bond.Atom2} + 1), 9, 1);
        // A single bond gets no letter here, while BondLine appends one whatever the type.
        if (bond.Typ != btSingle) {
            line += "  ";
            line += XYZBondLetter(bond.Typ);
        }
        lines.push_back(std::move(line));
    }
}

bool Savemoleculetofile(const std::filesystem::path& name, bool digitatoms, bool xmolheader, bool withlabels,
                        bool withbonds) {
    try {
        // The lines of moleculetostrings, written straight into the file's bytes.
        std::string bytes;
        // Only an estimate to avoid repeated growth; longer captions still fit because the string
        // grows. 10 atoms and 9 bonds reserve 720 + 186 + 64 = 970 bytes. The max calls keep a
        // negative count from turning into a huge unsigned size.
        bytes.reserve(static_cast<std::size_t>(std::max(AtomsCount, 0)) * 72 +
                      (withbonds ? static_cast<std::size_t>(std::max(BondsCount, 0)) * 20 + 6 : 0) + 64);
        if (xmolheader) {
            // The header is two lines, the atom count and the formula. The count matches the atom
            // lines below because hidden atoms are written too.
            bytes += std::to_string(AtomsCount);
            bytes += '\n';
            bytes += GetCurMolName();
            bytes += '\n';
        }
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            AppendAtomLine(bytes, i, digitatoms, false, withlabels);
            bytes += '\n';
        }
        if (withbonds) {
            bytes += "Bonds\n";
            for (std::int32_t j = 0; j < BondsCount; ++j) {
                bytes += BondLine(j);
                bytes += '\n';
            }
        }
        return WriteFileAtomically(name, bytes);
    } catch (const std::exception&) {
        // A failure while the text is built, such as running out of memory, is reported as false
        // and does not reach the caller as an exception.
        return false;
    }
}

}  // namespace qm

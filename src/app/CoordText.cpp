/*
 * Turns the current molecule into the text of a chosen format and reads edited text back into it.
 * Going out, CoordTextLines picks one builder per format, and each builder reads the shared atom
 * list afresh and returns finished lines without changing the molecule. Builders that lay out
 * their own columns pass through AtomLine, while the others leave the layout to library writers.
 * Coming back, CoordTextToMolecule parses first, then applies atoms, labels and bonds in that
 * order, and records one undo step at the end if something changed.
 */
#include "app/CoordText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "current/BondPerception.h"
#include "current/MolQueries.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "current/PointGroupLastSet.h"
#include "current/Selection.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_writers.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_u.h"
#include "molecule/withtext_atomcoords.h"

namespace qm {

namespace {

using writers::PutAtPoint;

// There is no range check: callers pass indices from 0 to AtomsCount - 1, or the atom numbers that
// the point group search returned.
const TAtom& AtomAt(std::int32_t i) { return *atoms[static_cast<std::size_t>(i)]; }

// A type outside the element table gives "X", so an unknown atom still gets its line and the atom
// counts written above the lines stay right.
std::string Symbol(int type) { return type >= 0 && type < AtomTypesCount ? AtomTypeName(type) : std::string("X"); }

// The same fallback as Symbol, here also guarding the direct index into GamessAtomsNames.
std::string GamessName(int type) {
    return type >= 0 && type < AtomTypesCount ? std::string(GamessAtomsNames[static_cast<std::size_t>(type)])
                                              : std::string("X");
}

// "symbol x y z": the first text, then x, y, z with `decimals` decimals put by `place` at
// the three columns.
template <class Place>
std::string AtomLine(std::string start, const TVect& pos, std::int32_t decimals, std::array<std::int32_t, 3> columns,
                     Place place) {
    // The order x, y, z matters: each number is placed after the text already in the line, so a
    // wide x can push y along but never overwrite it.
    place(start, FormatFixed(pos.x, decimals), columns[0], 1);
    place(start, FormatFixed(pos.y, decimals), columns[1], 1);
    place(start, FormatFixed(pos.z, decimals), columns[2], 1);
    return start;
}

std::vector<std::string> SameWith12Digits() {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        // Hidden atoms are left out here, whereas the Molpro and Dalton builders write atoms
        // whether visible or not.
        if (!AtomIsVisible_OrNotDrawn(i)) continue;
        lines.push_back(GetFormat3AtomCoord(AtomAt(i).typ, AtomAt(i).pos, -1));
    }
    return lines;
}

std::vector<std::string> GamessInput(bool uniqueonly) {
    TIntArray nums;
    const std::string group = GetCurPointGroupLastSet(nums);
    std::vector<std::string> lines{" $DATA", " " + GetCurMolName()};
    if (!group.empty()) {
        // GAMESS expects an empty line after the group line for groups other than C1; after "C1"
        // the atoms follow directly, so that branch adds none.
        lines.push_back(GetGAMESSGroupName(group));
        lines.emplace_back();
    } else {
        lines.emplace_back("C1");
    }
    auto add = [&lines](std::int32_t i) {
        const TAtom& atom = AtomAt(i);
        std::string line = GamessName(atom.typ);
        // The type doubles as the nuclear charge, so oxygen, type 8, is written as "8.0" with its
        // point at column 18.
        PutAtPoint(line, FormatFixed(atom.typ, 1), 18, 1);
        lines.push_back(AtomLine(std::move(line), atom.pos, 9, {27, 47, 67}, PutAtPoint));
    };
    if (uniqueonly)
        for (const std::int32_t i : nums) add(i);
    else
        for (std::int32_t i = 0; i < AtomsCount; ++i) add(i);
    lines.emplace_back(" $END");
    return lines;
}

// Shared by the XMOL format over all atoms and the Orca format, so a change of layout here shows
// in both.
std::vector<std::string> XmolAtomLines() {
    std::vector<std::string> lines;
    moleculetostrings(lines, false, false, false);
    return lines;
}

std::vector<std::string> Xmol(bool uniqueonly) {
    TIntArray nums;
    // The overload with nums also fills in the unique atoms; the other one gives the group name
    // alone.
    std::string group = uniqueonly ? GetCurPointGroupLastSet(nums) : GetCurPointGroupLastSet();
    std::vector<std::string> atomlines;
    if (uniqueonly) {
        for (const std::int32_t i : nums) atomlines.push_back(GetFormat2AtomCoord(AtomAt(i).typ, AtomAt(i).pos, -1));
    } else {
        atomlines = XmolAtomLines();
    }
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    std::transform(group.begin(), group.end(), group.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // The count is taken from the lines already built, not from AtomsCount, so it agrees with what
    // follows even for the unique atoms alone.
    std::vector<std::string> lines{std::to_string(atomlines.size()), "symmetry " + (group.empty() ? "c1" : group)};
    lines.insert(lines.end(), atomlines.begin(), atomlines.end());
    return lines;
}

std::vector<std::string> Turbomole() {
    std::vector<std::string> lines;
    GetCurMolData().SaveToTurbomoleStrings(lines);
    return lines;
}

std::vector<std::string> Molpro() {
    std::vector<std::string> lines{"geomtyp=xyz        ! use cartesian coordinates xmol style", "geometry={",
                                   std::to_string(AtomsCount) + "              ! Number of atoms", GetCurMolName()};
    // Runs over the whole atom list, which keeps the lines in step with the AtomsCount written in
    // the header.
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        lines.push_back(AtomLine("  " + Symbol(AtomAt(i).typ), AtomAt(i).pos, 12, {14, 34, 54}, PutAtPoint));
    lines.emplace_back("}");
    return lines;
}

std::vector<std::string> Dalton() {
    std::array<std::int32_t, AtomTypesCount> counts{};
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const int type = AtomAt(i).typ;
        // Atoms with a type outside the table are not counted, and the loop below never reaches
        // them, so they get neither a block nor a line.
        if (type >= 0 && type < AtomTypesCount) ++counts[static_cast<std::size_t>(type)];
    }
    const auto present = std::count_if(counts.begin(), counts.end(), [](std::int32_t n) { return n > 0; });
    std::vector<std::string> lines{"Atomtypes=" + std::to_string(present)};
    for (int type = AtomTypesCount - 1; type >= 0; --type) {
        const std::int32_t n = counts[static_cast<std::size_t>(type)];
        if (n == 0) continue;
        lines.push_back("Charge=" + FormatFixed(type, 1) + " Atoms=" + std::to_string(n));
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            if (AtomAt(i).typ == type)
                lines.push_back(AtomLine(Symbol(type), AtomAt(i).pos, 9, {11, 28, 45}, PutAtPoint));
    }
    return lines;
}

std::vector<std::string> Orca() {
    // The header is fixed text with charge 0 and multiplicity 1, whatever the molecule.
    std::vector<std::string> lines{"* xyz 0 1"};
    const std::vector<std::string> atomlines = XmolAtomLines();
    lines.insert(lines.end(), atomlines.begin(), atomlines.end());
    lines.emplace_back("*");
    return lines;
}

}  // namespace

std::vector<std::string> CoordTextLines(TCoordFormat format, const TCoordTextOptions& options) {
    switch (format) {
        case 0: {
            std::vector<std::string> lines;
            // Format 0 is the one place where the options are used; the other formats ignore them.
            SimpleMoleculeToStrings(lines, options.bohr, options.showseq, options.showbonddata);
            return lines;
        }
        case 1:
            return SameWith12Digits();
        case 2:
        case 3:
            return GamessInput(format == 3);
        case 4:
        case 5:
            return Xmol(format == 5);
        case 6:
            return Turbomole();
        case 7:
            return Molpro();
        case 8:
            return Dalton();
        case 9:
            return Orca();
        default:
            return {};
    }
}

TCoordTextToMolResult CoordTextToMolecule(std::span<const std::string> lines, bool bohr) {
    TMolTextData data;
    const bool parsed = stringstomolarray(lines, bohr, true, true, data);
    // Atoms come first, since labels and bonds refer to atoms by their place in the new list. What
    // was read is applied even when parsing reported problems; parsed then selects the status
    // text.
    bool changed = ArrayToMolecule(data.atoms, data.coords, CoordTextEqualCrit);
    if (data.haslabels) {
        // The shorter of the two lists sets the limit: with 5 atoms and 3 captions, atoms 3 and 4
        // keep the captions they have.
        const std::int32_t n = std::min(AtomsCount, static_cast<std::int32_t>(data.captions.size()));
        for (std::int32_t i = 0; i < n; ++i) {
            TAtom& atom = *atoms[static_cast<std::size_t>(i)];
            // The caption is copied and given back whole, so its other settings survive and just
            // the text is replaced.
            TCaptionData caption = atom.caption;
            caption.ftext = data.captions[static_cast<std::size_t>(i)];
            atom.SetCaption(caption);
        }
        changed = true;
    }
    if (data.hasbonds) {
        // The old bonds go first, so the result holds the bonds of the text and not a mixture of
        // both.
        ClearBonds();
        TUniqueBondAdder adder;
        for (std::int32_t k = 0; k < data.bonds1.Count(); ++k)
            adder.Add(data.bonds1[k], data.bonds2[k], data.bondtypes[k]);
        changed = true;
    }
    TCoordTextToMolResult result;
    if (!changed) return result;
    // Perception is skipped when the text brought bonds, as it would replace them. It has to come
    // before AtomsChanged so that the undo step covers the final bonds.
    if (!data.hasbonds) CountBonds(true);
    AtomsChanged(true, TextToCoordModificationName);
    result.changed = true;
    result.status = parsed ? CoordTextConvertedStatus : CoordTextProblemsStatus;
    return result;
}

}  // namespace qm

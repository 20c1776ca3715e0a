// Texts, molecules and arrays into the current molecule.
#include <cmath>
#include <cstdint>

#include "current/BondPerception.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Appends to the molecule as it stands, so both callers run ClearMolecule first: the bond numbers
// in data are used unchanged and fit only when its atom 0 becomes atom 0 here.
void TextToMolecule(const TMolTextData& data) {
    for (std::int32_t i = 0; i < data.atoms.Count(); ++i) {
        AddAtom(data.coords[i], data.atoms[i]);
        if (!data.haslabels) continue;
        const std::string& label = data.captions[static_cast<std::size_t>(i)];
        if (label.empty()) continue;
        // AddAtom appends, so the new atom is at AtomsCount - 1. Its caption is copied, given the
        // text and set back whole, which keeps the caption's other properties.
        TAtom& atom = *atoms[static_cast<std::size_t>(AtomsCount - 1)];
        TCaptionData caption = atom.caption;
        caption.ftext = label;
        atom.SetCaption(caption);
    }
    if (data.hasbonds) {
        TUniqueBondAdder adder;
        for (std::int32_t k = 0; k < data.bonds1.Count(); ++k)
            adder.Add(data.bonds1[k], data.bonds2[k], data.bondtypes[k]);
    } else {
        // AtomsChanged below does all that CountBonds's change protocol would.
        PerceiveBonds(true);
    }
    // Comes once atoms and bonds are both in, so the undo snapshot holds the finished molecule.
    AtomsChanged(true, OpenFileModificationName);
}

// The text is read aside: one that gives no atom leaves the molecule and the undo log as
// they were.
template <class Lines>
bool TextLinesToMolecule(const Lines& lines) {
    TMolTextData data;
    const bool ok = stringstomolarray(lines, false, true, true, data);
    if (!ok) {
        Ui().ShowMessage(CantReadXYZMessage);
        return false;
    }
    ClearMolecule();
    TextToMolecule(data);
    return true;
}

}  // namespace

void MolTextDataToMolecule(const TMolTextData& data) {
    ClearMolecule();
    TextToMolecule(data);
}

bool stringstomolecule(std::span<const std::string> lines) { return TextLinesToMolecule(lines); }

bool parserlisttomolecule(const TParserList& list) { return TextLinesToMolecule(list); }

bool msistringstomolecule(const TParserList& list) {
    const std::optional<TMolData> mol = MsiStringsToMolData(list);
    if (!mol) return false;
    MolDataToMolecule(*mol);
    // MolDataToMolecule ends with AtomsChanged_NoLog, so the undo snapshot and its name come from
    // here.
    AtomsChanged(true, OpenFileModificationName);
    return true;
}

bool hinstringstomolecule(const TParserList& list) {
    const std::optional<TMolData> mol = HinStringsToMolData(list);
    if (!mol) return false;
    MolDataToMolecule(*mol);
    return true;
}

void MolDataToMolecule(const TMolData& moldata) {
    ClearMolecule();
    // Atoms go in source order into an emptied molecule, and AddAtom keeps one of invalid type as
    // a dummy, so the atom numbers in moldata still fit when the bonds are added.
    for (const TAtomInfo& atom : moldata.Atoms()) AddAtom(atom.Pos, atom.AtomType);
    TUniqueBondAdder adder;
    for (const TBondInfo& bond : moldata.Bonds()) adder.Add(bond.atom1, bond.atom2, bond.bondtype);
    AtomsChanged_NoLog(true);
}

// True only when the molecule was replaced. Entries past the shorter array are ignored: 5 types
// with 4 points give n = 4.
bool ArrayToMolecule(const TIntArray& newatoms, const TVectsArray& newcoords, double equalcrit) {
    const std::int32_t n = std::min(newatoms.Count(), newcoords.Count());
    bool differ = n != AtomsCount;
    for (std::int32_t i = 0; i < n && !differ; ++i) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        // AddAtom stores -1 as type 0, so it is compared as 0; otherwise a dummy atom given as -1
        // would force a rebuild on every call.
        const std::int32_t typ = newatoms[i] == -1 ? 0 : newatoms[i];
        const TVect& p = newcoords[i];
        // The tolerance applies to each axis by itself: with equalcrit 0.1, a shift of 0.09 in x,
        // y and z counts as equal although the atom moved about 0.16.
        differ = typ != atom.typ || std::fabs(p.x - atom.pos.x) > equalcrit ||
                 std::fabs(p.y - atom.pos.y) > equalcrit || std::fabs(p.z - atom.pos.z) > equalcrit;
    }
    if (!differ) return false;
    ClearMolecule();
    for (std::int32_t i = 0; i < n; ++i) AddAtom(newcoords[i], newatoms[i]);
    AtomsChanged_NoLog(true);
    return true;
}

}  // namespace qm

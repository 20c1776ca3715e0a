// The change protocol of the current molecule, atom names, caption styles and the
// formula.
#include "current/Molecules.h"
#include "current/MolQueries.h"
#include "render/SchemeProps_u.h"

namespace qm {

// Restarts the counters and numbers atoms in array order: C, H, H, C become C1, H1, H2, C2. An
// atom's name can therefore change when one before it is added or removed.
void SetAtomsNames() {
    atomstypecount.fill(0);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        const std::int32_t n = ++atomstypecount[atom.typ];
        atom.Name = AtomTypeName(atom.typ) + std::to_string(n);
    }
}

void SetDefaultAtomsCapInfo() {
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        atom.caption.AssignPropsOnly(info->captionstyle);
        atom.StyleChanged();
    }
}

void SetDefaultBondsCapInfo() {
    // Bonds without a caption of their own then share the one record of the style.
    const TSharedCaption style(info->captionstyle);
    for (std::int32_t i = 0; i < BondsCount; ++i) bonds[static_cast<std::size_t>(i)]->caption.AssignPropsOnly(style);
}

void SetDefaultCapInfo() {
    SetDefaultAtomsCapInfo();
    SetDefaultBondsCapInfo();
}

void ClearCaptions() {
    for (std::int32_t i = 0; i < AtomsCount; ++i) atoms[static_cast<std::size_t>(i)]->caption.ftext.clear();
}

std::string BondStyleName(int style) {
    // Any number outside the table gives an empty string: style 1 is "Simple cylinder", style 4 is
    // empty.
    if (style < 0 || style >= static_cast<int>(bondstylenames.size())) return {};
    return bondstylenames[static_cast<std::size_t>(style)];
}

void AtomsChanged_NoLog(bool bruttochange) {
    if (bruttochange) {
        SetAtomsNames();
        if (UpdateMolCaption) UpdateMolCaption(nullptr);
    }
    if (info->AutoLabelsOnAtoms && CurrentHooks.UpdateLabelsOnAtoms_Visibility != nullptr)
        CurrentHooks.UpdateLabelsOnAtoms_Visibility();
    // Follows the automatic labels so that captions just written by the hook take the scheme's
    // style as well.
    SetDefaultCapInfo();
    CifMustBeRebuilt = true;
    // Called last, so the receiver finds names, labels and caption styles already brought up to
    // date.
    if (bruttochange && AtomsBruttoChangeEvent) AtomsBruttoChangeEvent(nullptr);
}

void AtomsChanged(bool bruttochange, const std::string& modificationname) {
    // Decided once, so that snapshot and name go together: without a new snapshot,
    // SetLastModificationName would have only an earlier entry to name. 2000000 atoms are still
    // logged, 2000001 are not.
    const bool logged = AtomsCount <= MaxAtomsCountForUsingMolLog;
    if (logged) MolLog.RememberCurMolecule();
    AtomsChanged_NoLog(bruttochange);
    if (logged) MolLog.SetLastModificationName(modificationname);
}

void AtomsChanged_NoAutoLabels(bool bruttochange) {
    MolLog.RememberCurMolecule();
    if (bruttochange) {
        SetAtomsNames();
        if (UpdateMolCaption) UpdateMolCaption(nullptr);
    }
}

void SetCifHasBeenProjectedAndDrawn() { MolLog.SetCifHasBeenProjectedAndDrawn(); }

TIntArray GetCurBruttoAsAtomsArr() {
    TIntArray counts;
    counts.SetCount(AtomTypesCount);
    // The stored type is used directly as an index, which relies on AddAtom turning invalid types
    // into 0.
    for (std::int32_t i = 0; i < AtomsCount; ++i) ++counts[atoms[static_cast<std::size_t>(i)]->typ];
    return counts;
}

// Counts all atoms again at each call, so the name follows edits at once but costs a pass over the
// molecule.
std::string GetCurMolName() { return GetBruttoName(GetCurBruttoAsAtomsArr(), false); }

TBruttoArrayCompact GetCurBrutto() {
    return GetBruttoArrayCompact(GetCurMolData());
}

}  // namespace qm

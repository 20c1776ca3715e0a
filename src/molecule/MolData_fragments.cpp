// Attachable fragments: their attachment point, name and clipboard text.
#include "molecule/MolData_fragments.h"

#include <exception>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "platform/ui_services.h"

namespace qm {

bool TFragment::IsRadical() const {
    return !FWasRadical && FAtomsCount >= 2 && FAtoms[0].AtomType == 0 && FirstBondedAtoms(0, false).Count() > 0;
}

TIntArray TFragment::FirstAtoms() const {
    if (IsRadical()) return FirstBondedAtoms(0, false);
    return TIntArray{0};
}

std::int32_t TFragment::FirstBond() const noexcept {
    if (FAtomsCount == 0 || FAtoms[0].AtomType != 0) return 0;
    for (const TBondInfo& bond : Bonds())
        if (bond.atom1 == 0 || bond.atom2 == 0) return bond.bondtype;
    return 0;
}

std::int32_t TFragment::FragmentBondOrder() const noexcept {
    if (FAtomsCount == 0 || FAtoms[0].AtomType != 0) return 0;
    std::int32_t order = 0;
    for (const TBondInfo& bond : Bonds())
        if (bond.atom1 == 0 || bond.atom2 == 0) ++order;
    return order;
}

std::string TFragment::GetName() const {
    const std::int32_t order = FragmentBondOrder();
    const char* prefix = order == 0 ? "" : order == 1 ? "-" : "=";
    return prefix + GetName(true);
}

void TFragment::CopyToClipboard() const {
    std::string text;
    for (const std::string& line : WriteToStrings(true)) {
        text += line;
        text += '\n';
    }
    Ui().SetClipboardText(text);
}

void TFragment::PasteFromClipboard() {
    Clear();
    const std::vector<std::string> lines = GetStringListFromString(Ui().ClipboardText(), false);
    try {
        ReadFromStrings(lines, true, false);
    } catch (const std::exception&) {
        throw Exception("Incorrect fragment text");
    }
}

}  // namespace qm

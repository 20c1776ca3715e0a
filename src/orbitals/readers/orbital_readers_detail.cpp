// What the orbital readers share: MO names, list captions, shell letters and the shells
// they append.
#include <string>

#include "foundation/simplefuncs_text.h"
#include "orbitals/readers/orbital_readers_detail.h"

namespace qm::orbreaders {

// Gives the orbital readers their common helpers: naming the MOs of a filled set, turning a shell
// letter into a type code, and appending shells to a basis. The naming works on sets whose MOs
// already exist; the shells are added empty for the reader to fill.
std::string LowerFirst(std::string_view text) {
    std::string res(text);
    if (!res.empty()) res[0] = CharToLower(res[0]);
    return res;
}

void NameByNumbers(TOrbitalsMatrix& set, std::string_view words, std::string_view briefwords) {
    if (set.FMolOrbitalsData.empty()) return;
    const std::int32_t maxnum = set.FMolOrbitalsData.back().orbnum + 1;
    for (TMolOrbitalData& mo : set.FMolOrbitalsData) {
        const std::string n = UniformNumberString(mo.orbnum + 1, maxnum);
        mo.name = std::string(words) + n;
        mo.briefname = std::string(briefwords) + n;
    }
}

void NameByPositions(TOrbitalsMatrix& set, std::string_view words) {
    for (std::size_t i = 0; i < set.FMolOrbitalsData.size(); ++i)
        set.FMolOrbitalsData[i].name = std::string(words) + std::to_string(i + 1);
    set.SetStandBriefNames();
}

std::int32_t ShellTypeOfLetter(char c) noexcept {
    switch (c) {
        case 'S': return 0;
        case 'P': return 1;
        case 'D': return 2;
        case 'F': return 3;
        case 'G': return 4;
        case 'H': return 5;
        case 'I': return 6;
        // Lower-case letters end here too, so a caller has to pass upper case.
        default: return kNoShell;
    }
}

TReadShell AddReadShell(TBasisData& basis, std::int32_t nprims, std::int32_t type, std::int32_t atom) {
    TReadShell res;
    basis.AddFunc(nprims);
    if (type == kSPShell) {
        basis.AddFunc(nprims);
        // Both halves are added before a pointer is taken, because adding a shell ends the
        // validity of earlier pointers. With 4 shells before the call the S half becomes shell 4
        // and the P half shell 5.
        res.phalf = &basis.Shell(basis.ShellsCount() - 1);
        res.phalf->PrimType = 1;
        res.phalf->AtomNum = atom;
        res.shell = &basis.Shell(basis.ShellsCount() - 2);
        res.shell->IsSpBeg = true;
    } else {
        res.shell = &basis.Shell(basis.ShellsCount() - 1);
        res.shell->PrimType = type;
    }
    res.shell->AtomNum = atom;
    return res;
}

void AppendLinesToCaption(TOrbitalsMatrixList& list) {
    list.FName += " (lines " + std::to_string(list.FSourceBeg + 1) + "-" + std::to_string(list.FSourceLast + 1) + ")";
}

}  // namespace qm::orbreaders

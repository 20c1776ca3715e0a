// The MO names the orbital readers give and the captions of the lists they fill.
#include <string>

#include "foundation/simplefuncs_text.h"
#include "orbitals/readers/orbital_readers_detail.h"

namespace qm::orbreaders {

// Builds the names of a set's MOs, either from the printed number orbnum + 1 or from the position
// in the set, and adds the source range to a list's caption. The range must already stand in
// FSourceBeg and FSourceLast.
std::string LowerFirst(std::string_view text) {
    std::string res(text);
    if (!res.empty()) res[0] = CharToLower(res[0]);
    return res;
}

void NameByNumbers(TOrbitalsMatrix& set, std::string_view words, std::string_view briefwords) {
    if (set.FMolOrbitalsData.empty()) return;
    // The last MO alone sets the width, so the set is expected in ascending orbnum: a last orbnum
    // of 11 gives the width of 12.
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

void AppendLinesToCaption(TOrbitalsMatrixList& list) {
    list.FName += " (lines " + std::to_string(list.FSourceBeg + 1) + "-" + std::to_string(list.FSourceLast + 1) + ")";
}

}  // namespace qm::orbreaders

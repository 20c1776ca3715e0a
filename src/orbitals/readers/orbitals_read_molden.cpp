// The [MO] section of a Molden text: per MO a few keyword lines (Sym=, Ene=, Spin=,
// Occup=) and its coefficient lines "AO-number value"; alpha and beta MOs in one list.
#include <string>
#include <vector>

#include "foundation/withtext.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"

namespace qm {

namespace {

using namespace orbtext;

// Keyword lines examined from an MO's start line.
constexpr std::int32_t kKeywordLines = 11;

struct TMoldenMO {
    std::int32_t start = 0;
    std::int32_t coeffirst = 0;  // first coefficient line
    std::int32_t coefcount = 0;  // coefficient lines
    bool hasenergy = false;
    double energy = 0;
    bool hasspin = false;
    bool beta = false;
    bool hasocc = false;
    double occ = 0;
};

std::string Lower(std::string_view text) {
    std::string res(text);
    for (char& c : res) c = CharToLower(c);
    return res;
}

std::string_view FirstWord(std::string_view line) {
    WordCursor words(line);
    std::string_view w;
    return words.Next(w) ? w : std::string_view();
}

std::string_view LastWord(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    return words.empty() ? std::string_view() : words.back();
}

// A coefficient line: exactly two words, an integer and a number.
bool IsCoefLine(std::string_view line) {
    WordCursor words(line);
    std::string_view a;
    std::string_view b;
    std::string_view c;
    return words.Next(a) && words.Next(b) && !words.Next(c) && StringCanBeIntDigit(a) &&
           simplefuncs::StringCanBeDigit(b);
}

// The keyword lines of an MO (up to `limit`, excluded) and where its coefficients are.
void ExamineMO(const TParserList& list, TMoldenMO& mo, std::int32_t limit) {
    mo.coeffirst = mo.start;
    for (std::int32_t l = mo.start; l < mo.start + kKeywordLines && l < limit; ++l) {
        const std::string text = Lower(list.AnsiLine(l));
        if (text.find("sym=") != std::string::npos) continue;
        if (text.find("ene=") != std::string::npos) {
            mo.energy = FreeStrToFloat(LastWord(text));
            mo.hasenergy = true;
        } else if (text.find("spin=") != std::string::npos) {
            mo.hasspin = true;
            mo.beta = text.find("beta") != std::string::npos;
        } else if (text.find("occup=") != std::string::npos) {
            mo.occ = FreeStrToFloat(LastWord(ReplaceCharsInString(text, '=', ' ')));
            mo.hasocc = true;
        } else if (StringCanBeIntDigit(FirstWord(text))) {
            mo.coeffirst = l;
            break;
        }
    }
    mo.coefcount = 0;
    while (mo.coeffirst + mo.coefcount < limit && IsCoefLine(list.AnsiLine(mo.coeffirst + mo.coefcount)))
        ++mo.coefcount;
}

// Fills one set from the MOs first..last (excluded) of the list.
void FillSet(TOrbitalsMatrix& set, const TParserList& list, const std::vector<TMoldenMO>& mos, std::size_t first,
             std::size_t last, std::int32_t aos, std::int32_t firstnum, bool mixed) {
    set.SetCount(static_cast<std::int32_t>(last - first), aos);
    for (std::size_t i = first; i < last; ++i) {
        const TMoldenMO& src = mos[i];
        const auto k = static_cast<std::int32_t>(i - first);
        TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(k)];
        mo.orbnum = firstnum + k;
        mo.HasEnergy = src.hasenergy;
        mo.Energy = src.energy;
        mo.HasOccupiedVal = src.hasocc;
        mo.OccupiedVal = src.occ;
        if (src.hasocc) mo.occupied = src.occ > 0.9;
        if (mixed) {
            mo.HasMixedSpinData = true;
            mo.MixedSpinDataBeta = src.beta;
        }
        // An MO with fewer coefficient lines than the first keeps zeros for the rest.
        const std::int32_t n = std::min(src.coefcount, aos);
        for (std::int32_t a = 0; a < n; ++a)
            set.Coef(a, k) = FreeStrToFloat(LastWord(list.AnsiLine(src.coeffirst + a)));
        if (src.coefcount != aos) set.FSignificantReadError = true;
    }
    set.FIsNormal = true;
    set.MatExisting = true;
}

}  // namespace

void ReadMolden(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                std::int32_t lastline) {
    const std::int32_t last = std::min(lastline, list.Count() - 1);
    const std::int32_t keyline = begline + 1;
    if (keyline > last) return;
    const std::string_view keytext = list.AnsiLine(keyline);
    const std::string_view key = FirstWord(keytext);
    if (key.empty()) return;
    const auto keycol = static_cast<std::int32_t>(keytext.find(key) + 1);

    // The MO start lines, up to the next section.
    std::vector<TMoldenMO> mos;
    std::int32_t end = last + 1;
    for (std::int32_t l = keyline; l <= last; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (line.find('[') != std::string_view::npos) {
            end = l;
            break;
        }
        if (Field(line, keycol, static_cast<std::int32_t>(key.size())) == key) mos.push_back({l});
    }
    if (mos.empty()) return;
    for (std::size_t i = 0; i < mos.size(); ++i) {
        // An MO never takes lines of the next one.
        ExamineMO(list, mos[i], i + 1 < mos.size() ? mos[i + 1].start : end);
        if (orbitals.FParentGeometry)
            orbitals.FParentGeometry->AddSourceLineStrip(list, mos[i].start,
                                                         std::max(mos[i].start, mos[i].coeffirst + mos[i].coefcount - 1));
    }

    // The spin layout: alpha MOs then beta MOs, or a mixed order kept in one set.
    bool mixed = false;
    bool seenbeta = false;
    std::size_t firstbeta = mos.size();
    for (std::size_t i = 0; i < mos.size(); ++i) {
        if (!mos[i].hasspin) continue;
        if (mos[i].beta) {
            seenbeta = true;
            if (firstbeta == mos.size()) firstbeta = i;
        } else if (seenbeta) {
            mixed = true;
        }
    }
    const bool two = !mixed && firstbeta < mos.size();
    const std::int32_t aos = mos.front().coefcount;
    orbitals.SetCount(two ? 2 : 1);
    const std::size_t alphalast = two ? firstbeta : mos.size();
    TOrbitalsMatrix& aset = orbitals.GetMatrix(0);
    FillSet(aset, list, mos, 0, alphalast, aos, 0, mixed);
    aset.FSecName = "ALPHA SET";
    if (two) {
        TOrbitalsMatrix& bset = orbitals.GetMatrix(1);
        FillSet(bset, list, mos, firstbeta, mos.size(), aos, static_cast<std::int32_t>(firstbeta), false);
        bset.FSecName = "BETA SET";
        bset.FIsBeta = true;
    }
    orbitals.FName = "\"Molecular Orbital Coefficients\"";
    orbitals.UpdateExisting();
}

}  // namespace qm

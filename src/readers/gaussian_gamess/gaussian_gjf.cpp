#include "readers/gaussian_gamess/gaussian_gjf.h"

#include <algorithm>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

constexpr double kBohrToAngstrom = 0.529177249;

std::string Lowered(std::string_view str) {
    std::string s(str);
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return CharToLower(c); });
    return s;
}

bool HasDecimalMark(std::string_view word) noexcept {
    return word.find('.') != std::string_view::npos || word.find(',') != std::string_view::npos;
}

// A coordinate word: a number text with a decimal point or comma.
bool IsCoordWord(std::string_view word) noexcept {
    return StringCanBeDigitWithAnySeparator(word) && HasDecimalMark(word);
}

// One entry of the connectivity section (0-based atoms).
struct tbonddata {
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    double bondorder = 0;
};

// The number of a word with decimal commas taken as points; false when it does not
// convert.
bool WordValue(std::string_view word, double& value) { return TryFreeStrToFloat(word, value); }

// The position and element of one atom line of the block (lower-cased, commas as
// points); a line that does not read gives a dummy atom at the origin.
void ReadAtomLine(const std::vector<std::string_view>& words, bool oniom, TIntArray& atoms, TVectsArray& coords) {
    const std::size_t xi = oniom ? 2 : words.size() - 3;
    TVect pos;
    std::int8_t charge = 0;
    const std::string element = oniom ? ExtractAtomStrFromString(words[0]) : std::string(words[0]);
    const bool ok = WordValue(words[xi], pos.x) && WordValue(words[xi + 1], pos.y) &&
                    WordValue(words[xi + 2], pos.z) && TryGetAtomCharge(element, charge);
    atoms.Add(ok ? charge : 0);
    coords.Add(ok ? pos : TVect{});
}

}  // namespace

std::string ExtractAtomStrFromString(std::string_view str) {
    const auto isletter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto b = std::find_if(str.begin(), str.end(), isletter);
    const auto e = std::find_if_not(b, str.end(), isletter);
    return std::string(b, e);
}

bool StringIsCoordLine(std::string_view str, bool& oniom) {
    oniom = false;
    const std::string line = Lowered(str);
    std::vector<std::string_view> w;
    SplitWords(line, w);
    if (w.size() < 4) return false;
    const std::size_t n = w.size();
    bool res = IsCoordWord(w[n - 3]) && IsCoordWord(w[n - 2]) && IsCoordWord(w[n - 1]) &&
               (StringIsAtom(w[0]) || w[0] == "tv");
    if (n > 5) {
        const bool numbers = StringCanBeDigitWithAnySeparator(w[1]) && IsCoordWord(w[2]) && IsCoordWord(w[3]) &&
                             IsCoordWord(w[4]);
        const bool layer = w[5] == "l" || w[5] == "m" || w[5] == "h";
        const std::string letters = ExtractAtomStrFromString(w[0]);
        if (numbers && layer && ((!letters.empty() && StringIsAtom(letters)) || w[0] == "tv")) {
            res = true;
            oniom = true;
        }
    }
    return res;
}

bool StringIsConnectLine(std::string_view str) {
    std::vector<std::string_view> w;
    SplitWords(str, w);
    if (w.size() % 2 == 0 || !StringIsSimpleIntDigit(w[0])) return false;
    for (std::size_t k = 1; k + 1 < w.size(); k += 2)
        if (!StringIsSimpleIntDigit(w[k]) || !StringCanBeDigitWithAnySeparator(w[k + 1])) return false;
    return true;
}

void ReadFromGaussGJFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    TMainGeometry& main = job.MainGeometry();

    // The coordinate block and the units.
    bool bohr = false;
    bool oniom = false;
    std::int32_t blockbeg = -1;
    std::int32_t blocklast = -1;
    for (std::int64_t i = begline; i <= std::int64_t{lastline} + 1; ++i) {
        const std::string_view line = list.AnsiLine(static_cast<std::int32_t>(i));  // past the end: empty
        if (line.find(" units ") != std::string_view::npos && line.find(" au") != std::string_view::npos) bohr = true;
        bool lineoniom = false;
        const bool coord = StringIsCoordLine(line, lineoniom);
        if (coord) {
            if (blockbeg < 0) blockbeg = static_cast<std::int32_t>(i);
            oniom = oniom || lineoniom;
        } else if (blockbeg >= 0) {
            blocklast = static_cast<std::int32_t>(i) - 1;
            break;
        }
    }
    if (blockbeg < 0) {
        main.existing = true;
        job.fCorrect = false;
        job.FHideJobNode = true;
        job.fname = "Gaussian job file (no Cartesian coordinates printed)";
        main.Name = job.fname;
        return;
    }

    TIntArray atoms;
    TVectsArray coords;
    TVectsArray translations;
    std::vector<std::string_view> words;
    for (std::int32_t i = blockbeg; i <= blocklast; ++i) {
        std::string line = Lowered(list.AnsiLine(i));
        std::replace(line.begin(), line.end(), ',', '.');
        words.clear();
        SplitWords(line, words);
        if (words.empty()) continue;
        if (words[0] == "tv") {
            TVect v;
            if (words.size() >= 4 && WordValue(words[1], v.x) && WordValue(words[2], v.y) &&
                WordValue(words[3], v.z))
                translations.Add(v);
            continue;
        }
        if (words.size() < (oniom ? 6u : 4u)) continue;
        ReadAtomLine(words, oniom, atoms, coords);
    }

    // The connectivity section: the first run of connectivity lines.
    std::vector<tbonddata> bonds;
    bonds.reserve(static_cast<std::size_t>(atoms.Count()) * 3);
    bool hasconnect = false;
    for (std::int32_t i = begline; i <= lastline; ++i) {
        if (!StringIsConnectLine(list.AnsiLine(i))) {
            if (hasconnect) break;
            continue;
        }
        hasconnect = true;
        main.AddSourceLine(i, list);
        words.clear();
        SplitWords(list.AnsiLine(i), words);
        const std::int32_t a = SafeStrToInt(words[0], 0);
        for (std::size_t k = 1; k + 1 < words.size(); k += 2) {
            const std::int32_t b = SafeStrToInt(words[k], 0);
            double order = 0;
            if (!TryStrToFloatFree(words[k + 1], order)) order = 0;
            if (a < 1 || b < 1 || a > atoms.Count() || b > atoms.Count()) continue;
            bonds.push_back({a - 1, b - 1, order});
        }
    }

    job.fatoms = atoms;
    if (bohr) coords.MultVects(kBohrToAngstrom);
    main.Assign(coords);
    if (translations.Count() >= 1 && translations.Count() <= 3) {
        if (bohr) translations.MultVects(kBohrToAngstrom);
        main.FHasCrystalData = true;
        TCrystalData& cell = main.EditCrystalData();
        cell.flatticevectscount = translations.Count();
        for (std::int32_t k = 0; k < translations.Count(); ++k)
            cell.flatticevects.vects[static_cast<std::size_t>(k)] = translations[k];
    }
    main.AddSourceLineStrip(list, blockbeg, blocklast);
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);

    if (hasconnect) {
        for (const tbonddata& bond : bonds) main.AddBond(bond.atom1, bond.atom2, btSingle);
        main.AddBondProp("Bond orders");
        TBondPropRec& orders = main.BondProp(main.BondPropsCount() - 1);
        for (std::size_t k = 0; k < bonds.size() && k < orders.values.size(); ++k) orders.values[k] = bonds[k].bondorder;
        main.DublicateBriefBonds();
    } else {
        SupplyBonds(job);
    }

    job.FHideJobNode = true;
    job.fname = "Gaussian job file";
    main.Name = job.fname;
    if (job.fatoms.Count() == 0) main.Name += " (no Cartesian coordinates printed)";
}

}  // namespace qm

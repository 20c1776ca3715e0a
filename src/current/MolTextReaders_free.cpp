// Free coordinate text: stringstomolarray, the bond letters and the molecules made from
// the text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "current/MolTextReaders.h"
#include "results/resultdata_hooks.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"

namespace qm {

namespace {

// Turns free coordinate text into atoms, positions, bonds and labels, and those into a TMolData.
// Both stringstomolarray overloads feed one line loop, ReadMolTextLines, which keeps the current
// layout from line to line, hands each candidate line to ParseAtomLine and collects the results in
// TMolTextData. MolTextToMolData then builds the molecule, checking there the atom types and bond
// ends that the reading step passes on unchecked. Words are views into the loop's line buffer, so
// a word that must outlive its line is copied. InstallCoordTextHooks stores the same path in the
// shared ResultDataHooks.
enum class TLayout : std::uint8_t { Start, Data, Efrag, Coord, AtomicPositions, Vec };

// Tolerant: "," or "." as decimal point, "d" exponents, an en dash as minus.
bool TolerantNumber(std::string_view word, double& value) { return TryFreeStrToFloat(word, value); }

bool StrictNumber(std::string_view word, double& value) { return TryStandardStrToFloat(word, value); }

// A word of a lower-cased line that is meant as a number: it begins with a digit or a
// decimal point (after a sign), or it is one of the names of a value that is no number.
bool LooksNumeric(std::string_view word) {
    // One sign is dropped first, so "-.5" is tested as ".5" and counts as a number, while a lone
    // "-" does not. "1.2.3" counts too: only the start of the word is looked at, which is what
    // separates a damaged number from plain text.
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    if (word.empty()) return false;
    if (word == "nan" || word == "inf" || word == "infinity" || word.starts_with("nan(")) return true;
    return CharIsDigit(word[0]) || (word[0] == '.' && word.size() > 1 && CharIsDigit(word[1]));
}

// An atom word of a lower-cased line: a water-model name, an element symbol or a
// nuclear charge.
bool AtomWordType(std::string_view word, std::int32_t& type) {
    // The water names are tested before the element lookup and by prefix, so "hw1" and "hw2" both
    // give 1. On failure `type` is left as it was.
    if (word.starts_with("hw")) {
        type = 1;
        return true;
    }
    if (word.starts_with("ow")) {
        type = 8;
        return true;
    }
    std::int8_t charge = 0;
    if (!TryGetAtomCharge(word, charge)) return false;
    type = charge;
    return true;
}

// The three coordinates from words[first]; false when one does not read as a finite
// number, with `bad` the first such word when it looks like a number.
bool ReadCoords(const std::vector<std::string_view>& words, std::size_t first, bool strict, TVect& pos,
                std::string_view& bad) {
    // The caller must make sure that words[first + 2] exists. Reading stops at the first word that
    // fails: in "0.0 x nan" that is "x", which does not look like a number, so `bad` stays as it
    // was. `pos` is written only when all three words read.
    double v[3] = {0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view word = words[first + k];
        const bool ok = strict ? StrictNumber(word, v[k]) : TolerantNumber(word, v[k]);
        // The finite test is separate because a word may parse successfully and still give an
        // infinity or a NaN.
        if (!ok || !std::isfinite(v[k])) {
            if (LooksNumeric(word)) bad = word;
            return false;
        }
    }
    pos = {v[0], v[1], v[2]};
    return true;
}

// One atom line of the layout; false when it cannot be parsed. `bad` is set to the
// coordinate word of a damaged atom line: the atom word reads, a coordinate looks like a
// number but is none.
bool ParseAtomLine(TLayout layout, const std::vector<std::string_view>& words, std::int32_t& type,
                   std::int32_t& candidate, TVect& pos, std::string_view& bad) {
    const std::size_t n = words.size();
    candidate = 0;
    bad = {};
    // Held back from `bad` until the atom word has been read. Every early return below leaves
    // `bad` empty, so a line of prose holding something like a number is not taken for a damaged
    // atom line.
    std::string_view badcoord;
    bool ok = false;
    switch (layout) {
        case TLayout::Coord:
            if (n < 4) return false;
            ok = ReadCoords(words, 0, true, pos, badcoord);
            if (!AtomWordType(words[3], type)) return false;
            break;
        case TLayout::AtomicPositions:
            if (n < 4 || !AtomWordType(words[0], type)) return false;
            ok = ReadCoords(words, 1, true, pos, badcoord);
            break;
        default:
            if (n < 4) return false;
            // Counted from the end of the line, so leading columns may vary. In "1 o 8 0.0 0.0
            // 0.5" the coordinates are words 3 to 5 (0-based), the atom word is "8" and the
            // candidate is "o". A candidate that names no element is no error and stays 0.
            ok = ReadCoords(words, n - 3, false, pos, badcoord);
            if (!AtomWordType(words[n - 4], type)) return false;
            if (ok && n >= 5 && !AtomWordType(words[n - 5], candidate)) candidate = 0;
            break;
    }
    if (!ok) bad = badcoord;
    return ok;
}

// The rest of `line` after its first `count` words.
std::string_view AfterWords(std::string_view line, int count) {
    WordCursor cursor(line);
    std::string_view word;
    for (int k = 0; k < count; ++k)
        if (!cursor.Next(word)) return {};
    // WordOffset gives the start of the last word taken. For "1 2 d" and count 2 that is 2, plus a
    // length of 1, so the rest is " d"; StrToBondType trims the blank.
    const std::size_t end = cursor.WordOffset() + word.size();
    return line.substr(end);
}

template <class GetLine>
bool ReadMolTextLines(std::int32_t count, const GetLine& getline, bool inbohr, bool canreadbonds,
                      bool canreadlabels, TMolTextData& res) {
    res = TMolTextData{};
    TIntArray candidates;
    TLayout layout = TLayout::Start;
    std::int32_t bondsline = -1;
    std::vector<std::string_view> words;
    bool firstfilled = true;
    // One line's text, kept from line to line (its room is reused).
    std::string line;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view raw = getline(i);
        if (!StringFilled(raw)) continue;
        line.assign(TrimmedView(raw));
        if (firstfilled) {
            firstfilled = false;
            std::int64_t n = 0;
            // The whole line must be consumed: "3" gives 3, but "3 atoms" stops at the blank and
            // leaves -1, as does a number too large for 64 bits. Only the first filled line is
            // tried.
            const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
            if (ec == std::errc() && end == line.data() + line.size() && n >= 0) res.countline = n;
        }
        // Tested before the layout keywords, so this line ends the atoms even inside a "$vec"
        // block.
        if (canreadbonds && line.size() == 5 && std::equal(line.begin(), line.end(), "bonds", [](char a, char b) {
                return CharToLower(a) == b;
            })) {
            bondsline = i;
            break;
        }
        std::string label;
        bool haslabel = false;
        // The label is cut off before the line is lower-cased, so captions keep their case. In `C
        // 0 0 0 "a"` the quotes are at 8 and 10, so one character from 9 is taken and the line
        // shrinks to the part before 8. A single closing quote is no label and stays in the line.
        if (canreadlabels && line.back() == '"') {
            const std::size_t firstquote = line.find('"');
            if (firstquote != line.size() - 1) {
                label = line.substr(firstquote + 1, line.size() - 1 - (firstquote + 1));
                line.resize(firstquote);
                haslabel = true;
            }
        }
        for (char& c : line) c = CharToLower(c);
        const std::string_view key = TrimmedView(line);
        if (layout == TLayout::Vec) {
            // "$end" returns to the start layout, not to the one in force before "$vec".
            if (key == "$end") layout = TLayout::Start;
            continue;
        }
        if (key == "$data") {
            layout = TLayout::Data;
            continue;
        }
        if (key == "$efrag") {
            layout = TLayout::Efrag;
            continue;
        }
        if (key == "$coord" || key == "%coord") {
            layout = TLayout::Coord;
            continue;
        }
        if (key == "$vec") {
            layout = TLayout::Vec;
            continue;
        }
        // Only the first word is compared, so a unit may follow it. That unit is not read: scaling
        // depends on `inbohr` alone.
        if (FirstString(key) == "atomic_positions") {
            layout = TLayout::AtomicPositions;
            continue;
        }
        // Must come before SplitWords, since the words are views into `line`.
        ReplaceCharsInStringV(line, ',', '.');
        words.clear();
        SplitWords(line, words);
        // Such short lines are skipped even after the first atom; they never reach the test below
        // that ends the atoms.
        if (words.size() < 3) continue;
        // A "$data" line needs a word (the atom's name) before the atom word.
        if (layout == TLayout::Data && words.size() < 5) continue;
        std::int32_t type = 0;
        std::int32_t candidate = 0;
        TVect pos;
        std::string_view bad;
        if (!ParseAtomLine(layout, words, type, candidate, pos, bad)) {
            // In the "$data" and "$efrag" layouts neither branch applies, so a line that fails
            // there is passed over and leaves no badline.
            const bool endsatoms =
                layout == TLayout::Start || layout == TLayout::Coord || layout == TLayout::AtomicPositions;
            if (endsatoms && !bad.empty()) {
                res.badline = i + 1;
                res.badword = std::string(bad);
                break;
            }
            if (endsatoms && res.atoms.Count() > 0) break;
            continue;
        }
        if (inbohr) pos = MultVect(pos, MolTextBohrToAngstrom);
        res.atoms.Add(type);
        candidates.Add(candidate);
        res.coords.Add(pos);
        if (haslabel) {
            // Fills the gap for earlier atoms without a label. If the third atom is the first
            // labelled one, the list grows to two empty captions and then takes this one, so
            // captions[k] belongs to atom k.
            res.captions.resize(static_cast<std::size_t>(res.atoms.Count() - 1));
            res.captions.push_back(std::move(label));
            res.haslabels = true;
        }
    }
    const std::int32_t atomscount = res.atoms.Count();
    if (res.haslabels) res.captions.resize(static_cast<std::size_t>(atomscount));
    // Lines that carry a name, then a nuclear charge of 0 (or a dummy), then the
    // coordinates are read by their names.
    bool anytyped = false;
    for (std::int32_t i = 0; i < atomscount; ++i) anytyped = anytyped || res.atoms[i] > 0;
    // All or nothing: one type above 0 keeps every type as read. If all lines are like "c 0 0.0
    // 0.0 1.1", the atom word gives 0 and the candidate gives 6, so the candidates replace the
    // types.
    if (!anytyped) res.atoms = candidates;

    if (bondsline >= 0) {
        res.hasbonds = true;
        for (std::int32_t i = bondsline + 1; i < count; ++i) {
            const std::string_view line = TrimmedView(getline(i));
            if (line.empty()) continue;
            WordCursor cursor(line);
            std::string_view w1, w2;
            std::int32_t n1 = 0, n2 = 0;
            if (!cursor.Next(w1) || !cursor.Next(w2) || !TryStandardStrToInt(w1, n1) || !TryStandardStrToInt(w2, n2))
                continue;
            // Numbers below 1 name no atom.
            if (n1 < 1 || n2 < 1) continue;
            res.bonds1.Add(n1 - 1);
            res.bonds2.Add(n2 - 1);
            // The three bond arrays grow together. "1 2 d" adds atoms 0 and 1 with btDouble.
            res.bondtypes.Add(StrToBondType(AfterWords(line, 2)));
        }
    }
    return atomscount > 0;
}

}  // namespace

std::string MolTextBadLineMessage(const TMolTextData& data) {
    // Meaningful only when badline is above 0. The word appears as it was parsed, lower-cased and
    // with "." for ",": "1,2,3" is shown as "1.2.3".
    return "Line " + std::to_string(data.badline) + ": the coordinate \"" + data.badword + "\" is not a number.";
}

TBondType StrToBondType(std::string_view text) {
    const std::string_view t = TrimmedView(text);
    if (t.size() != 1) return btSingle;
    switch (CharToLower(t[0])) {
        case 'a':
            return btAromatic;
        case 'd':
            return btDouble;
        case 't':
            return btTriple;
        case 'h':
            return btHBond;
        default:
            return btSingle;
    }
}

bool stringstomolarray(std::span<const std::string> lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                       TMolTextData& res) {
    // Line numbers are 32-bit, so the count is capped before the cast.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), INT32_MAX));
    return ReadMolTextLines(
        count, [&lines](std::int32_t i) { return std::string_view(lines[static_cast<std::size_t>(i)]); }, inbohr,
        canreadbonds, canreadlabels, res);
}

bool stringstomolarray(const TParserList& lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                       TMolTextData& res) {
    return ReadMolTextLines(
        lines.Count(), [&lines](std::int32_t i) { return lines.AnsiLine(i); }, inbohr, canreadbonds, canreadlabels,
        res);
}

TMolData MolTextToMolData(const TMolTextData& data, bool cancountbonds, bool withhbonds) {
    TMolData mol;
    const std::int32_t n = data.atoms.Count();
    mol.SetAtomsCapacity(n);
    for (std::int32_t i = 0; i < n; ++i) {
        // An unknown type still adds an atom. Skipping it would shift later atoms and make the
        // bond indexes point at the wrong ones.
        const std::int32_t t = data.atoms[i];
        mol.AddAtom(IsValidAtomType(t) ? static_cast<TAtomType>(t) : TAtomType{0}, data.coords[i]);
    }
    // A bond section without usable bonds still counts: the molecule then has no bonds, and none
    // are perceived.
    if (data.hasbonds) {
        std::unordered_set<std::uint64_t> present;
        for (std::int32_t k = 0; k < data.bonds1.Count(); ++k) {
            std::int32_t a1 = data.bonds1[k];
            std::int32_t a2 = data.bonds2[k];
            if (a1 < 0 || a2 < 0 || a1 >= n || a2 >= n || a1 == a2) continue;
            if (a1 > a2) std::swap(a1, a2);
            // The ordered pair forms the key, so bonds 0-1 and 1-0 share one and the first keeps
            // its type. The swap serves the key only; the bond is added in the order of the text.
            if (!present.insert((static_cast<std::uint64_t>(a1) << 32) | static_cast<std::uint32_t>(a2)).second)
                continue;
            mol.AddBondCheck(static_cast<TBondType>(data.bondtypes[k]), data.bonds1[k], data.bonds2[k], false);
        }
    } else if (cancountbonds) {
        mol.CountBonds(false, withhbonds, false);
    }
    return mol;
}

TMolData StringsToMoldata(std::span<const std::string> lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                          bool cancountbonds, bool withhbonds) {
    TMolTextData data;
    if (!stringstomolarray(lines, inbohr, canreadbonds, canreadlabels, data)) return {};
    return MolTextToMolData(data, cancountbonds, withhbonds);
}

TMolData ParserListToMoldata(const TParserList& list, bool inbohr, bool canreadbonds, bool canreadlabels,
                             bool cancountbonds, bool withhbonds) {
    TMolTextData data;
    if (!stringstomolarray(list, inbohr, canreadbonds, canreadlabels, data)) return {};
    return MolTextToMolData(data, cancountbonds, withhbonds);
}

}  // namespace qm

namespace qm {

void InstallCoordTextHooks() {
    // The lambdas capture nothing, so installing the hooks again changes nothing. Coordinates are
    // taken as angstrom, and with bonds and labels off a "bonds" line has no special meaning here.
    ResultDataHooks.ReadCoordText = [](std::span<const std::string> lines, TIntArray& atoms, TVectsArray& coords) {
        TMolTextData data;
        const bool read = stringstomolarray(lines, false, false, false, data);
        atoms = std::move(data.atoms);
        coords = std::move(data.coords);
        return read;
    };
    ResultDataHooks.CoordTextToMolecule = [](std::span<const std::string> lines) {
        return StringsToMoldata(lines, false, false, false, true, false);
    };
}

}  // namespace qm

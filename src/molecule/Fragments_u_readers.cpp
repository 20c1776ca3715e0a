// The atom-line and bond-line readers of the molecule text.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/Fragments_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Lines begline..lastline cut to the list; false when nothing is left.
bool ClampLineRange(std::span<const std::string> strings, std::int32_t& begline, std::int32_t& lastline) {
    const auto count = static_cast<std::int64_t>(strings.size());
    if (begline < 0) begline = 0;
    if (lastline >= count) lastline = static_cast<std::int32_t>(count - 1);
    return begline <= lastline;
}

struct TAcceptedAtomLine {
    std::int32_t charge = 0;
    TAtomType symboltype = 0;
    TVect pos;
};

// One atom line: the last three words are x, y, z, the word before them the charge
// (atomic number or element symbol). False when any of the four is missing or does not
// read, or the charge is no atom type of the tables.
bool ReadAtomLine(std::string_view line, std::vector<std::string_view>& words, TAcceptedAtomLine& atom) {
    words.clear();
    SplitWords(line, words);
    const std::size_t n = words.size();
    if (n < 4) return false;
    if (!TryStandardStrToFloat(words[n - 3], atom.pos.x) || !TryStandardStrToFloat(words[n - 2], atom.pos.y) ||
        !TryStandardStrToFloat(words[n - 1], atom.pos.z))
        return false;
    std::int8_t charge = 0;
    if (!TryGetAtomCharge(words[n - 4], charge) || !IsValidAtomType(charge)) return false;
    atom.charge = charge;
    atom.symboltype = 0;
    if (n > 4) {
        try {
            atom.symboltype = AtomTypeNum(words[n - 5]);
        } catch (const Exception&) {
            atom.symboltype = 0;
        }
    }
    return true;
}

// The type letter of a bond line's third word.
TBondType BondTypeOfWord(std::string_view word) {
    if (word.size() != 1) return btSingle;
    switch (CharToLower(word[0])) {
        case 'a': return btAromatic;
        case 'd': return btDouble;
        case 't': return btTriple;
        case 'h': return btHBond;
        default: return btSingle;
    }
}

}  // namespace

void TMolDataSource::ReadCoordsFromStrings(std::span<const std::string> strings, std::int32_t begline,
                                           std::int32_t lastline) {
    std::vector<TAcceptedAtomLine> accepted;
    if (ClampLineRange(strings, begline, lastline)) {
        accepted.reserve(static_cast<std::size_t>(lastline - begline + 1));
        std::vector<std::string_view> words;
        std::string line;
        for (std::int32_t i = begline; i <= lastline; ++i) {
            const std::string& source = strings[static_cast<std::size_t>(i)];
            if (!StringFilled(source)) continue;
            line = source;
            PrepareDecimalSeparatorsInString(line);
            TAcceptedAtomLine atom;
            if (ReadAtomLine(line, words, atom)) {
                accepted.push_back(atom);
            } else if (!accepted.empty()) {
                break;  // the first bad line after the atoms ends the block
            }
        }
    }
    if (accepted.empty()) {
        if (!strings.empty()) throw Exception("Incorrect molecule text!");
        return;
    }
    const bool allchargeszero =
        std::all_of(accepted.begin(), accepted.end(), [](const TAcceptedAtomLine& a) { return a.charge == 0; });
    for (const TAcceptedAtomLine& a : accepted)
        AddAtom(allchargeszero ? a.symboltype : static_cast<TAtomType>(a.charge), a.pos);
}

std::int32_t TMolDataSource::ReadBondsFromStrings(std::span<const std::string> strings, std::int32_t begline,
                                                  std::int32_t lastline) {
    if (!ClampLineRange(strings, begline, lastline)) return 0;
    const std::int64_t wanted = std::int64_t{FBondsCount} + (lastline - begline + 1);
    if (wanted > FBondsCapacity) SetBondsCapacity(static_cast<std::int32_t>(std::min<std::int64_t>(wanted, 0x7FFFFFFF)));

    std::int32_t skipped = 0;
    std::vector<std::string_view> words;
    for (std::int32_t i = begline; i <= lastline; ++i) {
        words.clear();
        SplitWords(strings[static_cast<std::size_t>(i)], words);
        if (words.size() != 2 && words.size() != 3) continue;
        std::int32_t n1 = 0;
        std::int32_t n2 = 0;
        if (!TryStrToInt(words[0], n1) || !TryStrToInt(words[1], n2)) continue;
        // A bond to an atom the molecule does not have, or from an atom to itself, would
        // corrupt every later walk over the bonds.
        if (n1 < 1 || n1 > FAtomsCount || n2 < 1 || n2 > FAtomsCount || n1 == n2) {
            ++skipped;
            continue;
        }
        const TBondType type = words.size() == 3 ? BondTypeOfWord(words[2]) : btSingle;
        AddBondCheck(type, n1 - 1, n2 - 1, true);
    }
    if (skipped > 0)
        Ui().ShowWarning("Bond lines with incorrect atom numbers were skipped: " + std::to_string(skipped));
    return skipped;
}

}  // namespace qm

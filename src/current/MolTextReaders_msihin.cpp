// The MSI and HIN structure texts.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "current/MolTextReaders.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"

namespace qm {

namespace {

// Object indexes count the objects of the text, so a consistent text never holds one
// above its line count; the margin keeps odd numberings readable.
constexpr std::int64_t MsiIndexMargin = 10000;

// The atom numbers by MSI object index.
using TMsiIndexMap = std::unordered_map<std::int32_t, std::int32_t>;

bool StrictInt(std::string_view word, std::int32_t& value) { return TryStandardStrToInt(word, value); }

// Characters first..first+count-1 (1-based) of the line, as far as it reaches.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t count) {
    if (line.size() < first) return {};
    return line.substr(first - 1, count);
}

// One "Atom" object: the index on its own line, the atomic number on the next, the
// coordinates on the one after. False when anything cannot be read.
bool ReadMsiAtom(const TParserList& list, std::int32_t line, std::int64_t maxindex, std::int32_t& index,
                 TAtomType& type, TVect& pos) {
    const std::string first = FirstString(list.AnsiLine(line));
    if (first.size() < 2 || !StrictInt(std::string_view(first).substr(1), index)) return false;
    if (index < 0 || index > maxindex) return false;

    std::int32_t charge = 0;
    if (!StrictInt(FirstString(Columns(list.AnsiLine(line + 1), 13, 3)), charge) || !IsValidAtomType(charge))
        return false;
    type = static_cast<TAtomType>(charge);

    const std::string_view xyzline = list.AnsiLine(line + 2);
    if (xyzline.size() < 14) return false;
    const std::vector<std::string> words = SeekStrings(xyzline.substr(12, xyzline.size() - 14));
    if (words.size() != 3) return false;
    double v[3] = {0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k)
        if (!TryStandardStrToFloat(words[k], v[k])) return false;
    pos = {v[0], v[1], v[2]};
    return true;
}

// The atom that the index closing the line names (the line's last character cut); -1
// when it names none.
std::int32_t MsiBondEnd(std::string_view line, const TMsiIndexMap& table) {
    if (line.empty()) return -1;
    std::int32_t index = 0;
    if (!StrictInt(LastString(line.substr(0, line.size() - 1)), index)) return -1;
    const auto it = table.find(index);
    return it == table.end() ? -1 : it->second;
}

}  // namespace

std::optional<TMolData> MsiStringsToMolData(const TParserList& list) {
    TMolData mol;
    const std::int64_t maxindex = std::int64_t{list.Count()} * 4 + MsiIndexMargin;
    TMsiIndexMap table;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (LastString(list.AnsiLine(i)) != "Atom") continue;
        std::int32_t index = 0;
        TAtomType type = 0;
        TVect pos;
        if (!ReadMsiAtom(list, i, maxindex, index, type, pos)) return std::nullopt;
        mol.AddAtom(type, pos);
        table[index] = mol.AtomsCount() - 1;
    }
    if (mol.AtomsCount() == 0) return std::nullopt;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (LastString(list.AnsiLine(i)) != "Bond") continue;
        const std::int32_t a1 = MsiBondEnd(list.AnsiLine(i + 1), table);
        const std::int32_t a2 = MsiBondEnd(list.AnsiLine(i + 2), table);
        if (a1 < 0 || a2 < 0) return std::nullopt;
        if (a1 != a2) mol.AddBondCheck(btSingle, a1, a2, true);
    }
    return mol;
}

std::optional<TMolData> HinStringsToMolData(const TParserList& list) {
    TMolData mol;
    const std::int32_t molline = list.FindCopyFromTo("mol", 1, 0, list.Count() - 1);
    std::int32_t endline = -1;
    for (std::int32_t i = list.Count() - 1; i >= 0; --i) {
        if (list.AnsiLine(i).starts_with("endmol")) {
            endline = i;
            break;
        }
    }
    if (molline >= 0 && endline > molline) {
        for (std::int32_t i = molline + 1; i < endline; ++i) {
            const std::vector<std::string> words = SeekStrings(list.AnsiLine(i));
            if (words.size() <= 7 || words[0] != "atom") continue;
            // An atom line of 8 or 9 words lacks its coordinates.
            if (words.size() < 10) return std::nullopt;
            TAtomType type = 0;
            try {
                type = AtomTypeNum(words[3]);
            } catch (const Exception&) {
                return std::nullopt;
            }
            double v[3] = {0, 0, 0};
            for (std::size_t k = 0; k < 3; ++k)
                if (!TryStandardStrToFloat(words[7 + k], v[k])) return std::nullopt;
            mol.AddAtom(type, {v[0], v[1], v[2]});
        }
    }
    mol.CountBonds(true, true, false);
    return mol;
}

}  // namespace qm

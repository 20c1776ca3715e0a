#pragma once
// Small pieces the structure-file readers share: the words and fixed-column fields of a
// line, the bond type of an MDL bond order, and a bond list that takes each atom pair
// once and refuses atom numbers outside the molecule.
//
// Words are maximal runs of characters above the blank, counted from 0; columns are
// counted from 1.
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <string>

#include "foundation/qm_exception.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"

namespace qm::structtext {

// The words of a line (views into it).
inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

// Word `index` of the list, or an empty text when the line has fewer words.
inline std::string_view WordOr(const std::vector<std::string_view>& words, std::size_t index) noexcept {
    return index < words.size() ? words[index] : std::string_view{};
}

// The text with the letters A-Z lowered.
inline std::string Lower(std::string_view text) {
    std::string res(text);
    for (char& c : res) c = CharToLower(c);
    return res;
}

// Characters first .. first + count - 1 (1-based) of a line, cut at its end.
inline std::string_view Columns(std::string_view line, std::int32_t first, std::int32_t count) noexcept {
    if (first < 1 || count <= 0 || static_cast<std::size_t>(first) > line.size()) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

// The element of an atom word (a symbol or an atomic number, GetAtomCharge); a word that
// names no element raises "Invalid atom name (WORD).".
inline TAtomType ElementOf(std::string_view word) {
    const int type = GetAtomCharge(word);
    if (!IsValidAtomType(type)) throw Exception("Invalid atom name (" + std::string(word) + ").");
    return static_cast<TAtomType>(type);
}

// The number of "." characters of a line.
inline std::int32_t PointsCount(std::string_view line) noexcept { return CharsCountInString(line, '.'); }

// The bond type of an MDL bond order: 4 aromatic, else as GetBondTypeFromBondOrder (0 a
// hydrogen bond, 2 double, 3 triple, every other order single).
inline TBondType MDLBondType(std::int32_t order) {
    return order == 4 ? btAromatic : GetBondTypeFromBondOrder(order);
}

// The bonds a file lists, for a molecule of `atomscount` atoms: a bond of two atoms
// inside the molecule is taken once (the second listing of a pair, in either order, is
// passed over); a bond naming an atom outside the molecule, or an atom bonded to itself,
// is refused and remembered.
class TFileBonds {
public:
    struct TBond {
        std::int32_t atom1 = 0;
        std::int32_t atom2 = 0;
        TBondType bondtype = btSingle;
    };

    explicit TFileBonds(std::int32_t atomscount) noexcept : FAtomsCount(atomscount) {}

    // False for a refused bond; true when it was taken or listed before.
    bool Add(TBondType bondtype, std::int32_t atom1, std::int32_t atom2) {
        if (atom1 < 0 || atom2 < 0 || atom1 >= FAtomsCount || atom2 >= FAtomsCount || atom1 == atom2) {
            FRefused = true;
            return false;
        }
        const std::uint64_t lo = static_cast<std::uint32_t>(atom1 < atom2 ? atom1 : atom2);
        const std::uint64_t hi = static_cast<std::uint32_t>(atom1 < atom2 ? atom2 : atom1);
        if (FPairs.insert((hi << 32) | lo).second) FBonds.push_back({atom1, atom2, bondtype});
        return true;
    }
    const std::vector<TBond>& Bonds() const noexcept { return FBonds; }
    // Some bond was refused.
    bool Refused() const noexcept { return FRefused; }

private:
    std::int32_t FAtomsCount;
    std::vector<TBond> FBonds;
    std::unordered_set<std::uint64_t> FPairs;
    bool FRefused = false;
};

}  // namespace qm::structtext

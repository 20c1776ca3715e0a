#pragma once
// Helpers of the bond-perception tests: a scoped possible-bonds table, molecule
// builders and a plain XYZ reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "molecule/MolData_u.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm::test {

// One record of a pair entry: bond type, standard length, distance limit (A).
struct PairRecord {
    int type;
    double length;
    double limit;
};

// Keeps the global possible-bonds table for the test and puts the original back at the
// end. The table starts empty (no pair forms a bond) with perception switched on and
// every other switch off.
class ScopedBondsTable {
public:
    ScopedBondsTable() : saved_(std::make_unique<TPossibleBondsDataList>(PossibleBondsData)) {
        const auto empty = std::make_unique<TPossibleBondsDataList>();
        PossibleBondsData = *empty;
        PossibleBondsData.CalculateBonds = true;
    }
    ScopedBondsTable(const ScopedBondsTable&) = delete;
    ScopedBondsTable& operator=(const ScopedBondsTable&) = delete;
    ~ScopedBondsTable() { PossibleBondsData = *saved_; }

    TPossibleBondsDataList& Table() { return PossibleBondsData; }

    // Sets the entry of a pair (both orders) to the records given, in any order.
    void SetPair(int type1, int type2, std::initializer_list<PairRecord> records) {
        TPossibleBondData entry;
        for (const PairRecord& r : records) {
            TPossibleBondTypeData& rec = entry.types[static_cast<std::size_t>(entry.typescount++)];
            rec.typ = static_cast<TBondType>(r.type);
            rec.standardvalue = r.length;
            rec.maxvalue2 = r.limit * r.limit;
        }
        FinalizeBondsData(entry);
        PossibleBondsData.Bonds[type1][type2] = entry;
        PossibleBondsData.Bonds[type2][type1] = entry;
    }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

// Loads the shipped bonds5.bin for the test and puts the original table back at the end.
class ShippedBondsTable {
public:
    ShippedBondsTable() : saved_(std::make_unique<TPossibleBondsDataList>(PossibleBondsData)) {
        LoadAndPrepareBondsData();
    }
    ShippedBondsTable(const ShippedBondsTable&) = delete;
    ShippedBondsTable& operator=(const ShippedBondsTable&) = delete;
    ~ShippedBondsTable() { PossibleBondsData = *saved_; }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

struct AtomAt {
    int type;
    double x, y, z;
};

inline TMolData Molecule(std::initializer_list<AtomAt> atoms) {
    TMolData mol;
    for (const AtomAt& a : atoms) mol.AddAtom(static_cast<TAtomType>(a.type), {a.x, a.y, a.z});
    return mol;
}

using BondTriple = std::tuple<int, int, int>;

// The bonds as (atom1, atom2, type) in bond order.
inline std::vector<BondTriple> Triples(const TMolDataSource& mol) {
    std::vector<BondTriple> v;
    for (const TBondInfo& b : mol.Bonds()) v.emplace_back(b.atom1, b.atom2, b.bondtype);
    return v;
}

// The bonded pairs (lower atom first), whatever the order and type of the bonds;
// hydrogen bonds only with `withhbonds`.
inline std::set<std::pair<int, int>> BondedPairs(const TMolDataSource& mol, bool withhbonds = false) {
    std::set<std::pair<int, int>> pairs;
    for (const TBondInfo& b : mol.Bonds())
        if (withhbonds || b.bondtype != btHBond) pairs.insert(std::minmax(b.atom1, b.atom2));
    return pairs;
}

inline int CountOfType(const TMolDataSource& mol, int type) {
    return static_cast<int>(std::count_if(mol.Bonds().begin(), mol.Bonds().end(),
                                           [type](const TBondInfo& b) { return b.bondtype == type; }));
}

// A plain XYZ text (count line, comment line, "El x y z" lines). False for a malformed
// text.
inline bool ParseXyz(const std::string& text, TMolData& mol) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return false;
    int count = 0;
    {
        std::istringstream cl(line);
        if (!(cl >> count) || count < 0) return false;
    }
    if (!std::getline(in, line)) return false;
    mol.Clear();
    for (int i = 0; i < count; ++i) {
        if (!std::getline(in, line)) return false;
        std::istringstream al(line);
        std::string el, sx, sy, sz;
        if (!(al >> el >> sx >> sy >> sz)) return false;
        const int t = AtomTypeNumSafe(el);
        if (t <= 0) return false;
        double v[3];
        const std::string* words[3] = {&sx, &sy, &sz};
        for (int k = 0; k < 3; ++k) {
            const std::string& w = *words[k];
            const auto res = std::from_chars(w.data(), w.data() + w.size(), v[k]);
            if (res.ec != std::errc() || res.ptr != w.data() + w.size()) return false;
        }
        mol.AddAtom(static_cast<TAtomType>(t), {v[0], v[1], v[2]});
    }
    return true;
}

}  // namespace qm::test

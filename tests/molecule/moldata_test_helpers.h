#pragma once
// Small builders of molecules for the molecule tests.
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm::test {

struct AtomSpec {
    int type;
    TVect pos;
};

struct BondSpec {
    int atom1;
    int atom2;
    int type = btSingle;
};

inline TMolData MakeMol(std::initializer_list<AtomSpec> atoms, std::initializer_list<BondSpec> bonds = {}) {
    TMolData mol;
    for (const AtomSpec& a : atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    for (const BondSpec& b : bonds) mol.AddBondCheck(static_cast<TBondType>(b.type), b.atom1, b.atom2, false);
    return mol;
}

// The bonds as (atom1, atom2, type) triples in bond order.
inline std::vector<std::tuple<int, int, int>> BondTriples(const TMolDataSource& mol) {
    std::vector<std::tuple<int, int, int>> v;
    for (const TBondInfo& b : mol.Bonds()) v.emplace_back(b.atom1, b.atom2, b.bondtype);
    return v;
}

inline std::vector<int> Types(const TMolDataSource& mol) {
    std::vector<int> v;
    for (const TAtomInfo& a : mol.Atoms()) v.push_back(a.AtomType);
    return v;
}

inline std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

// A zig-zag chain of `count` carbon atoms 1.5 A apart, bonded in order.
inline TMolData MakeChain(std::int32_t count) {
    TMolData mol;
    mol.SetAtomsCapacity(count);
    mol.SetBondsCapacity(count);
    for (std::int32_t i = 0; i < count; ++i) mol.AddAtom(6, {1.3 * i, (i % 2) * 0.75, 0.0});
    for (std::int32_t i = 1; i < count; ++i) mol.AddBondCheck(btSingle, i - 1, i, false);
    return mol;
}

// The lines of a text (LF ends a line; a last line without LF counts).
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace qm::test

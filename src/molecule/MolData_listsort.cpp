// Sorting a molecule list by size and gross formula, merging duplicates.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

struct TSortKey {
    std::int32_t atomscount = 0;
    std::string formula;     // as written
    std::string lowformula;  // ASCII lower case, for the ordering
};

std::string AsciiLower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

}  // namespace

void TMolDatasList::SortBySizeAndMolFormula(bool keeponlyuniquebruttos) {
    // The keys first, so that the list is untouched should a formula fail.
    const auto count = static_cast<std::size_t>(Count());
    std::vector<TSortKey> keys(count);
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
        const TMolData* mol = (*this)[static_cast<std::int32_t>(i)].get();
        if (mol == nullptr) continue;
        keys[i].atomscount = mol->AtomsCount();
        keys[i].formula = mol->GetBruttoName();
        keys[i].lowformula = AsciiLower(keys[i].formula);
    }
    // Empty slots (no molecule) are dropped.
    std::vector<std::unique_ptr<TMolData>> mols = FreeWithoutDestroyingItems();
    // Larger molecules first; at equal size the formulas in reverse alphabetical order,
    // case ignored. The atom count is compared as a number, so sizes of six digits and
    // more sort as well as smaller ones.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        if (keys[l].atomscount != keys[r].atomscount) return keys[l].atomscount > keys[r].atomscount;
        return keys[l].lowformula > keys[r].lowformula;
    });

    std::map<std::pair<std::int32_t, std::string>, TMolData*> kept;
    for (const std::size_t i : order) {
        std::unique_ptr<TMolData>& mol = mols[i];
        if (!mol) continue;
        if (keeponlyuniquebruttos) {
            const auto key = std::make_pair(keys[i].atomscount, keys[i].formula);
            const auto found = kept.find(key);
            if (found != kept.end()) {
                found->second->SetTag(found->second->Tag() + 1);
                mol.reset();
                continue;
            }
            kept.emplace(key, mol.get());
        }
        mol->SetTag(1);
        Add(std::move(mol));
    }
}

}  // namespace qm

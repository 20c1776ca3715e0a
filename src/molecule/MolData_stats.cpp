// The census of a bonded structure: atoms per element with their bond counts, bond
// types and single partners, hydrogen bonds per acceptor element with their intra- or
// intermolecular share, and the clusters that intermolecular hydrogen bonds form.
#include <array>
#include <string>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

constexpr int kRealBondTypes = 4;  // single, aromatic, double, triple

// A number of atoms or bonds and how many of them are intramolecular.
struct THBondCountInfo {
    std::int32_t count = 0;
    std::int32_t intracount = 0;

    void Add(bool intra) {
        ++count;
        if (intra) ++intracount;
    }
};

struct AtomCensus {
    TAtomType AtomType = 0;
    std::int32_t numofbonds = 0;
    std::int32_t otheratominsinglebond = -1;
    std::array<bool, BondTypesCount> hasatleastonebondoftype{};
    bool hashbond = false;
    bool hasintrahbond = false;
};

struct TypeCensus {
    std::int32_t atomscount = 0;
    THBondCountInfo HAtomsCount;
    TIntArray InvolvedInNBonds;
    std::array<std::int32_t, BondTypesCount> InvolvedInBondTypes{};
    std::array<std::int32_t, AtomTypesCount> InvolvedInConAtTypes{};
    std::vector<THBondCountInfo> HInvolvedInNBonds;
    std::array<THBondCountInfo, BondTypesCount> HInvolvedInBondTypes{};
    std::array<THBondCountInfo, AtomTypesCount> HInvolvedInConAtTypes{};
};

std::string CountsText(const THBondCountInfo& info) {
    std::string text = std::to_string(info.count);
    if (info.count != 0) {
        if (info.intracount == 0)
            text += " (all intermolecular)";
        else
            text += " (" + std::to_string(info.count - info.intracount) + " intermolecular)";
    }
    return text;
}

std::string ClusterName(std::int32_t size) {
    switch (size) {
        case 1: return "Monomers";
        case 2: return "Dimers";
        case 3: return "Trimers";
        default: return std::to_string(size) + "-mers";
    }
}

// Follows the merge links to the root label.
std::int32_t ClusterRoot(const std::vector<std::int32_t>& link, std::int32_t label) {
    while (link[static_cast<std::size_t>(label)] != label) label = link[static_cast<std::size_t>(label)];
    return label;
}

}  // namespace

bool TMolData::CalcStatisticsOnAtBondTypes(std::vector<std::string>* strlist, bool getdimerstrimerscounts,
                                           TIntArray* dimerstrimerscounts) {
    RemoveDummyAtoms();
    const std::int32_t natoms = FAtomsCount;
    const auto inside = [natoms](const TBondInfo& b) {
        return b.atom1 >= 0 && b.atom1 < natoms && b.atom2 >= 0 && b.atom2 < natoms;
    };

    std::vector<AtomCensus> atoms(static_cast<std::size_t>(natoms));
    for (std::int32_t i = 0; i < natoms; ++i) atoms[static_cast<std::size_t>(i)].AtomType = FAtoms[static_cast<std::size_t>(i)].AtomType;
    for (const TBondInfo& b : Bonds()) {
        if (b.bondtype >= kRealBondTypes || !inside(b)) continue;
        AtomCensus& a1 = atoms[static_cast<std::size_t>(b.atom1)];
        AtomCensus& a2 = atoms[static_cast<std::size_t>(b.atom2)];
        ++a1.numofbonds;
        ++a2.numofbonds;
        a1.otheratominsinglebond = b.atom2;
        a2.otheratominsinglebond = b.atom1;
        a1.hasatleastonebondoftype[b.bondtype] = true;
        a2.hasatleastonebondoftype[b.bondtype] = true;
    }
    const auto partnertype = [&atoms](const AtomCensus& a) -> int {
        return atoms[static_cast<std::size_t>(a.otheratominsinglebond)].AtomType;
    };

    std::vector<TypeCensus> types(AtomTypesCount);
    for (const AtomCensus& a : atoms) {
        if (!IsValidAtomType(a.AtomType)) continue;
        TypeCensus& t = types[a.AtomType];
        ++t.atomscount;
        t.InvolvedInNBonds.sfAddIncrIndex(a.numofbonds);
        for (int bt = 0; bt < BondTypesCount; ++bt)
            if (a.hasatleastonebondoftype[static_cast<std::size_t>(bt)]) ++t.InvolvedInBondTypes[static_cast<std::size_t>(bt)];
        if (a.numofbonds == 1 && IsValidAtomType(partnertype(a))) ++t.InvolvedInConAtTypes[static_cast<std::size_t>(partnertype(a))];
    }

    // Hydrogen bonds: intramolecular when both atoms lie in one piece of the real bonds.
    const TIntArray pieces = GetNonBondedAtomsGroups(false);
    THBondCountInfo total;
    std::int32_t incorrect = 0;
    for (const TBondInfo& b : Bonds()) {
        if (b.bondtype != btHBond || !inside(b)) continue;
        const bool intra = pieces[b.atom1] == pieces[b.atom2];
        total.Add(intra);
        const bool h1 = FAtoms[static_cast<std::size_t>(b.atom1)].AtomType == 1;
        const bool h2 = FAtoms[static_cast<std::size_t>(b.atom2)].AtomType == 1;
        if (h1 == h2) {
            ++incorrect;
            continue;
        }
        AtomCensus& acceptor = atoms[static_cast<std::size_t>(h1 ? b.atom2 : b.atom1)];
        acceptor.hashbond = true;
        if (intra) acceptor.hasintrahbond = true;
    }
    for (const AtomCensus& a : atoms) {
        if (!a.hashbond || !IsValidAtomType(a.AtomType)) continue;
        TypeCensus& t = types[a.AtomType];
        const bool intra = a.hasintrahbond;
        t.HAtomsCount.Add(intra);
        if (t.HInvolvedInNBonds.size() <= static_cast<std::size_t>(a.numofbonds))
            t.HInvolvedInNBonds.resize(static_cast<std::size_t>(a.numofbonds) + 1);
        t.HInvolvedInNBonds[static_cast<std::size_t>(a.numofbonds)].Add(intra);
        for (int bt = 0; bt < BondTypesCount; ++bt)
            if (a.hasatleastonebondoftype[static_cast<std::size_t>(bt)]) t.HInvolvedInBondTypes[static_cast<std::size_t>(bt)].Add(intra);
        if (a.numofbonds == 1 && IsValidAtomType(partnertype(a)))
            t.HInvolvedInConAtTypes[static_cast<std::size_t>(partnertype(a))].Add(intra);
    }

    // Clusters of molecules joined by hydrogen bonds: the larger root label joins the
    // smaller one.
    std::vector<std::int32_t> link(static_cast<std::size_t>(natoms));
    std::vector<std::int32_t> size(static_cast<std::size_t>(natoms), 0);
    for (std::int32_t i = 0; i < natoms; ++i) link[static_cast<std::size_t>(i)] = i;
    for (std::int32_t i = 0; i < natoms; ++i)
        if (pieces[i] == i) size[static_cast<std::size_t>(i)] = 1;
    for (const TBondInfo& b : Bonds()) {
        if (b.bondtype != btHBond || !inside(b)) continue;
        const std::int32_t r1 = ClusterRoot(link, pieces[b.atom1]);
        const std::int32_t r2 = ClusterRoot(link, pieces[b.atom2]);
        if (r1 == r2) continue;
        const std::int32_t keep = std::min(r1, r2);
        const std::int32_t join = std::max(r1, r2);
        size[static_cast<std::size_t>(keep)] += size[static_cast<std::size_t>(join)];
        link[static_cast<std::size_t>(join)] = keep;
    }
    TIntArray histogram;
    for (std::int32_t i = 0; i < natoms; ++i)
        if (pieces[i] == i && link[static_cast<std::size_t>(i)] == i) histogram.sfAddIncrIndex(size[static_cast<std::size_t>(i)]);

    if (strlist != nullptr) {
        std::vector<std::string>& out = *strlist;
        out.push_back("Number of atoms: " + std::to_string(natoms));
        for (int type = 1; type <= MaxAtomType; ++type) {
            const TypeCensus& t = types[static_cast<std::size_t>(type)];
            const std::string sym = AtomTypeName(type);
            if (t.atomscount > 0) out.push_back("Number of " + sym + " atoms: " + std::to_string(t.atomscount));
            for (std::int32_t n = 0; n < t.InvolvedInNBonds.Count(); ++n)
                if (t.InvolvedInNBonds[n] != 0)
                    out.push_back("Number of " + sym + " atoms having " + std::to_string(n) + " bonds (" + sym +
                                  std::to_string(n) + "): " + std::to_string(t.InvolvedInNBonds[n]));
            for (int bt = 0; bt < kRealBondTypes; ++bt)
                if (t.InvolvedInBondTypes[static_cast<std::size_t>(bt)] != 0)
                    out.push_back("Number of " + sym + " atoms having at least one " + BondTypeName(bt) + " bond (" +
                                  sym + std::string(static_cast<std::size_t>(bt) + 1, '*') +
                                  "): " + std::to_string(t.InvolvedInBondTypes[static_cast<std::size_t>(bt)]));
            for (int p = 0; p <= MaxAtomType; ++p)
                if (t.InvolvedInConAtTypes[static_cast<std::size_t>(p)] != 0) {
                    const std::string psym = AtomTypeName(p);
                    out.push_back("Number of " + sym + " atoms having one bond with " + psym + " atom (" + sym + "(" +
                                  psym + ")" + "): " + std::to_string(t.InvolvedInConAtTypes[static_cast<std::size_t>(p)]));
                }
        }
        out.push_back("Number of H-bonds: " + CountsText(total));
        if (incorrect > 0)
            out.push_back("Number of incorrect H-bonds with 0 or 2 hydrogen atoms: " + std::to_string(incorrect));
        for (int type = 2; type <= MaxAtomType; ++type) {
            const TypeCensus& t = types[static_cast<std::size_t>(type)];
            const std::string sym = AtomTypeName(type);
            if (t.HAtomsCount.count != 0)
                out.push_back("Number of H-bonds with " + sym + " atoms: " + CountsText(t.HAtomsCount));
            for (std::size_t n = 0; n < t.HInvolvedInNBonds.size(); ++n)
                if (t.HInvolvedInNBonds[n].count != 0)
                    out.push_back("Number of H-bonds with " + sym + std::to_string(n) +
                                  " atoms: " + CountsText(t.HInvolvedInNBonds[n]));
            for (int bt = 0; bt < kRealBondTypes; ++bt)
                if (t.HInvolvedInBondTypes[static_cast<std::size_t>(bt)].count != 0)
                    out.push_back("Number of H-bonds with " + sym + std::string(static_cast<std::size_t>(bt) + 1, '*') +
                                  " atoms: " + CountsText(t.HInvolvedInBondTypes[static_cast<std::size_t>(bt)]));
            for (int p = 0; p <= MaxAtomType; ++p)
                if (t.HInvolvedInConAtTypes[static_cast<std::size_t>(p)].count != 0)
                    out.push_back("Number of H-bonds with " + sym + "(" + AtomTypeName(p) + ")" +
                                  " atoms: " + CountsText(t.HInvolvedInConAtTypes[static_cast<std::size_t>(p)]));
        }
        if (histogram.Count() > 0) {
            out.push_back("Numbers of monomers, dimers (connected via intermolecular H-bonds), trimers, etc.:");
            for (std::int32_t k = 1; k < histogram.Count(); ++k)
                if (histogram[k] != 0) out.push_back(ClusterName(k) + ": " + std::to_string(histogram[k]));
        }
    }
    if (getdimerstrimerscounts && dimerstrimerscounts != nullptr) *dimerstrimerscounts = std::move(histogram);
    return true;
}

}  // namespace qm

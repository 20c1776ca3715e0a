// qmprobe element LABEL: what the element tables hold for one element.
#include <algorithm>
#include <cstdint>

#include "command.h"
#include "molecule/chemdata_u.h"

namespace qmprobe {
namespace {

// A symbol, a charge ("6", "zC", "C12") or a GAMESS name ("CARBON") to an atom type.
int ElementOfLabel(const std::string& label) {
    std::int8_t charge = 0;
    if (qm::TryGetAtomCharge(label, charge) && qm::IsValidAtomType(charge)) return charge;
    const int t = qm::GamessAtomTypeSafe(label);
    if (t >= 0) return t;
    throw Failure("unknown element \"" + label + "\"");
}

nlohmann::ordered_json Describe(int t) {
    nlohmann::ordered_json j;
    j["type"] = t;
    j["symbol"] = std::string(qm::atomstypenames[t]);
    j["gamess_name"] = std::string(qm::GamessAtomsNames[t]);
    j["vdw_radius"] = qm::VanRadii[t];
    j["covalent_radius"] = qm::MoldenCovAtomRadii[t];
    j["is_metal"] = qm::AtomIsMetal[t];
    j["is_trans_metal"] = qm::AtomIsTransMetal[t];
    j["main_group"] = qm::AtomsGroupsData[t];
    j["iupac_group"] = qm::MendeleevTableData[t].IupacGroup;
    const auto& v = qm::AtomTypesData[t];
    j["max_valence"] = v.MaxValence;
    j["max_el_par_valence"] = v.MaxElParValence;
    j["good_valence"] = v.GoodValence;
    const auto& r = qm::PossibleAtomValencesData.FAtoms[t];
    j["allowed_valences"] = {{"min", r.MinValence}, {"max", r.MaxValence}, {"safe_min", r.SafeMinValence}};
    const auto place = std::find(qm::AtomTypesOrder.begin(), qm::AtomTypesOrder.end(), t);
    j["formula_order"] = static_cast<int>(place - qm::AtomTypesOrder.begin());
    return j;
}

const Registrar reg("element", {"element LABEL",
                                "prints the element tables' entries for an element symbol, charge or GAMESS name",
                                [](const Args& args) {
                                    if (args.size() != 1) throw Failure("element takes one label");
                                    return Describe(ElementOfLabel(args[0]));
                                }});

}  // namespace
}  // namespace qmprobe

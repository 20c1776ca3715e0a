// qmprobe bonds FILE.xyz: the bonds the program perceives for a plain XYZ file.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "probe_input.h"
#include "molecule/MolData_bonds.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Perceive(const std::string& filename) {
    qm::TMolData mol = ReadXyz(filename).ToMolecule<qm::TMolData>();
    qm::LoadAndPrepareBondsData();
    // As a structure is perceived when a file is opened: the atom limit in force, the
    // slow mode (hydrogen bonds, bond orders from valences) on, no progress window.
    const qm::TCountBondsReport report = qm::CountBondsWithReport(mol, false, true, false);
    nlohmann::ordered_json j;
    j["atoms"] = mol.AtomsCount();
    nlohmann::ordered_json bonds = nlohmann::ordered_json::array();
    for (const qm::TBondInfo& b : mol.Bonds())
        bonds.push_back({b.atom1 + 1, b.atom2 + 1, qm::IsValidBondType(b.bondtype) ? qm::BondTypeName(b.bondtype) : "?"});
    j["bonds"] = std::move(bonds);
    j["stopped_by_limit"] = report.StoppedByAtomLimit;
    return j;
}

const Registrar reg("bonds", {"bonds FILE.xyz",
                              "reads a plain XYZ file and prints the bonds the program perceives (1-based atoms "
                              "and bond type names)",
                              [](const Args& args) {
                                  if (args.size() != 1) throw Failure("bonds takes one XYZ file");
                                  return Perceive(args[0]);
                              }});

}  // namespace
}  // namespace qmprobe

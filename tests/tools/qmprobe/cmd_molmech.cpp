// qmprobe molmech FILE.xyz [OUT.xyz]: the molecule of a plain XYZ file, its bonds
// perceived as opening the file does, relaxed by the program's simple force field
// (standard bond lengths, r^-6 repulsion of unbonded pairs) as the main window's
// molecular-mechanics command does; prints the energy before and after, the time taken
// and the optimised coordinates, and writes them as XYZ to OUT.xyz when given.
#include <chrono>
#include <string>

#include "command.h"
#include "current/Molecules.h"
#include "molecule/MolData_u.h"
#include "molecule/MolMech_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/program_files.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "render/SchemeProps_u.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json MolMech(const std::string& filename, const std::string& output) {
    EnsureGuiApplication();
    qm::TMolData mol = ReadXyz(filename, false, 1).ToMolecule<qm::TMolData>();
    {
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::LoadAndPrepareBondsData();
        qm::InitCurrentMolecule();
        qm::ReadSchemes();
    }
    mol.CountBonds(true, true, false);
    qm::ClearMolecule();
    for (const qm::TAtomInfo& a : mol.Atoms()) qm::AddAtom(a.Pos, a.AtomType);
    for (const qm::TBondInfo& b : mol.Bonds()) qm::AddBond(b.atom1, b.atom2, b.bondtype, false);

    qm::TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    const double before = mm.CalculateEnergy();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t callbacks = 0;
    {
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());  // the beep at the end
        mm.Optimize(2e-8, 0.2, [&] {
            ++callbacks;
            return false;
        });
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mm.ApplyCoords();

    nlohmann::ordered_json j;
    j["file"] = filename;
    j["atoms"] = qm::AtomsCount;
    j["bonds"] = qm::BondsCount;
    j["pair_terms"] = mm.FBondsCount;
    j["energy_before"] = before;
    j["energy"] = mm.CalculateEnergy();
    j["callbacks"] = callbacks;
    j["seconds"] = seconds;
    std::string xyz = std::to_string(qm::AtomsCount) + "\nOptimised by the simple force field\n";
    nlohmann::ordered_json coords = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < qm::AtomsCount; ++i) {
        const qm::TVect p = qm::atoms[static_cast<std::size_t>(i)]->pos;
        coords.push_back({qm::AtomTypeName(qm::atoms[static_cast<std::size_t>(i)]->typ), p.x, p.y, p.z});
        char line[128];
        std::snprintf(line, sizeof line, "%-2s %16.10f %16.10f %16.10f\n",
                      qm::AtomTypeName(qm::atoms[static_cast<std::size_t>(i)]->typ).c_str(), p.x, p.y, p.z);
        xyz += line;
    }
    j["coordinates"] = std::move(coords);
    if (!output.empty()) {
        std::string error;
        if (!qm::WriteFileAtomically(output, xyz, &error)) throw Failure(error);
        j["output"] = output;
    }
    return j;
}

const Registrar reg("molmech", {"molmech FILE.xyz [OUT.xyz]",
                                "relaxes the molecule of a plain XYZ file (bonds perceived) with the program's "
                                "simple force field; the energy before and after, the optimiser's call-backs and "
                                "time, the optimised coordinates, also written to OUT.xyz when given",
                                [](const Args& args) {
                                    if (args.empty() || args.size() > 2)
                                        throw Failure("molmech takes an XYZ file and an optional output file");
                                    return MolMech(args[0], args.size() == 2 ? args[1] : std::string());
                                }});

}  // namespace
}  // namespace qmprobe

// qmprobe bestgeom FILE: the lowest-energy geometry of an optimisation output, as the
// restart of a computation takes it.
#include <memory>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_bestgeom.h"

namespace qmprobe {
namespace {

const Registrar reg("bestgeom", {"bestgeom FILE",
                                 "the lowest-energy structure of FILE when it holds an optimisation (or scan, IRC, "
                                 "dynamics): {\"geometry\": [[symbol, x, y, z], ...]}, else {\"geometry\": null}",
                                 [](const Args& args) {
                                     if (args.size() != 1) throw Failure("bestgeom takes one file name");
                                     RequireInputFile(args[0]);
                                     PrepareLoading();
                                     std::unique_ptr<qm::TMolData> mol;
                                     try {
                                         mol = qm::TryFindMinEnOptGeomFromFile(args[0]);
                                     } catch (const std::exception& e) {
                                         throw Failure(e.what());
                                     }
                                     nlohmann::ordered_json j;
                                     j["file"] = args[0];
                                     if (!mol) {
                                         j["geometry"] = nullptr;
                                         return j;
                                     }
                                     auto rows = nlohmann::ordered_json::array();
                                     for (const qm::TAtomInfo& a : mol->Atoms())
                                         rows.push_back({qm::IsValidAtomType(a.AtomType) && a.AtomType > 0
                                                             ? qm::AtomTypeName(a.AtomType)
                                                             : std::string("X"),
                                                         a.Pos.x, a.Pos.y, a.Pos.z});
                                     j["geometry"] = rows;
                                     return j;
                                 }});

}  // namespace
}  // namespace qmprobe

// qmprobe savecubes OUT.cube IN...: loads every input into one store as the program
// opens files (kinds detected) and writes the store's cube jobs into one cube file.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json SaveCubes(const Args& args) {
    if (args.size() < 2) throw Failure("savecubes takes OUT.cube and at least one input file");
    qm::TResultData store;
    for (std::size_t i = 1; i < args.size(); ++i) AddAsProgram(args[i], store);
    const std::int32_t grids = store.SaveAllCubesToFile(args[0]);
    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["grids"] = grids;
    return j;
}

const Registrar reg("savecubes", {"savecubes OUT.cube IN...",
                                  "loads the inputs into one store and writes its grids into one cube file",
                                  SaveCubes});

}  // namespace
}  // namespace qmprobe

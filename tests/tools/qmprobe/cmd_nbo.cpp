// qmprobe nbo BASEFILE JOB NBOFILE: opens BASEFILE as the program does and reads the NBO
// file (its kind from its extension: .32 - .44 orbital files, .nbo an NBO output) on top
// of job JOB (1-based), as the program does for the companion files of an NBO run.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "results/resultdata_nbofiles.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Nbo(const Args& args) {
    if (args.size() != 3) throw Failure("nbo takes BASEFILE JOB NBOFILE");
    std::int32_t jobnum = 0;
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    if (!ParseInt(args[1], jobnum) || jobnum < 1 || jobnum > store.JobsCount())
        throw Failure("no job " + args[1] + " in " + args[0]);
    RequireInputFile(args[2]);
    const std::int32_t before = store.JobsCount();
    std::int32_t kind = 0;
    store.AddNBOCubeFromFile(args[2], jobnum - 1, kind);
    if (store.JobsCount() == before) throw Failure("nothing could be read from " + args[2]);
    const qm::TJobData& job = store.Job(store.JobsCount() - 1);
    const qm::TMainGeometry& main = job.MainGeometry();

    nlohmann::ordered_json j;
    j["geometry"] = main.Name;
    auto sets = nlohmann::ordered_json::array();
    const qm::TOrbitalsMatrixList& orbitals = main.Orbitals();
    for (std::int32_t i = 0; i < orbitals.Count(); ++i) {
        const qm::TOrbitalsMatrix& m = orbitals.GetMatrix(i);
        sets.push_back({{"name", m.FSecName},
                        {"orbitals", m.FXCount},
                        {"first", m.FMolOrbitalsData.empty() ? nlohmann::ordered_json(nullptr)
                                                             : nlohmann::ordered_json(m.FMolOrbitalsData[0].name)}});
    }
    j["sets"] = sets;
    j["natural_charges"] = nullptr;
    for (std::int32_t i = 0; i < main.PropsCount(); ++i)
        if (main.Prop(i).name == "Natural charge") j["natural_charges"] = main.Prop(i).values;
    return j;
}

const Registrar reg("nbo", {"nbo BASEFILE JOB NBOFILE",
                            "reads an NBO orbital file or NBO output on top of job JOB (1-based) of BASEFILE",
                            Nbo});

}  // namespace
}  // namespace qmprobe

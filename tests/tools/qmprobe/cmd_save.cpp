// qmprobe save FILE OUT.qhd: loads a file as the program opens it and saves all its jobs
// in the program's own data file.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/QuillomarProgData_u.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

const Registrar reg("save", {"save FILE OUT.qhd",
                             "loads FILE as the program opens it and saves every job in the program's own data "
                             "file OUT.qhd; prints the jobs saved",
                             [](const Args& args) {
                                 if (args.size() != 2) throw Failure("save takes a file name and an output name");
                                 qm::TResultData store;
                                 LoadAsProgram(args[0], store);
                                 try {
                                     store.SaveAllToQhdFile(args[1], qm::QuillomarBuildNumber);
                                 } catch (const std::exception& e) {
                                     throw Failure(e.what());
                                 }
                                 nlohmann::ordered_json j;
                                 j["file"] = args[0];
                                 j["out"] = args[1];
                                 j["kind"] = std::string(qm::JobFileTypeName(store.fType));
                                 auto jobs = nlohmann::ordered_json::array();
                                 for (std::int32_t i = 0; i < store.JobsCount(); ++i) {
                                     const qm::TJobData& job = store.Job(i);
                                     jobs.push_back({{"name", job.fname},
                                                     {"steps", job.GeometriesCount()},
                                                     {"modes", job.FrequenciesCount()}});
                                 }
                                 j["jobs"] = jobs;
                                 return j;
                             }});

}  // namespace
}  // namespace qmprobe

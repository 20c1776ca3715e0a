// qmprobe roundtrip FILE: loads a file, saves it in the program's own data file (in a
// temporary folder), reads that back and prints what differs.
#include <QTemporaryDir>

#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/QuillomarProgData_u.h"
#include "results/resultdata_store.h"
#include "support/qhd_compare.h"

namespace qmprobe {
namespace {

const Registrar reg("roundtrip",
                    {"roundtrip FILE",
                     "loads FILE, saves it as a .qhd data file, reads that back and lists what differs "
                     "(\"same\": true when nothing does)",
                     [](const Args& args) {
                         if (args.size() != 1) throw Failure("roundtrip takes one file name");
                         qm::TResultData saved;
                         LoadAsProgram(args[0], saved);
                         QTemporaryDir dir;
                         if (!dir.isValid()) throw Failure("no temporary folder");
                         const std::string qhd = dir.filePath("roundtrip.qhd").toStdString();
                         qm::TResultData read;
                         try {
                             saved.SaveAllToQhdFile(qhd, qm::QuillomarBuildNumber);
                         } catch (const std::exception& e) {
                             throw Failure(e.what());
                         }
                         LoadAsProgram(qhd, read);
                         qm::test::TQhdComparison comparison;
                         comparison.Compare(saved, read);
                         nlohmann::ordered_json j;
                         j["file"] = args[0];
                         j["kind"] = std::string(qm::JobFileTypeName(saved.fType));
                         j["jobs"] = saved.JobsCount();
                         j["same"] = comparison.differences.empty();
                         j["differences"] = comparison.differences;
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe

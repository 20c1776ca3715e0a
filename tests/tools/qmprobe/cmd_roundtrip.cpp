// qmprobe roundtrip FILE: loads a file, saves it in the program's own data file (in a
// temporary folder), reads that back and prints what differs.
#include <QTemporaryDir>

#include <string>

#include "command.h"
#include "foundation/QuillomarProgData_u.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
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
                         qm::SetDoNotShowSpecHints(true);
                         qm::RegisterAllReaders();
                         qm::TResultData saved;
                         std::string error;
                         if (!qm::LoadFileIntoStore(saved, args[0], qm::jftUnknown, error)) throw Failure(error);
                         QTemporaryDir dir;
                         if (!dir.isValid()) throw Failure("no temporary folder");
                         const std::string qhd = dir.filePath("roundtrip.qhd").toStdString();
                         qm::TResultData read;
                         try {
                             saved.SaveAllToQhdFile(qhd, qm::QuillomarBuildNumber);
                         } catch (const std::exception& e) {
                             throw Failure(e.what());
                         }
                         if (!qm::LoadFileIntoStore(read, qhd, qm::jftUnknown, error)) throw Failure(error);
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

// qmprobe kind FILE: the kind of file the program recognises, as it opens a file.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "results/filetypes_u.h"

namespace qmprobe {
namespace {

const Registrar reg("kind",
                    {"kind FILE", "prints the file kind the program recognises for FILE (its TJobFileType name)",
                     [](const Args& args) {
                         if (args.size() != 1) throw Failure("kind takes one file name");
                         RequireInputFile(args[0]);
                         qm::TJobFileType kind = qm::jftUnknown;
                         try {
                             kind = qm::WatchFileType(args[0]);
                         } catch (const qm::Exception& e) {
                             throw Failure(e.what());
                         }
                         nlohmann::ordered_json j;
                         j["file"] = args[0];
                         j["kind"] = std::string(qm::JobFileTypeName(kind));
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe

// qmprobe kind FILE: the kind of file the program recognises, as it opens a file.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "readers/register_readers.h"
#include "results/filetypes_u.h"
#include "results/resultdata_load.h"

namespace qmprobe {
namespace {

// "installed", "missing" (the kind's reader has not come yet) or "none" (the load
// dispatch never reads the kind).
std::string ReaderState(qm::TJobFileType kind) {
    qm::RegisterAllReaders();
    switch (qm::KindReader(kind)) {
        case qm::TKindReader::Installed: return "installed";
        case qm::TKindReader::Missing: return "missing";
        case qm::TKindReader::None: break;
    }
    return "none";
}

const Registrar reg("kind",
                    {"kind FILE", "prints the file kind the program recognises for FILE (its TJobFileType name) and "
                                  "whether its reader is installed, missing or none",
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
                         j["reader"] = ReaderState(kind);
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe

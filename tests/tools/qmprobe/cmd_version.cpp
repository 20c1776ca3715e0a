#include "command.h"
#include "foundation/QuillomarProgData_u.h"

namespace qmprobe {
namespace {

const Registrar reg("version", {"version", "prints the program version text and build number",
                                [](const Args& args) {
                                    if (!args.empty()) throw Failure("version takes no arguments");
                                    nlohmann::ordered_json j;
                                    j["version"] = qm::GetQuillomarFullVerNum();
                                    j["build"] = qm::QuillomarBuildNumber;
                                    return j;
                                }});

}  // namespace
}  // namespace qmprobe

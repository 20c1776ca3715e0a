// qmprobe schemes: the Display menu of the main window as the program builds it from the
// display scheme list (Schemes3/schemdat.txt, the user's copy or the shipped one).
#include "app/SchemesMenu.h"
#include "command.h"
#include "render/SchemeProps_u.h"

namespace qmprobe {
namespace {

const Registrar reg("schemes", {"schemes", "prints the display schemes in the order of the Display menu",
                                [](const Args& args) {
                                    if (!args.empty()) throw Failure("schemes takes no arguments");
                                    qm::ReadSchemes();
                                    nlohmann::ordered_json list = nlohmann::ordered_json::array();
                                    for (const qm::TSchemeMenuItem& item : qm::SchemeMenuItems())
                                        list.push_back(
                                            {{"name", item.name}, {"file", item.file}, {"applied", item.applied}});
                                    nlohmann::ordered_json j;
                                    j["schemes"] = list;
                                    j["mixed"] = qm::SchemesData.MixedSchemesMode;
                                    return j;
                                }});

}  // namespace
}  // namespace qmprobe

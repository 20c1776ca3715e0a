// qmprobe common-prefix FILE: the longest beginning of all lines of FILE and its folder
// part, as the lists of input files compute them.
#include "command.h"
#include "foundation/BasicHelpers_u.h"
#include "foundation/withtext.h"
#include "platform/program_files.h"
#include "probe_input.h"

namespace qmprobe {
namespace {

const Registrar reg("common-prefix",
                    {"common-prefix FILE", "prints the common beginning of the lines of FILE and its folder part",
                     [](const Args& args) {
                         if (args.size() != 1) throw Failure("common-prefix takes one file");
                         RequireInputFile(args[0]);
                         std::string text;
                         if (!qm::ReadWholeFile(args[0], text)) throw Failure("cannot read " + args[0]);
                         const std::vector<std::string> lines = qm::GetStringListFromString(text, false);
                         nlohmann::ordered_json j;
                         j["lines"] = lines.size();
                         j["common"] = qm::hfGetCommonStringOfAllLines(lines);
                         j["folder"] = qm::hfGetCommonDirNamesOfAllLines(lines);
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe

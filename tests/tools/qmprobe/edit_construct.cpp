// The construction and editing steps of qmprobe edit.
#include "edit_construct.h"

#include "app/EditCommands.h"
#include "current/ShownVaries.h"
#include "current/ShownVectorsScene.h"
#include "probe_input.h"

namespace qmprobe {

using namespace qm;

bool RunConstructionStep(const Args& args, std::size_t& i, std::string& message, std::string& status) {
    const std::string& step = args[i];
    const auto value = [&](const char* what) -> const std::string& {
        if (i + 1 >= args.size()) throw Failure(step + " needs " + what);
        return args[++i];
    };
    TEditCommandResult result;
    if (step == "invert") result = DuplicateByInversion();
    else if (step == "plane") result = AddPlaneThroughSelected();
    else if (step == "vector") result = AddVectorThroughSelected();
    else if (step == "reflect") result = DuplicateByReflection();
    else if (step == "rotate") {
        const std::string& angletext = value("an angle and a count of copies");
        const std::string& copiestext = value("a count of copies");
        double angle = 0;
        std::int32_t copies = 0;
        if (!ParseDouble(angletext, angle) || !ParseInt(copiestext, copies) || copies < 1)
            throw Failure("rotate needs an angle in degrees and a count of copies from 1");
        result = DuplicateByRotation(angle, copies);
    } else if (step == "addbond") result = AddRemoveBond();
    else if (step == "delbonds") result = RemoveBondsOfSelected();
    else if (step == "delete") result = DeleteSelection();
    else if (step == "rebond") result = Rebond();
    else if (step == "clean") {
        const std::string& kind = value("lengths, angles or all");
        if (kind == "lengths") result = CleanGeometry(TCleanKind::Lengths);
        else if (kind == "angles") result = CleanGeometry(TCleanKind::Angles);
        else if (kind == "all") result = CleanGeometry(TCleanKind::All);
        else throw Failure("clean takes lengths, angles or all");
    } else if (step == "alldist") result = ShowAllDistances();
    else if (step == "alllengths") result = ShowAllBondLengths();
    else if (step == "allangles") result = ShowAllBondAngles();
    else return false;
    message = result.refusal;
    if (result.status) status = *result.status;
    return true;
}

void AddConstructionJson(nlohmann::ordered_json& j) {
    j["vectors_text"] = GetText();
    j["instant_shown"] = InstantVaries.Count();
}

}  // namespace qmprobe

// qmprobe frames FILE: the structures of a multi-structure XYZ file as the program reads
// them (streamed through the big-file line window, bonds perceived), with the atom count
// of each and the energy its comment line gives.
//
// An energy is the number after the word "energy" or "E" (any case, with or without ":"
// or "="), as xtb ("energy: -5.07 gnorm: ..."), ORCA ("... E -76.3") and the program's own
// text ("Step 2: E=-40.5") write it; null for a comment without one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/ui_services.h"
#include "results/bigfilesparser_u.h"

namespace qmprobe {
namespace {

std::optional<double> EnergyOfComment(const std::string& comment) {
    static const std::regex energy(R"((?:^|[^A-Za-z0-9_])(?:energy|e)\s*[:=]?\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eEdD][-+]?\d+)?))",
                                   std::regex::icase);
    std::smatch m;
    if (!std::regex_search(comment, m, energy)) return std::nullopt;
    std::string number = m[1].str();
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    double value = 0;
    if (!ParseDouble(number, value)) return std::nullopt;
    return value;
}

nlohmann::ordered_json Frames(const std::string& filename) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::LoadAndPrepareBondsData();
    std::error_code ec;
    const auto size = std::filesystem::file_size(filename, ec);
    if (ec || !std::filesystem::is_regular_file(filename, ec)) throw Failure("cannot read " + filename);

    qm::TMXYZTrajectory trajectory;
    try {
        qm::TBigFilesParser parser(filename, static_cast<std::int64_t>(size));
        trajectory.UpdateFromTextWithBigPList(parser, qm::TMXYZReadOptions{});
        if (parser.ReadFailed()) throw Failure("reading " + filename + " failed");
    } catch (const qm::Exception& e) {
        throw Failure(e.what());
    }

    nlohmann::ordered_json atoms = nlohmann::ordered_json::array();
    nlohmann::ordered_json energies = nlohmann::ordered_json::array();
    for (const qm::TMXYZMol& item : trajectory) {
        atoms.push_back(item.MolData ? item.MolData->AtomsCount() : 0);
        const std::optional<double> energy = EnergyOfComment(item.str);
        energies.push_back(energy ? nlohmann::ordered_json(*energy) : nlohmann::ordered_json(nullptr));
    }
    nlohmann::ordered_json j;
    j["file"] = filename;
    j["structures"] = trajectory.Count();
    j["atoms"] = std::move(atoms);
    j["energies"] = std::move(energies);
    return j;
}

const Registrar reg("frames", {"frames FILE",
                               "the structures of a multi-structure XYZ file as the program reads them: their "
                               "number, the atoms of each and the energy of each comment line (null without one)",
                               [](const Args& args) {
                                   if (args.size() != 1) throw Failure("frames takes one file");
                                   return Frames(args[0]);
                               }});

}  // namespace
}  // namespace qmprobe

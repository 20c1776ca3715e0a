// qmprobe modiagram FILE: a step's orbital energies as the orbital energy diagram takes
// them: the levels with occupations, their labels, the HOMO, the LUMO and their gap.
#include <string>

#include "charts/MODiagram_data.h"
#include "command.h"
#include "probe_input.h"
#include "results/resultdata_step.h"

namespace qmprobe {
namespace {

// Turns a position in the list from DiffItems() into a spin and a 1-based orbital number, or null
// when the position names no level. Position 0 is refused along with the negative ones, so with
// five items only 1 to 4 give a result. Run relies on this to print a missing HOMO or LUMO as
// null.
nlohmann::ordered_json Level(const qm::TMODiagramData& d, std::int32_t item) {
    const std::vector<qm::TMODiffItem> items = d.DiffItems();
    if (item < 1 || item >= static_cast<std::int32_t>(items.size())) return nullptr;
    const qm::TMODiffItem& it = items[static_cast<std::size_t>(item)];
    // The item's index counts within the list of its own spin, so the beta flag has to pick the
    // list before the index is used. orbnum is 0-based, hence the + 1 in the output.
    const std::int32_t orbnum =
        it.beta ? d.FBetaMos[static_cast<std::size_t>(it.index)].orbnum : d.FAlphaMos[static_cast<std::size_t>(it.index)].orbnum;
    return {{"spin", it.beta ? "beta" : "alpha"}, {"n", orbnum + 1}};
}

nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1, stepnum = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--job" || a == "--step") {
            std::int32_t n = 0;
            // Zero is refused here, so a stepnum of 0 after the loop can only mean that --step was
            // not given.
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], n) || n < 1) throw Failure(a + " takes a number from 1");
            (a == "--job" ? jobnum : stepnum) = n;
            ++i;
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() != 1) throw Failure("modiagram takes FILE");
    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::TResultData store;
    LoadAsProgram(pos[0], store);
    const qm::TStepGeometry& step = ChosenStep(store, jobnum, stepnum);
    // Checked before MOEnergies() is read, so a step without them ends in a message and not in an
    // empty diagram.
    if (!step.FHasMOEnergies) throw Failure("Could not read MO energies from the file.");

    qm::TMODiagramData d;
    d.Take(qm::MODiagramInputOf(step.MOEnergies()));
    nlohmann::ordered_json j;
    auto alpha = nlohmann::ordered_json::array();
    auto alphalabels = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < d.FAlphaMos.size(); ++k) {
        const qm::TAlphaMOLevel& l = d.FAlphaMos[k];
        alpha.push_back({{"n", l.orbnum + 1},
                         {"energy", l.energy},
                         {"occupied_alpha", l.occupiedalpha},
                         {"occupied_beta", l.occupiedbeta},
                         {"sym", l.sym}});
        // The label is asked for by position in the list, not by orbnum.
        alphalabels.push_back(d.AlphaLabel(static_cast<std::int32_t>(k), qm::cMOLabelsNumbersOccupancies));
    }
    j["alpha"] = alpha;
    // Declared outside the branch because the labels are written either way: without beta levels
    // "beta" is null while the beta labels are an empty array.
    auto betalabels = nlohmann::ordered_json::array();
    if (d.HasBetaMos()) {
        auto beta = nlohmann::ordered_json::array();
        for (std::size_t k = 0; k < d.FBetaMos.size(); ++k) {
            const qm::TBetaMOLevel& l = d.FBetaMos[k];
            beta.push_back({{"n", l.orbnum + 1}, {"energy", l.energy}, {"occupied", l.occupied}, {"sym", l.sym}});
            betalabels.push_back(d.BetaLabel(static_cast<std::int32_t>(k), qm::cMOLabelsNumbersOccupancies));
        }
        j["beta"] = beta;
    } else {
        j["beta"] = nullptr;
    }
    j["rohf"] = d.FIsROHF;
    j["labels"] = {{"alpha", alphalabels}, {"beta", betalabels}};
    const std::int32_t homo = d.HOMOItem();
    const std::int32_t lumo = d.LUMOItem();
    j["homo"] = Level(d, homo);
    j["lumo"] = Level(d, lumo);
    // The last argument picks the unit: 0 for hartree, 1 for eV, 2 for cm-1. An empty result for
    // hartree makes the whole gap null.
    if (const auto gap = d.Difference(lumo, homo, 0))
        j["gap"] = {{"hartree", *gap}, {"ev", *d.Difference(lumo, homo, 1)}, {"cm-1", *d.Difference(lumo, homo, 2)}};
    else
        j["gap"] = nullptr;
    return j;
}

const Registrar reg("modiagram",
                    {"modiagram FILE [--job N] [--step N]",
                     "a step's orbital levels as the MO energy diagram takes them (default: the job's main "
                     "geometry), with labels, HOMO, LUMO and their gap",
                     Run});

}  // namespace
}  // namespace qmprobe

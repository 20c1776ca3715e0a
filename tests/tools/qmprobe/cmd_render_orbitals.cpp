// qmprobe render-orbitals FILE ITEM... [--grid X0 Y0 Z0 DX DY DZ NX NY NZ] [--cube OUT]:
// renders orbitals and densities of FILE's orbital list into cube jobs as the render
// command does, and reports each new cube and the value boxes' texts.
#include <filesystem>
#include <optional>
#include <string>

#include "command.h"
#include "orbitals/cubebox.h"
#include "orbitals/grids/render_orbitals.h"
#include "orbitals/orbital_selection.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "probe_input.h"

namespace qmprobe {
namespace {

// ITEM: N (alpha orbital, 1-based), bN (beta), total, spin or selected.
std::int32_t ItemCode(const std::string& item) {
    if (item == "total") return qm::DensitySelectionCode(qm::DensityTotalSCF);
    if (item == "spin") return qm::DensitySelectionCode(qm::DensityTotalSpin);
    if (item == "selected") return qm::DensitySelectionCode(qm::DensityAlphaBetaOfChosen);
    const bool beta = !item.empty() && item[0] == 'b';
    std::int32_t n = 0;
    if (!ParseInt(beta ? item.substr(1) : item, n) || n < 1 || n > 65535)
        throw Failure("ITEM is N, bN, total, spin or selected: " + item);
    return qm::OrbitalSelectionCode(beta ? 1 : 0, n - 1);
}

nlohmann::ordered_json RenderOrbitalsCommand(const Args& args) {
    std::vector<std::string> pos;
    std::optional<qm::TCubeBox> box;
    std::string cubefile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--grid") {
            if (i + 9 >= args.size()) throw Failure("--grid takes X0 Y0 Z0 DX DY DZ NX NY NZ");
            qm::TCubeBox b;
            double* reals[] = {&b.xbeg, &b.ybeg, &b.zbeg, &b.xstep, &b.ystep, &b.zstep};
            for (double* r : reals)
                if (!ParseDouble(args[++i], *r)) throw Failure("--grid: not a number: " + args[i]);
            std::int32_t* counts[] = {&b.xcount, &b.ycount, &b.zcount};
            for (std::int32_t* c : counts)
                if (!ParseInt(args[++i], *c) || *c < 1 || *c > 2000) throw Failure("--grid: bad point count " + args[i]);
            box = b;
        } else if (args[i] == "--cube") {
            if (i + 1 >= args.size()) throw Failure("--cube needs a file name");
            cubefile = args[++i];
        } else {
            pos.push_back(args[i]);
        }
    }
    if (pos.size() < 2) throw Failure("render-orbitals takes FILE ITEM...");
    std::vector<std::int32_t> codes;
    for (std::size_t i = 1; i < pos.size(); ++i) codes.push_back(ItemCode(pos[i]));

    auto previous = qm::InstallUiServices(std::make_unique<CollectingUi>());
    auto* collecting = static_cast<CollectingUi*>(&qm::Ui());
    qm::TResultData store;
    PrepareLoading();
    const qm::TJobData& job = LoadedJob(store, pos[0], 1);
    const std::int32_t step = ShownOrbitalsStep(job);
    if (step < 0) throw Failure(pos[0] + " holds no orbitals");
    const qm::TOrbitalsMatrixList& list = step == 0 ? job.MainGeometry().Orbitals() : job.Geometry(step - 1).Orbitals();
    if (!box) box = qm::CubeBoxAroundAtoms(list.FAtoms, list.FCenters, 1.2, 1.0 / 6);
    if (!box) throw Failure("the orbital list has no atoms for a box");
    const qm::TRenderOrbitalsOutcome out = qm::RenderOrbitals(store, list, codes, *box, false);

    nlohmann::ordered_json j;
    auto cubes = nlohmann::ordered_json::array();
    for (std::int32_t k = out.firstjob; k < out.firstjob + out.rendered; ++k) {
        const auto& grid = dynamic_cast<const qm::TSurfGeometry&>(store.Job(k).MainGeometry());
        double sum2 = 0;
        for (const double v : grid.fValues) sum2 += v * v;
        cubes.push_back({{"name", grid.Name},
                         {"counts", {grid.fcountx, grid.fcounty, grid.fcountz}},
                         {"min", grid.FMinValue},
                         {"max", grid.FMaxValue},
                         {"sum_squares", sum2}});
    }
    const qm::TRenderedValueTexts texts = qm::RenderedValueTexts(out.densitydrawn);
    j["cubes"] = cubes;
    j["isovalue"] = texts.isoval;
    j["range"] = {texts.minval, texts.maxval};
    j["messages"] = collecting->messages;
    if (!cubefile.empty() && out.rendered > 0) {
        const std::string name = !std::filesystem::path(cubefile).has_extension() ? cubefile + ".cub" : cubefile;
        j["written"] = store.SaveAllCubesToFile(name) >= 0 ? name : "";
    }
    qm::InstallUiServices(std::move(previous));
    return j;
}

const Registrar reg("render-orbitals",
                    {"render-orbitals FILE ITEM... [--grid X0 Y0 Z0 DX DY DZ NX NY NZ] [--cube OUT.cub]",
                     "renders orbitals (N alpha 1-based, bN beta) and densities (total, spin, selected) of FILE "
                     "into cube jobs as the render command does; the grid in angstrom (default: 6 points per "
                     "angstrom, 1.2 angstrom beyond the atoms)",
                     RenderOrbitalsCommand});

}  // namespace
}  // namespace qmprobe

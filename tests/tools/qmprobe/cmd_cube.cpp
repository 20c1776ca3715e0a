// qmprobe cube FILE WHAT OUT.cube [points [margin]]: loads FILE as the program opens it,
// puts one orbital or density of its orbital list on a grid around the atoms and writes
// the grid as a cube file.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "command.h"
#include "orbitals/grids/grid_workers.h"
#include "orbitals/grids/orbitals_on_grid.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "probe_input.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The first job with a usable orbital list: its main geometry's, else its last step's.
struct OrbitalSource {
    std::int32_t job = -1;
    const qm::TOrbitalsMatrixList* list = nullptr;
};

OrbitalSource FindOrbitals(const qm::TResultData& store) {
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        const qm::TJobData& job = store.Job(j);
        if (job.MainGeometry().Orbitals().OrbExisting) return {j, &job.MainGeometry().Orbitals()};
        for (std::int32_t i = job.GeometriesCount() - 1; i >= 0; --i)
            if (job.Geometry(i).Orbitals().OrbExisting) return {j, &job.Geometry(i).Orbitals()};
    }
    return {};
}

struct Choice {
    bool density = false;
    bool spin = false;
    std::int32_t set = -1;
    std::int32_t mo = -1;  // 0-based
};

// WHAT: homo, lumo, N, aN, bN (1-based MO of the first, alpha or beta ordinary set),
// density or spin.
Choice Choose(const qm::TOrbitalsMatrixList& list, const std::string& what) {
    Choice c;
    if (what == "density" || what == "spin") {
        c.density = true;
        c.spin = what == "spin";
        return c;
    }
    std::int32_t alpha = -1;
    std::int32_t beta = -1;
    list.GetNormalAplhaBetaOrbSectionNums(alpha, beta);
    std::int32_t first = -1;
    for (std::int32_t i = 0; i < list.Count() && first < 0; ++i)
        if (list.GetMatrix(i).FIsNormal) first = i;
    std::string number = what;
    c.set = first;
    if (!what.empty() && (what[0] == 'a' || what[0] == 'b') && what != "homo") {
        c.set = what[0] == 'a' ? alpha : beta;
        number = what.substr(1);
    }
    if (c.set < 0) throw Failure("the orbital list has no such ordinary set for " + what);
    const qm::TOrbitalsMatrix& set = list.GetMatrix(c.set);
    if (what == "homo" || what == "lumo") {
        c.mo = set.GetOccupiedCount() - (what == "homo" ? 1 : 0);
    } else {
        std::int32_t n = 0;
        if (!ParseInt(number, n)) throw Failure("not an orbital: " + what);
        c.mo = n - 1;
    }
    if (c.mo < 0 || c.mo >= set.FXCount)
        throw Failure(what + " is not among the " + std::to_string(set.FXCount) + " orbitals of the set");
    return c;
}

nlohmann::ordered_json Vec(double x, double y, double z) { return nlohmann::ordered_json::array({x, y, z}); }

nlohmann::ordered_json Cube(const Args& args) {
    if (args.size() < 3 || args.size() > 5) throw Failure("cube takes FILE WHAT OUT.cube [points [margin]]");
    double points = 6;
    double margin = 1.2;
    if (args.size() >= 4 && (!ParseDouble(args[3], points) || !(points > 0) || points > 1000))
        throw Failure("bad points per angstrom: " + args[3]);
    if (args.size() == 5 && (!ParseDouble(args[4], margin) || margin < 0 || margin > 100))
        throw Failure("bad margin: " + args[4]);
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    const OrbitalSource source = FindOrbitals(store);
    if (source.list == nullptr) throw Failure(args[0] + " holds no usable orbitals");
    const qm::TOrbitalsMatrixList& list = *source.list;
    const Choice choice = Choose(list, args[1]);

    // The grid as a cube job of a store of its own.
    qm::TResultData cubes;
    qm::TJobData& job = cubes.AddNewJob();
    job.ftype = qm::jtcube;
    job.fatoms.Assign(list.FAtoms);
    auto owned = std::make_unique<qm::TSurfGeometry>(&job);
    qm::TSurfGeometry& grid = *owned;
    job.SetMainGeometry(std::move(owned));
    grid.Assign(list.FCenters);
    grid.FAtomsPointers = &job.fatoms;
    grid.existing = true;
    qm::SetCubeForAtoms(grid, margin, 1 / points);

    const auto t0 = std::chrono::steady_clock::now();
    bool done = false;
    if (!choice.density)
        done = qm::GetCube(list.GetMatrix(choice.set), choice.mo, grid, {});
    else if (choice.spin)
        done = qm::GetAlBetDiffDensity(list, grid, {});
    else
        done = qm::GetSumDensity(list, grid, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!done) throw Failure("the orbital list cannot give " + args[1]);
    grid.SetMinMax();
    qm::SaveCubeToFile(grid, args[2]);

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["job"] = source.job + 1;
    j["what"] = args[1];
    j["set"] = choice.density ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(choice.set);
    j["mo"] = choice.density ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(choice.mo + 1);
    j["counts"] = nlohmann::ordered_json::array({grid.fcountx, grid.fcounty, grid.fcountz});
    j["origin"] = Vec(grid.fxbeg, grid.fybeg, grid.fzbeg);
    j["step"] = Vec(grid.fxstep, grid.fystep, grid.fzstep);
    j["min"] = grid.FMinValue;
    j["max"] = grid.FMaxValue;
    j["seconds"] = seconds;
    // The threads a grid of this size is shared among (small grids run on fewer).
    j["threads"] = std::min(qm::GridThreadsLimit(), grid.fcountx);
    return j;
}

const Registrar reg("cube", {"cube FILE WHAT OUT.cube [points [margin]]",
                             "puts an orbital (homo, lumo, N, aN, bN: 1-based of the first, alpha or beta "
                             "ordinary set) or the density or spin density of FILE's orbitals on a grid of "
                             "`points` per angstrom (6) reaching `margin` angstrom (1.2) beyond the atoms' van der "
                             "Waals radii, and writes it as a cube file",
                             Cube});

}  // namespace
}  // namespace qmprobe

// The HOMO of divinylbenzene (RHF/6-31G*, psi4's formatted checkpoint made once by
// make_dvb_631gs_fchk.sh into the build's bench folder) on an 80 x 80 x 80 lattice: the
// atoms' extent and 3 A on every side; then its isosurface at 0.03 with both signs.
//
// BM_HomoOnGrid evaluates the orbital (GetCube, on all cores); BM_HomoIsosurface extracts
// the surface from the filled grid. The counters give the points, the threads, the mesh
// and, beside them, psi4's cubeprop time for the same orbital at the same spacing
// (`psi4_cubeprop_s`, from the fixture script; -1 without it). QM_BENCH_DVB_FCHK names
// another checkpoint.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "molecule/chemdata_isotopes.h"
#include "orbitals/grids/grid_workers.h"
#include "orbitals/grids/isosurface.h"
#include "orbitals/grids/orbitals_on_grid.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kPoints = 80;
constexpr double kMargin = 3.0;

fs::path DataDir() { return fs::path(QM_BENCH_DIR); }

fs::path FchkPath() {
    const char* env = std::getenv("QM_BENCH_DVB_FCHK");
    return env != nullptr ? fs::path(env) : DataDir() / "dvb_631gs.fchk";
}

// psi4's cubeprop time of the fixture script, or -1.
double Psi4Seconds() {
    std::ifstream in(DataDir() / "psi4_cubeprop.txt");
    double seconds = -1;
    if (!(in >> seconds)) return -1;
    return seconds;
}

class THomo {
public:
    THomo() {
        qm::RegisterAllReaders();
        qm::ReadNistIsotopesData();
        qm::SetDoNotShowSpecHints(true);
        std::string error;
        if (!fs::exists(FchkPath()) || !qm::LoadFileIntoStore(FStore, FchkPath(), qm::jftUnknown, error)) return;
        const qm::TJobData& job = FStore.Job(0);
        FList = &job.MainGeometry().Orbitals();
        if (!FList->OrbExisting) {
            FList = nullptr;
            return;
        }
        // The lattice: per axis the atoms' extent and the margin, 80 nodes.
        const qm::TVectsArray& c = FList->FCenters;
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        for (std::int32_t i = 0; i < c.Count(); ++i) {
            const double p[3] = {c[i].x, c[i].y, c[i].z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[a] - kMargin);
                hi[a] = std::max(hi[a], p[a] + kMargin);
            }
        }
        FGrid = std::make_unique<qm::TSurfGeometry>();
        FGrid->SetCubeCoords(lo[0], lo[1], lo[2], (hi[0] - lo[0]) / (kPoints - 1), (hi[1] - lo[1]) / (kPoints - 1),
                             (hi[2] - lo[2]) / (kPoints - 1), kPoints, kPoints, kPoints);
        FHomo = FList->GetMatrix(0).GetOccupiedCount() - 1;
    }
    bool Ready() const { return FList != nullptr; }
    const qm::TOrbitalsMatrix& Set() const { return FList->GetMatrix(0); }
    qm::TSurfGeometry& Grid() { return *FGrid; }
    std::int32_t Homo() const { return FHomo; }

private:
    qm::TResultData FStore;
    const qm::TOrbitalsMatrixList* FList = nullptr;
    std::unique_ptr<qm::TSurfGeometry> FGrid;
    std::int32_t FHomo = 0;
};

THomo& Homo() {
    static THomo homo;
    return homo;
}

void BM_HomoOnGrid(benchmark::State& state) {
    THomo& h = Homo();
    if (!h.Ready()) {
        state.SkipWithError("no checkpoint: run bench/make_dvb_631gs_fchk.sh BUILD/bench first");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(qm::GetCube(h.Set(), h.Homo(), h.Grid(), {}));
    state.counters["points"] = static_cast<double>(h.Grid().fValues.size());
    state.counters["aos"] = h.Set().FYCount;
    state.counters["threads"] = std::min(qm::GridThreadsLimit(), kPoints);
    state.counters["psi4_cubeprop_s"] = Psi4Seconds();
}
BENCHMARK(BM_HomoOnGrid)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HomoIsosurface(benchmark::State& state) {
    THomo& h = Homo();
    if (!h.Ready()) {
        state.SkipWithError("no checkpoint: run bench/make_dvb_631gs_fchk.sh BUILD/bench first");
        return;
    }
    qm::GetCube(h.Set(), h.Homo(), h.Grid(), {});
    qm::TIsoData mesh;
    for (auto _ : state) qm::GenerateSurface(h.Grid(), 0.03, nullptr, false, 0, 0, true, true, mesh);
    state.counters["mesh_points"] = mesh.FCount;
    state.counters["triangles"] = mesh.FTrCount;
}
BENCHMARK(BM_HomoIsosurface)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

// "Compute frequencies" of the Data Explorer on a 200-atom Hessian (600 x 600): a zigzag
// carbon-hydrogen chain held by springs between every pair of atoms closer than 3 A
// (translation and rotation invariant, so six zero modes), with and without projecting
// out translations and rotations; and the per-step values of a 10,000-step trajectory.
//
// QM_HESSIAN_DUMP=FILE writes the mass-weighted matrix and the eigenvalues of the
// unprojected run (atomic units) for hessian_frequencies_numpy.py, which diagonalises the
// same matrix with numpy.linalg.eigh and prints the time and the largest difference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench_quiet.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/varigeometry.h"
#include "platform/random_source.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"
#include "resulttree/FreqTools.h"
#include "resulttree/TrajectoryTools.h"

namespace {

constexpr int kAtoms = 200;

// Atoms along a zigzag chain (carbons) with a hydrogen beside each.
qm::TVectsArray ChainCoords() {
    qm::TVectsArray coords;
    for (int i = 0; i < kAtoms / 2; ++i) {
        const qm::TVect c{1.25 * i, (i % 2) * 0.8, 0.1 * std::sin(i)};
        coords.Add(c);
        coords.Add(qm::TVect{c.x, c.y + ((i % 2) ? 1.09 : -1.09), c.z + 0.2});
    }
    return coords;
}

// Springs of force constant 0.3 / r^2 (hartree / bohr^2) between atoms closer than 3 A.
std::shared_ptr<qm::THessian> SpringHessian(const qm::TIntArray& atoms, const qm::TVectsArray& coords) {
    auto h = std::make_shared<qm::THessian>(atoms);
    for (int a = 0; a < kAtoms; ++a)
        for (int b = a + 1; b < kAtoms; ++b) {
            const qm::TVect d = qm::SubstrVects(coords[b], coords[a]);
            const double r = d.VectRad();
            if (r > 3.0) continue;
            const double k = 0.3 / (r * r);
            const double u[3] = {d.x / r, d.y / r, d.z / r};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const double v = k * u[i] * u[j];
                    h->FValues(3 * a + j, 3 * a + i) += v;
                    h->FValues(3 * b + j, 3 * b + i) += v;
                    h->FValues(3 * b + j, 3 * a + i) -= v;
                    h->FValues(3 * a + j, 3 * b + i) -= v;
                }
        }
    return h;
}

struct Chain {
    qm::TResultData store;
    Chain() {
        qm::TIntArray atoms;
        for (int i = 0; i < kAtoms; ++i) atoms.Add(i % 2 == 0 ? 6 : 1);
        const qm::TVectsArray coords = ChainCoords();
        qm::TJobData& job = store.AddSimpleGeomJob(atoms, coords, "chain", false);
        job.FHessian = SpringHessian(atoms, coords);
    }
};

void BM_ComputeFrequencies(benchmark::State& state) {
    const qm::ScopedUiServices quiet(std::make_unique<bench_quiet::QuietUi>());
    qm::ReadNistIsotopesData();
    qm::SetRandomSeed(1);
    const bool project = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Chain chain;
        state.ResumeTiming();
        const qm::TFreqsByHessianResult res = qm::ComputeFrequenciesByHessian(chain.store, 0, project);
        benchmark::DoNotOptimize(res);
        state.PauseTiming();
        const char* dump = std::getenv("QM_HESSIAN_DUMP");
        if (!project && dump != nullptr && res.newjob > 0) {
            std::ofstream out(dump);
            out.precision(17);
            const qm::TSqMatrix m = chain.store.Job(0).FHessian->GetSqMat(true);
            out << m.Size() << "\n";
            for (int r = 0; r < m.Size(); ++r)
                for (int c = 0; c < m.Size(); ++c) out << m.At(r, c) << (c + 1 == m.Size() ? "\n" : " ");
            const qm::TJobData& made = chain.store.Job(res.newjob);
            for (int f = 0; f < made.FrequenciesCount(); ++f) {
                const double nu = made.Frequency(f).FFreq * 4.556335252913292e-6;
                out << (nu < 0 ? -nu * nu : nu * nu) << "\n";
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComputeFrequencies)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The energy, distance and force series of a 10,000-step trajectory of 20 atoms.
void BM_TrajectorySeries(benchmark::State& state) {
    qm::TResultData store;
    qm::TIntArray atoms;
    qm::TVectsArray coords;
    for (int i = 0; i < 20; ++i) {
        atoms.Add(6);
        coords.Add(qm::TVect{1.4 * i, 0, 0});
    }
    qm::TJobData& job = store.AddSimpleGeomJob(atoms, coords, "run", false);
    for (int s = 0; s < 10000; ++s) {
        qm::TStepGeometry& step = job.GrowGeometries();
        qm::TVectsArray moved = coords;
        for (int i = 0; i < 20; ++i) moved[i].y = 0.01 * std::sin(s * 0.01 + i);
        step.SetSourceCoords(0, moved);
        step.ApplyOrient(0);
        step.FHasEnergy = true;
        step.FEnergy = -76.0 + 1e-4 * std::cos(s * 0.01);
    }
    job.SetStandScanBorders();
    const qm::TGeomsTrajectory traj = qm::NodeTrajectory(store, qm::TTrajectoryNode::job, 0, 0);
    const qm::TVariInfo r12 = qm::RangeVari(0, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qm::EnergySeries(traj));
        benchmark::DoNotOptimize(qm::VariSeries(traj, r12));
        benchmark::DoNotOptimize(qm::ForceSeries(traj, true));
    }
    state.counters["steps"] = traj.Count();
}
BENCHMARK(BM_TrajectorySeries)->Unit(benchmark::kMillisecond);

}  // namespace

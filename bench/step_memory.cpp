// Memory of a long trajectory: the heap bytes one step geometry costs when a reader
// fills it as a dynamics or optimisation reader does (coordinates in the standard
// orientation, applied, energy, name, one abstract line and its source line, a gradient
// set on every tenth step). The counters report the live heap bytes per step, and the
// same without the coordinates themselves (two copies of 50 positions: the orientation
// slot and the applied positions).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "results/resultdata_job.h"

#include "heap_counter.h"

namespace {

constexpr std::int32_t kAtoms = 50;

void FillStep(qm::TStepGeometry& step, std::int32_t index, const qm::TVectsArray& coords) {
    step.SetSourceCoords(0, coords);
    step.ApplyOrient(0);
    step.Name = "Step " + std::to_string(index + 1);
    step.FHasEnergy = true;
    step.FEnergy = -100.0 - 1e-6 * index;
    step.Description.Add(" SCF Done:  E(RB3LYP) =  -100.123456789     A.U. after   12 cycles");
    step.AddSourceLine(1000 + index, 1, 70);
    if (index % 10 == 0) {
        step.SetUsualGradient();
        step.EditGradients().Grads[0].Assign(coords);
    }
}

void BM_StepMemory(benchmark::State& state) {
    const auto steps = static_cast<std::int32_t>(state.range(0));
    qm::TVectsArray coords;
    for (std::int32_t i = 0; i < kAtoms; ++i) coords.Add({0.1 * i, 0.2 * i, 0.3 * i});
    double perstep = 0;
    for (auto _ : state) {
        auto job = std::make_unique<qm::TJobData>();
        job->fatoms.SetCount(kAtoms);
        job->SourceAtoms(0).existing = true;
        job->SourceAtoms(0).atoms.SetCount(kAtoms);
        const std::int64_t before = qmbench::LiveHeapBytes();
        for (std::int32_t i = 0; i < steps; ++i) FillStep(job->GrowGeometries(), i, coords);
        const std::int64_t after = qmbench::LiveHeapBytes();
        perstep = static_cast<double>(after - before) / steps;
        benchmark::DoNotOptimize(job.get());
    }
    const double coordbytes = 2.0 * kAtoms * sizeof(qm::TVect);
    state.counters["bytes_per_step"] = perstep;
    state.counters["bytes_per_step_beyond_coords"] = perstep - coordbytes;
    state.counters["sizeof_step"] = static_cast<double>(sizeof(qm::TStepGeometry));
}

BENCHMARK(BM_StepMemory)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

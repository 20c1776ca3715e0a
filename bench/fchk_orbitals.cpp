// Loading the orbitals of a large formatted checkpoint: divinylbenzene with aug-cc-pVTZ
// (690 basis functions, 690 MOs), written once by psi4 with bench/make_dvb_fchk.sh into
// build/bench/dvb_augtz.fchk (or the file named by QM_BENCH_FCHK). One iteration loads the
// text, indexes its sections, reads the basis and the orbitals and binds them, as the
// checkpoint reader does. The counters give the basis functions, the bytes of the
// coefficients and the heap the job keeps once the text and the section index are gone
// (per coefficient byte: 1 means each coefficient is held once).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"
#include "results/fchreader_u.h"
#include "results/resultdata_job.h"

#include "heap_counter.h"

namespace {

std::filesystem::path FchkPath() {
    if (const char* env = std::getenv("QM_BENCH_FCHK"); env && *env) return env;
    return std::filesystem::path(QM_BENCH_DIR) / "dvb_augtz.fchk";
}

// Reads the job's basis and the orbitals of its geometry from the text.
void ReadOrbitals(const qm::TParserList& list, qm::TJobData& job) {
    qm::TFCHReader reader(list);
    qm::TStepGeometry& geom = job.GrowGeometries();
    if (const std::int32_t a = reader.FindSection("Atomic numbers"); a >= 0)
        for (const std::int32_t z : reader.Section(a).IValues) job.fatoms.Add(z);
    if (const std::int32_t c = reader.FindSection("Current cartesian coordinates"); c >= 0) {
        const std::vector<double>& v = reader.Section(c).RValues;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            geom.Add({v[i] * 0.529177249, v[i + 1] * 0.529177249, v[i + 2] * 0.529177249});
    }
    qm::ReadFCH(job.FBasisData, reader);
    qm::ReadFCHOrbitals(geom, reader);
    qm::FinishFCHOrbitals(geom, job.fatoms);
}

void BM_FchkOrbitals(benchmark::State& state) {
    const std::filesystem::path path = FchkPath();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no " + path.string() + ": run bench/make_dvb_fchk.sh " + path.string()).c_str());
        return;
    }
    std::int32_t functions = 0;
    std::int64_t coefbytes = 0;
    std::int64_t held = 0;
    for (auto _ : state) {
        const std::int64_t before = bench_heap::live.load();
        auto job = std::make_unique<qm::TJobData>();
        {
            qm::TParserList list;
            list.LoadFromFile(path);
            ReadOrbitals(list, *job);
        }
        state.PauseTiming();
        const qm::TOrbitalsMatrixList& orbs = job->Geometry(0).Orbitals();
        if (!orbs.OrbExisting) {
            state.SkipWithError("the orbitals were not read");
            return;
        }
        functions = job->FBasisData.GetAOsCount();
        coefbytes = 0;
        for (std::int32_t i = 0; i < orbs.Count(); ++i)
            coefbytes += static_cast<std::int64_t>(orbs.GetMatrix(i).FCoefs.size() * sizeof(double));
        held = bench_heap::live.load() - before;
        job.reset();
        state.ResumeTiming();
    }
    state.counters["basis_functions"] = functions;
    state.counters["coef_MB"] = static_cast<double>(coefbytes) / 1e6;
    state.counters["held_per_coef_byte"] = coefbytes > 0 ? static_cast<double>(held) / static_cast<double>(coefbytes) : 0;
}
BENCHMARK(BM_FchkOrbitals)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

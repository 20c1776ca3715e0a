// qmprobe jobthermo FILE [JOB]: the thermochemistry the program computes for a job from
// its own frequencies, beside the Gibbs energy the output printed.
#include <cmath>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "molecule/chemdata_thermo.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json NumberOrNull(bool has, double value) {
    if (!has || !std::isfinite(value)) return nullptr;
    return value;
}

nlohmann::ordered_json JobThermo(const Args& args) {
    if (args.empty() || args.size() > 2) throw Failure("jobthermo takes a file name and optionally a job number");
    std::int32_t jobnum = 1;
    if (args.size() == 2 && (!ParseInt(args[1], jobnum) || jobnum < 1))
        throw Failure("the job number must be 1 or more");
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    if (jobnum > store.JobsCount())
        throw Failure(args[0] + " holds " + std::to_string(store.JobsCount()) + " job(s), not " +
                      std::to_string(jobnum));
    qm::TJobData& job = store.Job(jobnum - 1);
    if (job.FrequenciesCount() == 0) throw Failure("job " + std::to_string(jobnum) + " has no vibrational modes");

    qm::TThermDataCalculator calc;
    job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
    const std::int32_t atoms = calc.FAtomTypes.Count();
    // The leading modes the job counts as translations and rotations, and the ones the
    // output did not print at all (Gaussian prints the 3N - 6 vibrations only).
    const std::int32_t unprinted = std::max(3 * atoms - job.FrequenciesCount(), 0);
    double g = 0;
    const bool hasg = job.TryCalculateGibbsEnergyByMolData(false, 0, g);

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["job"] = jobnum;
    j["zero_frequencies"] = job.FZeroFrequenciesCount + unprinted;
    j["temperature"] = calc.FTemterK;
    j["pressure_pa"] = calc.FPressurePa;
    j["G_hartree"] = NumberOrNull(hasg, g);
    j["G_from_file"] = NumberOrNull(job.FThermochemData.HasTotalG, job.FThermochemData.TotalG);
    return j;
}

const Registrar reg("jobthermo", {"jobthermo FILE [JOB]",
                                  "the Gibbs energy (hartree) the program computes for job JOB (1-based, default 1) "
                                  "from its frequencies at the printed temperature and pressure, beside the one the "
                                  "output printed; zero_frequencies counts the translations and rotations left out",
                                  JobThermo});

}  // namespace
}  // namespace qmprobe

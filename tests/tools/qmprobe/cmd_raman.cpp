// qmprobe raman FILE [JOB] [T LASER]: the Raman intensities the "Show spectrum" menu draws
// for a temperature (K) and a laser line (cm-1), and whether its Raman items are enabled.
// qmprobe transitions FILE [JOB]: the excited-state analysis of every state.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "resulttree/SpectrumCommands.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Raman(const Args& args) {
    // FILE, FILE JOB, FILE T LASER or FILE JOB T LASER.
    if (args.empty() || args.size() > 4) throw Failure("raman takes FILE [JOB] [T LASER]");
    const bool hasjob = args.size() == 2 || args.size() == 4;
    std::int32_t jobnum = 0;
    if (hasjob && (!ParseInt(args[1], jobnum) || jobnum < 1)) throw Failure("JOB is a job number from 1");
    double temperature = 298.15;
    double laser = 10000;
    if (args.size() >= 3 &&
        (!ParseDouble(args[args.size() - 2], temperature) || !ParseDouble(args[args.size() - 1], laser)))
        throw Failure("T and LASER must be numbers");
    QuietUi quiet;
    qm::TResultData store;
    LoadedJob(store, args[0], 1);
    // Without JOB: the first job with modes (else the first).
    for (std::int32_t j = 0; j < store.JobsCount() && jobnum == 0; ++j)
        if (store.Job(j).FrequenciesCount() > 0) jobnum = j + 1;
    if (jobnum == 0) jobnum = 1;
    if (jobnum > store.JobsCount()) throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs");
    const qm::TJobData& job = store.Job(jobnum - 1);
    const qm::TSpectrumMenuState menu = qm::SpectrumMenuState(job);
    nlohmann::ordered_json j;
    auto freqs = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) freqs.push_back(job.Frequency(i).FFreq);
    j["job"] = jobnum;
    j["frequencies"] = freqs;
    j["intensities"] = qm::RamanIntensities(job, temperature, laser);
    j["raman_enabled"] = menu.ramanintensities;
    j["ir_enabled"] = menu.ir;
    return j;
}

nlohmann::ordered_json Transitions(const Args& args) {
    if (args.empty() || args.size() > 2) throw Failure("transitions takes FILE [JOB]");
    std::int32_t jobnum = 1;
    if (args.size() == 2 && (!ParseInt(args[1], jobnum) || jobnum < 1)) throw Failure("JOB is a job number from 1");
    QuietUi quiet;
    qm::TResultData store;
    const qm::TJobData& job = LoadedJob(store, args[0], jobnum);
    // The main geometry, else the last step that holds electronic spectra.
    const qm::TStepGeometry* geom = &job.MainGeometry();
    for (std::int32_t i = job.GeometriesCount() - 1; i >= 0 && !geom->Spectrum().HasSpectrum(); --i)
        geom = &job.Geometry(i);
    const std::vector<std::string> states = qm::ExcitedStateChoiceLines(*geom);
    std::vector<std::int32_t> all;
    for (std::size_t q = 0; q < states.size(); ++q) all.push_back(static_cast<std::int32_t>(q));
    nlohmann::ordered_json j;
    j["states"] = states;
    j["lines"] = qm::ExcitedStatesAnalysis(*geom, all);
    return j;
}

const Registrar reg("raman", {"raman FILE [JOB] [T LASER]",
                              "Raman intensities (10^-38 m^2/sr) of a job's modes for a temperature (K, default "
                              "298.15) and a laser line (cm-1, default 10000)",
                              Raman});
const Registrar reg2("transitions", {"transitions FILE [JOB]",
                                     "the excited-state transition analysis of every state, as the result tree "
                                     "shows it",
                                     Transitions});

}  // namespace
}  // namespace qmprobe

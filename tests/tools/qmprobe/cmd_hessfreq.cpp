// qmprobe hessfreq FILE [JOB] [--noproject] [--isotope SYMBOL=MASSNUMBER ...]: "Compute
// frequencies" of the result tree on a job's Hessian: the new job's modes and texts.
// qmprobe modes-by-atoms FILE JOB 1,2,...: the lines of the search for the modes in which
// the listed atoms move most.
#include <string>

#include "command.h"
#include "probe_input.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"
#include "resulttree/FreqTools.h"

namespace qmprobe {
namespace {

// The entries keep their order, and an empty list gives an empty JSON array rather than null.
std::vector<std::string> Lines(const qm::TParserList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
    return lines;
}

// "D=2": the element's isotope of that mass number is chosen for every atom of it.
void ChooseIsotope(qm::THessian& hess, const std::string& choice) {
    const auto eq = choice.find('=');
    std::int32_t massnum = 0;
    // The test for npos has to come first: npos + 1 wraps round to 0, so a choice without "="
    // would otherwise be parsed whole as a mass number. For "D=2" eq is 1, which leaves "D" as the
    // symbol and 2 as the number.
    if (eq == std::string::npos || !ParseInt(choice.substr(eq + 1), massnum))
        throw Failure("an isotope is given as SYMBOL=MASSNUMBER, not " + choice);
    const int type = ElementOf(choice.substr(0, eq));
    if (type < 1) throw Failure("no element " + choice.substr(0, eq));
    // What is stored is the isotope's index in the element's list, not its mass number. There is
    // one slot per element, so a second choice for the same element replaces the first.
    hess.FAtomsIsotopesData.FChosenIsotopesArr[type] =
        qm::IsotopesData[static_cast<std::size_t>(type)].FindIsotopeIndByIntMass(massnum);
}

// Returns a 0-based index, unlike the job numbers of the command line, and throws instead of
// returning a marker value, so the caller need not test for "not found".
std::int32_t FirstJobWithHessian(const qm::TResultData& store) {
    for (std::int32_t q = 0; q < store.JobsCount(); ++q)
        if (store.Job(q).FHessian) return q;
    throw Failure("no job holds a Hessian");
}

nlohmann::ordered_json HessFreq(const Args& args) {
    if (args.empty()) throw Failure("hessfreq takes a file name");
    // The object is named so that the quiet services stay in place until the function returns,
    // through both the loading and the computation.
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::ReadNistIsotopesData();
    bool project = true;
    // 0 stands for "no job given"; it cannot clash with a real choice because job numbers below 1
    // are refused.
    std::int32_t jobnum = 0;
    std::vector<std::string> isotopes;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--noproject") {
            project = false;
        } else if (args[i] == "--isotope" && i + 1 < args.size()) {
            // The choices are only collected here, since the Hessian they apply to is not loaded
            // yet. The increment skips the value, so that it is not taken for a job number.
            isotopes.push_back(args[++i]);
        } else if (!ParseInt(args[i], jobnum) || jobnum < 1) {
            throw Failure("unknown argument " + args[i]);
        }
    }
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    // Job 3 on the command line is index 2 in the store. The check that follows is needed for a
    // number given by the user; the search can only return a job with a Hessian.
    const std::int32_t job = jobnum > 0 ? jobnum - 1 : FirstJobWithHessian(store);
    if (job >= store.JobsCount() || !store.Job(job).FHessian)
        throw Failure("job " + std::to_string(job + 1) + " holds no Hessian");
    // The choices are written into the job's own Hessian, so this must come before the computation
    // that works from the store.
    for (const std::string& choice : isotopes) ChooseIsotope(*store.Job(job).FHessian, choice);
    const qm::TFreqsByHessianResult res = qm::ComputeFrequenciesByHessian(store, job, project);
    nlohmann::ordered_json j;
    // A refusal shows as a message or as a negative job index. The JSON is printed here because
    // the throw below means that nothing is returned to the caller for printing.
    if (!res.message.empty() || res.newjob < 0) {
        j["message"] = res.message;
        PrintJson(j);
        throw Failure(res.message.empty() ? "nothing was computed" : "refused");
    }
    // The computed job is added to the same store, and newjob is its index there.
    const qm::TJobData& made = store.Job(res.newjob);
    std::vector<double> freqs;
    for (std::int32_t f = 0; f < made.FrequenciesCount(); ++f) freqs.push_back(made.Frequency(f).FFreq);
    j["modes"] = made.FrequenciesCount();
    j["frequencies"] = freqs;
    j["description"] = Lines(made.fdescription);
    j["geometry_description"] = Lines(made.MainGeometry().Description);
    return j;
}

nlohmann::ordered_json ModesByAtoms(const Args& args) {
    if (args.size() != 3) throw Failure("modes-by-atoms takes a file name, a job number and atom numbers");
    std::int32_t jobnum = 0;
    if (!ParseInt(args[1], jobnum) || jobnum < 1) throw Failure("the job number must be 1 or more");
    qm::TResultData store;
    const qm::TJobData& job = LoadedJob(store, args[0], jobnum);
    qm::TIntArray atoms;
    std::string list = args[2];
    // For "1,12" the pieces are [0, 1) and [2, 4); pos then becomes 5, past the size 4, and the
    // loop ends. The "<=" matters for a list ending in a comma: its empty last piece still reaches
    // the number check instead of being dropped silently.
    for (std::size_t pos = 0; pos <= list.size();) {
        const std::size_t comma = std::min(list.find(',', pos), list.size());
        std::int32_t a = 0;
        if (!ParseInt(list.substr(pos, comma - pos), a) || a < 1 || a > job.fatoms.Count())
            throw Failure("bad atom number in " + list);
        // Atoms are numbered from 1 on the command line and from 0 in the search, so atom 1 is
        // passed as 0.
        atoms.Add(a - 1);
        pos = comma + 1;
    }
    nlohmann::ordered_json j;
    j["lines"] = qm::FindFreqsWithAtomsLines(job, atoms);
    return j;
}

const Registrar reg("hessfreq",
                    {"hessfreq FILE [JOB] [--noproject] [--isotope SYMBOL=MASSNUMBER ...]",
                     "\"Compute frequencies\" on the Hessian of job JOB (1-based; default the first with one): the "
                     "new job's frequencies (cm^-1, ascending, negative for imaginary) and texts; a refusal prints "
                     "its message and fails",
                     HessFreq});
const Registrar reg2("modes-by-atoms", {"modes-by-atoms FILE JOB 1,2,...",
                                        "the lines of the search for the modes of job JOB in which the listed "
                                        "atoms (1-based) move most",
                                        ModesByAtoms});

}  // namespace
}  // namespace qmprobe

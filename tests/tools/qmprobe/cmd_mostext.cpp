// qmprobe mos-text FILE gamess|gaussian [options]: the orbitals of the list `qmprobe
// orbitals` shows as GAMESS $VEC or Gaussian GUESS=(CARDS) input text, with the
// input-text window's defaults for whatever is not given.
#include <cstdint>
#include <string>

#include "command.h"
#include "orbitals/orbitals_inputtext.h"
#include "probe_input.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// Reads the number after option args[i] and leaves i on that number, so the caller's loop goes on
// with the next option. Zero and negative numbers pass, as only the form is checked here.
std::int32_t IntOption(const Args& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw Failure(args[i] + " needs a number");
    std::int32_t value = 0;
    if (!ParseInt(args[i + 1], value)) throw Failure("\"" + args[i + 1] + "\" is not a number for " + args[i]);
    ++i;
    return value;
}

nlohmann::ordered_json MosText(const Args& args) {
    if (args.size() < 2) throw Failure("mos-text takes a file name and gamess or gaussian");
    qm::ttextmoformat format = qm::ttextmoformat::tmGAMESS;
    if (args[1] == "gaussian")
        format = qm::ttextmoformat::tmGauss;
    else if (args[1] != "gamess")
        throw Failure("\"" + args[1] + "\" is not gamess or gaussian");
    std::int32_t jobnum = 1;
    // The flags for alpha and beta record that a count was given, so that an explicit 0 is told
    // apart from an absent option.
    bool hasalpha = false, hasbeta = false, cartesian = false, nocoords = false, nobasis = false;
    std::int32_t alpha = 0, beta = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--job") {
            jobnum = IntOption(args, i);
        } else if (a == "--alpha") {
            alpha = IntOption(args, i);
            hasalpha = true;
        } else if (a == "--beta") {
            beta = IntOption(args, i);
            hasbeta = true;
        } else if (a == "--cartesian") {
            cartesian = true;
        } else if (a == "--no-coords") {
            nocoords = true;
        } else if (a == "--no-basis") {
            nobasis = true;
        } else {
            throw Failure("unknown option \"" + a + "\"");
        }
    }
    // Done before loading, so a problem with the input file is met before any reading starts.
    RequireInputFile(args[0]);
    qm::TResultData store;
    const qm::TJobData& job = LoadedJob(store, args[0], jobnum);
    const std::int32_t step = ShownOrbitalsStep(job);
    if (step < 0) throw Failure("No orbitals found.");
    // Step 0 stands for the main geometry and step k for Geometry(k - 1), so step 3 reads
    // Geometry(2).
    const qm::TOrbitalsMatrixList& list =
        step == 0 ? job.MainGeometry().Orbitals() : job.Geometry(step - 1).Orbitals();
    // A non-empty text is the reason why this list cannot be written; it has to be asked for
    // before the options and the text are made.
    const std::string refusal = qm::MosTextRefusal(list);
    if (!refusal.empty()) throw Failure(refusal);

    // The defaults depend on both the list and the format, so they come first and the command line
    // then changes single fields.
    qm::TMosTextOptions options = qm::DefaultMosTextOptions(list, format);
    if (hasalpha) options.alphacount = alpha;
    // A beta count is dropped without a message when the list has no separate one.
    if (hasbeta && qm::MosTextHasBetaCount(list)) options.betacount = beta;
    // This option can only switch the conversion on: without it the default stays. The two print
    // settings below are overwritten in every run, whatever their defaults were.
    if (cartesian) options.converttocartesian = true;
    options.printcoords = !nocoords;
    options.printbasis = !nobasis;

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["job"] = jobnum;
    j["format"] = args[1];
    j["lines"] = qm::GetMosText(list, format, options);
    return j;
}

const Registrar reg("mos-text",
                    {"mos-text FILE gamess|gaussian [--job N] [--alpha N] [--beta N] [--cartesian] [--no-coords] "
                     "[--no-basis]",
                     "the orbitals of the list `orbitals` shows as GAMESS $VEC or Gaussian GUESS=(CARDS) input text",
                     MosText});

}  // namespace
}  // namespace qmprobe

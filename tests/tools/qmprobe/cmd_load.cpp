// qmprobe load FILE: loads a file as the program's opening road does and prints its jobs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "probe_jobjson.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// A frame number of the filter options: a whole number from 0.
std::int64_t FrameNumber(const std::string& text) {
    // Parsing goes through 32 bits although the result is 64 bits wide, so the casts back to
    // std::int32_t that ParseLoadArgs makes for --each lose nothing.
    std::int32_t value = 0;
    if (!ParseInt(text, value) || value < 0) throw Failure("a frame number must be a whole number from 0: " + text);
    return value;
}

// FILE [--gro GRO] [--each N START] [--part FIRST LAST] (each pair also as one word
// "N,START"): the file, the companion .gro of a GROMACS trajectory and the frame filter,
// 0-based frames.
qm::TReadByParts ParseLoadArgs(const Args& args, std::string& file, std::string& gro) {
    // Without --each or --part the filter goes back to the caller as default-constructed.
    qm::TReadByParts filter;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--gro") {
            // gro doubles as the "already given" mark, so a second --gro is refused just like one
            // without a value.
            if (i + 1 >= args.size() || !gro.empty()) throw Failure("--gro takes one .gro file");
            gro = args[++i];
        } else if (a == "--each" || a == "--part") {
            std::string first;
            std::string second;
            // The one-word form is tried first and split at its first comma: "5,0" gives "5" and
            // "0". If the next word has no comma, two separate words are needed, so "--each 5" at
            // the end of the line is an error.
            if (i + 1 < args.size() && args[i + 1].find(',') != std::string::npos) {
                const std::string& pair = args[i + 1];
                first = pair.substr(0, pair.find(','));
                second = pair.substr(pair.find(',') + 1);
                // Only the words used up as values are skipped here; the loop's own increment then
                // moves past them. The two-word form therefore adds 2.
                i += 1;
            } else if (i + 2 < args.size()) {
                first = args[i + 1];
                second = args[i + 2];
                i += 2;
            } else {
                throw Failure(a + " takes two frame numbers, as in " + a + " 5 0 or " + a + " 5,0");
            }
            const std::int64_t one = FrameNumber(first);
            const std::int64_t two = FrameNumber(second);
            // Set for both options, with a separate flag below telling which one applies. Given
            // together, --each and --part fill different fields, and both flags stay set.
            filter.useconstraints = true;
            if (a == "--each") {
                // A step of 0 would never advance, so N starts at 1, while START may be 0, the
                // first frame.
                if (one < 1) throw Failure("--each takes every N-th frame with N of 1 or more");
                filter.readindividsteps = true;
                filter.indivstepseach = static_cast<std::int32_t>(one);
                filter.indivstepsstart = static_cast<std::int32_t>(two);
            } else {
                filter.readpart = true;
                // Both ends belong to the part and count from 0, so "--part 10 19" means ten
                // frames.
                filter.partbeg = one;
                filter.partlast = two;
            }
        } else if (!a.starts_with("--") && file.empty()) {
            // The first word without leading dashes is the file, wherever it stands among the
            // options. A second such word, or an unknown option, falls through to the usage error.
            file = a;
        } else {
            throw Failure("load takes FILE [--gro GRO] [--each N START] [--part FIRST LAST]");
        }
    }
    // This can be tested only after the loop, because the file name may come after the options.
    if (file.empty()) throw Failure("load takes one file name");
    return filter;
}

const Registrar reg("load",
                    {"load FILE [--gro GRO] [--each N START] [--part FIRST LAST]",
                     "loads FILE as the program opens it and prints its kind and jobs (steps with their cells and "
                     "vector sets, final geometry with bonds, properties and PDB residues, modes, "
                     "thermochemistry); trajectories (multi-structure XYZ, GROMACS .xtc and .trr, the large GAMESS "
                     "trajectories) read every N-th frame from frame START, or the frames FIRST..LAST (0-based); "
                     "each pair may also be given as one word N,START; a GROMACS trajectory is read with the .gro "
                     "file GRO, or without --gro with the proposed one (same name, else the first .gro of its "
                     "folder)",
                     [](const Args& args) {
                         std::string file;
                         std::string gro;
                         const qm::TReadByParts filter = ParseLoadArgs(args, file, gro);
                         qm::TResultData store;
                         // gro is still empty when --gro was not given, which leaves the choice of
                         // the companion file to the loading. The kind, name and jobs printed
                         // below are read from the store only after this call has filled it.
                         LoadAsProgram(file, store, filter, gro);
                         nlohmann::ordered_json j;
                         j["file"] = file;
                         j["kind"] = std::string(qm::JobFileTypeName(store.fType));
                         j["store_name"] = store.fName;
                         j["up_node"] = store.FShowAsUpNode;
                         auto jobs = nlohmann::ordered_json::array();
                         // Jobs are printed in store order; a store without jobs gives an empty
                         // array, not null.
                         for (std::int32_t i = 0; i < store.JobsCount(); ++i) jobs.push_back(JobJson(store.Job(i)));
                         j["jobs"] = jobs;
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe

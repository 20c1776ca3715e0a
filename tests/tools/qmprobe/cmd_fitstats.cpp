// qmprobe fitstats FILE: the fit-statistics calculator on pairs read from a file.
#include <fstream>
#include <string>

#include "charts/fitstats_data.h"
#include "command.h"
#include "foundation/arrays.h"
#include "probe_input.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    bool fixb = false;
    double fixed = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fix-b") {
            if (i + 1 >= args.size() || !ParseDouble(args[i + 1], fixed)) throw Failure("--fix-b takes a number");
            fixb = true;
            ++i;
        } else {
            pos.push_back(args[i]);
        }
    }
    if (pos.size() != 1) throw Failure("fitstats takes FILE");
    std::ifstream in = OpenInputFile(pos[0]);
    qm::TDoubleArray x, y;
    std::string line;
    std::int32_t lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        double a = 0, b = 0;
        if (w.size() != 2 || !ParseDouble(w[0], a) || !ParseDouble(w[1], b))
            throw Failure("line " + std::to_string(lineno) + " is not two numbers");
        x.Add(a);
        y.Add(b);
    }
    if (const std::string problem = qm::FitDataProblem(x, y); !problem.empty()) throw Failure(problem);
    const std::optional<qm::TFitStats> fit = qm::FitLine(x, y, fixb, fixed);
    if (!fit) throw Failure("Problems with calculation.");
    nlohmann::ordered_json j;
    j["n"] = fit->n;
    j["a"] = fit->a;
    j["b"] = fit->b;
    j["r"] = fit->r;
    j["sd_y"] = fit->sdy;
    j["rmsd_y"] = fit->rmsdy;
    j["mad_y"] = fit->mady;
    j["ci95"] = fit->ci95;
    j["ci99"] = fit->ci99;
    const std::array<std::string, 10> texts = fit->Texts();
    auto rows = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < texts.size(); ++i) rows.push_back({qm::cFitStatsLabels[i], texts[i]});
    j["table"] = rows;
    return j;
}

const Registrar reg("fitstats",
                    {"fitstats FILE [--fix-b B]",
                     "the linear fit Y = A + B X of the fit-statistics calculator over the pairs of FILE (two "
                     "numbers a line), free or with B fixed: the numbers and the results column",
                     Run});

}  // namespace
}  // namespace qmprobe

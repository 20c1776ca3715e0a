// qmprobe scanmap: the grid, colour range and isolines of the two-parameter scan map,
// and on request the map rasterised as the window does it.
#include <string>

#include "charts/OriginGrid_cells.h"
#include "charts/scan2dgraph_data.h"
#include "command.h"
#include "foundation/simplefuncs_text.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The rows of a table file: three cells X1, X2, Y per line, blank- or TAB-separated; a
// cell that is missing or not a number has no value.
std::vector<qm::TSource3dValsElement> ReadTable(const std::filesystem::path& filename) {
    std::ifstream in = OpenInputFile(filename);
    std::vector<qm::TSource3dValsElement> vals;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = qm::FieldsOfLine(line, false);
        if (cells.empty()) continue;
        qm::TSource3dValsElement p;
        auto cell = [&](std::size_t k, double& v) { return k < cells.size() && qm::TryStrToFloat(cells[k], v); };
        p.hasx1 = cell(0, p.x1);
        p.hasx2 = cell(1, p.x2);
        p.hasy = cell(2, p.y);
        vals.push_back(p);
    }
    return vals;
}

nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1;
    std::string table, recount, png;
    int width = 600, height = 400;
    bool isolines = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        if (a == "--job") {
            if (!ParseInt(value(), jobnum) || jobnum < 1) throw Failure("--job takes a job number from 1");
        } else if (a == "--table") {
            table = value();
        } else if (a == "--recount") {
            recount = value();
        } else if (a == "--no-isolines") {
            isolines = false;
        } else if (a == "--png") {
            png = value();
            width = SizeArg(value(), "width");
            height = SizeArg(value(), "height");
        } else {
            pos.push_back(a);
        }
    }
    if (table.empty() == (pos.size() != 1) || pos.size() > 1)
        throw Failure("scanmap takes FILE [--job N] or --table FILE.txt");
    static const std::vector<std::string> recounts{"original", "kcal", "kj", "ev", "au"};
    const auto rc = std::find(recounts.begin(), recounts.end(), recount);
    if (!recount.empty() && rc == recounts.end()) throw Failure("--recount is original, kcal, kj, ev or au");

    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::TScan2dGraphData map;
    std::string message;
    if (!table.empty()) {
        message = map.ViewCustomGraph(ReadTable(table), "X1", "X2", "Y", 0, width, height);
    } else {
        qm::TResultData store;
        LoadAsProgram(pos[0], store);
        if (jobnum > store.JobsCount()) throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs");
        const qm::TJobData& job = store.Job(jobnum - 1);
        std::vector<qm::TSource3dValsElement> vals = qm::ScanMapPoints(job);
        if (vals.empty()) throw Failure("the job is no scan over two parameters");
        message = map.ViewCustomGraph(std::move(vals), job.FScanParams.FParams[0].ParamName,
                                      job.FScanParams.FParams[1].ParamName, "Energy", 2, width, height);
    }
    if (rc != recounts.end()) {
        // The user's choice in the recount controls: factors, grid, colours, isolines.
        map.FRecountIndex = static_cast<std::int32_t>(rc - recounts.begin());
        map.FRecountE = map.FRecountIndex != 0;
        map.UpdateRecountFactors();
        if (const std::string m = map.BuildGrid(width, height); !m.empty()) message = m;
        map.ResetColoursAndIsolines();
    }
    map.FDrawIsoLines = isolines;

    nlohmann::ordered_json j;
    j["message"] = message;
    if (map.FHasData) {
        const qm::TSource2dData& g = map.FSource2dData;
        auto values = nlohmann::ordered_json::array();
        for (std::int32_t r = 0; r < g.Height(); ++r) {
            auto row = nlohmann::ordered_json::array();
            for (std::int32_t c = 0; c < g.Width(); ++c)
                row.push_back(g.points(c, r).hasval ? nlohmann::ordered_json(g.points(c, r).val) : nlohmann::ordered_json());
            values.push_back(row);
        }
        j["grid"] = {{"x1", {g.X1Beg, g.X1Step, g.Width()}}, {"x2", {g.X2Beg, g.X2Step, g.Height()}}, {"values", values}};
    } else {
        j["grid"] = nullptr;
    }
    j["colour_range"] = {map.FColRangeMin, map.FColRangeMax};
    j["isolines"] = {{"start", map.FIsoLinesBeg}, {"step", map.FIsoLinesStep}};
    j["headers"] = {map.FX1Name, map.FX2Name, map.FYHeading};
    auto rows = nlohmann::ordered_json::array();
    for (const auto& row : map.TableRows()) rows.push_back({row[0], row[1], row[2]});
    j["table"] = rows;
    if (!png.empty()) {
        if (!map.FHasData) throw Failure("no map to write");
        map.Redraw(width, height);
        if (!map.FBitmap.Image().save(QString::fromStdString(png), "PNG")) throw Failure("cannot write " + png);
        j["png"] = {{"file", png}, {"width", width}, {"height", height}};
    }
    return j;
}

const Registrar reg("scanmap",
                    {"scanmap (FILE [--job N] | --table FILE.txt) [--recount original|kcal|kj|ev|au] [--no-isolines] "
                     "[--png OUT.png W H]",
                     "the grid, colour range and isolines of the two-parameter scan map (the table: columns X1 X2 Y); "
                     "--png writes the map as the window rasterises it",
                     Run});

}  // namespace
}  // namespace qmprobe

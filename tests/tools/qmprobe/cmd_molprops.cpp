// qmprobe molprops FILE [--job N] [--selected 1,2,...] [--digits D,A,F]: the molecular
// properties table of a job's representative geometry (bonds perceived from distances).
#include <string>

#include "command.h"
#include "probe_input.h"
#include "resulttree/MolProps.h"

namespace qmprobe {
namespace {

// Starts with one empty part and opens another at each comma, so the result has one part more than
// there are commas: "1,,2" gives "1", "" and "2", and an empty text gives one empty part. Empty
// parts are kept, which lets the callers count them or reject them.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

nlohmann::ordered_json MolProps(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1;
    bool selected = false;
    qm::TIntArray selection;
    qm::TMolPropsDigits digits;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value it returns, so the loop's own ++i then goes to the next option.
        // Call it once per option, as a second call would take another argument.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        if (a == "--job") {
            if (!ParseInt(value(), jobnum) || jobnum < 1) throw Failure("--job takes a job number from 1");
        } else if (a == "--selected") {
            selected = true;
            for (const std::string& w : SplitCommas(value())) {
                std::int32_t n = 0;
                if (!ParseInt(w, n) || n < 1) throw Failure("--selected takes 1-based atom numbers");
                // Atom numbers are 1-based on the command line and 0-based in the selection.
                selection.Add(n - 1);
            }
        } else if (a == "--digits") {
            const std::vector<std::string> d = SplitCommas(value());
            if (d.size() != 3) throw Failure("--digits takes D,A,F");
            // The three parts are handed on as text, without being checked as numbers here.
            digits = {d[0], d[1], d[2]};
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() != 1) throw Failure("molprops takes one FILE");
    QuietUi quiet;
    PrepareLoading();
    qm::TResultData store;
    const qm::TJobData& job = LoadedJob(store, pos[0], jobnum);
    const qm::TMolData whole = qm::TMolData::CreateFromAtomsAndCoords(job.fatoms, job.GetMainGeometry(), true);
    qm::TIntArray oldnums;
    qm::TIntArray newnums;
    qm::TMolData measured;
    if (selected) {
        // The upper limit can be checked only now that the molecule is loaded. With 10 atoms, an
        // argument of 11 is stored as 10 and refused as "no atom 11".
        for (const std::int32_t n : selection.Items())
            if (n >= whole.AtomsCount()) throw Failure("no atom " + std::to_string(n + 1));
        measured = whole.GetSubUnitByAtomsArrayWithBondsAndNums(selection, oldnums, newnums);
    } else {
        measured = whole;
        // Without a selection both number lists are the identity (0, 1, 2, ...), because the
        // measured molecule is the whole one.
        for (std::int32_t i = 0; i < whole.AtomsCount(); ++i) {
            oldnums.Add(i);
            newnums.Add(i);
        }
    }
    // The job number goes in 0-based. A negative answer means there is no job to take frequencies
    // from, and the table then gets a null pointer.
    const std::int32_t freqjob = qm::MolPropsFreqJobNum(store, jobnum - 1);
    const qm::TMolPropsTable table = qm::MolPropsTable(measured, oldnums, newnums,
                                                       freqjob >= 0 ? &store.Job(freqjob) : nullptr, !selected, digits);
    nlohmann::ordered_json j;
    auto rows = nlohmann::ordered_json::array();
    for (const qm::TMolPropsRow& r : table.rows) rows.push_back({r.name, r.value});
    j["rows"] = rows;
    // The key appears only when the table reports an error; the rows are written in both cases.
    if (!table.error.empty()) j["error"] = table.error;
    return j;
}

const Registrar reg("molprops", {"molprops FILE [--job N] [--selected 1,2,...] [--digits D,A,F]",
                                 "the molecular properties table (bond lengths, bond angles, frequencies, mean "
                                 "bond length per element pair) of a job's geometry",
                                 MolProps});

}  // namespace
}  // namespace qmprobe

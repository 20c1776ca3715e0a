// qmprobe proptable FILE COLUMN: the atomic-property table of a step as its window
// shows it (groups of atoms, values recalculated against a reference) and the lines of
// the NMR spectrum it would draw.
#include <string>

#include "charts/atomproptables_data.h"
#include "command.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "probe_input.h"
#include "results/resultdata_step.h"

namespace qmprobe {
namespace {

// The property code of a column named by its name, by its 1-based index, or by a vector
// set's name with " (X)", " (Y)", " (Z)" or " (T)".
std::int32_t ColumnCode(const qm::TStepGeometry& step, const std::string& column) {
    // Names are tried before numbers, so a property that is itself named "2" wins over the second
    // column. If two properties share a name, the first is found.
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == column) return i;
    // Goes through each possible vector set, present or not; codes with an empty name are skipped,
    // so an empty COLUMN cannot match one.
    for (std::int32_t k = 0; k < qm::MaxGradsCount; ++k)
        for (std::int32_t m = 0; m < 4; ++m) {
            const std::int32_t code = qm::VectorComponentCode(k, m);
            const std::string name = qm::PropertyCodeName(step, code);
            if (!name.empty() && name == column) return code;
        }
    // Numbers reach the atomic properties only, with 1 giving code 0. Vector components have to be
    // named.
    std::int32_t n = 0;
    if (ParseInt(column, n) && n >= 1 && n <= step.PropsCount()) return n - 1;
    throw Failure("the step has no property column " + column);
}

// Works in three stages: the column becomes a property code, the groups become rows of text, and
// those texts become the lines of the spectrum. Errors of the program's own type are turned into
// Failure, so that bad input ends like any other wrong argument.
nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1, stepnum = 0;
    std::string groups, reference, sign;
    bool hasgroups = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the value, so that it is not read again as an option or a position.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        if (a == "--job" || a == "--step") {
            std::int32_t n = 0;
            if (!ParseInt(value(), n) || n < 1) throw Failure(a + " takes a number from 1");
            (a == "--job" ? jobnum : stepnum) = n;
        } else if (a == "--groups") {
            groups = value();
            // Kept apart from the text, so an empty --groups still counts as given and does not
            // bring back the default of one row per atom.
            hasgroups = true;
        } else if (a == "--reference") {
            reference = value();
        } else if (a == "--sign") {
            sign = value();
            if (sign != "+" && sign != "-") throw Failure("--sign is + or -");
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() != 2) throw Failure("proptable takes FILE COLUMN");
    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::TResultData store;
    LoadAsProgram(pos[0], store);
    const qm::TStepGeometry& step = ChosenStep(store, jobnum, stepnum);
    const std::int32_t code = ColumnCode(step, pos[1]);
    // As the result tree opens the window: the step's first NMR column is recalculated as
    // 183.6 minus the group means, any other column shows the plain means.
    std::int32_t nmrcolumn = -1;
    // Both parts are needed: the step must have an NMR column, and the chosen column must be that
    // one.
    const bool nmr = step.PropsIncludeNMR(nmrcolumn) && nmrcolumn == code;
    qm::TPropTableRecount recount;
    if (nmr) recount = {qm::cNMRCarbonReference, false};
    // Replaces the reference for any column, NMR or not. The sign is set separately below, so
    // giving one option leaves the other at its default: --sign + on the NMR column keeps 183.6 as
    // the reference.
    if (!reference.empty()) {
        try {
            recount.reference = qm::StrToFloat(reference);
        } catch (const qm::Exception& e) {
            throw Failure(e.what());
        }
    }
    if (!sign.empty()) recount.plus = sign == "+";

    const std::vector<qm::TAtomType> atoms = qm::JobAtomTypes(step);
    const std::vector<double> values = qm::AtomPropertyValues(step, code);
    std::vector<std::string> lines;
    if (hasgroups) {
        std::string cur;
        // The added semicolon closes the last group, which would otherwise never be stored: "1
        // 2;3" is read as "1 2;3;" and gives the lines "1 2" and "3". Unfilled pieces between
        // semicolons are dropped.
        for (char c : groups + ";") {
            if (c != ';') {
                cur += c;
                continue;
            }
            if (qm::StringFilled(cur)) lines.push_back(cur);
            cur.clear();
        }
    } else {
        // By default each atom is a group of its own, written as its 1-based number in the same
        // text form that --groups takes.
        for (std::size_t i = 0; i < atoms.size(); ++i) lines.push_back(std::to_string(i + 1));
    }
    auto rows = nlohmann::ordered_json::array();
    // Filled together in the loop, so entry i of both belongs to row i, with an empty text where a
    // row has no intensity.
    std::vector<std::string> valuetexts, intensities;
    for (const std::string& line : lines) {
        qm::TPropGroupRow row;
        try {
            row = qm::PropGroupRow(line, atoms, values, recount, true);
        } catch (const qm::Exception& e) {
            throw Failure(e.what());
        }
        rows.push_back({row.atoms, row.value, row.intensity.value_or("")});
        valuetexts.push_back(row.value);
        intensities.push_back(row.intensity.value_or(""));
    }
    nlohmann::ordered_json j;
    j["column"] = qm::PropertyCodeName(step, code);
    j["nmr"] = nmr;
    j["rows"] = rows;
    auto spectrum = nlohmann::ordered_json::array();
    // The spectrum is made from the texts of the rows, not from the raw property values, so the
    // reference, the sign and the way the values are written all carry over into its lines.
    for (const qm::TNMRLine& l : qm::NMRSpectrumLines(valuetexts, intensities, true))
        spectrum.push_back({l.shift, l.intensity});
    j["spectrum"] = spectrum;
    return j;
}

const Registrar reg("proptable",
                    {"proptable FILE COLUMN [--groups \"1 2;3\"] [--reference R] [--sign +|-] [--job N] [--step N]",
                     "the atomic-property table of a step (default: the job's main geometry) for a column named "
                     "or numbered from 1, with its groups (one atom each by default), reference and sign, and the "
                     "lines of its NMR spectrum",
                     Run});

}  // namespace
}  // namespace qmprobe

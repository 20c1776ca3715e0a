// Relaxed scans and constrained optimisations with xtb: the scan-parameter texts, the
// detailed input job.inp and its run.
#include <algorithm>
#include <cctype>

#include "app/optionsdata.h"
#include "compute/progcomputation_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolData_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

std::string Lowered(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Blank(std::string_view s) {
    // Tabs, carriage returns and other control characters count as blank, and so does an empty
    // line. Without the cast, bytes above 127 could be negative and pass as blank.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Indexed by the parameter type, capped at 2, in XtbScanJobLines; the order must follow the type
// values.
constexpr const char* kConstraintNames[] = {" distance", " angle", " dihedral"};

}  // namespace

std::string AtomNumbers(const TVariInfo& vari, std::string_view separator) {
    const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
    std::string text;
    // Only as many atoms are written as the type uses. An angle with the stored atoms 0, 4, 2 and
    // the separator "," gives "1,5,3".
    for (std::int32_t k = 0; k < VariTypeDigsCount(vari.typ); ++k) {
        if (k > 0) text += separator;
        text += std::to_string(nums[k] + 1);
    }
    return text;
}

bool TPESScanParamsList::UpdateFromStringList(const std::vector<std::string>& lines) {
    const auto reject = [] {
        Ui().ShowMessage("Incorrect scan parameters text");
        return false;
    };
    for (const std::string& source : lines) {
        const std::string line = Lowered(source);
        if (Blank(line)) continue;
        bool frozen = false;
        // The letter splits the line: "1 2 s 1.5 20 0.1" has the atoms 1 and 2 before it and three
        // values after it. An "f" is looked for only when there is no "s".
        std::size_t letter = line.find('s');
        if (letter == std::string::npos) {
            letter = line.find('f');
            frozen = true;
        }
        if (letter == std::string::npos) return reject();
        const std::vector<std::string> atoms = WordsOf(std::string_view(line).substr(0, letter));
        const std::vector<std::string> values = WordsOf(std::string_view(line).substr(letter + 1));
        if (atoms.size() < 2 || atoms.size() > 4) return reject();
        // "1 2 f" is accepted, while "1 2 f 3" and "1 2 s 1.5" are rejected.
        if (values.size() != (frozen ? 0U : 3U)) return reject();

        TPESScanParam param;
        param.vari.typ = atoms.size() == 2 ? vtRange : atoms.size() == 3 ? vtAngle : vtAngle2;
        std::int32_t* nums[4] = {&param.vari.num1, &param.vari.num2, &param.vari.num3, &param.vari.num4};
        // StrToInt may raise here. The parameter joins the list only at the end of the loop body,
        // so a half-filled one is never added.
        for (std::size_t k = 0; k < atoms.size(); ++k) *nums[k] = StrToInt(atoms[k]) - 1;
        if (frozen) {
            // The other fields keep their defaults; with stepscount 1 no $scan group is written
            // later.
            param.autoval = true;
        } else {
            // Angles are typed in degrees but stored in radians: "1 2 3 s 90 10 5" gives a start
            // of about 1.5708 and a step of about 0.0873.
            const double c = param.vari.GetRadToGradCoefIfNeeded();
            param.beg = StrToFloat(values[0]) / c;
            param.stepscount = StrToInt(values[1]);
            param.step = StrToFloat(values[2]) / c;
        }
        Add(param);
    }
    return true;
}

void TPESScanParamsList::UpdateStringList(std::vector<std::string>& lines) const {
    lines.clear();
    for (const TPESScanParam& param : *this) {
        // The stored stepscount, step and autoval are not written, so reading this text back does
        // not restore them. The 72 points of 5 degrees cover a turn without repeating its start:
        // the last one lies 355 degrees on.
        const char* defaults = param.vari.typ == vtRange ? "  20  0.1" : param.vari.typ == vtAngle ? "  20  5.0" : "  72  5.0";
        lines.push_back(AtomNumbers(param.vari, "  ") + "  s  " +
                        FloatToStr(param.beg * param.vari.GetRadToGradCoefIfNeeded()) + defaults);
    }
}

std::vector<std::string> XtbScanJobLines(const TMolData& molecule, double fconst, const TPESScanParamsList& params,
                                         const TIntArray* fixedatoms, bool readoptonly) {
    // With fixed atoms `params` is not looked at and may be empty; without them there must be
    // exactly one parameter.
    if (fixedatoms != nullptr ? fixedatoms->Count() == 0 : params.Count() != 1) throw Exception("Error");
    std::vector<std::string> lines;
    molecule.SaveToTurbomoleStrings(lines);
    if (fixedatoms != nullptr) {
        // This branch writes no $scan group, so there is no scan log to read and the caller must
        // have asked for the optimisation log.
        if (!readoptonly) throw Exception("Error!");
        std::string atoms = "atoms: ";
        for (std::int32_t i = 0; i < fixedatoms->Count(); ++i) {
            if (i > 0) atoms += ',';
            atoms += std::to_string((*fixedatoms)[i] + 1);
        }
        lines.emplace_back("$fix");
        lines.push_back(std::move(atoms));
    } else {
        const TPESScanParam& param = params[0];
        const double c = param.vari.GetRadToGradCoefIfNeeded();
        const std::size_t kind = std::min<std::size_t>(param.vari.typ, 2);
        lines.emplace_back("$constrain");
        lines.push_back(" force constant=" + FloatToStr(fconst));
        lines.push_back(std::string(kConstraintNames[kind]) + ": " + AtomNumbers(param.vari, ",") +
                        (param.autoval ? std::string(",auto") : "," + FloatToStr(param.beg * c)));
        if (param.stepscount > 1) {
            lines.emplace_back("$scan");
            // The leading 1 refers to the single constraint above. The end value counts intervals,
            // not points: start 1.5, step 0.1 and 20 points end at 1.5 + 19 * 0.1 = 3.4.
            lines.push_back(" 1: " + FloatToStr(param.beg * c) + "," +
                            FloatToStr((param.beg + param.step * (param.stepscount - 1)) * c) + "," +
                            std::to_string(param.stepscount));
        }
    }
    lines.emplace_back("$end");
    return lines;
}

std::optional<TMMGeomsTrajectory> TProgComputator::DoScanComputation(const TMolData& molecule, std::int32_t charge,
                                                                     std::int32_t multiplicity, std::int32_t optcrit,
                                                                     double fconst, const TPESScanParamsList& params,
                                                                     const TIntArray* fixedatoms, bool readoptonly,
                                                                     bool showoutproc) {
    // Comes first because job.inp needs the run folder. XtbScanJobLines may still raise after
    // this; the status is then Failed.
    if (!BeginRun(molecule, charge, multiplicity)) return std::nullopt;
    std::string text;
    for (const std::string& line : XtbScanJobLines(molecule, fconst, params, fixedatoms, readoptonly)) {
        text += line;
        text += '\n';
    }
    WriteRunFile("job.inp", text);
    if (!RunXtb(XtbScanArguments(charge, multiplicity, Options.FMMCalculatorPrefs.gfnNum, optcrit), showoutproc))
        return std::nullopt;
    // `readoptonly` has to agree with the parameter: the scan log belongs to runs whose job.inp
    // has a $scan group, that is, with stepscount above 1.
    return ReadTrajectoryLog(readoptonly ? "xtbopt.log" : "xtbscan.log");
}

}  // namespace qm

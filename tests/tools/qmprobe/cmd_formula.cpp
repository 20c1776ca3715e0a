// qmprobe formula TEXT|FILE.xyz: the gross formula as the program writes it, its average
// and monoisotopic masses and its isotope pattern.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/Fragments_u.h"
#include "molecule/chemdata_brutto.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/ui_services.h"

namespace qmprobe {
namespace {

// Collects the messages the program would show, so that they become the failure.
class CollectingUi : public qm::UiServices {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowWarning(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (const char ch : line) {
        if (static_cast<unsigned char>(ch) <= 32) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool ParseDouble(const std::string& text, double& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// An element symbol or an atomic number 1..105; -1 for anything else.
int ElementOf(const std::string& word) {
    std::int32_t number = 0;
    const auto res = std::from_chars(word.data(), word.data() + word.size(), number);
    if (res.ec == std::errc() && res.ptr == word.data() + word.size())
        return qm::IsValidAtomType(number) && number > 0 ? number : -1;
    return qm::AtomTypeNumSafe(word);
}

// A plain XYZ file: the atom count, a comment line, then one "El x y z" line per atom.
qm::TMolDataSource ReadXyz(const std::filesystem::path& filename) {
    std::ifstream in(filename, std::ios::binary);
    if (!in) throw Failure("cannot open \"" + filename.string() + "\"");
    std::string line;
    int lineno = 0;
    const auto next = [&](const char* what) {
        if (!std::getline(in, line)) throw Failure("line " + std::to_string(lineno + 1) + ": missing " + what);
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
    };
    next("atom count");
    const std::vector<std::string> countwords = Words(line);
    std::int64_t count = -1;
    if (countwords.size() == 1) {
        const std::string& w = countwords[0];
        const auto res = std::from_chars(w.data(), w.data() + w.size(), count);
        if (res.ec != std::errc() || res.ptr != w.data() + w.size()) count = -1;
    }
    if (count < 0 || count > 10000000) throw Failure("line 1: no atom count");
    next("comment line");
    qm::TMolDataSource mol;
    for (std::int64_t i = 0; i < count; ++i) {
        next("atom line");
        const std::vector<std::string> w = Words(line);
        if (w.size() < 4) throw Failure("line " + std::to_string(lineno) + ": not an atom line");
        const int type = ElementOf(w[0]);
        if (type <= 0) throw Failure("line " + std::to_string(lineno) + ": unknown element \"" + w[0] + "\"");
        qm::TVect pos;
        if (!ParseDouble(w[1], pos.x) || !ParseDouble(w[2], pos.y) || !ParseDouble(w[3], pos.z))
            throw Failure("line " + std::to_string(lineno) + ": bad coordinates");
        mol.AddAtom(static_cast<qm::TAtomType>(type), pos);
    }
    return mol;
}

bool LooksLikeXyzPath(const std::string& arg) {
    std::string ext = std::filesystem::path(arg).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".xyz";
}

nlohmann::ordered_json Formula(const std::string& arg) {
    auto collecting = std::make_unique<CollectingUi>();
    CollectingUi* ui = collecting.get();
    const qm::ScopedUiServices scope(std::move(collecting));
    qm::ReadNistIsotopesData();
    ui->messages.clear();  // a fallback notice of the isotope table is not a failure

    qm::TBruttoArrayCompact formula;
    if (LooksLikeXyzPath(arg)) {
        formula = qm::GetBruttoArrayCompact(ReadXyz(arg));
    } else {
        formula = qm::GetBruttoArrayCompFromString(arg, false);
        if (!ui->messages.empty()) throw Failure(ui->messages.front());
    }
    if (formula.IsNil()) throw Failure("no atoms");
    if (formula.HasNonExistingAtoms()) throw Failure("no isotope data for an element of " + formula.GetAsStr());

    double monoisotopic = 0;
    for (const qm::TBruttoElem& e : formula.Elems())
        monoisotopic += e.atcount * qm::IsotopesData[e.atomtype].MainIsotopeMass();
    const auto pattern = formula.GetMassSpectrum();
    if (!pattern) throw Failure("the isotope pattern was stopped");

    nlohmann::ordered_json j;
    j["formula"] = formula.GetAsStr();
    j["average_mass"] = formula.GetStandMass();
    j["monoisotopic_mass"] = monoisotopic;
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const qm::TXYPoint& p : *pattern) points.push_back({p.x, p.y});
    j["pattern"] = std::move(points);
    return j;
}

const Registrar reg("formula", {"formula TEXT|FILE.xyz",
                                "the gross formula of a typed formula or of the atoms of a plain XYZ file, as the "
                                "program writes it, with its average and monoisotopic masses and its isotope "
                                "pattern ([mass, probability] sorted by mass)",
                                [](const Args& args) {
                                    if (args.size() != 1) throw Failure("formula takes one formula text or XYZ file");
                                    return Formula(args[0]);
                                }});

}  // namespace
}  // namespace qmprobe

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
#include "probe_input.h"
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
        formula = qm::GetBruttoArrayCompact(ReadXyz(arg).ToMolecule<qm::TMolDataSource>());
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

// qmprobe labels FILE.xyz [--merge H,...] [--carbons-only] [--hide TEXT,...]
//                         [--fragments "CH3[Me]",...]
// The automatic atom labels of a molecule: the plain XYZ file is opened as the program
// opens it, the current scheme gets automatic labels with the options given (atoms of
// the --merge elements merged into their neighbours' labels, only into carbons with
// --carbons-only; the --hide texts suppressed; the --fragments groups abbreviated), and
// every atom's label and hiding are printed (1-based atoms).
#include <string>
#include <vector>

#include "command.h"
#include "current/AutoLabels.h"
#include "current/Molecules.h"
#include "molecule/chemdata_u.h"
#include "probe_scene.h"
#include "render/SchemeProps_u.h"

namespace qmprobe {
namespace {

using namespace qm;

std::vector<std::string> CommaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& s : items) list.append(QString::fromStdString(s));
    return list;
}

nlohmann::ordered_json Labels(const Args& args) {
    if (args.empty()) throw Failure("labels takes an XYZ file");
    std::vector<std::string> merge;
    std::vector<std::string> hide;
    std::vector<std::string> fragments;
    bool carbonsonly = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(option + " needs a list");
            return args[++i];
        };
        if (option == "--merge") merge = CommaList(value());
        else if (option == "--hide") hide = CommaList(value());
        else if (option == "--fragments") fragments = CommaList(value());
        else if (option == "--carbons-only") carbonsonly = true;
        else throw Failure("unknown option " + option);
    }
    const auto setscheme = [&] {
        info->AutoLabelsOnAtoms = true;
        info->AddHydrogensToLabels = !merge.empty();
        TIntArray types;
        for (const std::string& symbol : merge) {
            std::int8_t type = 0;
            if (!TryGetAtomCharge(symbol, type)) throw Failure("no element " + symbol);
            types.Add(type);
        }
        info->AddAtomToLabelsTypes = types;
        info->AddHydrogensToCarbonsOnly = carbonsonly;
        info->HideCertainCaptionsOnAtoms = !hide.empty();
        info->CertainCaptionsOnAtomsToHide = ToQt(hide);
        info->HideCertainFragments = !fragments.empty();
        info->CertainFrasgmentsToHide = ToQt(fragments);
    };
    OpenXyzScene(args[0], 640, 480, setscheme);
    setscheme();
    UpdateLabelsOnAtoms_Visibility();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        list.push_back({{"atom", i + 1}, {"text", a.caption.ftext}, {"hidden", a.FSpecHide}});
    }
    nlohmann::ordered_json j;
    j["labels"] = std::move(list);
    return j;
}

const Registrar reg("labels", {"labels FILE.xyz [--merge H,...] [--carbons-only] [--hide TEXT,...] "
                               "[--fragments \"CH3[Me]\",...]",
                               "the automatic atom labels of a plain XYZ file with the labelling options given",
                               [](const Args& args) { return Labels(args); }});

}  // namespace
}  // namespace qmprobe

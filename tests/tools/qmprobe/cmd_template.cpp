// qmprobe template gauss|orca FILE.xyz [TEMPLATE]: places a plain XYZ molecule into an
// input-file template (the program's default template of that kind when none is given),
// the charge and multiplicity taken from the template.
#include "command.h"
#include "compute/InputFilesTextProcessing_u.h"
#include "probe_input.h"
#include "results/parserlist_u.h"

namespace qmprobe {
namespace {

using json = nlohmann::ordered_json;

class CollectingUi : public QuietUi {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

json Template(const Args& args) {
    if (args.size() < 2 || args.size() > 3) throw Failure("template takes gauss|orca, a file and maybe a template");
    qm::TInpFileType kind;
    if (args[0] == "gauss")
        kind = qm::iftGauss;
    else if (args[0] == "orca")
        kind = qm::iftOrca;
    else
        throw Failure("template kind is gauss or orca");
    const qm::TMolData mol = ReadXyz(args[1]).ToMolecule<qm::TMolData>();

    std::vector<std::string> tmpl;
    if (args.size() == 3) {
        RequireInputFile(args[2]);
        qm::TParserList list;
        list.LoadFromFile(args[2]);
        for (std::int32_t i = 0; i < list.Count(); ++i) tmpl.emplace_back(list.AnsiLine(i));
    } else {
        qm::TQLInpFilesTemplates defaults;
        defaults.SetDefaultTemplates();
        tmpl = *defaults[kind == qm::iftGauss ? 0 : 1].Text;
    }
    auto* ui = new CollectingUi;
    const qm::ScopedUiServices scoped{std::unique_ptr<qm::UiServices>(ui)};
    std::vector<std::string> text;
    bool nocoords = false;
    const bool ok = qm::AlterInpFileText(kind, tmpl, true, mol, text, nocoords);
    json j;
    j["ok"] = ok;
    j["text"] = text;
    j["nocoords"] = nocoords;
    j["messages"] = ui->messages;
    return j;
}

const Registrar reg("template", {"template gauss|orca FILE.xyz [TEMPLATE]",
                                 "the input file made from a Gaussian or ORCA template (the program's default of "
                                 "that kind without one) and a plain XYZ molecule, charge and multiplicity taken "
                                 "from the template",
                                 Template});

}  // namespace
}  // namespace qmprobe

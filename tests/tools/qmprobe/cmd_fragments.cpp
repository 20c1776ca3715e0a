// qmprobe fragments [FILE]: the fragment library (the program's Fragments2.bin, or the
// given file) as a tree: folders with their items, fragments with their default name
// (formula), bond type of attachment (-1 free), atom and bond counts.
#include <filesystem>
#include <memory>
#include <string>

#include "command.h"
#include "foundation/qm_exception.h"
#include "molecule/molfragments_u.h"
#include "platform/program_files.h"
#include "probe_input.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Node(const qm::TFragmentNode& node, int& count) {
    nlohmann::ordered_json j;
    j["name"] = node.fname;
    if (node.fWithData) {
        ++count;
        const qm::TFragmentData& f = *node.fdata;
        j["formula"] = qm::FragmentName(f);
        j["first_bond_type"] = f.FirstBondType;
        j["atoms"] = f.atoms.size();
        j["bonds"] = f.bonds.size();
        return j;
    }
    j["items"] = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < node.SubItemsCount(); ++i) j["items"].push_back(Node(node.GetSubItem(i), count));
    return j;
}

nlohmann::ordered_json Fragments(const std::filesystem::path& file) {
    RequireInputFile(file);
    auto lib = std::make_unique<qm::TFragments>();
    try {
        lib->LoadFromFile(file);
    } catch (const std::exception& e) {
        throw Failure(file.string() + ": " + e.what());
    }
    int count = 0;
    nlohmann::ordered_json tree = Node(*lib, count);
    nlohmann::ordered_json j;
    j["file"] = file.string();
    j["fragments"] = count;
    j["tree"] = std::move(tree);
    return j;
}

const Registrar reg("fragments", {"fragments [FILE]",
                                  "the fragment library (the program's Fragments2.bin, or FILE) as a tree of "
                                  "folders and fragments, each fragment with its default name, the bond type by "
                                  "which it attaches (-1: free) and its atom and bond counts",
                                  [](const Args& args) {
                                      if (args.size() > 1) throw Failure("fragments takes at most one file");
                                      return Fragments(args.empty() ? qm::ProgramFile(qm::FragmentsFileName)
                                                                    : std::filesystem::path(args[0]));
                                  }});

}  // namespace
}  // namespace qmprobe

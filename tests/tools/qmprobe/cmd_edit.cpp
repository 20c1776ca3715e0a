// qmprobe edit FILE.xyz STEP...: the main window's editing of the current molecule
// without the window. The plain XYZ file is opened as the program opens it (bonds
// perceived, the undo step "Open file"), then the steps run in order:
//   select 3,1,7 | select none   clicks on the atoms in that order (1-based)
//   set VALUE | setasym VALUE     "Set" with the value box (angstrom or degrees), both
//                                 sides moving or only the last atom's
//   xyz X Y Z                     "Set" with the one selected atom's coordinate boxes
//   show                          "Show" of the current parameter (on or off)
//   expand                        Expand selection
//   merge                         merges atoms of one element closer than 0.2 angstrom
//   zmat A,B,C                    the Z-matrix orientation on three atoms
//   undo | redo                   Undo and Redo of the Edit menu
//   invert | reflect | rotate ANGLE COPIES | plane | vector | addbond | delbonds |
//   delete | rebond | clean lengths|angles|all | alldist | alllengths | allangles
//                                 the construction and editing commands of the menus
//                                 (edit_construct.h)
// A refused step adds its message to "messages" and changes nothing.
#include <cmath>
#include <string>
#include <vector>

#include "app/GeometryEditor.h"
#include "command.h"
#include "edit_construct.h"
#include "current/CurVari.h"
#include "current/MolEditing.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "current/ShownVaries.h"
#include "molecule/chemdata_u.h"
#include "probe_input.h"
#include "probe_scene.h"

namespace qmprobe {
namespace {

using namespace qm;

constexpr double DegreesPerRadian = 57.29577951308232;

// "3,1,7" as 0-based atoms of the current molecule; a message for a bad list.
std::vector<std::int32_t> AtomList(const std::string& text, std::string& message) {
    std::vector<std::int32_t> list;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        std::int32_t n = 0;
        if (!ParseInt(item, n) || n < 1 || n > AtomsCount) {
            message = "'" + item + "' is no atom number from 1 to " + std::to_string(AtomsCount);
            return {};
        }
        list.push_back(n - 1);
        start = comma + 1;
    }
    return list;
}

nlohmann::ordered_json IntList(const TIntArray& a) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const std::int32_t v : a) j.push_back(v + 1);
    return j;
}

nlohmann::ordered_json ParamJson() {
    if (!hascurvari) return nullptr;
    WatchCurVari();
    if (!hascurvari) return nullptr;
    TFullVari vari = curvari;
    bool cycled = false;
    // Explicitly selected branches stand as they are; else the bonds give them.
    if (vari.branch1.IsEmpty() && vari.branch2.IsEmpty()) GetBranchesWithBonds(vari, true, cycled);
    nlohmann::ordered_json j;
    j["name"] = VariName(VariInfo(curvari));
    j["value"] = curvari.typ == vtRange ? curvalue : curvalue * DegreesPerRadian;
    j["branch1"] = IntList(vari.branch1);
    j["branch2"] = IntList(vari.branch2);
    j["cycled"] = cycled;
    return j;
}

nlohmann::ordered_json MoleculeJson(const std::vector<std::string>& messages, const std::string& status) {
    nlohmann::ordered_json j;
    j["atoms"] = AtomsCount;
    nlohmann::ordered_json bondlist = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < BondsCount; ++i) {
        const TBond& b = *bonds[static_cast<std::size_t>(i)];
        bondlist.push_back({b.Atom1 + 1, b.Atom2 + 1, IsValidBondType(b.Typ) ? BondTypeName(b.Typ) : "?"});
    }
    j["bonds"] = std::move(bondlist);
    nlohmann::ordered_json sel = nlohmann::ordered_json::array();
    for (std::int32_t k = 0; k < selected.selnum; ++k) sel.push_back(selected.AtomsFrom0(k) + 1);
    j["selection"] = std::move(sel);
    j["param"] = ParamJson();
    j["status"] = status;
    nlohmann::ordered_json undo = nlohmann::ordered_json::array();
    for (std::int32_t k = 0; k < MolLog.FCoordsCount; ++k) undo.push_back(MolLog.ModificationName(k));
    j["undo"] = std::move(undo);
    j["undo_current"] = MolLog.FCurCoord;
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    for (std::int32_t k = 0; k < ShownVaries.Count(); ++k) shown.push_back(ShownVaries.Entry(k).variinfo.vari.GetName());
    j["shown"] = std::move(shown);
    nlohmann::ordered_json geometry = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        geometry.push_back({AtomTypeName(a.typ), a.pos.x, a.pos.y, a.pos.z});
    }
    j["geometry"] = std::move(geometry);
    j["messages"] = messages;
    AddConstructionJson(j);
    return j;
}

nlohmann::ordered_json Edit(const Args& args) {
    if (args.empty()) throw Failure("edit takes an XYZ file and steps");
    OpenXyzScene(args[0], 640, 480);
    std::vector<std::string> messages;
    std::string status = SelectionStatusText();
    const auto needvalue = [&](std::size_t& i, std::size_t count) {
        if (i + count >= args.size()) throw Failure(args[i] + " needs " + std::to_string(count) + " value(s)");
        const std::size_t first = i + 1;
        i += count;
        return first;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& step = args[i];
        std::string message;
        if (step == "select") {
            const std::string& list = args[needvalue(i, 1)];
            std::vector<std::int32_t> atomlist;
            if (list != "none") atomlist = AtomList(list, message);
            if (message.empty()) {
                selected.DeselectAll();
                for (const std::int32_t a : atomlist) AddSelected(a, true, true);
                status = SelectionStatusText();
            }
        } else if (step == "set" || step == "setasym") {
            const std::string& value = args[needvalue(i, 1)];
            if (!hascurvari || selected.selnum < 2 || selected.selnum > 4) {
                message = "Select 2 to 4 atoms to set a parameter";
            } else {
                const TGeometrySetOutcome out = SetGeometryFromTexts(value, {}, step == "set");
                if (out.result == TGeometrySetResult::Refused) message = out.message;
                else if (out.result != TGeometrySetResult::Parameter) message = "No value to set";
            }
        } else if (step == "xyz") {
            const std::size_t first = needvalue(i, 3);
            if (selected.selnum != 1) {
                message = "Select one atom to set its coordinates";
            } else {
                const TGeometrySetOutcome out = SetGeometryFromTexts("", {args[first], args[first + 1], args[first + 2]}, true);
                if (out.result != TGeometrySetResult::Coordinates) message = out.message;
            }
        } else if (step == "show") {
            if (!hascurvari) message = "Select 2 to 4 atoms to show a parameter";
            else ShownVaries.AddRemoveVari(VariInfo(curvari));
        } else if (step == "expand") {
            ExpandSelectionSimple();
            status = SelectionStatusText();
        } else if (step == "merge") {
            if (CleanSuperimposedAtoms() > 0) AtomsChanged(true, "Merge superimposed atoms");
            status = SelectionStatusText();
        } else if (step == "zmat") {
            const std::vector<std::int32_t> three = AtomList(args[needvalue(i, 1)], message);
            if (message.empty() && (three.size() != 3 || three[0] == three[1] || three[0] == three[2] ||
                                    three[1] == three[2]))
                message = "zmat needs three different atoms";
            if (message.empty()) {
                SetZmatOrient(three[0], three[1], three[2]);
                AtomsChanged(false, "Set Z-matrix orientation");
                status.clear();
            }
        } else if (step == "undo" || step == "redo") {
            status = (step == "undo" ? UndoMoleculeChange() : RedoMoleculeChange()).value_or("");
        } else if (!RunConstructionStep(args, i, message, status)) {
            throw Failure("unknown step " + step);
        }
        if (!message.empty()) messages.push_back(message);
        GenerateScene();
    }
    return MoleculeJson(messages, status);
}

const Registrar reg("edit", {"edit FILE.xyz STEP...",
                             "opens a plain XYZ file as the program does and edits it with the steps: select 3,1,7 | "
                             "select none | set VALUE | setasym VALUE | xyz X Y Z | show | expand | merge | zmat A,B,C | "
                             "undo | redo | invert | reflect | rotate ANGLE COPIES | plane | vector | addbond | delbonds | delete | "
                             "rebond | clean lengths|angles|all | alldist | alllengths | allangles",
                             [](const Args& args) { return Edit(args); }});

}  // namespace
}  // namespace qmprobe

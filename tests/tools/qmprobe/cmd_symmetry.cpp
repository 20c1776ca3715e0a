// qmprobe symmetry FILE.xyz [tolerance]: the point group of the molecule of a plain XYZ
// file within a tolerance (mean displacement in angstrom, default 0.01), as the program
// names it, with its rotational symmetry number.
//
// The molecule is put into its principal-axes frame and the named groups are searched
// from the last of the program's table (Ih) backwards, as the symmetry tools search one
// group; the first group with a candidate that fits within the tolerance without making
// atoms collide is the answer (the table lists larger groups after their subgroups).
// That candidate is imposed on a copy, and a copy that is then linear is "Cinfv" or
// "Dinfh" as the program decides.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"

namespace qmprobe {
namespace {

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
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(value);
}

// An element symbol or an atomic number 1..105; -1 for anything else.
int ElementOf(const std::string& word) {
    std::int32_t number = 0;
    const auto res = std::from_chars(word.data(), word.data() + word.size(), number);
    if (res.ec == std::errc() && res.ptr == word.data() + word.size())
        return qm::IsValidAtomType(number) && number > 0 ? number : -1;
    return qm::AtomTypeNumSafe(word);
}

// Keeps the program's start-up notices (a fallback isotope table) off the output.
class QuietUi : public qm::UiServices {
public:
    void ShowMessage(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

// A plain XYZ file: the atom count, a comment line, then one "El x y z" line per atom.
qm::TMoldataWithA ReadXyz(const std::filesystem::path& filename) {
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
    if (count < 1 || count > 100000) throw Failure("line 1: no atom count");
    next("comment line");
    qm::TMoldataWithA mol;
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

nlohmann::ordered_json Symmetry(const std::string& filename, double tolerance) {
    {
        // The principal axes weigh the atoms by their isotope masses, read at start-up.
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::ReadNistIsotopesData();
    }
    qm::TMoldataWithA mol = ReadXyz(filename);
    std::int32_t groupnum = qm::PointGroupNumC1;
    double displacement = 0.0;
    if (mol.AtomsCount() == 1) {
        groupnum = qm::PointGroupNumSpher;
    } else {
        const qm::TVect moments = mol.SetPrincipalAxes();
        qm::TPointGroupApplInformation info(mol);
        for (std::int32_t k = qm::PointGroupsCount - 1; k >= 0 && groupnum < 0; --k) {
            info.GetGroupsListFromNameAndTest_NoAuto(qm::AllPointGroups[static_cast<std::size_t>(k)], moments, true,
                                                     qm::smquick, false, false, {}, 0.0, 1.0);
            std::int32_t best = -1;
            for (std::int32_t i = 0; i < info.Count(); ++i)
                if (!info.Item(i).BadBonds && (best < 0 || info.Item(i).DisplVal < info.Item(best).DisplVal)) best = i;
            if (best < 0 || !(info.Item(best).DisplVal <= tolerance)) continue;
            groupnum = k;
            displacement = info.Item(best).DisplVal;
            qm::TMoldataWithA imposed(mol);
            qm::TPointGroupSupplDescr& item = info.Item(best);
            imposed.ApplyPointGroup(item.group, item.Nums);
            if (imposed.IsLinear()) groupnum = k <= 90 ? qm::PointGroupNumCinfv : qm::PointGroupNumDinfh;
        }
    }
    nlohmann::ordered_json j;
    j["file"] = filename;
    j["atoms"] = mol.AtomsCount();
    j["tolerance"] = tolerance;
    j["group"] = qm::GetAnyPointGroupName(groupnum);
    j["group_number"] = groupnum;
    j["symmetry_number"] = qm::GetPointGroupSigma(groupnum);
    j["displacement"] = displacement;
    return j;
}

const Registrar reg("symmetry",
                    {"symmetry FILE.xyz [tolerance]",
                     "the point group of the molecule of a plain XYZ file, as the program names it (\"C2v\", "
                     "\"Dinfh\", \"C1\"), found within the tolerance (mean displacement in angstrom, default 0.01), "
                     "with its group number, rotational symmetry number and the displacement of the fit",
                     [](const Args& args) {
                         if (args.empty() || args.size() > 2)
                             throw Failure("symmetry takes an XYZ file and an optional tolerance");
                         double tolerance = 0.01;
                         if (args.size() == 2 && (!ParseDouble(args[1], tolerance) || tolerance <= 0.0))
                             throw Failure("the tolerance must be a positive number");
                         try {
                             return Symmetry(args[0], tolerance);
                         } catch (const qm::Exception& e) {
                             throw Failure(e.what());
                         }
                     }});

}  // namespace
}  // namespace qmprobe

// qmprobe bonds FILE.xyz: the bonds the program perceives for a plain XYZ file.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "molecule/MolData_bonds.h"
#include "molecule/chemdata_possiblebonds.h"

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
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// An element symbol or an atomic number 1..105.
int ElementOf(const std::string& word) {
    std::int32_t number = 0;
    const auto res = std::from_chars(word.data(), word.data() + word.size(), number);
    if (res.ec == std::errc() && res.ptr == word.data() + word.size())
        return qm::IsValidAtomType(number) && number > 0 ? number : -1;
    return qm::AtomTypeNumSafe(word);
}

// A plain XYZ file: the atom count, a comment line, then one "El x y z" line per atom
// (further columns ignored). Anything else is refused with the line number.
qm::TMolData ReadXyz(const std::string& filename) {
    std::ifstream in(filename, std::ios::binary);
    if (!in) throw Failure("cannot open \"" + filename + "\"");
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
    qm::TMolData mol;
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

nlohmann::ordered_json Perceive(const std::string& filename) {
    qm::TMolData mol = ReadXyz(filename);
    qm::LoadAndPrepareBondsData();
    // As a structure is perceived when a file is opened: the atom limit in force, the
    // slow mode (hydrogen bonds, bond orders from valences) on, no progress window.
    const qm::TCountBondsReport report = qm::CountBondsWithReport(mol, false, true, false);
    nlohmann::ordered_json j;
    j["atoms"] = mol.AtomsCount();
    nlohmann::ordered_json bonds = nlohmann::ordered_json::array();
    for (const qm::TBondInfo& b : mol.Bonds())
        bonds.push_back({b.atom1 + 1, b.atom2 + 1, qm::IsValidBondType(b.bondtype) ? qm::BondTypeName(b.bondtype) : "?"});
    j["bonds"] = std::move(bonds);
    j["stopped_by_limit"] = report.StoppedByAtomLimit;
    return j;
}

const Registrar reg("bonds", {"bonds FILE.xyz",
                              "reads a plain XYZ file and prints the bonds the program perceives (1-based atoms "
                              "and bond type names)",
                              [](const Args& args) {
                                  if (args.size() != 1) throw Failure("bonds takes one XYZ file");
                                  return Perceive(args[0]);
                              }});

}  // namespace
}  // namespace qmprobe

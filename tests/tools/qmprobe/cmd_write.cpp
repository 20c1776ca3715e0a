// qmprobe write FILE.xyz FORMAT OUT: reads a plain XYZ file, perceives its bonds as the
// program does and writes it with one of the molecule's structure-file writers.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command.h"
#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"

namespace qmprobe {
namespace {

constexpr const char* kFormats = "xyz, xtbxyz, turbomole, mol, mol3000, sdf, tinker, pdb";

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

bool ParseCoordinate(const std::string& text, double& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(value);
}

// An element symbol ("X" for a dummy atom) or an atomic number 0..105; -1 otherwise.
int ElementOf(const std::string& word) {
    std::int32_t number = 0;
    const auto res = std::from_chars(word.data(), word.data() + word.size(), number);
    if (res.ec == std::errc() && res.ptr == word.data() + word.size()) return qm::IsValidAtomType(number) ? number : -1;
    if (word == "X" || word == "x") return 0;
    const int type = qm::AtomTypeNumSafe(word);
    return type > 0 ? type : -1;
}

struct XyzFile {
    qm::TMolData mol;
    std::string comment;
};

// A plain XYZ file: the atom count, a comment line, then one "El x y z" line per atom
// (further columns ignored). Anything else is refused with the line number.
XyzFile ReadXyz(const std::string& filename) {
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
    XyzFile file;
    file.comment = line;
    for (std::int64_t i = 0; i < count; ++i) {
        next("atom line");
        const std::vector<std::string> w = Words(line);
        if (w.size() < 4) throw Failure("line " + std::to_string(lineno) + ": not an atom line");
        const int type = ElementOf(w[0]);
        if (type < 0) throw Failure("line " + std::to_string(lineno) + ": unknown element \"" + w[0] + "\"");
        qm::TVect pos;
        if (!ParseCoordinate(w[1], pos.x) || !ParseCoordinate(w[2], pos.y) || !ParseCoordinate(w[3], pos.z))
            throw Failure("line " + std::to_string(lineno) + ": bad coordinates");
        file.mol.AddAtom(static_cast<qm::TAtomType>(type), pos);
    }
    return file;
}

void Write(const qm::TMolData& mol, const std::string& format, const std::filesystem::path& out,
           const std::string& title) {
    if (format == "xyz") {
        mol.SaveToXYZFile(out);
    } else if (format == "xtbxyz") {
        mol.SaveToxtbXYZFile(out);
    } else if (format == "turbomole") {
        std::vector<std::string> lines;
        mol.SaveToTurbomoleStrings(lines);
        qm::SaveLinesToFile(out, lines);
    } else if (format == "mol") {
        mol.SaveToMDLFile(out);
    } else if (format == "mol3000") {
        mol.SaveToMDL3000File(out);
    } else if (format == "sdf") {
        mol.SaveToSDFFile(out, title, nullptr, "");
    } else if (format == "tinker") {
        // Without a force field at hand, the atomic number stands for the atom type.
        qm::TIntArray types;
        for (const qm::TAtomInfo& atom : mol.Atoms()) types.Add(atom.AtomType);
        mol.SaveToTinkerFile(out, types);
    } else if (format == "pdb") {
        mol.SaveToPDBFile(out);
    } else {
        throw Failure("unknown format \"" + format + "\" (formats: " + kFormats + ")");
    }
}

nlohmann::ordered_json Run(const Args& args) {
    if (args.size() != 3) throw Failure("write takes an XYZ file, a format and an output file");
    const std::string& format = args[1];
    XyzFile file = ReadXyz(args[0]);
    qm::LoadAndPrepareBondsData();
    // As a structure is perceived before it is exported: the atom limit in force, the
    // slow mode (hydrogen bonds, bond orders from valences) on, no progress window.
    file.mol.CountBonds(false, true, false);
    std::string title = Words(file.comment).empty() ? std::filesystem::path(args[0]).stem().string() : file.comment;
    try {
        Write(file.mol, format, args[2], title);
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    nlohmann::ordered_json j;
    j["file"] = args[2];
    j["format"] = format;
    j["atoms"] = file.mol.AtomsCount();
    j["bonds"] = file.mol.BondsCount();
    return j;
}

const Registrar reg("write", {"write FILE.xyz FORMAT OUT",
                              std::string("reads a plain XYZ file, perceives its bonds and writes OUT in FORMAT (") +
                                  kFormats + "); prints the file, format, atom and bond counts",
                              Run});

}  // namespace
}  // namespace qmprobe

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
#include "probe_input.h"
#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"

namespace qmprobe {
namespace {

constexpr const char* kFormats = "xyz, xtbxyz, turbomole, mol, mol3000, sdf, tinker, pdb";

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
    const XyzFile file = ReadXyz(args[0], true);
    qm::TMolData mol = file.ToMolecule<qm::TMolData>();
    qm::LoadAndPrepareBondsData();
    // As a structure is perceived before it is exported: the atom limit in force, the
    // slow mode (hydrogen bonds, bond orders from valences) on, no progress window.
    mol.CountBonds(false, true, false);
    std::string title = Words(file.comment).empty() ? std::filesystem::path(args[0]).stem().string() : file.comment;
    try {
        Write(mol, format, args[2], title);
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    nlohmann::ordered_json j;
    j["file"] = args[2];
    j["format"] = format;
    j["atoms"] = mol.AtomsCount();
    j["bonds"] = mol.BondsCount();
    return j;
}

const Registrar reg("write", {"write FILE.xyz FORMAT OUT",
                              std::string("reads a plain XYZ file, perceives its bonds and writes OUT in FORMAT (") +
                                  kFormats + "); prints the file, format, atom and bond counts",
                              Run});

}  // namespace
}  // namespace qmprobe

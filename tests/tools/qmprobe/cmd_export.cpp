// qmprobe export FILE OUT.mfj|OUT.xyz [pN] [--many]: all jobs of a file as one MFJ
// (MOBCAL) or multi-structure XYZ file, or one file per structure.
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "app/commandline.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolMechAdv_u.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The structures of a multi-structure XYZ file as the program reads them back.
qm::TMXYZTrajectory ReadBack(const std::filesystem::path& file) {
    std::ifstream in = OpenInputFile(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    qm::TMXYZTrajectory traj;
    traj.UpdateFromMultXYZText(lines);
    return traj;
}

nlohmann::ordered_json Export(const Args& args) {
    if (args.size() < 2) throw Failure("export takes a file, an output file and optionally pN and --many");
    const std::filesystem::path out = args[1];
    std::int32_t propnum = -1;
    bool many = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--many") {
            many = true;
            continue;
        }
        propnum = qm::PropertyColumnOf(args[i]);
        if (propnum < 0) throw Failure("unknown option \"" + args[i] + "\" (pN or --many)");
    }
    const std::string ext = qm::LowerCaseAscii(out.extension().string());
    if (ext != ".mfj" && ext != ".xyz") throw Failure("the output must end in .mfj or .xyz");
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    const bool saveprops = propnum >= 0;

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["format"] = ext.substr(1) + (many ? " (one file per structure)" : "");
    std::int64_t structures = 0;
    std::int64_t atoms = 0;
    try {
        if (many) {
            qm::TMXYZTrajectory traj = store.GetDataAsMXYZTrajectory();
            structures = traj.Count();
            atoms = structures > 0 && traj.Item(0).MolData ? traj.Item(0).MolData->AtomsCount() : 0;
            if (ext == ".mfj")
                store.SaveAllToMultipleMFJFiles(out, false, saveprops, propnum);
            else
                store.SaveAllToMultipleXYZFiles(out);
        } else if (ext == ".mfj") {
            std::string error;
            const auto lines = store.MFJFileLines(saveprops, propnum, error);
            if (!lines) throw Failure(error);
            store.SaveAllToMFJFormat(out, saveprops, propnum);
            structures = std::stoll((*lines)[1]);
            atoms = std::stoll((*lines)[2]);
        } else {
            store.SaveAllToMultXYZFormat(out);
            const qm::TMXYZTrajectory traj = ReadBack(out);
            structures = traj.Count();
            atoms = structures > 0 && traj.Item(0).MolData ? traj.Item(0).MolData->AtomsCount() : 0;
        }
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    j["structures"] = structures;
    j["atoms"] = atoms;
    return j;
}

const Registrar reg("export", {"export FILE OUT.mfj|OUT.xyz [pN] [--many]",
                               "loads FILE as the program opens it and writes all its jobs (one structure each; a "
                               "single job's steps with --many) as one MFJ (MOBCAL) file with the atomic property N "
                               "(pN) or as one multi-structure XYZ file, or with --many one file per structure "
                               "numbered after OUT",
                               Export});

}  // namespace
}  // namespace qmprobe

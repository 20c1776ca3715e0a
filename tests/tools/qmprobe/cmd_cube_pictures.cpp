// qmprobe cube-pictures IN PREFIX ISOVALUE [W H]: opens IN as the program does, shows the
// first cube job's molecule and writes one JPEG picture per cube job with its isosurface
// at ISOVALUE (both signs), named as the program names them (PREFIX + "MO05A.jpg" or
// PREFIX + "00.jpg").
#include <string>

#include "command.h"
#include "current/JobGeometry.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "results/resultdata_store.h"
#include "styles/cubepictures_u.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json CubePictures(const Args& args) {
    if (args.size() != 3 && args.size() != 5) throw Failure("cube-pictures takes IN PREFIX ISOVALUE [W H]");
    double isovalue = 0;
    if (!ParseDouble(args[2], isovalue)) throw Failure("bad isovalue: " + args[2]);
    const int width = args.size() == 5 ? SizeArg(args[3], "width") : 400;
    const int height = args.size() == 5 ? SizeArg(args[4], "height") : 300;

    // The start-up first: the bond table is in place when the file is read.
    PrepareScene(640, 480);
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    const std::vector<const qm::TJobData*> cubes = store.CubeJobs();
    if (cubes.empty()) throw Failure(args[0] + " holds no grid");
    for (std::int32_t i = 0; i < store.JobsCount(); ++i)
        if (store.JobPtr(i) == cubes.front()) qm::ApplyMainGeometry(store.Job(i), 0);
    DrawScreenScene();

    auto files = nlohmann::ordered_json::array();
    for (const auto& f : qm::SaveAllCubesToImages(store, args[1], isovalue, true, true, width, height, false, true,
                                                  false))
        files.push_back(f.string());
    if (files.size() != cubes.size()) throw Failure("not every picture could be written");
    nlohmann::ordered_json j;
    j["files"] = files;
    return j;
}

const Registrar reg("cube-pictures", {"cube-pictures IN PREFIX ISOVALUE [W H]",
                                      "opens a file and writes a JPEG picture of every grid's isosurface "
                                      "(400 x 300 by default)",
                                      CubePictures});

}  // namespace
}  // namespace qmprobe

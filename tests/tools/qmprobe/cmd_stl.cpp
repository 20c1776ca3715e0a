// qmprobe stl FILE.xyz OUT.stl [MM_PER_ANGSTROM TRIANGLE_MM]: the ASCII STL model of a
// plain XYZ file as the program saves it, with the two STL options (the program's
// defaults when not given).
#include <string>

#include "app/optionsdata.h"
#include "command.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "render/drawmol_export.h"
#include "render/stlsurfaces_u.h"

namespace qmprobe {
namespace {

using namespace qm;

nlohmann::ordered_json Stl(const Args& args) {
    if (args.size() != 2 && args.size() != 4) throw Failure("stl takes FILE.xyz OUT.stl [MM_PER_ANGSTROM TRIANGLE_MM]");
    Options = TOptionsData();
    if (args.size() == 4) {
        if (!ParseDouble(args[2], Options.FStlAngsTommCoef) || !(Options.FStlAngsTommCoef > 0))
            throw Failure("bad millimetres per angstrom: " + args[2]);
        if (!ParseDouble(args[3], Options.FStlTrianglesSizemm) || !(Options.FStlTrianglesSizemm > 0))
            throw Failure("bad triangle size: " + args[3]);
    }
    ApplyOptionsToRenderer();
    OpenXyzScene(args[0], 640, 480);
    TStlSurface surface;
    if (!DrawSceneOnSTL(surface, false) || !surface.WriteToFile(args[1], false))
        throw Failure("cannot write " + args[1]);
    nlohmann::ordered_json j;
    j["file"] = args[1];
    j["triangles"] = surface.Count();
    return j;
}

const Registrar reg("stl", {"stl FILE.xyz OUT.stl [MM_PER_ANGSTROM TRIANGLE_MM]",
                            "writes the ASCII STL model of a plain XYZ file with the STL options",
                            Stl});

}  // namespace
}  // namespace qmprobe

// qmprobe isosurface FILE.cube VALUE [single] [OUT.png]: opens a cube file as the program
// does and extracts the isosurface of its first grid (both signs unless "single") into
// the current molecule's mesh store, as the cube node of the result tree shows it.
#include <QImage>

#include <chrono>
#include <cmath>
#include <string>

#include "command.h"
#include "current/JobGeometry.h"
#include "orbitals/grids/isodata_u.h"
#include "orbitals/grids/isosurface.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "render/bitmapfuncs32b3d.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The area of a triangle of the store.
double TriangleArea(const qm::TIsoData& mesh, const qm::TIsoDataTriangle& t) {
    // Half the length of the cross product of the two edges that start at point1. Edges (2, 0, 0)
    // and (0, 3, 0) give (0, 0, 6) and so an area of 3. Only the length is used, so the winding of
    // the corners does not matter, and a collapsed triangle adds 0.
    const qm::TVect a = mesh.GetPos(t.point1);
    const qm::TVect u = qm::SubstrVects(mesh.GetPos(t.point2), a);
    const qm::TVect v = qm::SubstrVects(mesh.GetPos(t.point3), a);
    const qm::TVect c = qm::VectMult(u, v);
    return 0.5 * std::sqrt(qm::ScalMult(c, c));
}

nlohmann::ordered_json Isosurface(const Args& args) {
    if (args.size() < 2 || args.size() > 4) throw Failure("isosurface takes FILE.cube VALUE [single] [OUT.png]");
    double value = 0;
    if (!ParseDouble(args[1], value)) throw Failure("bad isovalue: " + args[1]);
    bool single = false;
    std::string png;
    for (std::size_t i = 2; i < args.size(); ++i) {
        // The word "single" is the option only once and only before a picture name. The first
        // other word becomes the picture name, and whatever follows it is refused.
        if (args[i] == "single" && !single && png.empty())
            single = true;
        else if (png.empty())
            png = args[i];
        else
            throw Failure("isosurface takes FILE.cube VALUE [single] [OUT.png]");
    }

    // The start-up of the picture first (schemes: the isosurface style).
    PrepareScene(640, 480);
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    const std::vector<const qm::TJobData*> cubes = store.CubeJobs();
    if (cubes.empty()) throw Failure(args[0] + " holds no grid");
    // The cast is unchecked: it relies on CubeJobs listing only jobs whose main geometry is a
    // TSurfGeometry.
    const auto& grid = static_cast<const qm::TSurfGeometry&>(cubes.front()->MainGeometry());

    const auto t0 = std::chrono::steady_clock::now();
    // The last argument asks for the surface at -value as well. The clock is read directly around
    // this call, so the reported time leaves out loading and drawing.
    qm::GenerateSurface(grid, value, nullptr, false, 0, 0, true, !single);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // GenerateSurface leaves its result in this global store, so the counts and areas below must
    // be read before anything else generates a surface.
    const qm::TIsoData& mesh = qm::IsoData;
    std::int32_t positive = 0;
    for (std::int32_t i = 0; i < mesh.FCount; ++i) positive += mesh.FPoints[static_cast<std::size_t>(i)].positive ? 1 : 0;
    double area[2] = {0, 0};
    for (std::int32_t i = 0; i < mesh.FTrCount; ++i) {
        const qm::TIsoDataTriangle& t = mesh.FTriangles[static_cast<std::size_t>(i)];
        // A triangle is assigned to a lobe by the sign of its first corner alone: slot 0 collects
        // the positive lobe, slot 1 the negative one.
        area[mesh.FPoints[static_cast<std::size_t>(t.point1)].positive ? 0 : 1] += TriangleArea(mesh, t);
    }

    if (!png.empty()) {
        // The cube's job is found again by comparing pointers, because CubeJobs gives const
        // pointers while the store hands out the job by index. It must become the current geometry
        // before the scene is drawn.
        for (std::int32_t i = 0; i < store.JobsCount(); ++i)
            if (store.JobPtr(i) == cubes.front()) qm::ApplyMainGeometry(store.Job(i), 0);
        DrawScreenScene();
        // The format is fixed as PNG, whatever extension the name has. save reports failure only
        // through its result, hence the test.
        if (!qm::SceneBitmap.ToImage().save(QString::fromStdString(png), "PNG")) throw Failure("cannot write " + png);
    }

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["value"] = value;
    j["counts"] = nlohmann::ordered_json::array({grid.fcountx, grid.fcounty, grid.fcountz});
    j["points"] = mesh.FCount;
    j["triangles"] = mesh.FTrCount;
    j["lines"] = mesh.FLCount;
    j["positive_points"] = positive;
    j["negative_points"] = mesh.FCount - positive;
    j["area_positive"] = area[0];
    j["area_negative"] = area[1];
    // This is a wall-clock duration and differs from run to run, unlike the counts and areas
    // beside it.
    j["seconds"] = seconds;
    return j;
}

const Registrar reg("isosurface", {"isosurface FILE.cube VALUE [single] [OUT.png]",
                                   "extracts the isosurface of the first grid of a cube file at VALUE (and -VALUE "
                                   "unless single) and counts its points, triangles and lines and the area of each "
                                   "lobe (A^2); OUT.png: the picture of the molecule with the surface (640 x 480)",
                                   Isosurface});

}  // namespace
}  // namespace qmprobe

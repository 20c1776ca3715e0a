// The solvent-cavity mesh of a step handed over for drawing.
#include <algorithm>
#include <vector>

#include "results/resultdata_stepconv.h"

namespace qm {

bool GenerateCavitySurface(const TStepGeometry& step, TSurfaceMeshSink& sink) {
    if (!step.FHasOffData) return false;
    const TOffData& mesh = step.OffData();
    const std::int32_t nverts = mesh.FVertices.Count();
    // Triangles use the numbers the store gave the points, so that a store that already
    // holds points, or merges equal ones, still gets the right corners.
    std::vector<std::int32_t> points(static_cast<std::size_t>(nverts));
    for (std::int32_t k = 0; k < nverts; ++k) {
        const TVect normal = k < mesh.FNormals.Count() ? mesh.FNormals[k] : TVect{};
        points[static_cast<std::size_t>(k)] = sink.AddPoint(mesh.FVertices[k], normal);
    }
    const auto valid = [nverts](std::int32_t v) { return v >= 0 && v < nverts; };
    const auto point = [&points](std::int32_t v) { return points[static_cast<std::size_t>(v)]; };

    const std::int32_t nfaces = std::min(mesh.FFacesCount, static_cast<std::int32_t>(mesh.FFaces.size()));
    for (std::int32_t f = 0; f < nfaces; ++f) {
        const TOffFace& face = mesh.FFaces[static_cast<std::size_t>(f)];
        const std::int32_t n = face.vertcount;
        if (n < 3 || n > MaxOffFaceVerts) continue;
        bool ok = true;
        for (std::int32_t w = 0; w < n; ++w) ok = ok && valid(face.vertnums[static_cast<std::size_t>(w)]);
        if (!ok) continue;
        const auto vert = [&face](std::int32_t w) { return face.vertnums[static_cast<std::size_t>(w)]; };
        if (n == 3) {
            sink.AddTriangle(point(vert(0)), point(vert(1)), point(vert(2)));
            sink.AddLine(point(vert(0)), point(vert(1)));
            sink.AddLine(point(vert(1)), point(vert(2)));
            sink.AddLine(point(vert(2)), point(vert(0)));
            continue;
        }
        if (!face.hascentvert || !valid(face.centvertnum)) continue;
        const std::int32_t centre = point(face.centvertnum);
        for (std::int32_t w = 0; w < n; ++w) sink.AddTriangle(centre, point(vert(w)), point(vert((w + 1) % n)));
        for (std::int32_t w = 0; w < n; ++w) sink.AddLine(point(vert(w)), point(vert((w + 1) % n)));
    }
    return true;
}

}  // namespace qm

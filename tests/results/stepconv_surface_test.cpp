// The solvent-cavity mesh of a step handed to the drawing store.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "results/resultdata_stepconv.h"

namespace qm {
namespace {

// Records what it receives; with `offset` it numbers points as a store that already
// holds that many.
class RecordingSink final : public TSurfaceMeshSink {
public:
    explicit RecordingSink(std::int32_t offset = 0) : offset_(offset) {}
    std::int32_t AddPoint(const TVect& pos, const TVect& normal) override {
        points.push_back(pos);
        normals.push_back(normal);
        return offset_ + static_cast<std::int32_t>(points.size()) - 1;
    }
    void AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3) override { triangles.push_back({p1, p2, p3}); }
    void AddLine(std::int32_t p1, std::int32_t p2) override { lines.push_back({p1, p2}); }

    std::vector<TVect> points;
    std::vector<TVect> normals;
    std::vector<std::array<std::int32_t, 3>> triangles;
    std::vector<std::array<std::int32_t, 2>> lines;

private:
    std::int32_t offset_;
};

TOffFace Face(std::initializer_list<std::int32_t> verts, bool hascentre = false, std::int32_t centre = 0) {
    TOffFace face;
    for (const std::int32_t v : verts) face.vertnums[static_cast<std::size_t>(face.vertcount++)] = v;
    face.hascentvert = hascentre;
    face.centvertnum = centre;
    return face;
}

void SetMesh(TStepGeometry& step, std::int32_t nverts, const std::vector<TOffFace>& faces) {
    step.FHasOffData = true;
    TOffData& mesh = step.EditOffData();
    for (std::int32_t k = 0; k < nverts; ++k) {
        mesh.FVertices.Add({static_cast<double>(k), 0, 0});
        mesh.FNormals.Add({0, 0, 1});
    }
    mesh.SetFacesCount(static_cast<std::int32_t>(faces.size()));
    for (std::size_t f = 0; f < faces.size(); ++f) mesh.FFaces[f] = faces[f];
}

TEST(StepConvSurface, NothingWithoutAMesh) {
    TStepGeometry step(nullptr);
    RecordingSink sink;
    EXPECT_FALSE(GenerateCavitySurface(step, sink));
    EXPECT_TRUE(sink.points.empty());
}

TEST(StepConvSurface, QuadrilateralWithoutCentreAddsPointsOnly) {
    TStepGeometry step(nullptr);
    SetMesh(step, 4, {Face({0, 1, 2, 3})});
    RecordingSink sink;
    EXPECT_TRUE(GenerateCavitySurface(step, sink));
    EXPECT_EQ(sink.points.size(), 4u);
    EXPECT_TRUE(sink.triangles.empty());
    EXPECT_TRUE(sink.lines.empty());
}

TEST(StepConvSurface, TrianglesAndFans) {
    TStepGeometry step(nullptr);
    SetMesh(step, 6, {Face({0, 1, 2}), Face({1, 2, 3, 4}, true, 5), Face({0, 1, 9}), Face({0, 1, 2, 3}, true, 42)});
    RecordingSink sink(100);
    EXPECT_TRUE(GenerateCavitySurface(step, sink));
    ASSERT_EQ(sink.points.size(), 6u);
    EXPECT_EQ(sink.normals[3].z, 1);
    const std::vector<std::array<std::int32_t, 3>> triangles{
        {100, 101, 102}, {105, 101, 102}, {105, 102, 103}, {105, 103, 104}, {105, 104, 101}};
    EXPECT_EQ(sink.triangles, triangles);
    const std::vector<std::array<std::int32_t, 2>> lines{{100, 101}, {101, 102}, {102, 100}, {101, 102},
                                                         {102, 103}, {103, 104}, {104, 101}};
    EXPECT_EQ(sink.lines, lines);
}

}  // namespace
}  // namespace qm

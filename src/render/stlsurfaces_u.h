#pragma once
// The molecule as a 3D-printable model: a list of triangles that the figures of the
// scene fill (a sphere adds a geodesic sphere made by subdividing an icosahedron, a
// cylinder a ring of quads), scaled from angstrom to millimetres by the export, and
// written as an ASCII STL file. The STL reader of the mesh files fills the same list.
//
// InstallStlHooks puts the sphere builder and the oriented triangle into the figures'
// StlHooks; the program does it at start-up (the triangle size comes from the options).
#include <string>

#include "foundation/UniversalArrays_u.h"
#include "foundation/geometry.h"

namespace qm {

// One triangle: its three corners and its unit normal.
struct TTrianglestlData {
    TVect pos1;
    TVect pos2;
    TVect pos3;
    TVect norm;
};

// The triangles in the order they were added, which is the order of the file. The
// capacity grows to 4 x capacity + 1000.
class TStlSurface : public TAnyStandardArray<TTrianglestlData> {
public:
    // Appends a triangle; norm := the normalised (pos2 - pos1) x (pos3 - pos1), so that
    // the corners run counter-clockwise seen from the side the normal points to; a
    // degenerate triangle gets (0, 0, 1).
    void AddTriangle(const TVect& pos1, const TVect& pos2, const TVect& pos3);
    // Appends the triangle as AddTriangle does, turned to (pos2, pos1, pos3) when its
    // normal points away from norm's side.
    void AddTriangleWithNorm(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& norm);
    // Appends copies of all triangles of stlsurf.
    void AddStlSurface(const TStlSurface& stlsurf);
    // Multiplies every corner by multcoef; normals stay.
    void MultAllVects(double multcoef);
    // Appends the 20 faces of a regular icosahedron about centpos with a = rad (phi^2 +
    // 1) / (2 pi) (edge 2a), each facing away from the centre.
    void AddIcosahedron(const TVect& centpos, double rad);
    // Moves every corner along its ray from centpos to distance rad; normals stay.
    void PlaceAllPointsOnSphere(const TVect& centpos, double rad);
    // One subdivision pass: corners placed on the sphere, each triangle split into four
    // at its edge midpoints, the new corners placed on the sphere.
    void SmoothenCurIcosahedron(const TVect& centpos, double rad);
    // Appends a sphere whose triangle edges are about trianglizeangs long: an icosahedron
    // subdivided n + 1 times, n = Round(log2(rad / trianglizeangs / 3)) (halves to
    // even); the bare icosahedron (corners not on the sphere) when n < 0.
    void AddSphereBySmoothingIcosahedr(const TVect& centpos, double rad, double trianglizeangs);
    // Appends a sphere of ycount parallels and 2 ycount meridians; nothing below 2.
    void AddSphereByParMerid(const TVect& centpos, double rad, std::int32_t ycount);

    // Writes the ASCII STL file (lines ended by CR LF, numbers "%.9f"): "solid", per
    // triangle "facet normal x y z", "outer loop", three "vertex x y z", "endloop",
    // "endfacet", then "endsolid". With showprogress the progress dialog "Saving the .stl
    // file" is polled every 100 triangles. False when the user stopped it (what was
    // written stays in the file) and when the file could not be written, which is
    // reported (a message) and leaves no partial file, the old file kept.
    bool WriteToFile(const std::string& filename, bool showprogress) const;
    // The lines of one triangle as the file holds them.
    static std::string FacetText(const TTrianglestlData& triangle);
};

// Installs AddSphereBySmoothingIcosahedr and AddTriangleWithNorm into StlHooks.
void InstallStlHooks();

}  // namespace qm

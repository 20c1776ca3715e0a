// STL surfaces: triangles, geodesic spheres and the ASCII STL file.
#include "render/stlsurfaces_u.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "foundation/outproc_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "render/objects3dclasses_u.h"

namespace qm {

namespace {

// Subdivision passes of a geodesic sphere at most: 20 x 4^8 triangles (1.3 million),
// edges of 1/400 of the radius. A smaller triangle size (or one of 0 or below) asks for
// more than any model can hold.
constexpr int kMaxSpherePasses = 8;

// std::to_chars writes a point as the decimal mark whatever the locale, so the file reads the same
// everywhere; 1.5 becomes 1.500000000.
void AppendNumber(std::string& out, double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 9);
    out.append(buf, res.ec == std::errc() ? res.ptr : buf);
}

void AppendVect(std::string& out, const char* head, const TVect& v) {
    out += head;
    AppendNumber(out, v.x);
    out += ' ';
    AppendNumber(out, v.y);
    out += ' ';
    AppendNumber(out, v.z);
    out += "\r\n";
}

void AddSphereHook(TStlSurface& surf, const TVect& centpos, double rad, double trianglizeangs) {
    surf.AddSphereBySmoothingIcosahedr(centpos, rad, trianglizeangs);
}

void AddTriangleWithNormHook(TStlSurface& surf, const TVect& pos1, const TVect& pos2, const TVect& pos3,
                             const TVect& norm) {
    surf.AddTriangleWithNorm(pos1, pos2, pos3, norm);
}

}  // namespace

void TStlSurface::AddTriangle(const TVect& pos1, const TVect& pos2, const TVect& pos3) {
    TTrianglestlData& t = AddElement();
    t.pos1 = pos1;
    t.pos2 = pos2;
    t.pos3 = pos3;
    t.norm = NormalizedVect(VectMult(SubstrVects(pos2, pos1), SubstrVects(pos3, pos1)));
}

void TStlSurface::AddTriangleWithNorm(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& norm) {
    AddTriangle(pos1, pos2, pos3);
    // The stored normal is what gets tested: a negative dot product means it points away from
    // norm's side, so the triangle is dropped and added again with two corners swapped, which
    // recomputes the normal too. A product of 0 keeps the given order.
    if (ScalMult(rroItem(Count() - 1).norm, norm) < 0) {
        SetCount(Count() - 1);
        AddTriangle(pos2, pos1, pos3);
    }
}

void TStlSurface::AddStlSurface(const TStlSurface& stlsurf) {
    for (std::int32_t i = 0; i < stlsurf.Count(); ++i) Add(stlsurf[i]);
}

// Both edges scale by multcoef, so their cross product scales by its square and keeps its
// direction unless multcoef is 0.
void TStlSurface::MultAllVects(double multcoef) {
    for (std::int32_t i = 0; i < Count(); ++i) {
        TTrianglestlData& t = (*this)[i];
        t.pos1 = MultVect(t.pos1, multcoef);
        t.pos2 = MultVect(t.pos2, multcoef);
        t.pos3 = MultVect(t.pos3, multcoef);
    }
}

void TStlSurface::AddIcosahedron(const TVect& centpos, double rad) {
    const double phi = (std::sqrt(5.0) + 1.0) / 2.0;
    // For rad = 1, a is 0.576 and b is 0.932, which puts the corners about 1.095 from the centre,
    // outside the sphere.
    const double a = rad * (phi * phi + 1.0) / (2.0 * std::numbers::pi);
    const double b = a * phi;
    // The cyclic permutations of (0, +-a, +-b), the first three forming the first face.
    const std::array<TVect, 12> v = {{{a, b, 0},
                                      {0, a, b},
                                      {b, 0, a},
                                      {a, -b, 0},
                                      {-a, b, 0},
                                      {-a, -b, 0},
                                      {0, a, -b},
                                      {0, -a, b},
                                      {0, -a, -b},
                                      {b, 0, -a},
                                      {-b, 0, a},
                                      {-b, 0, -a}}};
    const double edge2 = 4.0 * a * a;
    const auto adjacent = [&](std::size_t i, std::size_t j) {
        // Neighbouring corners are 2a apart and the next larger squared distance is 2.618 times
        // edge2, so the tolerance only has to absorb rounding. Three mutual neighbours form a
        // face, and i < j < k finds each face once.
        return std::abs(CoordsDist2(v[i], v[j]) - edge2) <= 1e-9 * std::max(edge2, 1e-300);
    };
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (!adjacent(i, j)) continue;
            for (std::size_t k = j + 1; k < v.size(); ++k) {
                if (!adjacent(i, k) || !adjacent(j, k)) continue;
                const TVect p1 = SumVects(centpos, v[i]);
                TVect p2 = SumVects(centpos, v[j]);
                TVect p3 = SumVects(centpos, v[k]);
                // Summed without centpos, the three corners give a vector from the centre through
                // the face, so a negative product means the winding faces inwards.
                const TVect mid = SumVects(SumVects(v[i], v[j]), v[k]);
                if (ScalMult(VectMult(SubstrVects(p2, p1), SubstrVects(p3, p1)), mid) < 0) std::swap(p2, p3);
                AddTriangle(p1, p2, p3);
            }
        }
}

void TStlSurface::PlaceAllPointsOnSphere(const TVect& centpos, double rad) {
    const auto place = [&](TVect& c) {
        const TVect d = SubstrVects(c, centpos);
        const double r = d.VectRad();
        // A corner at the centre has no direction to move along, so it stays; this also avoids
        // dividing by 0.
        if (r > 0) c = SumVects(centpos, MultVect(d, rad / r));
    };
    for (std::int32_t i = 0; i < Count(); ++i) {
        TTrianglestlData& t = (*this)[i];
        place(t.pos1);
        place(t.pos2);
        place(t.pos3);
    }
}

// Each pass multiplies the count by four: 20, 80, 320. The first placement matters for the bare
// icosahedron, whose corners are off the sphere. The normals in fresh are computed before its own
// placement, so the four pieces keep the direction of their flat parent.
void TStlSurface::SmoothenCurIcosahedron(const TVect& centpos, double rad) {
    PlaceAllPointsOnSphere(centpos, rad);
    TStlSurface fresh;
    fresh.SetCapacity(4 * Count());
    for (std::int32_t i = 0; i < Count(); ++i) {
        const TTrianglestlData t = (*this)[i];
        const TVect mab = MidOfVects(t.pos1, t.pos2);
        const TVect mac = MidOfVects(t.pos1, t.pos3);
        const TVect mbc = MidOfVects(t.pos2, t.pos3);
        fresh.AddTriangle(t.pos1, mab, mac);
        fresh.AddTriangle(t.pos2, mbc, mab);
        fresh.AddTriangle(t.pos3, mac, mbc);
        fresh.AddTriangle(mab, mbc, mac);
    }
    fresh.PlaceAllPointsOnSphere(centpos, rad);
    *this = std::move(fresh);
}

void TStlSurface::AddSphereBySmoothingIcosahedr(const TVect& centpos, double rad, double trianglizeangs) {
    // Built in a list of its own, because the passes move and split every triangle of the list
    // they run on, and those already in this surface must stay as they are.
    TStlSurface sphere;
    sphere.AddIcosahedron(centpos, rad);
    // With rad = 12 and trianglizeangs = 1 the quotient is 4, n is 2, and three passes make 20 x
    // 4^3 = 1280 triangles. The cap of 7 gives eight passes, and NaN becomes -1 so that it never
    // reaches the cast to int.
    const double exact = std::log(rad / trianglizeangs / 3.0) / std::log(2.0);
    const double n = std::isnan(exact) ? -1.0 : std::nearbyint(std::min(exact, double{kMaxSpherePasses - 1}));
    if (n >= 0)
        for (int pass = 0; pass <= static_cast<int>(n); ++pass) sphere.SmoothenCurIcosahedron(centpos, rad);
    AddStlSurface(sphere);
}

void TStlSurface::AddSphereByParMerid(const TVect& centpos, double rad, std::int32_t ycount) {
    if (ycount < 2) return;
    const double pi = std::numbers::pi;
    const auto point = [&](double ph, double z) {
        return SumVects(centpos, MultVect({std::sin(ph) * std::cos(z), std::sin(ph) * std::sin(z), std::cos(ph)}, rad));
    };
    // ycount includes both poles, so ycount = 3 gives 2 bands x 6 quads x 2 triangles = 24. The
    // corner order turns the normals outwards. At ph1 = 0 the two upper corners are the same pole,
    // so the first triangle of each quad has no area there.
    for (std::int32_t i = 0; i <= ycount - 2; ++i) {
        const double ph1 = i * pi / (ycount - 1);
        const double ph2 = (i + 1) * pi / (ycount - 1);
        for (std::int32_t th = 0; th <= 2 * ycount - 1; ++th) {
            const double z1 = th * 2.0 * pi / (2.0 * ycount);
            const double z2 = (th + 1) * 2.0 * pi / (2.0 * ycount);
            AddTriangle(point(ph1, z1), point(ph2, z1), point(ph1, z2));
            AddTriangle(point(ph1, z2), point(ph2, z1), point(ph2, z2));
        }
    }
}

std::string TStlSurface::FacetText(const TTrianglestlData& triangle) {
    std::string out;
    AppendVect(out, "facet normal ", triangle.norm);
    out += "outer loop\r\n";
    AppendVect(out, "vertex ", triangle.pos1);
    AppendVect(out, "vertex ", triangle.pos2);
    AppendVect(out, "vertex ", triangle.pos3);
    out += "endloop\r\nendfacet\r\n";
    return out;
}

bool TStlSurface::WriteToFile(const std::string& filename, bool showprogress) const {
    TAtomicFileWriter writer(filename);
    if (showprogress) OutProcForm().Prepare("Saving the .stl file");
    bool stopped = false;
    std::string chunk = "solid\r\n";
    for (std::int32_t q = 0; q < Count() && writer.Ok(); ++q) {
        chunk += FacetText((*this)[q]);
        // q = 0 writes the header and the first facet, then facets go out a hundred at a time; the
        // up to 99 left over are written after the loop.
        if (q % 100 != 0) continue;
        writer.Write(chunk);
        chunk.clear();
        if (showprogress && OutProcForm().OutProc(static_cast<double>(q) / Count())) {
            stopped = true;
            break;
        }
    }
    // A stopped file lacks the closing line. The dialog is finished before Commit, so an error
    // message comes after it.
    if (!stopped) chunk += "endsolid\r\n";
    writer.Write(chunk);
    if (showprogress) OutProcForm().Finish();
    // A stopped file keeps what was written.
    if (writer.Commit()) return !stopped;
    Ui().ShowError(writer.Error());
    return false;
}

void InstallStlHooks() {
    // The hooks are plain function addresses, which member functions cannot be, so the wrappers
    // take the surface as their first argument.
    StlHooks.AddSphereBySmoothingIcosahedr = &AddSphereHook;
    StlHooks.AddTriangleWithNorm = &AddTriangleWithNormHook;
}

}  // namespace qm

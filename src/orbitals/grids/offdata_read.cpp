// The OFF mesh reader.
#include "orbitals/grids/offdata_read.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"

namespace qm {

namespace {

// Three words that are integers.
bool ThreeIntegers(const std::vector<std::string_view>& words, std::int32_t& nv, std::int32_t& nf) {
    // The edge count must read as an integer but is then dropped. A failed attempt may already
    // have changed nv or nf; a later successful one overwrites both.
    std::int32_t ne = 0;
    return words.size() == 3 && TryStrToInt(words[0], nv) && TryStrToInt(words[1], nf) && TryStrToInt(words[2], ne);
}

// The count line: the first line as OpenSCAD writes it ("OFF nv nf ne"), else the first
// line when it is three integers (no "OFF" line), else the second. False without one.
bool ReadCounts(const TParserList& list, std::int32_t& nv, std::int32_t& nf, std::int32_t& firstvertex) {
    std::vector<std::string_view> first = WordViewsOf(list.AnsiLine(0));
    if (first.size() == 4 && first[0] == "OFF") {
        first.erase(first.begin());
        firstvertex = 1;
        if (!ThreeIntegers(first, nv, nf)) return false;
    } else if (ThreeIntegers(first, nv, nf)) {
        firstvertex = 1;
    } else if (ThreeIntegers(WordViewsOf(list.AnsiLine(1)), nv, nf)) {
        firstvertex = 2;
    } else {
        return false;
    }
    // A mesh of vertices without faces is accepted.
    return nv > 0 && nf >= 0;
}

// Expects the centre vertices to be in place already and each face to have at least three corners,
// since the first three give its normal; LoadFromList calls it only then.
void ComputeNormals(TOffData& mesh) {
    const std::int32_t nverts = mesh.FVertices.Count();
    const TVect centre = mesh.FVertices.CentCoord();
    std::vector<TVect> sums(static_cast<std::size_t>(nverts));
    std::vector<std::int32_t> uses(static_cast<std::size_t>(nverts), 0);
    for (std::int32_t f = 0; f < mesh.FFacesCount; ++f) {
        const TOffFace& face = mesh.FFaces[static_cast<std::size_t>(f)];
        const TVect& c0 = mesh.FVertices[face.vertnums[0]];
        const TVect normal =
            NormVect(SubstrVects(mesh.FVertices[face.vertnums[1]], c0), SubstrVects(mesh.FVertices[face.vertnums[2]], c0));
        for (std::int32_t w = 0; w < face.vertcount; ++w) {
            const auto v = static_cast<std::size_t>(face.vertnums[static_cast<std::size_t>(w)]);
            sums[v] = SumVects(sums[v], normal);
            ++uses[v];
        }
        // A centre vertex belongs to one face, so it takes that face's normal directly.
        if (face.hascentvert) {
            sums[static_cast<std::size_t>(face.centvertnum)] = normal;
            uses[static_cast<std::size_t>(face.centvertnum)] = 1;
        }
    }
    for (std::int32_t v = 0; v < nverts; ++v) {
        // A vertex no face uses has no normal of its own.
        const std::int32_t n = uses[static_cast<std::size_t>(v)];
        // The mean is not scaled back to unit length: normals (1, 0, 0) and (0, 1, 0) give (0.5,
        // 0.5, 0).
        TVect normal = n > 0 ? MultVect(sums[static_cast<std::size_t>(v)], 1.0 / n) : NilVect();
        // A negative product means the normal points towards the centre. A vertex above the centre
        // at offset (0, 0, 1) with normal (0, 0, -1) gives -1 and is turned to (0, 0, 1).
        if (ScalMult(normal, SubstrVects(mesh.FVertices[v], centre)) < 0) normal = MinVect(normal);
        mesh.FNormals.Add(normal);
    }
    mesh.FHasPlanes = true;
}

}  // namespace

void LoadFromList(TOffData& mesh, const TParserList& list) {
    const auto fail = [&mesh] { mesh.FSignificantReadError = true; };
    std::int32_t nv = 0;
    std::int32_t nf = 0;
    std::int32_t firstvertex = 0;
    if (!ReadCounts(list, nv, nf, firstvertex)) return fail();
    // Added in 64 bits, as a huge nv from the text could overflow 32. Checked before the loop, so
    // no vertex is added when the text is too short.
    if (static_cast<std::int64_t>(firstvertex) + nv > list.Count()) return fail();
    // File indices start at 0, so this offset shifts them past vertices the mesh already held.
    const std::int32_t firstoriginal = mesh.FVertices.Count();
    for (std::int32_t l = firstvertex; l < firstvertex + nv; ++l) {
        const std::vector<std::string_view> w = WordViewsOf(list.AnsiLine(l));
        TVect p;
        if (w.size() < 3 || !TryStandardStrToFloat(w[0], p.x) || !TryStandardStrToFloat(w[1], p.y) ||
            !TryStandardStrToFloat(w[2], p.z))
            return fail();
        mesh.FVertices.Add(p);
    }
    // The first face line: after the vertices, the first line with words and no ".".
    std::int32_t faceline = -1;
    for (std::int32_t l = firstvertex + nv; l <= firstvertex + nv + 3 && l < list.Count(); ++l) {
        const std::string_view s = list.AnsiLine(l);
        if (s.find('.') == std::string_view::npos && !WordViewsOf(s).empty()) {
            faceline = l;
            break;
        }
    }
    if (faceline < 0 && nf > 0) return fail();
    // With no faces faceline may still be -1; the test then passes and the face loop does not run.
    if (static_cast<std::int64_t>(faceline) + nf > list.Count()) return fail();
    mesh.SetFacesCount(nf);
    // Taken before centre vertices are appended, so a face cannot name one of those as a corner.
    const std::int32_t nfilevertices = mesh.FVertices.Count();
    // Starts above any accepted corner count; with no faces it stays so and the zero-normal branch
    // below is taken.
    std::int32_t mincorners = 999999;
    for (std::int32_t f = 0; f < nf; ++f) {
        const std::vector<std::string_view> w = WordViewsOf(list.AnsiLine(faceline + f));
        std::int32_t n = 0;
        // The limit on n keeps the writes to vertnums in bounds. "3 0 1 2" needs 4 words; further
        // words on the line are ignored.
        bool ok = !w.empty() && TryStrToInt(w[0], n) && n >= 0 && n <= MaxOffFaceVerts &&
                  w.size() >= static_cast<std::size_t>(n) + 1;
        TOffFace face;
        face.vertcount = n;
        for (std::int32_t k = 0; ok && k < n; ++k) {
            std::int32_t v = 0;
            ok = TryStrToInt(w[static_cast<std::size_t>(k) + 1], v) && v >= 0 && v < nfilevertices - firstoriginal;
            face.vertnums[static_cast<std::size_t>(k)] = v + firstoriginal;
        }
        if (!ok) {
            // Cuts the list back to the f faces read in full. Their centre vertices stay, and no
            // normals are added.
            mesh.SetFacesCount(f);
            return fail();
        }
        if (n >= 3) {
            TVect sum = NilVect();
            for (std::int32_t k = 0; k < n; ++k) sum = SumVects(sum, mesh.FVertices[face.vertnums[static_cast<std::size_t>(k)]]);
            // The centre is the mean of the corners: a square from (0, 0, 0) to (2, 2, 0) gets (1,
            // 1, 0).
            mesh.FVertices.Add(MultVect(sum, 1.0 / n));
            face.hascentvert = true;
            face.centvertnum = mesh.FVertices.Count() - 1;
        }
        mincorners = std::min(mincorners, n);
        mesh.FFaces[static_cast<std::size_t>(f)] = face;
    }
    // A cube of quadrilaterals has a minimum of 4 and gets zero normals; one triangle among them
    // makes it 3 and normals are computed. A face with fewer than three corners also leads here.
    if (mincorners != 3) {
        for (std::int32_t v = 0; v < mesh.FVertices.Count(); ++v) mesh.FNormals.Add(NilVect());
        mesh.FHasPlanes = false;
        return;
    }
    ComputeNormals(mesh);
}

void LoadFromFile(TOffData& mesh, const std::filesystem::path& filename) {
    TParserList list;
    list.LoadFromFile(filename);
    LoadFromList(mesh, list);
}

}  // namespace qm

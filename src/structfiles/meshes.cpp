// The OFF and ASCII STL mesh readers.
#include "structfiles/meshes.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "orbitals/grids/offdata_read.h"
#include "render/objects3dclasses_u.h"
#include "render/stlsurfaces_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/structfile_text.h"

namespace qm {

namespace {

// The first word of a line, lower-cased.
std::string FirstWord(std::string_view line) {
    const std::vector<std::string_view> words = structtext::Words(line);
    return words.empty() ? std::string() : structtext::Lower(words[0]);
}

// A binary STL file: no facet and no closing "endsolid" of an ASCII solid, and control
// characters, which the floating-point data of binary facets hold and a text does not.
bool IsBinaryStl(const TParserList& list) {
    bool control = false;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        const std::string word = FirstWord(line);
        if (word == "facet" || word == "endsolid") return false;
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r') control = true;
    }
    return control;
}

// The three numbers after "vertex"; false when the line holds no such three.
bool VertexOf(std::string_view line, TVect& v) {
    const std::vector<std::string_view> words = structtext::Words(line);
    if (words.size() != 4) return false;
    return TryStrToFloat(words[1], v.x) && TryStrToFloat(words[2], v.y) && TryStrToFloat(words[3], v.z);
}

}  // namespace

void ReadFromOffList(TJobData& job, const TParserList& list) {
    job.ftype = jtsingle;
    job.fCorrect = true;
    UnderAssignCoords(job);
    job.fname = std::string(cOffJobName);
    TMainGeometry& main = job.MainGeometry();
    main.Name = std::string(cOffJobName);
    main.FHasOffData = true;
    job.FHideJobNode = true;
    TOffData& mesh = main.EditOffData();
    LoadFromList(mesh, list);
    job.FSignificantReadError = mesh.FSignificantReadError;
    main.existing = true;
    WatchCorrect(job);
    AddReadErrorStringToName(job);
}

void ReadFromstlList(TJobData& job, const TParserList& list) {
    if (IsBinaryStl(list)) throw EBinaryStl();
    job.ftype = jtsingle;
    TMainGeometry& main = job.MainGeometry();
    main.Name = std::string(cStlGeometryName);
    main.existing = true;
    auto surface = std::make_shared<TStlSurface>();
    std::vector<TVect> corners;
    bool infacet = false;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        const std::string word = FirstWord(line);
        if (!infacet) {
            infacet = word == "facet";
            corners.clear();
            continue;
        }
        if (word == "endfacet") {
            // A facet without its three corners is dropped.
            infacet = false;
            continue;
        }
        TVect v{};
        if (word != "vertex" || !VertexOf(line, v)) continue;
        corners.push_back(v);
        if (corners.size() == 3) {
            surface->AddTriangle(corners[0], corners[1], corners[2]);
            corners.clear();
            infacet = false;
        }
    }
    const double coef = StlHooks.GetStlAngsTommCoef != nullptr ? StlHooks.GetStlAngsTommCoef() : 1.0;
    if (coef > 0) surface->MultAllVects(1.0 / coef);
    main.FstlSurface = std::move(surface);
    main.existing = true;
    UnderAssignCoords(job);
    WatchCorrect(job);
    job.FHideJobNode = true;
}

}  // namespace qm
